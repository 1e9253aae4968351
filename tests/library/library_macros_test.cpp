// The macro section: order, sizes and the exact texts of the macros that the
// generated code calls. What they do at run time is shown in tests/sim.
#include <gtest/gtest.h>

#include "tests/library/library_fixture.h"

namespace kivo::test {
namespace {

using Lines = std::vector<std::string>;

// The head lines of the macro section in file order ("xxx\tmacro ..." or "xxx macro ...").
Lines macro_heads(const Lines& text) {
    Lines heads;
    for (const std::string& l : text) {
        // One element of text can hold a whole macro with embedded line ends, as mov@fw does, so
        // just its first line is examined; without a line end, substr keeps the whole element.
        const std::string first = l.substr(0, l.find("\r\n"));
        if (!first.empty() && first[0] != '\t' && (first.find("\tmacro") != std::string::npos ||
                                                   first.find(" macro") != std::string::npos))
            heads.push_back(first.substr(0, first.find_first_of(" \t")));
    }
    return heads;
}

TEST(LibraryMacros, SectionOrder) {
    // The 16F877 brings in p@s and p@l, and the two requests bring in consave, conres and s@o. The
    // whole list is compared, so an added, dropped or moved macro fails here.
    LibraryContext lib(k16F877, true);
    lib.cx.pass.request.need_consave = 1;
    lib.cx.pass.request.need_s_o = 1;
    const Lines expected = {
        "s@b", "r@b", "p@s", "p@l", "consave", "conres", "mov@fw", "mov@ff", "mov@wf", "mov@lf", "clr@f", "addwf@f", "addwf@w",
        "subwf@f", "subwf@w", "incf@f", "incf@w", "decf@f", "decf@w", "andwf@f", "andwf@w", "comf@f", "comf@w",
        "xorwf@f", "xorwf@w", "iorwf@f", "iorwf@w", "swapf@f", "swapf@w", "rrf@f", "rrf@w", "rlf@f", "rlf@w",
        "set@bit", "clr@bit", "btf@sc", "btf@ss", "incfsz@w", "incfsz@f", "decfsz@w", "decfsz@f", "bc@f", "bs@f",
        "jump", "s@o", "wreg_byte", "wreg_bit", "wreg_word", "byte_wreg", "num_wreg", "num_byte", "num_bit",
        "num_word", "bit_wreg", "bit_byte", "bit_bit", "bit_word", "word_wreg", "word_byte", "word_bit",
        "word_word", "byte_byte", "byte_word", "byte_bit", "f@c", "f@g", "t@g", "return_wreg", "return_byte",
        "return_word", "return_bit"};
    EXPECT_EQ(macro_heads(lib.text()), expected);
}

TEST(LibraryMacros, OptionalMacrosOnlyWhenRequested) {
    LibraryContext lib(k16F84);
    const Lines heads = macro_heads(lib.text());
    EXPECT_EQ(std::count(heads.begin(), heads.end(), "consave"), 0);
    EXPECT_EQ(std::count(heads.begin(), heads.end(), "s@o"), 0);
    // The 71 heads of SectionOrder less p@s and p@l, which a one-page device does not get, and
    // less consave, conres and s@o, which are not requested here.
    EXPECT_EQ(heads.size(), 66u);
}

struct SizeCase {
    const char* first;
    const char* end;  // the head line of what follows
    std::size_t lines;
};

// A section includes its first line but not its end line. With no p@s on the 16F84, r@b runs
// straight up to consave: its head, two blocks of three lines, p@b=0 and endm make 9.
TEST(LibraryMacros, LineCounts) {
    LibraryContext lib(k16F84, true);
    lib.cx.pass.request.need_consave = 1;
    lib.cx.pass.request.need_s_o = 1;
    const Lines text = lib.text();
    const SizeCase cases[] = {
        {"s@b\tmacro v@r", "r@b\tmacro", 54},
        {"r@b\tmacro", "consave \tmacro", 9},
        {"consave \tmacro", "conres \tmacro", 11},
        {"s@o\tmacro zsize", "wreg_byte macro byteout", 9},
        {"wreg_byte macro byteout", "f@c\tmacro dest", 138},
        {"f@c\tmacro dest", "f@g\tmacro dest", 62},
        {"f@g\tmacro dest", "t@g\tmacro cst,v@r,bitin,dest", 65},
        {"t@g\tmacro cst,v@r,bitin,dest", "return_wreg macro", 51},
        {"return_wreg macro", "WSAVE Equ 12", 52},
    };
    for (const SizeCase& c : cases) EXPECT_EQ(section(text, c.first, c.end).size(), c.lines) << c.first;
}

TEST(LibraryMacros, BankSelectionAndResetTexts) {
    LibraryContext lib(k16F84);
    const Lines text = lib.text();
    // p@b records the selected bank, and 384 masks the bank bits of the address: 133&384 is 128,
    // so bank 1. Just the differing bits of register 3 are written: from bank 0 bit 5 is set, from
    // bank 2 bit 5 is set and bit 6 cleared, from bank 3 bit 6 is cleared, and from bank 1 nothing
    // is emitted.
    const Lines bank1 = {"\tif((v@r&384)==128)", "\tif(p@b==0)", "\tbsf 3,5", "\tendif", "\tif(p@b==2)", "\tbsf 3,5",
                         "\tbcf 3,6", "\tendif", "\tif(p@b==3)", "\tbcf 3,6", "\tendif", "p@b=1", "\tendif"};
    EXPECT_EQ(section(text, "\tif((v@r&384)==128)", "\tif((v@r&384)==256)"), bank1);
    const Lines bank3 = {"\tif((v@r&384)==384)", "\tif(p@b==0)", "\tbsf 3,5", "\tbsf 3,6", "\tendif", "\tif(p@b==1)",
                         "\tbsf 3,6", "\tendif", "\tif(p@b==2)", "\tbsf 3,5", "\tendif", "p@b=3", "\tendif", "\tendm"};
    EXPECT_EQ(section(text, "\tif((v@r&384)==384)", "r@b\tmacro"), bank3);
    // r@b tests each bit of p@b by itself: from bank 2 it emits just bcf 3,6, from bank 0 no
    // instruction. Setting p@b to 0 keeps the record in step with the register.
    EXPECT_EQ(section(text, "r@b\tmacro", "mov@fw\tmacro bytein\r\n\ts@b bytein\r\n\tmovf bytein,w\r\n\tendm"),
              (Lines{"r@b\tmacro", "\tif((p@b&1)!=0)", "\tbcf 3,5", "\tendif", "\tif((p@b&2)!=0)", "\tbcf 3,6",
                     "\tendif", "p@b=0", "\tendm"}));
}

TEST(LibraryMacros, OneStatementMacrosDepartingFromTheCommonForm) {
    LibraryContext lib(k16F84);
    const Lines text = lib.text();
    for (const char* exact : {
             "mov@fw\tmacro bytein\r\n\ts@b bytein\r\n\tmovf bytein,w\r\n\tendm",
             "mov@lf\tmacro numin,byteout\r\n\tmovlw numin\r\n\tmov@wf byteout\r\n\tendm",
             "incfsz@w macro bytein\r\n\ts@b bytein\r\n\tincfsz bytein,w\r\n\tendm",
             "decfsz@f macro bytein\r\n\ts@b bytein\r\n\tdecfsz bytein,f\r\n\tendm",
             "set@bit\tmacro varin,bitin\r\n\ts@b varin\r\n\tbsf  varin,bitin\r\n\tendm",
             "btf@ss\tmacro varin,bitin\r\n\ts@b varin\r\n\tbtfss varin,bitin\r\n\tendm",
             "jump\tmacro dest\r\n\tgoto dest\r\n\tendm",
         })
        EXPECT_EQ(std::count(text.begin(), text.end(), exact), 1) << exact;
}

// The page bits of the code after these lines, one bcf or bsf per page bit.
const Lines kPageBitsHere = {"\tif(c@s>=4)", "\tif((($+c@s/4)&2048)==0)", "\tbcf 10,3", "\telse", "\tbsf 10,3",
                             "\tendif", "\tendif", "\tif(c@s==8)", "\tif((($+1)&4096)==0)", "\tbcf 10,4",
                             "\telse", "\tbsf 10,4", "\tendif", "\tendif"};

TEST(LibraryMacros, FarCallText) {
    const Lines reset = {"\tif((p@b&1)!=0)", "\tbcf 3,5", "\tendif", "\tif((p@b&2)!=0)", "\tbcf 3,6", "\tendif", "p@b=0"};
    // Address bit 11 goes to bit 3 of register 10 when c@s is 4 or more, and bit 12 to bit 4 when
    // c@s is 8. A dest of 4096 then gives bcf 10,3 and bsf 10,4.
    const Lines bit3 = {"\tif(c@s>=4)", "\tif((dest&2048)==0)", "\tbcf 10,3", "\telse", "\tbsf 10,3", "\tendif", "\tendif"};
    const Lines bit4 = {"\tif(c@s==8)", "\tif((dest&4096)==0)", "\tbcf 10,4", "\telse", "\tbsf 10,4", "\tendif", "\tendif"};
    // For a dest below 1 or ahead of $, one instruction per page bit is emitted whatever its
    // value, so the size does not depend on dest. A backward dest with both bits zero (6144 is
    // 2048+4096) shrinks to a single clrf 10.
    Lines expected = {"f@c\tmacro dest"};
    auto add = [&](const Lines& l) { expected.insert(expected.end(), l.begin(), l.end()); };
    add(reset);
    add({"\tif(dest<1)"});
    add(bit3);
    add(bit4);
    add({"\telse", "\tif(dest>$)"});
    add(bit3);
    add(bit4);
    add({"\telse", "\tif(c@s>=4)", "\tif((dest&6144)==0)", "\tclrf 10", "\telse", "\tif((dest&2048)==0)",
         "\tbcf 10,3", "\telse", "\tbsf 10,3", "\tendif"});
    add(bit4);
    add({"\tendif", "\tendif", "\tendif", "\tendif", "\tcall dest"});
    // One page: nothing after the call.
    LibraryContext one_page(k16F84);
    Lines plain = expected;
    plain.push_back("\tendm");
    EXPECT_EQ(section(one_page.text(), "f@c\tmacro dest", "f@g\tmacro dest"), plain);
    // Several pages: no restore; the page is known after a library routine (page 0), unknown after any other.
    add({"\tif(dest<Start@)", "p@g=0", "\telse", "p@g=-1", "\tendif", "p@f=0", "\tendm"});
    LibraryContext paged(k16F877);
    EXPECT_EQ(section(paged.text(), "f@c\tmacro dest", "f@g\tmacro dest"), expected);
}

TEST(LibraryMacros, PageSyncAndLabelMergeTexts) {
    // Control can reach a label by a jump, so a p@g that differs from the page of $ becomes -1.
    // That value equals no page, and the next p@s therefore sets the page bits again.
    const Lines merge = {"\tif(p@g!=($>>11))", "p@g=-1", "\tendif"};
    // With the page known, p@s emits no instruction if span words still fit: for span 10 an offset
    // of 2037 passes, as 2048-10 is 2038. With the page unknown it adds its own bit instructions
    // (c@s/4, so 2 for c@s 8): 2039 is too far, and nops fill up to the next page before the bits
    // are set. The ERROR line catches a p@f still ahead of $ but outside page p@g. A p@g of -2
    // turns the whole body off.
    Lines sync = {"p@s\tmacro span", "\tif((c@s>=4)&&(p@g!=-2))", "\tif((p@g==($>>11))&&(($&2047)<=(2048-span)))",
                  "\tif((p@f>$)&&((p@f>>11)!=p@g))",
                  "\tERROR \"Page of a forward test: assemble again with the page unknown after such tests\"",
                  "\tendif", "\telse", "\tif((($+c@s/4)&2047)>(2048-span))", "\twhile(($&2047)!=0)", "\tnop",
                  "\tendw", "\tendif"};
    sync.insert(sync.end(), kPageBitsHere.begin(), kPageBitsHere.end());
    sync.insert(sync.end(), {"p@f=0", "\tendif", "p@g=$>>11", "\tendif", "\tendm", "p@l\tmacro"});
    sync.insert(sync.end(), merge.begin(), merge.end());
    sync.push_back("\tendm");
    LibraryContext paged(k16F877);
    const Lines text = paged.text();
    EXPECT_EQ(section(text, "p@s\tmacro span", "mov@fw\tmacro bytein\r\n\ts@b bytein\r\n\tmovf bytein,w\r\n\tendm"), sync);
    // On a paged device r@b ends with the same merge lines; the slice below leaves out its endm.
    Lines r_b = section(text, "r@b\tmacro", "p@s\tmacro span");
    ASSERT_GE(r_b.size(), 4u);
    EXPECT_EQ(Lines(r_b.end() - 4, r_b.end() - 1), merge);
    const Lines header = {"p@b=0", "p@g=0", "p@f=0", "p@r=0", "c@s=8"};
    EXPECT_NE(std::search(text.begin(), text.end(), header.begin(), header.end()), text.end());
    // One page: no page tracking at all.
    LibraryContext one_page(k16F84);
    const Lines plain = one_page.text();
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "p@s\tmacro span"), 0);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "p@g=0"), 0);
}

TEST(LibraryMacros, WatchdogLineOfTheFarGotos) {
    for (bool watchdog : {true, false}) {
        LibraryContext lib(k16F84);
        lib.cx.pass.watchdog_on = watchdog;
        const Lines text = lib.text();
        // Both choices are one instruction, so the code size does not depend on the watchdog. The
        // line is emitted when the goto targets the start of its own macro, so each turn of that
        // loop runs through it.
        const std::string wd = watchdog ? "\tclrwdt" : "\tnop";
        EXPECT_EQ(section(text, "f@g\tmacro dest", "\tif((p@b&1)!=0)"), (Lines{"f@g\tmacro dest", "\tif($==dest)", wd, "\tendif"}));
        EXPECT_EQ(section(text, "t@g\tmacro cst,v@r,bitin,dest", "\tif(c@s>=4)"),
                  (Lines{"t@g\tmacro cst,v@r,bitin,dest", "\tif(dest==$)", wd, "\tendif"}));
    }
}

TEST(LibraryMacros, BitTestGotoTracksThePageItLeavesWhenItFallsThrough) {
    // A backward destination's page is known; a forward one is taken to be the
    // test's own page (checked by p@s), or unknown with p@r set.
    const Lines expected = {"\tgoto dest", "\tif(dest<=$)", "p@g=dest>>11", "p@f=0", "\telse", "\tif(p@r!=0)",
                            "p@g=-1", "\telse", "p@g=$>>11", "p@f=dest", "\tendif", "\tendif", "\tendm"};
    LibraryContext paged(k16F877);
    // The page bits set for dest stay set when the goto is skipped, so the tail has to update p@g:
    // a dest of 2304 behind $ gives 2304>>11, page 1. A forward dest goes into p@f, which the
    // ERROR test of p@s compares later.
    const Lines t_g = section(paged.text(), "t@g\tmacro cst,v@r,bitin,dest", "return_wreg macro");
    ASSERT_GE(t_g.size(), expected.size());
    EXPECT_EQ(Lines(t_g.end() - static_cast<long>(expected.size()), t_g.end()), expected);
    LibraryContext one_page(k16F84);
    const Lines plain = section(one_page.text(), "t@g\tmacro cst,v@r,bitin,dest", "return_wreg macro");
    EXPECT_EQ(Lines(plain.end() - 2, plain.end()), (Lines{"\tgoto dest", "\tendm"}));
}

TEST(LibraryMacros, ContextSaveUsesRegisterAddresses) {
    // STATUS (register 3) is written after the movfw lines because movfw changes the Z flag. W
    // comes back last through two swapf, which change no flag.
    const Lines conres = {"conres \tmacro", "\tmovfw fsrsave", "\tmovwf 4", "\tmovfw psave", "\tmovwf 10",
                          "\tmovfw ssave", "\tmovwf 3", "\tswapf wsave,f", "\tswapf wsave,w", "\tretfie", "\tendm"};
    struct Case {
        const DeviceShape& device;
        Lines consave;
    };
    const Case cases[] = {
        // one page: consave saves PCLATH and selects page 0 itself
        {k16F84, {"consave \tmacro", "\tmovwf wsave", "\tmovfw 3", "\tclrf 3", "\tmovwf ssave", "\tmovfw 10",
                  "\tmovwf psave", "\tclrf 10", "\tmovfw 4", "\tmovwf fsrsave", "\tendm"}},
        // several pages: the interrupt entry saved W, STATUS and PCLATH and selected the handler's page
        {k16F877, {"consave \tmacro", "\tmovfw 4", "\tmovwf fsrsave", "\tendm"}},
    };
    for (const Case& c : cases) {
        LibraryContext lib(c.device, true);
        lib.cx.pass.request.need_consave = 1;
        Lines expected = c.consave;
        expected.insert(expected.end(), conres.begin(), conres.end());
        EXPECT_EQ(section(lib.text(), "consave \tmacro",
                          "mov@fw\tmacro bytein\r\n\ts@b bytein\r\n\tmovf bytein,w\r\n\tendm"),
                  expected)
            << c.device.name;
    }
}

TEST(LibraryMacros, ComputedJumpAndReturnMacroTexts) {
    LibraryContext lib(k16F84);
    lib.cx.pass.request.need_s_o = 1;
    const Lines text = lib.text();
    // An add to PCL does not carry into the next 256-word block, so the table must lie within one.
    // With $ at 250 and zsize 8, 250>>8 is 0 but 258>>8 is 1: the goto takes word 250 and org
    // moves dest to (251+255)&65280, which is 256.
    EXPECT_EQ(section(text, "s@o\tmacro zsize", "wreg_byte macro byteout"),
              (Lines{"s@o\tmacro zsize", "\tlocal dest", "\tif($ >> 8) != (($ + zsize) >> 8)", "\tgoto dest",
                     "\torg (($ + 255) & 65280)", "dest", "\tendif", "\taddwf PCL,F", "\tendm"}));
    // Without a return_var the macro expands to nothing; otherwise return_type 0, 1 or 2 stores
    // the bit as a byte, a word or a bit.
    EXPECT_EQ(section(text, "return_bit macro varin,bitin", "GEN Equ 12"),
              (Lines{"return_bit macro varin,bitin", "\tifdef return_var", "\tif(return_type==0)",
                     "\tbit_byte varin,bitin,return_var", "\tendif", "\tif(return_type==1)",
                     "\tbit_word varin,bitin,return_var", "\tendif", "\tif(return_type==2)",
                     "\tbit_bit varin,bitin,return_var,return_bitnum", "\tendif", "\tendif", "\tendm"}));
    // 65408 drops the low seven address bits, so equal results mean one bank, and plain skips copy
    // the bit. For addresses 32 and 133 (0 against 128) bit 0 goes into carry first: s@b can emit
    // zero, one or two instructions, so it must not stand between a skip and the instruction it
    // guards.
    EXPECT_EQ(section(text, "byte_bit macro bytein,varout,bitout", "f@c\tmacro dest"),
              (Lines{"byte_bit macro bytein,varout,bitout", "\tif((bytein&65408)==(varout&65408))",
                     "\tbtf@sc bytein,0", "\tbsf varout,bitout", "\tbtf@ss bytein,0", "\tbcf varout,bitout", "\telse",
                     "\trrf@w bytein", "\ts@b varout", "\tskpnc", "\tbsf varout,bitout", "\tskpc",
                     "\tbcf varout,bitout", "\tendif", "\tendm"}));
}

}  // namespace
}  // namespace kivo::test
