#include "compiler/core/operand_reads.h"

#include "compiler/core/diagnostics.h"
#include "compiler/core/directives.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/keywords.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"

namespace kivo {

bool read_function_value(CompileContext& cx)
{
    peek_operand_word(cx);
    const std::string word = cx.word_buf;
    if (word.empty() || keyword_index(word) < 0 || cx.parts.function_value_kind == nullptr)
        return false;
    const int kind = cx.parts.function_value_kind(word);
    if (kind < 0)
        return false;
    const std::string temp = make_nvar(cx, kind);
    if (!cx.parts.compile_function(cx, word, kind, temp, 0)) {
        release_nvar(cx);
        return false;
    }
    cx.current_operand.type = kind;
    cx.current_operand.aux = -1;
    cx.current_operand.asm_name = temp;
    cx.current_operand.name = temp;
    cx.word_buf = word;
    return true;
}

bool read_value_operand(CompileContext& cx)
{
    return read_function_value(cx) || read_resolved_operand(cx);
}

bool read_resolved_operand(CompileContext& cx)
{
    read_operand_word(cx);
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return false;
    }
    const std::string word = cx.word_buf;
    return resolve_operand_reported(cx, word);
}

namespace {

// A port register written with a bit number above 7 ("PORTB.8"): the pin is
// refused as an invalid bit (or the port as one the device lacks) before the
// lookup, which would call the bit too large for a byte.
bool port_bit_above_seven(CompileContext& cx, const std::string& word)
{
    const auto dot = word.find('.');
    if (dot == std::string::npos || dot + 1 >= word.size() ||
        !is_digit(static_cast<unsigned char>(word[dot + 1])))
        return false;
    const std::string port = word.substr(0, dot);
    static const char* const kPorts[] = {"GPIO", "PORTA", "PORTB", "PORTC", "PORTD", "PORTE"};
    bool is_port = false;
    for (const char* p : kPorts)
        is_port = is_port || port == p;
    if (!is_port)
        return false;
    const std::string bit = word.substr(dot + 1);
    bool digits_only = true;
    for (char c : bit)
        digits_only = digits_only && c >= '0' && c <= '9';
    if (!digits_only || bit.size() > 5 || std::stoi(bit) <= 7)
        return false;
    if (check_port_name(cx, port))
        report_invalid_bit_number(cx);
    return true;
}

}  // namespace

bool check_port_bit(CompileContext& cx)
{
    read_operand_word(cx);
    const std::string word = cx.word_buf;
    if (port_bit_above_seven(cx, word))
        return false;
    // A lookup that reported (an undefined name, a bit above 7 of a byte)
    // has said what is wrong; the pin is refused with that one message.
    if (!resolve_operand_reported(cx, word))
        return false;
    const CurrentOperand& op = cx.current_operand;
    if (word.empty() || op.type != BIT) {
        report_invalid_port_bit(cx);
        return false;
    }
    if (!check_port_name(cx, op.asm_name))
        return false;
    if (op.aux > 7) {
        report_invalid_bit_number(cx);
        return false;
    }
    return true;
}

bool step_over_comma(CompileContext& cx)
{
    if (skip_spaces(cx) != ',') {
        report_comma_missing(cx);
        return false;
    }
    ++cx.line_pos;
    return true;
}

}  // namespace kivo
