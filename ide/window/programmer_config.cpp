/*
 * Translates between configuration word bits and window controls, using the device's masks for
 * display and fixed bit positions for changes.
 */
#include "ide/window/programmer_config.h"

namespace kivo {

namespace {

// A mask of -1 (box not offered) needs cw to be -1 here, so 0x3FFF leaves the box unticked.
bool all_set(int cw, int m) { return (cw & m) == m; }
bool none_set(int cw, int m) { return (cw & m) == 0; }

}  // namespace

ConfigBoxes enabled_boxes(const DeviceProgrammingInfo& d) {
    return {d.wdt_mask != -1,  d.pwrt_mask != -1, d.boden_mask != -1, d.mclr_mask != -1,
            d.lvp_mask != -1, d.debug_mask != -1, d.wrt_mask != -1};
}

ConfigBoxes checked_boxes(int cw, const DeviceProgrammingInfo& d) {
    // The power-up timer and debugger bits are active low: a clear bit ticks the box.
    ConfigBoxes b;
    b.wdtset = all_set(cw, d.wdt_mask);
    b.pwrupt = none_set(cw, d.pwrt_mask);
    b.lvp = all_set(cw, d.lvp_mask);
    b.brownout = all_set(cw, d.boden_mask);
    b.flash = all_set(cw, d.wrt_mask);
    b.dbug = none_set(cw, d.debug_mask);
    b.mclr = all_set(cw, d.mclr_mask);
    return b;
}

int with_oscillator(int cw, int item) {
    if (item < 0 || item > 3) return cw;
    // 0x3FF1 with item 2 gives 0x3FF0 | 2 = 0x3FF2.
    return (cw & ~3) | item;
}

int with_watchdog(int cw, bool on) { return on ? (cw | 0x0004) : (cw & ~0x0004); }
int with_low_voltage(int cw, bool on) { return on ? (cw | 0x0080) : (cw & ~0x0080); }
int with_debugger(int cw, bool on) { return on ? (cw & ~0x0800) : (cw | 0x0800); }

// Options -1 and 3 give EC, 3 and -1 give RC; 3 and 3 keep the last text.
std::string fourth_oscillator_label(const DeviceProgrammingInfo& d, const std::string& last) {
    if (d.osc_option_a == -1 && d.osc_option_b > 0) return "EC (External Osc)";
    if (d.osc_option_a > 1 && d.osc_option_b == -1) return "RC (R/C Osc)";
    return last;
}

}  // namespace kivo
