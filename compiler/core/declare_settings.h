// The DECLARE options with their defaults; reset at every pass start with the
// rest of `cx.pass`.
//
// The library writer shapes its run-time subroutines from these values and
// several statement compilers read them. Only the DECLARE statement writes
// them after the reset, and only the first DECLARE of an option in a pass
// counts (option_declared).
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace kivo {

// One entry per DECLARE option word; the index into option_declared.
enum class DeclareOption : int {
    BOOTLOADER,
    XTAL,
    RSOUT_PIN,
    RSIN_PIN,
    SERIAL_BAUD,
    RSOUT_PACE,
    RSIN_TIMEOUT,
    BUS_DELAYMS,
    SHIFT_DELAYUS,
    ADIN_STIME,
    ADIN_RES,
    RSOUT_MODE,
    RSIN_MODE,
    SDA_PIN,
    SCL_PIN,
    SLOW_BUS,
    INTERNAL_BUS,
    LCD_DTPIN,
    LCD_RSPIN,
    LCD_ENPIN,
    LCD_INTERFACE,
    LCD_LINES,
    KEYPAD_PORT,
    ADIN_TAD,
};

constexpr std::size_t kDeclareOptionCount = 24;

// The crystals (MHz) that DECLARE XTAL takes: the microsecond delays of the
// library have a hand-timed loop for each of them and for no other.
constexpr int kSupportedCrystals[] = {4, 8, 10, 12, 16, 20};

struct DeclareSettings {
    int xtal = 4;               // crystal frequency in MHz
    bool bootloader = true;     // program is started by a bootloader

    std::string rsout_port = "PORTB";  // RSOUT pin: port register name
    int rsout_bit = 0;
    std::string rsin_port = "PORTB";   // RSIN pin
    int rsin_bit = 1;
    int serial_baud = 9600;
    int rsout_mode = 1;         // 0 true levels, 1 inverted
    int rsin_mode = 0;          // 0 true levels, 1 inverted
    int rsout_pace = 0;         // microseconds after each RSOUT character
    int rsin_timeout = 1000;    // milliseconds

    // Two-wire bus pins: port register address as text ("PortA" by default)
    // and the pin's bit mask.
    std::string sda_port = "PortA";
    int sda_mask = 1;
    std::string scl_port = "PortA";
    int scl_mask = 2;
    int bus_delayms = 0;
    bool slow_bus = false;
    bool internal_bus = false;

    std::string lcd_dt_port = "PORTB";  // LCD data lines
    int lcd_dt_bit = 4;
    std::string lcd_rs_port = "PORTB";  // LCD register select
    int lcd_rs_bit = 3;
    std::string lcd_en_port = "PORTB";  // LCD enable
    int lcd_en_bit = 2;
    int lcd_interface = 4;      // 4 or 8 data lines
    int lcd_lines = 2;          // 1, 2 or 4
    int lcd_type = 0;           // no statement changes it

    std::string keypad_port = "PORTB";
    int shift_delayus = 0;      // added to the SHIN/SHOUT clock

    int adin_tad = 3;           // 0: 2 Tosc, 1: 8 Tosc, 2: 32 Tosc, 3: RC clock
    int adin_stime = 50;        // sampling time in microseconds
    int adin_res = 0;           // 0: the device's own resolution

    // Set once an option has been taken in this pass.
    std::array<bool, kDeclareOptionCount> option_declared{};

    bool taken(DeclareOption o) const { return option_declared[static_cast<std::size_t>(o)]; }
    void mark_taken(DeclareOption o) { option_declared[static_cast<std::size_t>(o)] = true; }
};

}  // namespace kivo
