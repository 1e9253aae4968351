// The pin and bit routines of the library file. A pin is given by its port
// register's address in FSR and its mask 2^bit in W, or by a pin number 0 to
// 15 in W (bits 0 to 2 the bit, bit 3 the high port). The TRIS register lies
// 128 above the port; the routines reach it by setting bit 7 of FSR and
// writing through INDF, and leave FSR pointing at it. A pin made an output
// gets its new port level first. n@gt and i@pp0 negate and increment the
// 16-bit value in PP0:PP0H for the pulse routines.
//
// Runs on into the next block: c@pin into c@bt, n@gt into i@pp0, out@t into
// o@bi; the catalogue writes each pair in that order and requests both.
// Registers are written as RAM addresses in decimal.
#include <string>

#include "compiler/library/routine_blocks.h"

namespace kivo {

namespace {

std::string reg(int address) { return std::to_string(address); }

}  // namespace

// W = pin number: FSR := port, W := mask; invert the port bit; make it an output.
void write_block_t_gl(LibraryRun& run) {
    run.line("t@gl\tcall c@pin");
    run.line("\txorwf " + reg(run.reg.indf) + ",f");
    run.line("\tgoto out@t");
}

// PP4 := the pin number; FSR := the low or high port by its bit 3.
void write_block_c_pin(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("c@pin\tmovwf " + reg(r.pp4));
    run.line("\tmovlw " + run.cx.device.port_lo_text);
    run.line("\tbtfsc " + reg(r.pp4) + ",3");
    run.line("\tmovlw " + run.cx.device.port_hi_text);
    run.line("\tmovwf " + reg(r.fsr));
}

// W := 2^(PP4 AND 7) through the table c@tbl, kept inside one 256-word page.
void write_block_c_bt(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("c@bt\tmovlw high c@tbl");
    run.line("\tmovwf " + reg(r.pclath));
    run.line("\tmovfw " + reg(r.pp4));
    run.line("\tandlw 7");
    run.line("\ts@o 8");
    run.line("c@tbl\tretlw 1");
    for (int mask = 2; mask <= 128; mask *= 2) run.line("\tretlw " + std::to_string(mask));
}

// PP0:PP0H := 0 - PP0:PP0H (one's complement, then i@pp0 adds one).
void write_block_n_gt(LibraryRun& run) {
    run.line("n@gt\tcomf " + reg(run.reg.pp0) + ",f");
    run.line("\tcomf " + reg(run.reg.pp0h) + ",f");
}

// PP0:PP0H := PP0:PP0H + 1.
void write_block_i_pp0(LibraryRun& run) {
    run.line("i@pp0\tincf " + reg(run.reg.pp0) + ",f");
    run.line("\tskpnz");
    run.line("\tincf " + reg(run.reg.pp0h) + ",f");
    run.line("\treturn");
}

// TRIS OR mask: the pin becomes an input.
void write_block_i_bi(LibraryRun& run) {
    run.line("i@bi\tbsf " + reg(run.reg.fsr) + ",7");
    run.line("\tiorwf " + reg(run.reg.indf) + ",f");
    run.line("\tgoto i@nt");
}

// Port bit := 1, then output.
void write_block_b_hi(LibraryRun& run) {
    run.line("b@hi\tiorwf " + reg(run.reg.indf) + ",f");
    run.line("\tgoto out@t");
}

// Port bit := 0, then output (W already holds the inverted mask o@bi takes).
void write_block_b_lo(LibraryRun& run) {
    run.line("b@lo\txorlw 255");
    run.line("\tandwf " + reg(run.reg.indf) + ",f");
    run.line("\tgoto o@bi");
}

// W := the inverted mask, then o@bi.
void write_block_out_t(LibraryRun& run) { run.line("out@t\txorlw 255"); }

// TRIS AND W: the pin becomes an output.
void write_block_o_bi(LibraryRun& run) {
    run.line("o@bi\tbsf " + reg(run.reg.fsr) + ",7");
    run.line("\tandwf " + reg(run.reg.indf) + ",f");
    run.line("\tgoto i@nt");
}

}  // namespace kivo
