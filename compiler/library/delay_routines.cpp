// The delay routines of the library file:
//   sn@ze          one watchdog time-out with the prescaler at 1:2^(W AND 7);
//   dl@s, dl@sw    about W (PP3H:W) seconds of watchdog time-outs at 1:128;
//   dl@ms, dly@w   W (PP1H:W) milliseconds, one dlus@w call per millisecond;
//   dl@us, dlus@w  W (PP0H:W) microseconds, a loop hand-timed per crystal.
// Registers are written as their RAM addresses in decimal (the 10 MHz
// microsecond variant names PP0, PP0H and F instead; the code is the same).
//
// The microsecond loop: PP0 := low byte - m (m the routine's fixed cost in
// microseconds, added as 256 - m), PP0H := 255 - high byte; the inner loop
// takes one step of 4, 2 or 1 microseconds per pass until PP0 borrows, each
// outer pass 256 microseconds more, and a tail adds the rest below one step
// from the low bits of PP0.
//
// In "bc $-2" and its like the assembler takes "$" as the address of the goto,
// the second word of the pair.
#include <string>

#include "compiler/core/variable_table.h"
#include "compiler/library/routine_blocks.h"

namespace kivo {

namespace {

std::string reg(int address) { return std::to_string(address); }

// The three common lines of the microsecond variants after dl@us: the add of
// 256 - m, the store into PP0 and the complement of PP0H.
void microsecond_head(LibraryRun& run, int add) {
    const LibraryRegisters& r = run.reg;
    run.line("dl@us\tclrf " + reg(r.pp0h));
    run.line("dlus@w\taddlw " + std::to_string(add));
    run.line("\tmovwf " + reg(r.pp0));
    run.line("\tcomf " + reg(r.pp0h) + ",f");
}

// 4, 8 and 16 MHz: the step is loaded before the first branch.
void microsecond_step_first(LibraryRun& run, int add, int step) {
    const LibraryRegisters& r = run.reg;
    microsecond_head(run, add);
    run.line("\tmovlw " + std::to_string(step));
    run.line("\tbnc $+4");
    run.line("\taddwf " + reg(r.pp0) + ",f");
    run.line("\tbc $-2");
    run.line("\taddwf " + reg(r.pp0) + ",f");
    run.line(run.watchdog_line());
    run.line("\tincfsz " + reg(r.pp0h) + ",f");
    run.line("\tgoto $-6");
}

void microseconds_4mhz(LibraryRun& run) {
    const std::string pp0 = reg(run.reg.pp0);
    microsecond_step_first(run, 232, 252);
    run.line("\tbtfsc " + pp0 + ",0");
    run.line("\tgoto $+1");
    run.line("\tbtfss " + pp0 + ",1");
    run.line("\tgoto $+3");
    run.line(run.watchdog_line());
    run.line("\tgoto $+1");
    run.line("\treturn");
}

void microseconds_8mhz(LibraryRun& run) {
    const std::string pp0 = reg(run.reg.pp0);
    microsecond_step_first(run, 244, 254);
    run.line(run.watchdog_line());
    run.line("\tbtfsc " + pp0 + ",0");
    run.line("\tgoto $+1");
    run.line("\tbtfsc " + pp0 + ",0");
    run.line("\tgoto $+1");
    run.line("\treturn");
}

void microseconds_16mhz(LibraryRun& run) {
    microsecond_step_first(run, 251, 255);
    run.line(run.watchdog_line());
    run.line("\treturn");
}

void microseconds_10mhz(LibraryRun& run) {
    run.line("dl@us\tclrf " + reg(run.reg.pp0h));
    run.line("dlus@w\taddlw 246");
    run.line("\tmovwf PP0");
    run.line("\tcomf PP0H,F");
    run.line("\tbnc $+7");
    run.line("\tmovlw 254");
    run.line(run.watchdog_line());
    run.line("\taddwf PP0,F");
    run.line("\tbc $-3");
    run.line("\taddwf PP0,F");
    run.line(run.watchdog_line());
    run.line("\tincfsz PP0H,F");
    run.line("\tgoto $-8");
    run.line(run.watchdog_line());
    run.line("\tbtfsc PP0,0");
    run.line("\tgoto $+1");
    run.line("\tbtfsc PP0,0");
    run.line("\tgoto $+1");
    run.line("\treturn");
}

void microseconds_12mhz(LibraryRun& run) {
    const std::string pp0 = reg(run.reg.pp0);
    const std::string pp0h = reg(run.reg.pp0h);
    microsecond_head(run, 247);
    run.line("\tbnc $+7");
    run.line("\tmovlw 254");
    run.line("\tgoto $+1");
    run.line("\taddwf " + pp0 + ",f");
    run.line("\tbc $-3");
    run.line("\taddwf " + pp0 + ",f");
    run.line(run.watchdog_line());
    run.line("\tnop");
    run.line("\tincfsz " + pp0h + ",f");
    run.line("\tgoto $-9");
    run.line("\tgoto $+1");
    run.line("\tbtfss " + pp0 + ",0");
    run.line("\tgoto $+3");
    run.line("\tgoto $+1");
    run.line("\tgoto $+1");
    run.line("\treturn");
}

void microseconds_20mhz(LibraryRun& run) {
    const std::string pp0 = reg(run.reg.pp0);
    microsecond_head(run, 252);
    run.line("\tbnc $+7");
    run.line("\tmovlw 255");
    run.line(run.watchdog_line());
    run.line("\taddwf " + pp0 + ",f");
    run.line("\tbc $-3");
    run.line("\taddwf " + pp0 + ",f");
    run.line(run.watchdog_line());
    run.line("\tincfsz " + reg(run.reg.pp0h) + ",f");
    run.line("\tgoto $-8");
    run.line("\treturn");
}

}  // namespace

void write_block_sn_ze(LibraryRun& run) {
    const std::string status = reg(run.reg.status);
    const std::string option = reg(run.timing.option_register & 127);
    run.line("sn@ze \tbsf " + status + ",5");
    run.line("\tiorlw 248");
    run.line("\tandwf " + option + ",f");
    run.line("\tandlw 15");
    run.line("\tiorwf " + option + ",f");
    run.line("\tclrwdt");
    run.line("\tsleep");
    run.line("\tmovlw 15");
    run.line("\tiorwf " + option + ",f");
    run.line("\tgoto i@nt");
}

// The loop sleeps ((s x 28444) >> 16) + 1 times: 28444 / 65536 is 1 / 2.304,
// and 2.304 s is the nominal 18 ms watchdog time-out at 1:128.
void write_block_dl_s(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const std::string status = reg(r.status);
    const std::string option = reg(lookup_variable_address(run.cx, "OPTION_REG") & 127);
    run.line("dl@s \tclrf " + reg(r.pp3h));
    run.line("dl@sw \tmovwf " + reg(r.pp3));
    run.line("\tmovlw 28");
    run.line("\tmovwf " + reg(r.pp1));
    run.line("\tmovlw 111");
    run.line("\tmovwf " + reg(r.pp1h));
    run.line("\tcall m@py");
    run.line("\tmovlw 15");
    run.line("\tbsf " + status + ",5");
    run.line("\tiorwf " + option + ",f");
    run.line("\tbcf " + status + ",5");
    run.line("\tmovlw 255");
    run.line("\tclrwdt");
    run.line("\tsleep");
    run.line("\taddwf " + reg(r.pp0) + ",f");
    run.line("\tskpc");
    run.line("\taddwf " + reg(r.pp0h) + ",f");
    run.line("\tskpnc");
    run.line("\tgoto $-6");
    run.line("\tgoto i@nt");
}

// One pass per millisecond: the count's decrement and test, then dlus@w of
// 1000 - 36 / xtal microseconds (36 / xtal microseconds are the pass's own
// nine cycles).
void write_block_dl_ms(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const int k = run.timing.dly_w;
    run.line("dl@ms\tclrf " + reg(r.pp1h));
    run.line("dly@w\tmovwf " + reg(r.pp1));
    run.line("\tmovlw 255");
    run.line("\taddwf " + reg(r.pp1) + ",f");
    run.line("\tskpc");
    run.line("\taddwf " + reg(r.pp1h) + ",f");
    run.line("\tbnc i@nt");
    run.line("\tmovlw " + std::to_string((k >> 8) & 255));
    run.line("\tmovwf " + reg(r.pp0h));
    run.line("\tmovlw " + std::to_string(k & 255));
    run.line("\tcall dlus@w");
    run.line("\tgoto $-10");
}

// Only the six crystals with a hand-timed variant get the block; at any other
// setting dl@us and dlus@w stay undefined and a program calling them does not
// assemble.
void write_block_dl_us(LibraryRun& run) {
    switch (run.cx.pass.declare_settings.xtal) {
    case 4: microseconds_4mhz(run); break;
    case 8: microseconds_8mhz(run); break;
    case 10: microseconds_10mhz(run); break;
    case 12: microseconds_12mhz(run); break;
    case 16: microseconds_16mhz(run); break;
    case 20: microseconds_20mhz(run); break;
    default: break;
    }
}

}  // namespace kivo
