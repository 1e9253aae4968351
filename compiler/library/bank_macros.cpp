// s@b, r@b, f@c, f@g, t@g, jump and s@o: the assembler variable p@b tracks the
// selected RAM bank through the text, c@s tells which PCLATH page bits exist.
// STATUS is register 3 and PCLATH register 10 in these texts.
#include <string>

#include "compiler/core/code_pages.h"
#include "compiler/library/library_sections.h"

namespace kivo {

namespace {

// The lines that take the bank bits from `from` to `to`, RP0 (bit 5) before RP1 (bit 6).
// The page tracking (p@g, p@f, p@r and the macros p@s and p@l) exists on
// devices of more than one code page; elsewhere PCLATH is never read.
bool tracks_pages(const LibraryRun& run) { return run.cx.device.info.code_pages > 1 && run.cx.device.info.code_pages <= 4; }

void write_bank_transition(LibraryRun& run, int from, int to) {
    if ((from ^ to) & 1) run.line((to & 1) ? "\tbsf 3,5" : "\tbcf 3,5");
    if ((from ^ to) & 2) run.line((to & 2) ? "\tbsf 3,6" : "\tbcf 3,6");
}

// Clears the bank bits that p@b says are set; nothing in bank 0.
void write_bank_reset_lines(LibraryRun& run) {
    run.line("\tif((p@b&1)!=0)");
    run.line("\tbcf 3,5");
    run.line("\tendif");
    run.line("\tif((p@b&2)!=0)");
    run.line("\tbcf 3,6");
    run.line("\tendif");
    run.line("p@b=0");
}

// PCLATH bit 3 from address bit 11 of `address` (dest, or an expression of $),
// on devices of two or more pages.
void write_page_bit3_lines(LibraryRun& run, const std::string& address = "dest") {
    run.line("\tif(c@s>=4)");
    run.line("\tif((" + address + "&2048)==0)");
    run.line("\tbcf 10,3");
    run.line("\telse");
    run.line("\tbsf 10,3");
    run.line("\tendif");
    run.line("\tendif");
}

// PCLATH bit 4 from address bit 12 of `address`, on devices of three or four pages.
void write_page_bit4_lines(LibraryRun& run, const std::string& address = "dest") {
    run.line("\tif(c@s==8)");
    run.line("\tif((" + address + "&4096)==0)");
    run.line("\tbcf 10,4");
    run.line("\telse");
    run.line("\tbsf 10,4");
    run.line("\tendif");
    run.line("\tendif");
}

// The page bits of the code right after these lines: bcf and bsf only, so W
// and the flags survive. Seen from each line, the address after them is $
// plus the lines still to come (c@s/4 from the first, 1 from the second).
void write_page_bits_for_here(LibraryRun& run) {
    write_page_bit3_lines(run, "($+c@s/4)");
    write_page_bit4_lines(run, "($+1)");
}

// p@s span: before an instruction that takes its page from PCLATH (a plain
// goto or call, a skip and the goto it guards). The `span` words from
// here on (the goto and its target next to it; a skip, its goto and the word
// after) are kept in one page: where they would cross, nops fill up to the
// next page. PCLATH's page bits are written only when p@g says they are not
// that page's. Where nothing is written, the second pass checks that no
// forward bit-test goto left another page in PCLATH. p@g is -2 after the
// program wrote PCLATH itself: its page bits are then left alone.
void write_page_sync_macro(LibraryRun& run) {
    run.line("p@s\tmacro span");
    run.line("\tif((c@s>=4)&&(p@g!=-2))");
    run.line("\tif((p@g==($>>11))&&(($&2047)<=(2048-span)))");
    run.line("\tif((p@f>$)&&((p@f>>11)!=p@g))");
    run.line("\tERROR \"" + std::string(kPageAssumptionMarker) + "\"");
    run.line("\tendif");
    run.line("\telse");
    run.line("\tif((($+c@s/4)&2047)>(2048-span))");
    run.line("\twhile(($&2047)!=0)");
    run.line("\tnop");
    run.line("\tendw");
    run.line("\tendif");
    write_page_bits_for_here(run);
    run.line("p@f=0");
    run.line("\tendif");
    run.line("p@g=$>>11");
    run.line("\tendif");
    run.line("\tendm");
}

// At a label the code is reached by jumps, which all arrive with the label's
// page in PCLATH, and by the code before it: the page stays known only where
// both agree.
void write_label_page_lines(LibraryRun& run) {
    run.line("\tif(p@g!=($>>11))");
    run.line("p@g=-1");
    run.line("\tendif");
}

// The body that f@c and f@g share: bank reset, then the page bits for dest. A
// destination before this point of the text and in page 0 gets one clrf of PCLATH.
void write_far_transfer_body(LibraryRun& run) {
    write_bank_reset_lines(run);
    run.line("\tif(dest<1)");
    write_page_bit3_lines(run);
    write_page_bit4_lines(run);
    run.line("\telse");
    run.line("\tif(dest>$)");
    write_page_bit3_lines(run);
    write_page_bit4_lines(run);
    run.line("\telse");
    run.line("\tif(c@s>=4)");
    run.line("\tif((dest&6144)==0)");
    run.line("\tclrf 10");
    run.line("\telse");
    run.line("\tif((dest&2048)==0)");
    run.line("\tbcf 10,3");
    run.line("\telse");
    run.line("\tbsf 10,3");
    run.line("\tendif");
    write_page_bit4_lines(run);
    run.line("\tendif");
    run.line("\tendif");
    run.line("\tendif");
    run.line("\tendif");
}

// Falling through, a bit-test goto leaves PCLATH with dest's page. A
// destination later in the text is unknown in the first pass: the code after
// the test counts on it lying in the test's own page, which p@s checks in the
// second pass; with p@r set the page counts as unknown instead.
void write_fall_through_page_lines(LibraryRun& run) {
    run.line("\tif(dest<=$)");
    run.line("p@g=dest>>11");
    run.line("p@f=0");
    run.line("\telse");
    run.line("\tif(p@r!=0)");
    run.line("p@g=-1");
    run.line("\telse");
    run.line("p@g=$>>11");
    run.line("p@f=dest");
    run.line("\tendif");
    run.line("\tendif");
}

// Skip on the tested bit of v@r: btfss for cst 0 (jump when clear), btfsc otherwise.
void write_bit_test_lines(LibraryRun& run) {
    run.line("\tif(cst==0)");
    run.line("\tbtfss v@r,bitin");
    run.line("\telse");
    run.line("\tbtfsc v@r,bitin");
    run.line("\tendif");
}

}  // namespace

void write_bank_select_macros(LibraryRun& run) {
    run.line("s@b\tmacro v@r");
    for (int target = 0; target < 4; ++target) {
        run.line("\tif((v@r&384)==" + std::to_string(target * 128) + ")");
        for (int from = 0; from < 4; ++from) {
            if (from == target) continue;
            run.line("\tif(p@b==" + std::to_string(from) + ")");
            write_bank_transition(run, from, target);
            run.line("\tendif");
        }
        run.line("p@b=" + std::to_string(target));
        run.line("\tendif");
    }
    run.line("\tendm");

    run.line("r@b\tmacro");
    write_bank_reset_lines(run);
    if (tracks_pages(run)) write_label_page_lines(run);
    run.line("\tendm");

    if (!tracks_pages(run)) return;
    write_page_sync_macro(run);
    run.line("p@l\tmacro");
    write_label_page_lines(run);
    run.line("\tendm");
}

void write_jump_macros(LibraryRun& run) {
    run.line("jump\tmacro dest\r\n\tgoto dest\r\n\tendm");
    if (!run.cx.pass.request.need_s_o) return;
    run.line("s@o\tmacro zsize");
    run.line("\tlocal dest");
    run.line("\tif($ >> 8) != (($ + zsize) >> 8)");
    run.line("\tgoto dest");
    run.line("\torg (($ + 255) & 65280)");
    run.line("dest");
    run.line("\tendif");
    run.line("\taddwf PCL,F");
    run.line("\tendm");
}

void write_far_jump_macros(LibraryRun& run) {
    run.line("f@c\tmacro dest");
    write_far_transfer_body(run);
    run.line("\tcall dest");
    if (tracks_pages(run)) {
        // The library routines lie in page 0 and leave PCLATH there; any other
        // callee may come back with the page bits of wherever it went.
        run.line("\tif(dest<Start@)");
        run.line("p@g=0");
        run.line("\telse");
        run.line("p@g=-1");
        run.line("\tendif");
        run.line("p@f=0");
    }
    run.line("\tendm");

    run.line("f@g\tmacro dest");
    run.line("\tif($==dest)");
    run.line(run.watchdog_line());
    run.line("\tendif");
    write_far_transfer_body(run);
    run.line("\tgoto dest");
    if (tracks_pages(run)) {
        // Only a jump reaches the code after it, and it arrives with that code's page.
        run.line("p@g=$>>11");
        run.line("p@f=0");
    }
    run.line("\tendm");

    run.line("t@g\tmacro cst,v@r,bitin,dest");
    run.line("\tif(dest==$)");
    run.line(run.watchdog_line());
    run.line("\tendif");
    write_page_bit3_lines(run);
    write_page_bit4_lines(run);
    run.line("\tif((v@r&65408)!=0)");
    run.line("\ts@b v@r");
    run.line("\tclrdc");
    write_bit_test_lines(run);
    run.line("\tsetdc");
    write_bank_reset_lines(run);
    run.line("\tskpndc");
    run.line("\telse");
    write_bank_reset_lines(run);
    write_bit_test_lines(run);
    run.line("\tendif");
    run.line("\tgoto dest");
    if (tracks_pages(run)) write_fall_through_page_lines(run);
    run.line("\tendm");
}

}  // namespace kivo
