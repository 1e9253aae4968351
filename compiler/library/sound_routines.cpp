// The sound routines of the library file:
//   cos, sin, si@g   signed 8-bit sine of a byte angle (0..255 one turn) from a
//                    65-entry quarter-wave table; cos adds a quarter turn and
//                    falls into sin. The table is reached by a computed jump
//                    with PCLATH 0, so it must lie below program address 256:
//                    the block is the first routine after the vectors.
//   fr@out1, fr@out, fr@outc, fr@lp
//                    one- or two-tone sine synthesiser: per pass of exactly 76
//                    instruction cycles two phase words advance by their steps
//                    and the sum of their sines drives a first-order pulse-
//                    density modulator whose carry is the pin level; K passes
//                    make a millisecond, K = 250 * xtal / 76.
//   dtmf@o, dtmf@l, dtf@tbl, dtmf@r, dtf@rtb
//                    one DTMF key as its row and column tones, then a pause
//                    through dly@w.
//   noise, n@lp, n@lp1
//                    square-wave tones and noise in passes of about 50 us.
//   rndm             one step of a 16-bit maximal-length shift register.
// Registers are written as their RAM addresses in decimal. No cycle of the
// FREQOUT loop, sin or si@g may be added or removed: K and the step scaling
// assume the 76-cycle pass.
#include <string>
#include <vector>

#include "compiler/library/routine_blocks.h"

namespace kivo {

namespace {

std::string reg(int address) { return std::to_string(address); }

void lines(LibraryRun& run, const std::vector<std::string>& text) {
    for (const std::string& t : text) run.line(t);
}

// Step correction, step := f - (f >> 8), for the pair at `low`/`high`.
void correct_step(LibraryRun& run, int low, int high) {
    lines(run, {"\tmovfw " + reg(high), "\tsubwf " + reg(low) + ",f", "\tskpc", "\tdecf " + reg(high) + ",f"});
}

// step := 5 * step (4 * step + step), the old high byte kept in PP0.
void multiply_step_by_five(LibraryRun& run, int low, int high) {
    const std::string l = reg(low), h = reg(high), pp0 = reg(run.reg.pp0);
    lines(run, {"\tmovfw " + h, "\tmovwf " + pp0, "\tmovfw " + l, "\tclrc", "\trlf " + l + ",f", "\trlf " + h + ",f",
                "\trlf " + l + ",f", "\trlf " + h + ",f", "\taddwf " + l + ",f", "\tskpnc", "\tincf " + h + ",f",
                "\tmovfw " + pp0, "\taddwf " + h + ",f"});
}

// phase(high byte the angle) += step, two cycles for the skip pair either way.
void advance_phase(LibraryRun& run, int step, int step_h, int phase, int phase_h) {
    lines(run, {"\tmovfw " + reg(step), "\taddwf " + reg(phase) + ",f", "\tskpnc", "\tincf " + reg(phase_h) + ",f",
                "\tmovfw " + reg(step_h), "\taddwf " + reg(phase_h) + ",f"});
}

// Pin to output (its direction bit 128 above the port cleared), FSR := port.
void pin_to_output(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    lines(run, {"\tmovfw " + reg(r.gen), "\tmovwf " + reg(r.fsr), "\tcomf " + reg(r.genh) + ",w",
                "\tbsf " + reg(r.fsr) + ",7", "\tandwf " + reg(r.indf) + ",f", "\tbcf " + reg(r.fsr) + ",7"});
}

// Passes of the FREQOUT loop per millisecond.
int freqout_passes_per_ms(int xtal) { return 250 * xtal / 76; }

}  // namespace

void write_block_cos(LibraryRun& run) { run.line("cos\taddlw 64"); }

void write_block_sin(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const std::string pp0 = reg(r.pp0);
    lines(run, {"sin\tmovwf " + pp0, "\tandlw 127", "\tbtfsc " + pp0 + ",6", "\tsublw 128", "\tcall si@g",
                "\tbtfsc " + pp0 + ",7", "\tsublw 0", "\treturn", "si@g clrf " + reg(r.pclath),
                "\taddwf " + reg(r.pcl) + ",f",
                "\tdt 0,3,6,9,12,16,19,22,25,28,31", "\tdt 34,37,40,43,46,49,51,54,57,60",
                "\tdt 63,65,68,71,73,76,78,81,83,85", "\tdt 88,90,92,94,96,98,100,102,104",
                "\tdt 106,107,109,111,112,113,115,116,117", "\tdt 118,120,121,122,122,123,124,125",
                "\tdt 125,126,126,126,127,127,127,127"});
}

void write_block_fr_out(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const int xtal = run.cx.pass.declare_settings.xtal;
    const std::string k = std::to_string(freqout_passes_per_ms(xtal));
    if (run.cx.pass.request.need_fr_out1)
        lines(run, {"fr@out1 clrf " + reg(r.pp7), "\tclrf " + reg(r.pp7h), "\tgoto $+2"});
    run.line("fr@out movwf " + reg(r.pp2));
    run.line("fr@outc movfw " + reg(r.pp2h));
    lines(run, {"\tsubwf " + reg(r.pp2) + ",f", "\tskpc", "\tdecf " + reg(r.pp2h) + ",f"});
    correct_step(run, r.pp7, r.pp7h);
    if (xtal == 10) {
        lines(run, {"\tclrc", "\trlf " + reg(r.pp2) + ",f", "\trlf " + reg(r.pp2h) + ",f", "\trlf " + reg(r.pp7) + ",f",
                    "\trlf " + reg(r.pp7h) + ",f"});
    } else if (xtal == 4) {
        multiply_step_by_five(run, r.pp2, r.pp2h);
        multiply_step_by_five(run, r.pp7, r.pp7h);
    }
    // PP1H:PP1 := -(GEN2H:GEN2), counted up to 0 once per millisecond.
    lines(run, {"\tcomf " + reg(r.gen2) + ",w", "\tmovwf " + reg(r.pp1), "\tcomf " + reg(r.gen2h) + ",w",
                "\tmovwf " + reg(r.pp1h), "\tincf " + reg(r.pp1) + ",f", "\tskpnz", "\tincf " + reg(r.pp1h) + ",f"});
    lines(run, {"\tmovlw " + k, "\tmovwf " + reg(r.pp4h), "\tclrf " + reg(r.pp5), "\tclrf " + reg(r.pp5h),
                "\tclrf " + reg(r.pp6), "\tclrf " + reg(r.pp6h), "\tclrf " + reg(r.pp4)});
    pin_to_output(run);
    // The 76-cycle pass.
    const std::string watchdog = run.watchdog_line();
    run.line("fr@lp" + watchdog);
    lines(run, {"\tgoto $+1", "\tgoto $+1", "\tgoto $+1"});
    advance_phase(run, r.pp2, r.pp2h, r.pp5, r.pp5h);
    advance_phase(run, r.pp7, r.pp7h, r.pp6, r.pp6h);
    const std::string pp0h = reg(r.pp0h), genh = reg(r.genh), indf = reg(r.indf);
    lines(run, {"\tmovfw " + reg(r.pp5h), "\tcall sin", "\taddlw 128", "\tmovwf " + pp0h});
    lines(run, {"\tmovfw " + reg(r.pp6h), "\tcall sin", "\taddlw 128", "\taddwf " + pp0h + ",f"});
    lines(run, {"\trrf " + pp0h + ",w", "\taddwf " + reg(r.pp4) + ",f"});
    lines(run, {"\tmovfw " + indf, "\tiorwf " + genh + ",w", "\tskpc", "\txorwf " + genh + ",w", "\tmovwf " + indf});
    lines(run, {"\tdecf " + reg(r.pp4h) + ",w", "\tskpnz", "\tmovlw " + k, "\tmovwf " + reg(r.pp4h)});
    lines(run, {"\tskpnz", "\tincf " + reg(r.pp1) + ",f", "\tskpnz", "\tincfsz " + reg(r.pp1h) + ",f"});
    lines(run, {"\tgoto fr@lp", "\tgoto i@nt"});
}

void write_block_dtmf_o(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const std::string pp0 = reg(r.pp0), pclath = reg(r.pclath);
    lines(run, {"dtmf@o movwf " + pp0, "\tcall dtmf@l", "\tmovwf " + pp0});
    lines(run, {"\tcall dtmf@r", "\tmovwf " + reg(r.pp7h), "\tincf " + pp0 + ",f", "\tcall dtmf@r",
                "\tmovwf " + reg(r.pp7)});
    lines(run, {"\tswapf " + pp0 + ",f", "\tcall dtmf@r", "\tmovwf " + reg(r.pp2h), "\tincf " + pp0 + ",f",
                "\tcall dtmf@r", "\tcall fr@out"});
    lines(run, {"\tmovfw " + reg(r.gen4h), "\tmovwf " + reg(r.pp1h), "\tmovfw " + reg(r.gen4), "\tgoto dly@w"});
    lines(run, {"dtmf@l\tmovlw high dtf@tbl", "\tmovwf " + pclath, "\tmovfw " + pp0, "\tandlw 15", "\ts@o 16",
                "dtf@tbl", "\tdt 166,128,160,192,130,162,194,132", "\tdt 164,196,134,198,224,226,228,230"});
    lines(run, {"dtmf@r\tmovlw high dtf@rtb", "\tmovwf " + pclath, "\tmovfw " + pp0, "\tandlw 15", "\ts@o 16",
                "dtf@rtb", "\tdt 2,185,3,2,3,84,3,173,4,185,5,56,5,197,6,97"});
}

void write_block_noise(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const int xtal = run.cx.pass.declare_settings.xtal;
    const std::string pp0 = reg(r.pp0), pp0h = reg(r.pp0h), pp1 = reg(r.pp1), pp1h = reg(r.pp1h);
    const std::string pp2 = reg(r.pp2), pp2h = reg(r.pp2h), pp3 = reg(r.pp3), pp3h = reg(r.pp3h);
    const std::string genh = reg(r.genh);
    run.line("noise \tmovwf " + pp1h);
    pin_to_output(run);
    lines(run, {"\ttstf " + pp1h, "\tbz i@nt", "\tmovlw 240", "\tmovwf " + pp2h});
    lines(run, {"n@lp \tmovfw " + pp1, "\tiorlw 128", "\tmovwf " + pp2});
    lines(run, {"n@lp1 \tmovlw 240", "\tdecf " + pp2h + ",f", "\tskpnz", "\tmovwf " + pp2h, "\tskpnz",
                "\tdecf " + pp1h + ",f", "\tskpnz", "\treturn"});
    if (xtal <= 4) {
        run.line("\tgoto $+1");
    } else if (xtal >= 8) {
        run.cx.pass.request.need_dl_us = 1;
        lines(run, {"\tmovfw " + pp0, "\tmovwf " + pp3, "\tmovfw " + pp0h, "\tmovwf " + pp3h,
                    "\tmovlw " + std::to_string(run.timing.noise), "\tcall dl@us", "\tmovfw " + pp3, "\tmovwf " + pp0,
                    "\tmovfw " + pp3h, "\tmovwf " + pp0h});
    }
    lines(run, {"\tcall rndm", "\tclrw", "\tbtfsc " + pp0 + ",0", "\tmovfw " + genh, "\tbtfss " + pp1 + ",7",
                "\tmovfw " + genh, "\ttstf " + pp1, "\tskpnz", "\tclrw"});
    lines(run, {"\tincfsz " + pp2 + ",f", "\tgoto $+3", "\txorwf " + reg(r.indf) + ",f", "\tgoto n@lp", "\tgoto $+1",
                run.watchdog_line(), "\tgoto n@lp1"});
}

void write_block_rndm(LibraryRun& run) {
    const std::string pp0 = reg(run.reg.pp0), pp0h = reg(run.reg.pp0h);
    lines(run, {"rndm \tmovfw " + pp0h, "\tiorwf " + pp0 + ",w", "\tskpnz", "\tincf " + pp0 + ",f", "\tmovlw 128",
                "\tbtfsc " + pp0 + ",4", "\txorwf " + pp0h + ",f", "\tbtfsc " + pp0 + ",2", "\txorwf " + pp0h + ",f",
                "\tbtfsc " + pp0 + ",1", "\txorwf " + pp0h + ",f", "\trlf " + pp0h + ",w", "\trlf " + pp0 + ",f",
                "\trlf " + pp0h + ",f", "\tmovfw " + pp0, "\tgoto i@nt"});
}

}  // namespace kivo
