// The operand of a PIC instruction written as a statement (MOVLW 10,
// INCF COUNT,F, BSF PORTB,3): the BASIC view of the operand (a variable, a
// PORT.BIT pin, a constant expression, a symbol constant) becomes assembler
// operand text in `word_buf`.
#include "compiler/core/instruction_operand.h"

#include <algorithm>

#include "compiler/core/const_expr.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"

namespace kivo {

namespace {

// Kind 0: [sign] [HIGH or LOW] constant expression, as its decimal value. The
// rest of the statement is ignored, but a following ':' statement is kept.
void build_constant_operand(CompileContext& cx) {
    std::string sign;
    const char c = skip_spaces(cx);
    if (c == '-' || c == '+') {
        sign = c;
        ++cx.line_pos;
    }
    std::string prefix;
    peek_operand_word(cx);
    if (cx.word_buf == "HIGH" || cx.word_buf == "LOW") {
        prefix = cx.word_buf + " ";
        read_word(cx);
    }
    const int value = eval_const_expr(cx);
    cx.word_buf = sign + prefix + std::to_string(value);
    // The evaluator stops one past the character that ended the expression;
    // step back onto it when it ends the statement.
    const int end = std::clamp(cx.line_pos - 1, 0, cx.line_len);
    cx.line_pos = is_end_of_statement(char_at(cx, end)) ? end : std::min(cx.line_pos, cx.line_len);
    skip_spaces(cx);
    while (cx.line_pos < cx.line_len && !is_end_of_statement(char_at(cx, cx.line_pos))) ++cx.line_pos;
}

// Reads the operand word into `word` and resolves it. False when the lookup
// reported an error; word_buf then holds the word as it was read.
bool read_register_word(CompileContext& cx, std::string& word) {
    read_operand_word(cx);
    word = cx.word_buf;
    if (resolve_operand_reported(cx, word)) return true;
    cx.word_buf = word;
    return false;
}

// Kind 1: a register's assembler name; a following ',' is taken.
void build_register_operand(CompileContext& cx) {
    std::string word;
    if (!read_register_word(cx, word)) return;
    const int kind = cx.current_operand.type;
    if (kind == NUMBER || kind == BYTE || kind == WORD) {
        cx.word_buf = cx.current_operand.asm_name;
    } else if (kind == BIT) {
        report_bit_not_for_mnemonic(cx);
        return;
    } else {
        cx.word_buf = word;
    }
    if (skip_spaces(cx) == ',') ++cx.line_pos;
}

// Kind 2: "<register>,<bit>", from a BIT operand or a register, ',' and a bit.
void build_bit_operand(CompileContext& cx) {
    std::string word;
    if (!read_register_word(cx, word)) return;
    const int kind = cx.current_operand.type;
    if (kind == NUMBER || kind == BYTE || kind == WORD) {
        cx.operand_text1 = cx.current_operand.asm_name;
    } else if (kind == BIT) {
        cx.word_buf = cx.current_operand.asm_name + "," + std::to_string(cx.current_operand.aux);
        return;
    } else {
        cx.operand_text1 = word;  // as kind 1 keeps it; never the register of an earlier statement
    }
    if (skip_spaces(cx) != ',') {
        report_comma_missing(cx);
        return;
    }
    ++cx.line_pos;
    read_word(cx);
    cx.operand_text2 = cx.word_buf;
    const std::string& bit = cx.operand_text2;
    const std::string& reg = cx.operand_text1;
    if (!bit.empty() && (is_digit(bit[0]) || bit[0] == '-')) {
        parse_number(cx, bit);
        cx.word_buf = reg + "," + cx.number_low_text;
        return;
    }
    if (bit == "C" || bit == "Z" || bit == "DC") {
        cx.word_buf = reg + "," + bit;
        return;
    }
    std::string name = bit;
    if (!bit.empty() && find_variable(cx, 0, name)) {
        if (cx.current_operand.type != NUMBER) {
            report_variable_as_bit(cx);
            return;
        }
        cx.word_buf = reg + "," + cx.current_operand.asm_name;
        return;
    }
    cx.word_buf = reg + "," + bit;  // an assembler symbol
}

}  // namespace

void build_instruction_operand(CompileContext& cx, int kind) {
    switch (kind) {
        case 0: build_constant_operand(cx); break;
        case 1: build_register_operand(cx); break;
        case 2: build_bit_operand(cx); break;
        default: skip_spaces(cx); break;
    }
}

}  // namespace kivo
