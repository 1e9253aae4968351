// The shift routines of the library file: synchronous transfer of up to 16
// bits over a data pin (port address in GEN, mask in GENH) and a clock pin
// (GEN2, GEN2H), the mode in GPR:
//   bit 0  SHIN: least significant bit first (the result is reversed);
//          SHOUT: most significant bit first (the value is reversed first);
//   bit 1  SHIN: sample after the clock pulse, else before it;
//   bit 2  the clock idles high.
// sh@in8/sh@in shift into PP0:PP0H, sh@ot8/sh@ot shift PP0:PP0H out least
// significant bit first; W holds the bit count for sh@in and sh@ot. b@sht is
// one clock pulse, r@bs reverses the low W bits of PP0:PP0H in place.
// Registers are written as RAM addresses in decimal.
//
// In "bc $-6" the assembler takes "$" as the address of the goto, the second
// word of the pair.
#include <string>

#include "compiler/library/routine_blocks.h"

namespace kivo {

namespace {

std::string reg(int address) { return std::to_string(address); }

}  // namespace

// Clock pin to its idle level as an output, data pin an input, PP0:PP0H := 0,
// then n bits in, sampled before or after each pulse.
void write_block_sh_in(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const std::string gpr = reg(r.gpr), indf = reg(r.indf), fsr = reg(r.fsr);
    run.line("sh@in8 \tmovlw 8");
    run.line("sh@in \tmovwf " + reg(r.pp3));
    run.line("\tmovwf " + reg(r.pp3h));
    run.line("\tmovfw " + reg(r.gen2));
    run.line("\tmovwf " + fsr);
    run.line("\tmovfw " + reg(r.gen2h));
    run.line("\tbtfsc " + gpr + ",2");
    run.line("\tiorwf " + indf + ",f");
    run.line("\txorlw 255");
    run.line("\tbtfss " + gpr + ",2");
    run.line("\tandwf " + indf + ",f");
    run.line("\tbsf " + fsr + ",7");
    run.line("\tandwf " + indf + ",f");
    run.line("\tmovfw " + reg(r.gen));
    run.line("\tmovwf " + fsr);
    run.line("\tmovfw " + reg(r.genh));
    run.line("\tbsf " + fsr + ",7");
    run.line("\tiorwf " + indf + ",f");
    run.line("\tclrf " + reg(r.pp0));
    run.line("\tclrf " + reg(r.pp0h));
    run.line("\tbtfsc " + gpr + ",1");
    run.line("\tcall b@sht");
    run.line("\tmovfw " + reg(r.gen));
    run.line("\tmovwf " + fsr);
    run.line("\tmovfw " + indf);
    run.line("\tandwf " + reg(r.genh) + ",w");
    run.line("\taddlw 255");
    run.line("\trlf " + reg(r.pp0) + ",f");
    run.line("\trlf " + reg(r.pp0h) + ",f");
    run.line("\tbtfss " + gpr + ",1");
    run.line("\tcall b@sht");
    run.line("\tdecfsz " + reg(r.pp3) + ",f");
    run.line("\tgoto $-12");
    run.line("\tmovfw " + reg(r.pp3h));
    run.line("\tbtfsc " + gpr + ",0");
    run.line("\tgoto r@bs");
    run.line("\tmovfw " + reg(r.pp0));
    run.line("\tgoto i@nt");
}

// Optional reversal, clock pin to its idle level, data pin an output, then n
// bits out of the bottom of PP0:PP0H, one clock pulse each.
void write_block_sh_ot(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const std::string gpr = reg(r.gpr), indf = reg(r.indf), fsr = reg(r.fsr);
    run.line("sh@ot8 \tmovlw 8");
    run.line("sh@ot \tmovwf " + reg(r.pp3));
    run.line("\tbtfsc " + gpr + ",0");
    run.line("\tcall r@bs");
    run.line("\tmovfw " + reg(r.gen2));
    run.line("\tmovwf " + fsr);
    run.line("\tmovfw " + reg(r.gen2h));
    run.line("\tbtfsc " + gpr + ",2");
    run.line("\tcall b@hi");
    run.line("\tbtfss " + gpr + ",2");
    run.line("\tcall b@lo");
    run.line("\tmovfw " + reg(r.gen));
    run.line("\tmovwf " + fsr);
    run.line("\tcomf " + reg(r.genh) + ",w");
    run.line("\tbsf " + fsr + ",7");
    run.line("\tandwf " + indf + ",f");
    run.line("\tmovfw " + reg(r.gen));
    run.line("\tmovwf " + fsr);
    run.line("\trrf " + reg(r.pp0h) + ",f");
    run.line("\trrf " + reg(r.pp0) + ",f");
    run.line("\tmovfw " + indf);
    run.line("\tiorwf " + reg(r.genh) + ",w");
    run.line("\tskpc");
    run.line("\txorwf " + reg(r.genh) + ",w");
    run.line("\tmovwf " + indf);
    run.line("\tcall b@sht");
    run.line("\tdecfsz " + reg(r.pp3) + ",f");
    run.line("\tgoto $-11");
    run.line("\tgoto i@nt");
}

// One clock pulse: the clock pin is inverted, held, and inverted back. With a
// SHIFT_DELAYUS the hold is a dlus@w wait; that routine counts in PP0:PP0H,
// which hold the value being shifted, so they are parked in PP1:PP1H (unused
// while the shift loops run) around the wait, and W is the clock mask again
// before the second inversion. Without it the hold is a few cycles, longer
// at higher crystal frequencies.
void write_block_b_sht(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const std::string indf = reg(r.indf);
    const int d = run.cx.pass.declare_settings.shift_delayus;
    const int xtal = run.cx.pass.declare_settings.xtal;
    run.line("b@sht \tmovfw " + reg(r.gen2));
    run.line("\tmovwf " + reg(r.fsr));
    run.line("\tmovfw " + reg(r.gen2h));
    run.line("\txorwf " + indf + ",f");
    if (d > 0) {
        run.line("\tmovfw " + reg(r.pp0));
        run.line("\tmovwf " + reg(r.pp1));
        run.line("\tmovfw " + reg(r.pp0h));
        run.line("\tmovwf " + reg(r.pp1h));
        run.line("\tmovlw " + std::to_string(d >> 8));
        run.line("\tmovwf " + reg(r.pp0h));
        run.line("\tmovlw " + std::to_string(d & 255));
        run.line("\tcall dlus@w");
        run.line("\tmovfw " + reg(r.pp1));
        run.line("\tmovwf " + reg(r.pp0));
        run.line("\tmovfw " + reg(r.pp1h));
        run.line("\tmovwf " + reg(r.pp0h));
        run.line("\tmovfw " + reg(r.gen2h));
    } else {
        run.line(run.watchdog_line());
        for (int above : {4, 8, 12, 16})
            if (xtal > above) run.line("\tgoto $+1");
    }
    run.line("\txorwf " + indf + ",f");
    run.line("\treturn");
}

// Reverses the low W bits of PP0:PP0H: n passes move the lowest bit into
// PP1:PP1H and a 1 in at the top; the shift left by n then drops those ones
// and the reversed bits are ORed into the cleared low bits.
void write_block_r_bs(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const std::string pp0 = reg(r.pp0), pp0h = reg(r.pp0h), pp1 = reg(r.pp1), pp1h = reg(r.pp1h);
    run.line("r@bs\tmovwf " + reg(r.pp2));
    run.line("\tclrf " + pp1);
    run.line("\tclrf " + pp1h);
    run.line("\tgoto $+5");
    run.line("\trrf " + pp0h + ",f");
    run.line("\trrf " + pp0 + ",f");
    run.line("\trlf " + pp1 + ",f");
    run.line("\trlf " + pp1h + ",f");
    run.line("\taddlw 255");
    run.line("\tbc $-6");
    run.line("\tmovf " + reg(r.pp2) + ",w");
    run.line("\tcall l@sh");
    run.line("\tmovfw " + pp1);
    run.line("\tiorwf " + pp0 + ",f");
    run.line("\tmovfw " + pp1h);
    run.line("\tiorwf " + pp0h + ",f");
    run.line("\tmovfw " + pp0);
    run.line("\treturn");
}

}  // namespace kivo
