// The fixed-pin serial transmitter of RSOUT: rsout sends the character in W
// on the RSOUT pin (start bit, eight data bits from bit 0, stop bit) in the
// polarity of RSOUT_MODE, then waits RSOUT_PACE microseconds; rso@bit sends
// the carry for one bit time, which sr@dly waits through dlus@w.
// The pin is written by its port name; with bank 1 selected that name reaches
// the port's TRIS register. Other registers are written as RAM addresses.
//
// Both ways through rso@bit change the pin in its fourth cycle, and one pass
// of the bit loop takes 17 cycles besides the wait, the same as a pass of the
// receiver's, so one bit-time constant serves both directions.
#include <algorithm>
#include <string>

#include "compiler/library/routine_blocks.h"

namespace kivo {

namespace {

std::string reg(int address) { return std::to_string(address); }

// The bit time in microseconds, kept to what dlus@w can take as PP0H:W.
int bit_time(const LibraryRun& run) { return std::clamp(run.timing.rsin_st, 1, 65535); }

}  // namespace

void write_block_rsout(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const DeclareSettings& d = run.cx.pass.declare_settings;
    const std::string pin = d.rsout_port + "," + std::to_string(d.rsout_bit);
    const std::string status = reg(r.status);
    const std::string gpr = reg(r.gpr);
    const bool inverted = d.rsout_mode == 1;

    run.line("RSOUT_PORT=" + d.rsout_port);
    run.line("RSOUT_PIN=" + std::to_string(d.rsout_bit));
    run.line("RSOUT_MODE=" + std::to_string(d.rsout_mode));
    run.line("rsout \tmovwf " + gpr);
    run.line("\tmovwf PP1");
    run.line("\tbsf " + status + ",5");
    run.line("\tbcf " + pin);
    run.line("\tbcf " + status + ",5");
    run.line("\tmovlw 9");
    run.line("\tmovwf " + reg(r.pp1h));
    run.line("\tclrc");
    run.line("\tcall rso@bit");
    run.line("\trrf " + reg(r.pp1) + ",f");
    run.line("\tdecfsz " + reg(r.pp1h) + ",f");
    run.line("\tgoto $-3");
    run.line("\tsetc");
    run.line("\tcall rso@bit");
    if (d.rsout_pace > 0) {
        const int pace = std::min(d.rsout_pace, 65535);
        run.line("\tmovlw " + std::to_string(pace >> 8));
        run.line("\tmovwf " + reg(r.pp0h));
        run.line("\tmovlw " + std::to_string(pace & 255));
        run.line("\tcall dlus@w");
    }
    run.line("\tmovfw " + gpr);
    if (run.cx.pass.request.need_sro_t) run.line("\tsetc");
    run.line("\tgoto i@nt");
    run.line("rso@bit bc $+4");
    run.line(run.watchdog_line());
    run.line((inverted ? "\tbsf " : "\tbcf ") + pin);
    run.line("\tgoto Sr@dly");
    run.line((inverted ? "\tbcf " : "\tbsf ") + pin);
    run.line("\tgoto Sr@dly");
}

void write_block_sr_dly(LibraryRun& run) {
    const int b = bit_time(run);
    run.line("SERIAL_BAUD=" + std::to_string(run.cx.pass.declare_settings.serial_baud));
    run.line("sr@dly \tmovlw " + std::to_string(b >> 8));
    run.line("\tmovwf " + reg(run.reg.pp0h));
    run.line("\tmovlw " + std::to_string(b & 255));
    run.line("\tgoto dlus@w");
}

}  // namespace kivo
