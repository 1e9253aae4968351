// The configuration word controls of the programmer window: which boxes a
// device offers, what a configuration word shows, and how a control changes it.
#pragma once

#include <string>

#include "ide/programmer/programming_data.h"

namespace kivo {

// The seven boxes of the "Special" group, in one record.
struct ConfigBoxes {
    bool wdtset = false;
    bool pwrupt = false;
    bool brownout = false;
    bool mclr = false;
    bool lvp = false;
    bool dbug = false;
    bool flash = false;
};

// Enabled boxes: those whose mask is not -1.
ConfigBoxes enabled_boxes(const DeviceProgrammingInfo& device);
// Checked boxes for configuration word cw.
ConfigBoxes checked_boxes(int cw, const DeviceProgrammingInfo& device);

// The oscillator item (0 LP, 1 XT, 2 HS, 3 RC or EC) from bits 1 and 0.
inline int oscillator_item(int cw) { return cw & 3; }
// cw with bits 1 and 0 set from the item; unchanged for no item (-1).
int with_oscillator(int cw, int item);
// The controls with a handler: bit 2 watchdog, bit 7 low-voltage programming,
// bit 11 in-circuit debugger (0 = on).
int with_watchdog(int cw, bool on);
int with_low_voltage(int cw, bool on);
int with_debugger(int cw, bool on);

// The text of the fourth oscillator item after device_setup, from its last text.
std::string fourth_oscillator_label(const DeviceProgrammingInfo& device, const std::string& last);

}  // namespace kivo
