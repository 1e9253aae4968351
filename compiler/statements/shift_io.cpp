// SHIN and SHOUT: synchronous transfers over a data pin and a clock pin.
//
//   SHIN  datapin , clockpin , mode , [ item {, item} ]
//   SHOUT datapin , clockpin , mode , [ item {, item} ]
//
// The head loads GEN:GENH (data pin), GEN2:GEN2H (clock pin) and GPR (mode)
// once; every item is then one library call through PP0:PP0H, 8 bits unless
// a "\count" follows the item: Sh@in8/Sh@ot8 for 8 bits, otherwise W := the
// count and Sh@in/Sh@ot.
#include "compiler/statements/shift_io.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/scanner.h"
#include "compiler/core/source_comment.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/rsin.h"
#include "compiler/statements/statements.h"
#include "compiler/statements/text_items.h"

namespace kivo {

namespace {

struct ModeWord {
    std::string_view word;
    int value;
};

constexpr std::array<ModeWord, 12> kShinModes{{{"MSBPRE", 0},
                                               {"MSBPRE_L", 0},
                                               {"LSBPRE", 1},
                                               {"LSBPRE_L", 1},
                                               {"MSBPOST", 2},
                                               {"MSBPOST_L", 2},
                                               {"LSBPOST", 3},
                                               {"LSBPOST_L", 3},
                                               {"MSBPRE_H", 4},
                                               {"LSBPRE_H", 5},
                                               {"MSBPOST_H", 6},
                                               {"LSBPOST_H", 7}}};

constexpr std::array<ModeWord, 6> kShoutModes{{{"LSBFIRST", 0},
                                               {"LSBFIRST_L", 0},
                                               {"MSBFIRST", 1},
                                               {"MSBFIRST_L", 1},
                                               {"LSBFIRST_H", 4},
                                               {"MSBFIRST_H", 5}}};

// What distinguishes the two statements.
struct ShiftKind {
    bool input;
    std::uint8_t RequestFlags::*need;
    const char* call8;  // the fixed 8-bit entry
    const char* call;   // the entry with the count in W
};

constexpr ShiftKind kShin{true, &RequestFlags::need_sh_in, "Sh@in8", "Sh@in"};
constexpr ShiftKind kShout{false, &RequestFlags::need_sh_ot, "Sh@ot8", "Sh@ot"};

// The value of a constant operand text, or -1 (after `report`)
// when the text is no constant.
int constant_value(CompileContext& cx, const std::string& text, ErrorReport report) {
    resolve_operand(cx, 0, text);
    if (cx.current_operand.type != NUMBER) {
        report(cx);
        return -1;
    }
    return parse_number(cx, cx.current_operand.asm_name);
}

// "\count" after an item: steps over the backslash and reads the constant
// (a word that is no constant gets `report`). Without a backslash the count
// stays as it is. False after an error.
bool read_backslash_count(CompileContext& cx, ErrorReport report, int& count) {
    if (skip_spaces(cx) != '\\') return true;
    ++cx.line_pos;
    read_word(cx);
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return false;
    }
    const int value = constant_value(cx, cx.word_buf, report);
    if (value < 0) return false;
    count = value;
    return true;
}

// The bit count of a SHIN/SHOUT item.
bool read_bit_count(CompileContext& cx, int& count) {
    return read_backslash_count(cx, report_shift_count_not_constant, count);
}

void emit_shift_call(CompileContext& cx, const ShiftKind& kind, int count) {
    std::uint8_t& need = cx.pass.request.*kind.need;
    if (count == 8) {
        call_runtime(cx, need, kind.call8);
    } else {
        move_num_to_wreg(cx, std::to_string(count));
        call_runtime(cx, need, kind.call);
    }
}

// The mode: a word of the statement's table, else a constant.
template <std::size_t N>
bool read_mode(CompileContext& cx, const std::array<ModeWord, N>& modes) {
    read_word(cx);
    const std::string word = cx.word_buf;
    if (word.empty()) {
        report_syntax_error(cx);
        return false;
    }
    int value = -1;
    for (const ModeWord& m : modes)
        if (word == m.word) value = m.value;
    if (value < 0) value = constant_value(cx, word, report_mode_not_constant);
    if (value < 0) return false;
    move_num_to_byte(cx, std::to_string(value), "GPR");
    return true;
}

// Pins, mode, ", [".
template <std::size_t N>
bool compile_head(CompileContext& cx, const ShiftKind& kind, const std::array<ModeWord, N>& modes) {
    emit_source_comment(cx);
    cx.pass.request.*kind.need = 1;
    PinRef data, clock;
    if (!read_pin_operand(cx, "DATA", data)) return false;
    load_pin_to_registers(cx, data, "GEN");
    if (!step_over_comma(cx)) return false;
    if (!read_pin_operand(cx, "CLOCK", clock)) return false;
    load_pin_to_registers(cx, clock, "GEN2");
    if (!step_over_comma(cx)) return false;
    if (!read_mode(cx, modes)) return false;
    if (!step_over_comma(cx)) return false;
    if (skip_spaces(cx) != '[') {
        report_open_bracket_missing(cx);
        return false;
    }
    ++cx.line_pos;
    return true;
}

// The end of an item: true when another item follows. A ']' or the end of
// the line ends the list (a missing ']' reported); anything else is
// "Comma missing".
bool next_item_follows(CompileContext& cx, bool& failed) {
    const char c = skip_spaces(cx);
    ++cx.line_pos;
    if (c != ',' && c != ']' && cx.line_pos < cx.line_len) {
        report_comma_missing(cx);
        failed = true;
        return false;
    }
    if (c == ',' && cx.line_pos < cx.line_len) return true;
    if (c != ']') {
        report_close_bracket_missing(cx);
        failed = true;
    }
    return false;
}

// "STR" at the item's start.
bool at_str_item(CompileContext& cx) {
    if (skip_spaces(cx) != 'S') return false;
    peek_alpha_word(cx);
    return cx.word_buf == "STR";
}

// A STR item moves a whole byte array, one 8-bit transfer per element.
bool compile_str_item(CompileContext& cx, const ShiftKind& kind) {
    std::string array;
    int count = 0;
    if (kind.input) {
        if (!read_str_array_item(cx, report_str_needs_byte_array, array, count)) return false;
        emit_array_input_loop(cx, array, kind.call8, "PP0", false, "NONE", 0, "NONE", count);
    } else {
        if (!read_str_array_item(cx, report_str_needs_byte_array_variable, array, count)) return false;
        emit_array_output(cx, 0, array, kind.call8, "PP0", BYTE, count);
    }
    return true;
}

// True when the word at the read position names a byte array.
bool at_byte_array(CompileContext& cx) {
    peek_operand_word(cx);
    if (cx.word_buf.empty()) return false;
    const std::string word = cx.word_buf;
    resolve_operand(cx, 0, word);
    return cx.current_operand.type == BYTE_ARRAY;
}

// SHIN, an element of a byte array: transfer, then store the low byte.
bool shin_array_item(CompileContext& cx) {
    const int name_pos = cx.line_pos;
    count_operands(cx);
    cx.line_pos = cx.expr.prescan_end;
    int count = 8;
    if (!read_bit_count(cx, count)) return false;
    const int after_item = cx.line_pos;
    emit_shift_call(cx, kShin, count);
    cx.line_pos = name_pos;
    read_word(cx);
    const int errors = cx.pass.error_count;
    if (!resolve_operand_reported(cx, cx.word_buf)) return false;
    store_array_element(cx, BYTE, "PP0", 0);
    if (cx.pass.error_count != errors) return false;
    cx.line_pos = after_item;
    return true;
}

bool shin_item(CompileContext& cx) {
    if (at_str_item(cx)) return compile_str_item(cx, kShin);
    if (at_byte_array(cx)) return shin_array_item(cx);
    read_operand_word(cx);
    const std::string name = cx.word_buf;
    if (name.empty()) {
        report_syntax_error(cx);
        return false;
    }
    int count = 8;
    if (!read_bit_count(cx, count)) return false;
    emit_shift_call(cx, kShin, count);
    if (!resolve_operand_reported(cx, name)) return false;
    const CurrentOperand dest = cx.current_operand;
    const bool wide = count > 8;
    switch (dest.type) {
    case BYTE:
        if (wide) move_word_to_byte(cx, "PP0", dest.asm_name);
        else move_byte_to_byte(cx, "PP0", dest.asm_name);
        break;
    case WORD:
        if (wide) move_word_to_word(cx, "PP0", dest.asm_name);
        else move_byte_to_word(cx, "PP0", dest.asm_name);
        break;
    case BIT:
        if (wide) move_word_to_bit(cx, "PP0", dest.asm_name, dest.aux);
        else move_byte_to_bit(cx, "PP0", dest.asm_name, dest.aux);
        break;
    case NUMBER:
        parse_number(cx, dest.asm_name);
        move_byte_to_byte(cx, "PP0", std::to_string(cx.number_low));
        break;
    default: break;
    }
    return true;
}

// SHOUT, an element of a byte array: loaded into PP0, then the count. A count
// above 8 also clears PP0H, as for a BYTE variable, so the high bits sent are
// zeros rather than whatever PP0H held.
bool shout_array_item(CompileContext& cx) {
    count_operands(cx);
    const int element_end = cx.expr.prescan_end;
    read_word(cx);
    const int errors = cx.pass.error_count;
    load_array_element(cx, BYTE, "PP0", 0);
    if (cx.pass.error_count != errors) return false;
    int count = 8;
    if (char_at(cx, element_end) == '\\') cx.line_pos = element_end;
    if (!read_bit_count(cx, count)) return false;
    if (count > 8) move_num_to_byte(cx, "0", "PP0H");
    emit_shift_call(cx, kShout, count);
    return true;
}

// SHOUT, an expression: the count is found first (it chooses a byte or a
// word result), then the expression is compiled into PP0.
bool shout_expression_item(CompileContext& cx) {
    const int start = cx.line_pos;
    while (cx.line_pos < cx.line_len) {
        const char c = char_at(cx, cx.line_pos);
        if (c == '\\' || c == ',' || is_end_of_statement(c)) break;
        ++cx.line_pos;
    }
    int count = 8;
    int resume = -1;
    if (char_at(cx, cx.line_pos) == '\\') {
        if (!read_bit_count(cx, count)) return false;
        resume = cx.line_pos;
    }
    cx.line_pos = start;
    const int errors = cx.pass.error_count;
    compile_expression(cx, count > 8 ? WORD : BYTE, "PP0", 0);
    if (cx.pass.error_count != errors) return false;
    if (resume >= 0) cx.line_pos = resume;
    emit_shift_call(cx, kShout, count);
    return true;
}

bool shout_item(CompileContext& cx) {
    if (at_str_item(cx)) return compile_str_item(cx, kShout);
    skip_spaces(cx);
    const int operands = count_operands(cx);
    if (operands == 0) {
        report_syntax_error(cx);
        return false;
    }
    if (operands > 1) return shout_expression_item(cx);
    if (at_byte_array(cx)) return shout_array_item(cx);
    read_operand_word(cx);
    const std::string name = cx.word_buf;
    if (name.empty()) {
        report_syntax_error(cx);
        return false;
    }
    int count = 8;
    if (!read_bit_count(cx, count)) return false;
    if (!resolve_operand_reported(cx, name)) return false;
    const CurrentOperand value = cx.current_operand;
    const bool wide = count > 8;
    switch (value.type) {
    case NUMBER:
        if (wide) {
            move_num_to_word(cx, value.asm_name, "PP0");
        } else {
            parse_number(cx, value.asm_name);
            move_num_to_byte(cx, std::to_string(cx.number_low), "PP0");
        }
        break;
    case BYTE:
        if (wide) move_byte_to_word(cx, value.asm_name, "PP0");
        else move_byte_to_byte(cx, value.asm_name, "PP0");
        break;
    case WORD:
        if (wide) move_word_to_word(cx, value.asm_name, "PP0");
        else move_byte_to_byte(cx, value.asm_name, "PP0");
        break;
    case BIT:
        if (wide) move_bit_to_word(cx, value.asm_name, value.aux, "PP0");
        else move_bit_to_byte(cx, value.asm_name, value.aux, "PP0");
        break;
    default: break;
    }
    emit_shift_call(cx, kShout, count);
    return true;
}

template <std::size_t N>
void compile_shift(CompileContext& cx, const ShiftKind& kind, const std::array<ModeWord, N>& modes,
                   bool (*item)(CompileContext&)) {
    if (!compile_head(cx, kind, modes)) return;
    bool failed = false;
    do {
        if (!item(cx)) return;
    } while (next_item_follows(cx, failed));
}

}  // namespace

bool read_str_array_item(CompileContext& cx, ErrorReport report_kind, std::string& array, int& count) {
    read_word(cx);  // STR
    read_operand_word(cx);
    const std::string name = cx.word_buf;
    if (name.empty()) {
        report_syntax_error(cx);
        return false;
    }
    if (!resolve_operand_reported(cx, name)) return false;
    if (cx.current_operand.type != BYTE_ARRAY) {
        report_kind(cx);
        return false;
    }
    array = cx.current_operand.asm_name;
    count = cx.current_operand.aux;
    int value = count;
    if (!read_backslash_count(cx, report_str_length_not_constant, value)) return false;
    // A count beyond the array would read into or send the RAM after it.
    count = std::min(value, count);
    return true;
}

void compile_shin(CompileContext& cx) { compile_shift(cx, kShin, kShinModes, shin_item); }

void compile_shout(CompileContext& cx) { compile_shift(cx, kShout, kShoutModes, shout_item); }

}  // namespace kivo
