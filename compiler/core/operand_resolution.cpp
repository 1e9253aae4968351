// Name lookup and the resolution of operand texts with their suffixes:
// NAME, 200, $1F, NAME.3, NAME.LED (a constant bit number), NAME.LOWBYTE,
// NAME.BYTE0, NAME.HIGHBYTE, NAME.BYTE1, PORTB.0.
#include <cstdlib>

#include "compiler/core/context.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"

namespace kivo {

namespace {

enum class Suffix { none, low_byte, high_byte, bit_number };

bool starts_with_digit(const std::string& s) {
    return !s.empty() && is_digit(static_cast<unsigned char>(s[0]));
}
bool starts_with_alpha(const std::string& s) {
    return !s.empty() && is_alpha(static_cast<unsigned char>(s[0]));
}

// A constant named after the '.' gives the bit number; any other kind of
// entry is a variable, which cannot stand for a bit number.
bool constant_bit_number(CompileContext& cx, int report, std::string& suffix) {
    if (!find_variable(cx, report, suffix)) return false;
    if (cx.current_operand.type != NUMBER) {
        report_variable_as_bit_number(cx);
        return false;
    }
    suffix = cx.current_operand.asm_name;
    return true;
}

// One of the function names that the device loader enters into the table
// (RANDOM, EREAD, SIN, INKEY): an entry with its own name as assembler name
// at address 0, which no declaration makes.
bool is_function_symbol(const CurrentOperand& op) {
    if (op.address != 0 || op.asm_name != op.name) return false;
    for (const char* f : {"RANDOM", "EREAD", "SIN", "INKEY"})
        if (op.name == f) return true;
    return false;
}

// The value of a constant's decimal text (0 for anything else).
long constant_value(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

}  // namespace

bool find_variable(CompileContext& cx, int report, std::string& name) {
    cx.current_operand.name.clear();
    const std::string as_given = name;
    mangle_name(cx, name);
    for (const VariableEntry& e : cx.variables.table) {
        if (e.name != name) continue;
        cx.current_operand.type = e.type;
        cx.current_operand.aux = e.aux;
        cx.current_operand.address = e.address;
        cx.current_operand.asm_name = e.asm_name;
        cx.current_operand.name = e.name;
        cx.variables.current_address = e.address;
        return true;
    }
    if (report == 1) report_variable_not_defined(cx, as_given);
    return false;
}

void resolve_operand(CompileContext& cx, int report, const std::string& text) {
    const std::size_t dot = text.find('.');
    std::string base = text.substr(0, dot);
    std::string suffix = dot == std::string::npos ? std::string() : text.substr(dot + 1);

    Suffix selected = Suffix::none;
    if (starts_with_digit(suffix)) {
        selected = Suffix::bit_number;
    } else if (starts_with_alpha(suffix)) {
        if (suffix == "LOWBYTE" || suffix == "BYTE0") {
            selected = Suffix::low_byte;
        } else if (suffix == "HIGHBYTE" || suffix == "BYTE1") {
            selected = Suffix::high_byte;
        } else {
            if (!constant_bit_number(cx, report, suffix)) return;
            selected = Suffix::bit_number;
        }
    }

    CurrentOperand& op = cx.current_operand;
    if (starts_with_digit(base)) {
        parse_number(cx, base);
        op.type = NUMBER;
        op.asm_name = cx.token_text;
    } else if (starts_with_alpha(base)) {
        if (!find_variable(cx, report, base)) return;
        if (report == 1 && is_function_symbol(op)) {
            // The name stands for the function's value only where a function
            // is compiled (a whole value); anywhere else it names no RAM.
            report_function_value_not_usable(cx, base);
            return;
        }
    }

    switch (selected) {
    case Suffix::none:
        return;
    case Suffix::low_byte:
        if (op.type == BIT) {
            report_lowbyte_of_bit(cx);
            return;
        }
        if (op.type == NUMBER) {
            // The low byte of a constant is a constant, not the RAM byte of that number.
            op.asm_name = std::to_string(constant_value(op.asm_name) & 255);
            return;
        }
        op.type = BYTE;
        return;
    case Suffix::high_byte:
        if (op.type == BIT) {
            report_highbyte_of_bit(cx);
            return;
        }
        if (op.type == BYTE) {
            report_highbyte_of_byte(cx);
            return;
        }
        if (op.type == NUMBER) {
            op.asm_name = std::to_string((constant_value(op.asm_name) >> 8) & 255);
            return;
        }
        op.type = BYTE;
        op.asm_name += "H";
        return;
    case Suffix::bit_number: {
        if (op.type == BIT) report_already_bit(cx);
        else if (op.type == NUMBER) report_bit_of_constant_or_number(cx);
        int b = parse_number(cx, suffix);
        if (op.type == WORD && b > 7) {
            b -= 8;
            op.asm_name += "H";
        }
        // The assembler takes a bit number above 7 without complaint and sets
        // another bit, so neither a BYTE nor a WORD may name one past its width.
        if ((op.type == BYTE || op.type == WORD) && b > 7)
            report_bit_value_too_large(cx);
        op.type = BIT;
        op.aux = b;
        return;
    }
    }
}

bool resolve_operand_reported(CompileContext& cx, const std::string& text) {
    const int errors = cx.pass.error_count;
    resolve_operand(cx, 1, text);
    return cx.pass.error_count == errors;
}

int lookup_variable_address(CompileContext& cx, const std::string& text) {
    const CurrentOperand saved = cx.current_operand;
    resolve_operand(cx, 1, text);
    const int address = cx.current_operand.address;
    const std::string found_name = cx.current_operand.name;
    cx.current_operand = saved;
    cx.current_operand.name = found_name;
    return address;
}

}  // namespace kivo
