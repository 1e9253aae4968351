#include "compiler/core/declare.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "compiler/core/diagnostics.h"
#include "compiler/core/directives.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/operand_reads.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"

namespace kivo {

namespace {

using Settings = DeclareSettings;

// How an option reads its value, and what it does with it.
enum class ValueKind {
    Switch,        // ON TRUE 1 / OFF FALSE 0
    BusSwitch,     // ON 1 / OFF 0
    Number,        // any number
    NonZero,       // a number that later divides: 0 is refused
    Mode,          // TRUE 0 / INVERTED 1
    Pin,           // PORT.BIT: port name and bit number
    BusPin,        // PORT.BIT: port address as text and bit mask
    LcdInterface,  // 4 or 8
    LcdLines,      // 1, 2 or 4
    KeypadPort,    // a port register
    AdinTad,       // a number or a clock name
};

struct OptionRow {
    const char* word;
    DeclareOption option;
    ValueKind kind;
    int Settings::*number = nullptr;  // number, mode, bit or mask field
    bool Settings::*flag = nullptr;   // switch field
    std::string Settings::*port = nullptr;
};

constexpr OptionRow number_row(const char* w, DeclareOption o, ValueKind k, int Settings::*f) {
    return {w, o, k, f, nullptr, nullptr};
}
constexpr OptionRow switch_row(const char* w, DeclareOption o, ValueKind k, bool Settings::*f) {
    return {w, o, k, nullptr, f, nullptr};
}
constexpr OptionRow pin_row(const char* w, DeclareOption o, ValueKind k, std::string Settings::*p,
                            int Settings::*f) {
    return {w, o, k, f, nullptr, p};
}

using O = DeclareOption;
using K = ValueKind;

const OptionRow kOptions[] = {
    switch_row("BOOTLOADER", O::BOOTLOADER, K::Switch, &Settings::bootloader),
    number_row("XTAL", O::XTAL, K::NonZero, &Settings::xtal),
    pin_row("RSOUT_PIN", O::RSOUT_PIN, K::Pin, &Settings::rsout_port, &Settings::rsout_bit),
    pin_row("RSIN_PIN", O::RSIN_PIN, K::Pin, &Settings::rsin_port, &Settings::rsin_bit),
    number_row("SERIAL_BAUD", O::SERIAL_BAUD, K::NonZero, &Settings::serial_baud),
    number_row("RSOUT_PACE", O::RSOUT_PACE, K::Number, &Settings::rsout_pace),
    number_row("RSIN_TIMEOUT", O::RSIN_TIMEOUT, K::Number, &Settings::rsin_timeout),
    number_row("BUS_DELAYMS", O::BUS_DELAYMS, K::Number, &Settings::bus_delayms),
    number_row("SHIFT_DELAYUS", O::SHIFT_DELAYUS, K::Number, &Settings::shift_delayus),
    number_row("ADIN_STIME", O::ADIN_STIME, K::Number, &Settings::adin_stime),
    number_row("ADIN_RES", O::ADIN_RES, K::Number, &Settings::adin_res),
    number_row("RSOUT_MODE", O::RSOUT_MODE, K::Mode, &Settings::rsout_mode),
    number_row("RSIN_MODE", O::RSIN_MODE, K::Mode, &Settings::rsin_mode),
    pin_row("SDA_PIN", O::SDA_PIN, K::BusPin, &Settings::sda_port, &Settings::sda_mask),
    pin_row("SCL_PIN", O::SCL_PIN, K::BusPin, &Settings::scl_port, &Settings::scl_mask),
    switch_row("SLOW_BUS", O::SLOW_BUS, K::BusSwitch, &Settings::slow_bus),
    switch_row("INTERNAL_BUS", O::INTERNAL_BUS, K::BusSwitch, &Settings::internal_bus),
    pin_row("LCD_DTPIN", O::LCD_DTPIN, K::Pin, &Settings::lcd_dt_port, &Settings::lcd_dt_bit),
    pin_row("LCD_RSPIN", O::LCD_RSPIN, K::Pin, &Settings::lcd_rs_port, &Settings::lcd_rs_bit),
    pin_row("LCD_ENPIN", O::LCD_ENPIN, K::Pin, &Settings::lcd_en_port, &Settings::lcd_en_bit),
    number_row("LCD_INTERFACE", O::LCD_INTERFACE, K::LcdInterface, &Settings::lcd_interface),
    number_row("LCD_LINES", O::LCD_LINES, K::LcdLines, &Settings::lcd_lines),
    {"KEYPAD_PORT", O::KEYPAD_PORT, K::KeypadPort, nullptr, nullptr, &Settings::keypad_port},
    number_row("ADIN_TAD", O::ADIN_TAD, K::AdinTad, &Settings::adin_tad),
};
static_assert(std::size(kOptions) == kDeclareOptionCount);

const OptionRow* find_option(const std::string& word) {
    for (const OptionRow& row : kOptions) {
        if (word == row.word) return &row;
    }
    return nullptr;
}

// Reads a number value; `failed` when the conversion reported an error.
int read_number(CompileContext& cx, bool& failed) {
    const int errors_before = cx.pass.error_count;
    const int value = parse_number(cx, cx.word_buf);
    failed = cx.pass.error_count != errors_before;
    return value;
}

bool is_one_of(const std::string& word, std::initializer_list<const char*> words) {
    for (const char* w : words) {
        if (word == w) return true;
    }
    return false;
}

// Reads and applies the value of `row`. Returns whether the option now counts
// as taken; false leaves a later DECLARE of the same option free to set it.
bool apply_option(CompileContext& cx, const OptionRow& row) {
    Settings& s = cx.pass.declare_settings;
    const bool pin_value = row.kind == K::Pin || row.kind == K::BusPin || row.kind == K::KeypadPort;
    if (pin_value) {
        peek_operand_word(cx);
    } else {
        read_word(cx);
    }
    if (cx.word_buf.empty()) {  // the value is missing (an "=" also ends the value word)
        report_syntax_error(cx);
        return false;
    }
    const std::string word = cx.word_buf;
    bool failed = false;
    switch (row.kind) {
    case K::Switch:
        if (is_one_of(word, {"ON", "TRUE", "1"})) s.*row.flag = true;
        if (is_one_of(word, {"OFF", "FALSE", "0"})) s.*row.flag = false;
        return true;
    case K::BusSwitch:
        if (is_one_of(word, {"ON", "1"})) s.*row.flag = true;
        if (is_one_of(word, {"OFF", "0"})) s.*row.flag = false;
        return true;
    case K::Mode:
        if (is_one_of(word, {"TRUE", "0"})) s.*row.number = 0;
        if (is_one_of(word, {"INVERTED", "1"})) s.*row.number = 1;
        return true;
    case K::Number:
        s.*row.number = read_number(cx, failed);
        return true;
    case K::NonZero: {
        // The library writer divides by the crystal frequency and by the baud rate.
        const int value = read_number(cx, failed);
        if (failed) return true;  // reported; the setting keeps its value
        if (value == 0) {
            report_declare_value_zero(cx, row.word);
            return false;
        }
        // The microsecond delays are timed by hand for a few crystals only.
        if (row.number == &Settings::xtal &&
            std::find(std::begin(kSupportedCrystals), std::end(kSupportedCrystals), value) == std::end(kSupportedCrystals)) {
            report_crystal_not_supported(cx, value);
            return false;
        }
        s.*row.number = value;
        return true;
    }
    case K::LcdInterface: {
        const int value = read_number(cx, failed);
        if (failed) return false;
        if (value != 4 && value != 8) {
            report_invalid_lcd_interface(cx);
            return false;
        }
        s.*row.number = value;
        return true;
    }
    case K::LcdLines: {
        const int value = read_number(cx, failed);
        if (failed) return false;
        if (value != 1 && value != 2 && value != 4) {
            report_invalid_lcd_lines(cx);
            return false;
        }
        s.*row.number = value;
        return true;
    }
    case K::AdinTad: {
        s.*row.number = read_number(cx, failed);
        if (word == "2_FOSC") s.*row.number = 0;
        if (word == "8_FOSC") s.*row.number = 1;
        if (word == "32_FOSC") s.*row.number = 2;
        if (word == "FRC") s.*row.number = 3;
        return true;
    }
    case K::Pin:
        if (check_port_bit(cx)) {
            s.*row.port = cx.current_operand.asm_name;
            s.*row.number = cx.current_operand.aux;
        }
        return true;
    case K::BusPin:
        if (check_port_bit(cx)) {
            s.*row.port = std::to_string(cx.current_operand.address);
            s.*row.number = 1 << cx.current_operand.aux;
        }
        return true;
    case K::KeypadPort: {
        read_operand_word(cx);
        if (!resolve_operand_reported(cx, cx.word_buf)) return false;
        if (cx.current_operand.type != BYTE) {
            report_invalid_port_declaration(cx);
            return false;
        }
        const std::string port = cx.current_operand.asm_name;
        if (!check_port_name(cx, port)) return false;
        s.keypad_port = port;
        return true;
    }
    }
    return false;
}

}  // namespace

void compile_declare(CompileContext& cx) {
    const int option_pos = cx.line_pos;
    read_word(cx);
    const OptionRow* row = find_option(cx.word_buf);
    if (row != nullptr && !cx.pass.declare_settings.taken(row->option)) {
        if (apply_option(cx, *row)) cx.pass.declare_settings.mark_taken(row->option);
        return;
    }
    // An unknown option, or one already taken in this pass, goes to the
    // assembler as a define of the statement's text as typed.
    cx.line_pos = option_pos;
    read_rest_of_statement(cx);
    emit_line(cx, "\t#Define " + cx.word_buf);
}

void compile_remarks(CompileContext& cx) {
    read_word(cx);
    if (cx.word_buf.empty()) return report_syntax_error(cx);
    if (cx.word_buf == "ON" || cx.word_buf == "1") cx.pass.remarks_on = true;
    if (cx.word_buf == "OFF" || cx.word_buf == "0") cx.pass.remarks_on = false;
}

void compile_define(CompileContext& cx) {
    emit_line(cx, "\t#" + cx.raw_line);
    cx.line_pos = cx.line_len;  // the whole line went to the assembler
}

}  // namespace kivo
