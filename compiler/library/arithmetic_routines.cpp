// The 16-bit arithmetic routines of the library file: the digit extraction
// dig/d@b, the unsigned division d@vd/d@vd2, the multiplication m@py and the
// shifts l@sh and r@sh. Every register is written as its RAM address in decimal.
// All routines are entered in bank 0 and leave through i@nt, each with a
// "movfw" of the byte W returns as its last instruction, so Z tells whether
// that byte is 0.
//
// In "bc $+8" and its like the assembler takes "$" as the address of the goto,
// the second word of the pair.
#include <string>

#include "compiler/core/gpasm_forms.h"
#include "compiler/library/routine_blocks.h"

namespace kivo {

namespace {

std::string reg(int address) { return std::to_string(address); }

}  // namespace

// PP0:PP0H := value / 10^(k+1), W = PP2 := digit k (k in W, 0 for the units);
// d@b divides by W as often as PP3H says.
void write_block_dig(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("dig\taddlw 1");
    run.line("\tmovwf " + reg(r.pp3h));
    run.line("\tmovlw 10");
    run.line("d@b\tmovwf " + reg(r.pp1));
    run.line("\tclrf " + reg(r.pp1h));
    run.line("\tcall d@vd");
    run.line("\tdecfsz " + reg(r.pp3h) + ",f");
    run.line("\tgoto $-2");
    run.line("\tmovfw " + reg(r.pp2));
    run.line("\tgoto i@nt");
}

// Restoring division, one quotient bit per pass: PP0:PP0H / PP1:PP1H gives the
// quotient in PP0:PP0H and the remainder in PP2:PP2H. d@vd2 keeps PP2:PP2H as
// the high word of a 32-bit dividend.
void write_block_d_vd(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("d@vd\tclrf " + reg(r.pp2h));
    run.line("\tclrf " + reg(r.pp2));
    run.line("d@vd2\tmovlw 16");
    run.line("\tmovwf " + reg(r.pp3));
    run.line("\trlf " + reg(r.pp0h) + ",w");
    run.line("\trlf " + reg(r.pp2) + ",f");
    run.line("\trlf " + reg(r.pp2h) + ",f");
    run.line("\tmovfw " + reg(r.pp1));
    run.line("\tsubwf " + reg(r.pp2) + ",f");
    run.line("\tmovfw " + reg(r.pp1h));
    run.line("\tskpc");
    run.line("\tincfsz " + reg(r.pp1h) + ",w");
    run.line("\tsubwf " + reg(r.pp2h) + ",f");
    run.line("\tbc $+8");
    run.line("\tmovfw " + reg(r.pp1));
    run.line("\taddwf " + reg(r.pp2) + ",f");
    run.line("\tmovfw " + reg(r.pp1h));
    run.line("\tskpnc");
    run.line("\tincfsz " + reg(r.pp1h) + ",w");
    run.line("\taddwf " + reg(r.pp2h) + ",f");
    run.line("\tclrc");
    run.line("\trlf " + reg(r.pp0) + ",f");
    run.line("\trlf " + reg(r.pp0h) + ",f");
    run.line("\tdecfsz " + reg(r.pp3) + ",f");
    run.line("\tgoto $-21");
    run.line("\tmovfw " + reg(r.pp0));
    run.line("\tgoto i@nt");
}

// Shift and add over the 16 multiplier bits (PP3:PP3H), lowest first:
// PP0H:PP0:PP2H:PP2 := PP3:PP3H x PP1:PP1H.
void write_block_m_py(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("m@py\tmovlw 16");
    run.line("\tmovwf " + reg(r.pp6h));
    run.line("\tclrf " + reg(r.pp0h));
    run.line("\tclrf " + reg(r.pp0));
    run.line("\trrf " + reg(r.pp3h) + ",f");
    run.line("\trrf " + reg(r.pp3) + ",f");
    run.line("\tbnc $+7");
    run.line("\tmovfw " + reg(r.pp1));
    run.line("\taddwf " + reg(r.pp0) + ",f");
    run.line("\tmovfw " + reg(r.pp1h));
    run.line("\tskpnc");
    run.line("\tincfsz " + reg(r.pp1h) + ",w");
    run.line("\taddwf " + reg(r.pp0h) + ",f");
    run.line("\trrf " + reg(r.pp0h) + ",f");
    run.line("\trrf " + reg(r.pp0) + ",f");
    run.line("\trrf " + reg(r.pp2h) + ",f");
    run.line("\trrf " + reg(r.pp2) + ",f");
    run.line("\tdecfsz " + reg(r.pp6h) + ",f");
    run.line("\tgoto $-15");
    run.line("\tmovfw " + reg(r.pp2));
    run.line("\tgoto i@nt");
}

// PP0:PP0H shifted left W places. The entry is the fourth line; the three
// lines before it are the loop body.
void write_block_l_sh(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("\tclrc");
    run.line("\trlf " + reg(r.pp0) + ",f");
    run.line("\trlf " + reg(r.pp0h) + ",f");
    run.line(gpasm_form::left_shift_entry(255));
    run.line("\tbc $-5");
    run.line("\tmovfw " + reg(r.pp0));
    run.line("\tgoto i@nt");
}

// PP0:PP0H shifted right W places (logical); laid out like l@sh.
void write_block_r_sh(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("\tclrc");
    run.line("\trrf " + reg(r.pp0h) + ",f");
    run.line("\trrf " + reg(r.pp0) + ",f");
    run.line("r@sh\taddlw 255");
    run.line("\tbc $-5");
    run.line("\tmovfw " + reg(r.pp0));
    run.line("\tgoto i@nt");
}

}  // namespace kivo
