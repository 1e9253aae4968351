// The pulse and timing input routines of the library file: count (rising
// edges during a period in ms, 20 instruction cycles a pass), p@in (the width
// of one pulse), crin (how long the pin keeps a level from the call on), the
// shared level wait fl@st (10 cycles a pass) and pot (a resistor and capacitor
// read by discharging in steps of two microseconds). Each receives its pin as
// the port address in FSR and the mask in W; the direction register is
// reached through FSR with bit 7 set.
//
// crin runs on into fl@st; the catalogue writes fl@st directly behind it.
// Registers are written as RAM addresses in decimal.
#include <string>

#include "compiler/library/routine_blocks.h"

namespace kivo {

namespace {

std::string reg(int address) { return std::to_string(address); }

// The first lines of p@in and crin: mask kept, pin an input, PP1 := the level
// the first fl@st wait inverts (the mask when a low level is timed).
void write_level_start(LibraryRun& run, const std::string& label) {
    const LibraryRegisters& r = run.reg;
    run.line(label + " \tmovwf " + reg(r.gen));
    run.line("\tbsf " + reg(r.fsr) + ",7");
    run.line("\tiorwf " + reg(r.indf) + ",f");
    run.line("\tbcf " + reg(r.fsr) + ",7");
    run.line("\tclrf " + reg(r.pp1));
    run.line("\tbtfss " + reg(r.pp0) + ",0");
    run.line("\tmovwf " + reg(r.pp1));
}

}  // namespace

void write_block_count(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const std::string genh = reg(r.genh), indf = reg(r.indf), fsr = reg(r.fsr), pp0 = reg(r.pp0);
    const std::string pp1 = reg(r.pp1), pp1h = reg(r.pp1h), pp2 = reg(r.pp2), pp2h = reg(r.pp2h);
    const std::string pp3 = reg(r.pp3), pp3h = reg(r.pp3h);
    // Loop passes per millisecond: 1000 us / (20 cycles * 4 / xtal us).
    const int passes_per_ms = 50 * run.cx.pass.declare_settings.xtal / 4;

    run.line("count\tmovwf " + genh);
    run.line("\tbsf " + fsr + ",7");
    run.line("\tiorwf " + indf + ",f");
    run.line("\tbcf " + fsr + ",7");
    // A period of 0 ms counts nothing: the count (PP1:PP1H, W) is that 0.
    run.line("\tmovfw " + pp1);
    run.line("\tiorwf " + pp1h + ",w");
    run.line("\tbz i@nt");
    run.line("\tmovlw " + std::to_string(passes_per_ms));
    run.line("\tmovwf " + pp3);
    run.line("\tclrf " + pp3h);
    run.line("\tcall m@py");
    // The pass count PP0:PP2H:PP2 counts down as the loop below takes it: a
    // byte is stepped each time the byte below it has just become 0, so the
    // middle byte starts one higher unless the low byte is 0, and the high
    // byte one higher unless both bytes below it are 0. (Raising both
    // always would run 256 passes too many whenever the low byte is 0.)
    run.line("\tmovf " + pp2 + ",w");
    run.line("\tskpz");
    run.line("\tincf " + pp2h + ",f");
    run.line("\tiorwf " + pp2h + ",w");
    run.line("\tskpz");
    run.line("\tincf " + pp0 + ",f");
    run.line("\tclrf " + pp1);
    run.line("\tclrf " + pp1h);
    run.line("\tmovfw " + indf);
    run.line("\tandwf " + genh + ",w");
    run.line("\tmovwf " + pp3);
    // 20 cycles a pass on every path.
    run.line(run.watchdog_line());
    run.line("\tmovfw " + indf);
    run.line("\tandwf " + genh + ",w");
    run.line("\tmovwf " + pp3h);
    run.line("\txorwf " + pp3 + ",w");
    run.line("\tandwf " + pp3h + ",w");
    run.line("\txorwf " + genh + ",w");
    run.line("\tskpnz");
    run.line("\tincf " + pp1 + ",f");
    run.line("\tskpnz");
    run.line("\tincf " + pp1h + ",f");
    run.line("\tmovfw " + pp3h);
    run.line("\tmovwf " + pp3);
    run.line("\tdecf " + pp2 + ",f");
    run.line("\tskpnz");
    run.line("\tdecf " + pp2h + ",f");
    run.line("\tskpnz");
    run.line("\tdecfsz " + pp0 + ",f");
    run.line("\tgoto $-18");
    run.line("\tmovfw " + pp1);
    run.line("\tgoto i@nt");
}

void write_block_p_in(LibraryRun& run) {
    write_level_start(run, "p@in");
    run.line("\tcall fl@st");
    run.line("\tbz i@nt");
    run.line("\tcall fl@st");
    run.line("\tbz i@nt");
    run.line("\tgoto fl@st");
}

void write_block_crin(LibraryRun& run) { write_level_start(run, "crin"); }

void write_block_fl_st(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const std::string gen = reg(r.gen), pp0 = reg(r.pp0), pp0h = reg(r.pp0h), pp1 = reg(r.pp1);
    run.line("fl@st \tmovfw " + gen);
    run.line("\txorwf " + pp1 + ",f");
    run.line("\tmovlw 1");
    run.line("\tmovwf " + pp0);
    run.line("\tclrf " + pp0h);
    // 10 cycles a pass on both paths.
    run.line("\tmovf " + reg(r.indf) + ",w");
    run.line("\tandwf " + gen + ",w");
    run.line("\txorwf " + pp1 + ",w");
    run.line("\tskpz");
    run.line("\treturn");
    run.line("\tincf " + pp0 + ",f");
    run.line("\tskpnz");
    run.line("\tincfsz " + pp0h + ",f");
    run.line("\tgoto $-8");
    run.line("\treturn");
}

void write_block_pot(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const std::string gen = reg(r.gen), fsr = reg(r.fsr), indf = reg(r.indf);
    const std::string pp0 = reg(r.pp0), pp0h = reg(r.pp0h), pp2 = reg(r.pp2);
    const int xtal = run.cx.pass.declare_settings.xtal;

    // Charge the capacitor for 10 ms (39 * 256 + 16 us).
    run.line("pot \tmovwf " + gen);
    run.line("\tcall b@hi");
    run.line("\tmovlw 39");
    run.line("\tmovwf " + pp0h);
    run.line("\tmovlw 16");
    run.line("\tcall dlus@w");
    run.line("\tmovfw " + gen);
    run.line("\tiorwf " + indf + ",f");
    run.line("\tbcf " + fsr + ",7");
    run.line("\txorwf " + indf + ",f");
    run.line("\tclrf " + pp0h);
    run.line("\tclrf " + pp0);
    // Each pass drives the pin low for two microseconds, then reads it.
    run.line("p@lp \tbsf " + fsr + ",7");
    run.line("\tmovfw " + gen);
    run.line("\txorwf " + indf + ",f");
    run.line(run.watchdog_line());
    if (xtal >= 8) run.line("\tgoto $+1");
    if (xtal == 10) run.line(run.watchdog_line());
    if (xtal >= 12) run.line("\tgoto $+1");
    if (xtal >= 16) run.line("\tgoto $+1");
    if (xtal == 20) run.line("\tgoto $+1");
    run.line("\txorwf " + indf + ",f");
    run.line("\tbcf " + fsr + ",7");
    run.line("\tandwf " + indf + ",w");
    run.line("\tskpnz");
    run.line("\tgoto $+7");
    run.line("\tmovfw " + pp2);
    run.line("\taddwf " + pp0 + ",f");
    run.line("\tskpnc");
    run.line("\tincfsz " + pp0h + ",f");
    run.line("\tgoto p@lp");
    run.line("\tdecf " + pp0h + ",f");
    run.line("\tmovfw " + pp0h);
    run.line("\tgoto i@nt");
}

}  // namespace kivo
