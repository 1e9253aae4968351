// The asynchronous serial routines of the library file.
//
// Fixed pins (RSIN): the pin comes from DECLARE, so the port name and bit
// are written into the instructions; the bit time B is a constant from the
// baud rate and the crystal, waited through dlus@w by sr@dly (written with
// rsout, the transmitter, in rsout_routines.cpp).
//   rsin2             wait at most RSIN_TIMEOUT ms for a start bit, then rsin@st
//   rsin              wait without limit, falls through into rsin@st
//   rsin@st           receive eight bits into PP1
//
// Pins at run time (SERIN, SEROUT): the data pin is GEN/GENH (port address and
// mask), the flow pin GEN2/GEN2H, the mode word PP5/PP5H (bit time in bits
// 0-12, parity bit 13, inverted bit 14, open output bit 15). The port is
// reached through FSR/INDF, its TRIS register with FSR bit 7 set.
//   srin@f, srin@ft   drive the flow pin ready, receive, switch it back
//   srin@t            wait at most GEN3H:GEN3 ms for a start bit
//   serin             wait without limit, falls through into srin@s
//   srin@s / srin@b   receive the character / sample the data pin
//   sro@t, sro@f      wait (at most PP7H:PP7 ms / without limit) for the flow pin
//   serout            falls through into sro@x
//   sro@x / sro@b     send PP3 with its frame and pace / one bit on the data pin
//   sro@gf            sample the flow pin
//   srin@sd / srin@d  a quarter / a whole bit time of (T + C) microseconds
//   so@fin            release the pins of W in the TRIS register at FSR
//
// The SEROUT senders end through i@nt, not through so@fin: on every one of
// their paths W holds 255 there, so so@fin would make every pin of the data
// (or flow) pin's port an input after each character — other outputs of the
// port would drop and a driven data line would float between characters.
// Their pins are left as the character left them.
//
// Registers are written as RAM addresses in decimal, except the few lines that
// name PP1 through its equate.
#include <algorithm>
#include <cstdint>
#include <string>

#include "compiler/library/routine_blocks.h"

namespace kivo {

namespace {

std::string num(long long value) { return std::to_string(value); }

// High part of a value as the writer forms it: shifted right as an unsigned
// 32-bit number, without a mask.
std::string high_part(int value, int shift) {
    return num(static_cast<std::uint32_t>(value) >> shift);
}

// "port,bit" of a fixed pin.
std::string pin_text(const std::string& port, int bit) { return port + "," + num(bit); }

int crystal(const LibraryRun& run) { return run.cx.pass.declare_settings.xtal > 0 ? run.cx.pass.declare_settings.xtal : 1; }

// Bit-time correction of the run-time-pin routines: 20 - 124 / xtal rounded.
int bit_time_correction(const LibraryRun& run) {
    const int xtal = crystal(run);
    return 20 - (xtal / 2 + 124) / xtal;
}

}  // namespace

// ---- fixed pins ----

void write_block_rsin2(LibraryRun& run) {
    const DeclareSettings& d = run.cx.pass.declare_settings;
    const LibraryRegisters& r = run.reg;
    const std::string pin = pin_text(d.rsin_port, d.rsin_bit);
    run.line("RSIN_PORT=" + d.rsin_port);
    run.line("RSIN_PIN=" + num(d.rsin_bit));
    run.line("RSIN_MODE=" + num(d.rsin_mode));
    run.line("rsin2 \tmovlw " + num(d.rsin_timeout & 255));
    run.line("\tmovwf " + num(r.pp0));
    run.line("\tmovlw " + num(d.rsin_timeout >> 8));
    run.line("\tmovwf " + num(r.pp0h));
    run.line("\tclrf " + num(r.pp1));
    run.line("\tbsf " + num(r.status) + ",5");
    run.line("\tbsf " + pin);
    run.line("\tbcf " + num(r.status) + ",5");
    run.line(run.watchdog_line());
    run.line(std::string(d.rsin_mode == 1 ? "\tbtfsc " : "\tbtfss ") + pin);
    run.line("\tgoto rsin@st");
    run.line("\tmovlw 255");
    run.line("\taddwf " + num(r.pp1) + ",f");
    run.line("\tskpc");
    run.line("\taddwf " + num(r.pp0) + ",f");
    run.line("\tskpc");
    run.line("\taddwf " + num(r.pp0h) + ",f");
    run.line("\tbnc i@nt");
    run.line("\tincf " + num(r.pp1) + ",w");
    run.line("\tmovlw " + num(run.timing.rsin2_count));
    run.line("\tskpnz");
    run.line("\tmovwf " + num(r.pp1));
    run.line(run.watchdog_line());
    run.line("\tgoto $+1");
    run.line("\tgoto $-17");
}

void write_block_rsin(LibraryRun& run) {
    const DeclareSettings& d = run.cx.pass.declare_settings;
    const LibraryRegisters& r = run.reg;
    const std::string pin = pin_text(d.rsin_port, d.rsin_bit);
    run.line("rsin \tbsf " + num(r.status) + ",5");
    run.line("\tbsf " + pin);
    run.line("\tbcf " + num(r.status) + ",5");
    run.line(run.watchdog_line());
    run.line(std::string(d.rsin_mode == 1 ? "\tbtfss " : "\tbtfsc ") + pin);
    run.line("\tgoto $-2");
}

void write_block_rsin_st(LibraryRun& run) {
    const DeclareSettings& d = run.cx.pass.declare_settings;
    const LibraryRegisters& r = run.reg;
    const std::string pin = pin_text(d.rsin_port, d.rsin_bit);
    // The same bit time as sr@dly's, kept to what dlus@w can take.
    const int bit_time = std::clamp(run.timing.rsin_st, 1, 65535);
    run.line("rsin@st \tmovlw " + high_part(bit_time, 10));
    run.line("\tmovwf " + num(r.pp0h));
    run.line("\tmovlw " + num((bit_time >> 2) & 255));
    run.line("\tcall dlus@w ");
    run.line("\tmovlw 8");
    run.line("\tmovwf " + num(r.pp1h));
    run.line("\tcall sr@dly");
    run.line("\tclrc");
    run.line(std::string(d.rsin_mode == 1 ? "\tbtfss " : "\tbtfsc ") + pin);
    run.line("\tsetc");
    run.line("\trrf " + num(r.pp1) + ",f");
    run.line(run.watchdog_line());
    run.line("\tgoto $+1");
    run.line("\tdecfsz " + num(r.pp1h) + ",f");
    run.line("\tgoto $-8");
    run.line("\tcall Sr@dly");
    if (run.cx.pass.request.need_rsin2) run.line("\tsetc");
    run.line("\tmovfw " + num(r.pp1));
    run.line("\tgoto i@nt");
}

// ---- SERIN, pins at run time ----

namespace {

// srin@f and srin@ft: the flow pin driven to its ready level around the receive call.
void write_flow_receive(LibraryRun& run, const std::string& entry, const std::string& receive,
                        const std::string& load_character) {
    const LibraryRegisters& r = run.reg;
    run.line(entry + num(r.gen2));
    run.line("\tmovwf " + num(r.fsr));
    run.line("\tmovfw " + num(r.gen2h));
    run.line("\tbtfss " + num(r.pp5h) + ",6");
    run.line("\tcall b@lo");
    run.line("\tbtfsc " + num(r.pp5h) + ",6");
    run.line("\tcall b@hi");
    run.line("\tcall " + receive);
    run.line("\tmovfw " + num(r.gen2));
    run.line("\tmovwf " + num(r.fsr));
    run.line("\tmovfw " + num(r.gen2h));
    run.line("\txorwf " + num(r.indf) + ",f");
    run.line(load_character);
    run.line("\treturn");
}

}  // namespace

void write_block_srin_f(LibraryRun& run) {
    write_flow_receive(run, "srin@f \tmovfw ", "serin", "\tmovfw " + num(run.reg.pp1));
}

void write_block_srin_ft(LibraryRun& run) { write_flow_receive(run, "srin@ft\tmovfw ", "srin@t", "\tmovfw PP1"); }

void write_block_srin_t(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("srin@t \tmovfw " + num(r.gen3));
    run.line("\tmovwf " + num(r.pp0));
    run.line("\tmovfw " + num(r.gen3h));
    run.line("\tmovwf " + num(r.pp0h));
    run.line("\tmovlw 1");
    run.line("\tmovwf " + num(r.pp1));
    run.line(run.watchdog_line());
    run.line("\tcall srin@b");
    run.line("\tskpc");
    run.line("\tgoto srin@s");
    run.line("\tdecfsz " + num(r.pp1) + ",f");
    run.line("\tgoto $-5");
    run.line("\tmovlw 255");
    run.line("\taddwf " + num(r.pp0) + ",f");
    run.line("\tskpc");
    run.line("\taddwf " + num(r.pp0h) + ",f");
    run.line("\tskpc");
    run.line("\tgoto i@nt");
    run.line("\tmovlw " + num(run.timing.rsin2_count));
    run.line("\tmovwf " + num(r.pp1));
    run.line("\tgoto $-14");
}

void write_block_serin(LibraryRun& run) {
    run.line("serin");
    run.line(run.watchdog_line());
    run.line("\tcall srin@b");
    run.line("\tskpnc");
    run.line("\tgoto $-3");
}

void write_block_srin_s(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("srin@s \tcall srin@sd");
    run.line("\tclrf " + num(r.pp4));
    run.line("\tmovlw 8");
    run.line("\tmovwf " + num(r.pp1h));
    run.line("\tcall srin@d");
    run.line("\tcall srin@b");
    run.line("\tskpnc");
    run.line("\tincf " + num(r.pp4) + ",f");
    run.line("\tbtfss " + num(r.pp5h) + ",5");
    run.line("\tclrf " + num(r.pp4));
    run.line("\trrf " + num(r.pp1) + ",f");
    run.line("\tdecfsz " + num(r.pp1h) + ",f");
    run.line("\tgoto $-8");
    run.line("\tbtfsc " + num(r.pp5h) + ",5");
    run.line("\tbcf " + num(r.pp1) + ",7");
    run.line("\tcall srin@d");
    if (run.cx.pass.request.need_srin_t) run.line("\tsetc");
    run.line("\tmovfw " + num(r.pp1));
    run.line("\treturn");
    run.line("srin@b \tmovfw " + num(r.gen));
    run.line("\tmovwf " + num(r.fsr));
    run.line("\tmovfw " + num(r.genh));
    run.line("\tbsf " + num(r.fsr) + ",7");
    run.line("\tiorwf " + num(r.indf) + ",f");
    run.line("\tbcf " + num(r.fsr) + ",7");
    run.line("\tandwf " + num(r.indf) + ",w");
    run.line("\tbtfsc " + num(r.pp5h) + ",6");
    run.line("\txorwf " + num(r.genh) + ",w");
    run.line("\taddlw 255");
    run.line("\treturn");
}

void write_block_srin_sd(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const bool quarter = run.cx.pass.request.need_srin_s != 0;
    const int correction = bit_time_correction(run);
    if (quarter) run.line("srin@sd bsf " + num(r.gpr) + ",6");
    run.line("srin@d movfw " + num(r.pp5h));
    run.line("\tandlw 31");
    run.line("\taddlw " + num((static_cast<std::uint32_t>(correction) >> 8) & 255));
    run.line("\tmovwf " + num(r.pp0h));
    run.line("\tmovfw " + num(r.pp5));
    run.line("\taddlw " + num(correction & 255));
    run.line("\tskpnc");
    run.line("\tincf " + num(r.pp0h) + ",f");
    if (quarter) {
        run.line("\tbtfss " + num(r.gpr) + ",6");
        run.line("\tgoto dlus@w");
        run.line("\tbcf " + num(r.gpr) + ",6");
        run.line("\tmovwf " + num(r.pp0));
        run.line("\tmovlw 2");
        run.line("\tcall r@sh");
        run.line("\tgoto dlus@w");
    } else {
        run.line("\tnop");
        run.line("\tgoto dlus@w");
    }
    run.line("so@fin");
    run.line("\tbsf " + num(r.fsr) + ",7");
    run.line("\tiorwf " + num(r.indf) + ",f");
    run.line("\tgoto i@nt");
}

// ---- SEROUT, pins at run time ----

void write_block_sro_t(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("sro@t \tmovwf " + num(r.pp3));
    run.line("\tmovfw " + num(r.pp7));
    run.line("\tmovwf " + num(r.pp0));
    run.line("\tmovfw " + num(r.pp7h));
    run.line("\tmovwf " + num(r.pp0h));
    run.line("\tmovlw 1");
    run.line("\tmovwf " + num(r.pp1));
    run.line(run.watchdog_line());
    run.line("\tcall sro@gf");
    run.line("\tskpc");
    run.line("\tgoto sro@x");
    run.line("\tdecfsz " + num(r.pp1) + ",f");
    run.line("\tgoto $-5");
    run.line("\tmovlw 255");
    run.line("\taddwf " + num(r.pp0) + ",f");
    run.line("\tskpc");
    run.line("\taddwf " + num(r.pp0h) + ",f");
    run.line("\tskpc");
    run.line("\tgoto i@nt");  // time-out, carry clear; the flow pin stays an input
    run.line("\tmovlw " + num(run.timing.rsin2_count));
    run.line("\tmovwf " + num(r.pp1));
    run.line("\tgoto $-14");
}

void write_block_sro_f(LibraryRun& run) {
    run.line("sro@f \tmovwf " + num(run.reg.pp3));
    run.line("\tcall sro@gf");
    run.line("\tskpnc");
    run.line("\tgoto $-2");
    run.line("\tcall sro@x");
    run.line("\tgoto i@nt");
}

void write_block_serout(LibraryRun& run) { run.line("serout \tmovwf " + num(run.reg.pp3)); }

void write_block_sro_x(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("sro@x \tmovfw " + num(r.gen));
    run.line("\tmovwf " + num(r.fsr));
    run.line("\tclrf " + num(r.gpr));
    run.line("\tmovlw 8");
    run.line("\tmovwf " + num(r.pp3h));
    run.line("\tclrc");
    run.line("\tskpnc");
    run.line("\tincf " + num(r.gpr) + ",f");
    run.line("\tcall sro@b");
    run.line("\trrf " + num(r.pp3) + ",f");
    run.line("\tdecfsz " + num(r.pp3h) + ",f");
    run.line("\tgoto $-5");
    run.line("\tnop");
    run.line("\tbtfsc " + num(r.pp5h) + ",5");
    run.line("\trrf " + num(r.gpr) + ",w");
    run.line("\tcall sro@b");
    if (run.cx.pass.watchdog_on) {
        run.line("\tclrwdt");
        run.line("\tnop");
    } else {
        run.line("\tgoto $+1");
    }
    run.line("\tsetc");
    run.line("\tcall sro@b");
    run.line("\tmovfw " + num(r.gen3h));
    run.line("\tmovwf " + num(r.pp1h));
    run.line("\tmovfw " + num(r.gen3));
    run.line("\tcall dly@w");
    if (run.cx.pass.request.need_sro_t) run.line("\tsetc");
    run.line("\tgoto i@nt");
    run.line("sro@b \tbcf " + num(r.fsr) + ",7");
    run.line("\tbtfss " + num(r.pp5h) + ",7");
    run.line("\tgoto $+13");
    run.line("\tmovfw " + num(r.indf));
    run.line("\tiorwf " + num(r.genh) + ",w");
    run.line("\tbtfss " + num(r.pp5h) + ",6");
    run.line("\txorwf " + num(r.genh) + ",w");
    run.line("\tmovwf " + num(r.indf));
    run.line("\tbsf " + num(r.fsr) + ",7");
    run.line("\tmovfw " + num(r.indf));
    run.line("\tiorwf " + num(r.genh) + ",w");
    run.line("\tskpc");
    run.line("\txorwf " + num(r.genh) + ",w");
    run.line("\tmovwf " + num(r.indf));
    run.line("\tgoto srin@d");
    run.line("\tmovfw " + num(r.indf));
    run.line("\tiorwf " + num(r.genh) + ",w");
    run.line("\tskpc");
    run.line("\txorwf " + num(r.genh) + ",w");
    run.line("\tbtfsc " + num(r.pp5h) + ",6");
    run.line("\txorwf " + num(r.genh) + ",w");
    run.line("\tmovwf " + num(r.indf));
    run.line("\tbsf " + num(r.fsr) + ",7");
    run.line("\tcomf " + num(r.genh) + ",w");
    run.line("\tandwf " + num(r.indf) + ",f");
    run.line("\tgoto srin@d");
}

void write_block_sro_gf(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("sro@gf \tmovfw " + num(r.gen2));
    run.line("\tmovwf " + num(r.fsr));
    run.line("\tmovfw " + num(r.gen2h));
    run.line("\tbsf " + num(r.fsr) + ",7");
    run.line("\tiorwf " + num(r.indf) + ",f");
    run.line("\tbcf " + num(r.fsr) + ",7");
    run.line("\tandwf " + num(r.indf) + ",w");
    run.line("\tbtfsc " + num(r.pp5h) + ",6");
    run.line("\txorwf " + num(r.gen2h) + ",w");
    run.line("\taddlw 255");
    run.line("\treturn");
}

}  // namespace kivo
