/*
 * Turns one assignment into move code, choosing the form by looking at the kind of destination and
 * then at the first word of the right side. The destination is resolved and copied first, because
 * working out the right side overwrites the shared operand state. Function, macro and
 * multi-operand forms receive the copied destination and write their own result. What is left, a
 * single operand, is resolved into current_operand and moved by a two-step dispatch, source kind
 * first and destination kind second.
 */
#include "compiler/statements/assignment.h"

#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/keywords.h"
#include "compiler/core/labels.h"
#include "compiler/core/scanner.h"
#include "compiler/core/user_macros.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/statements.h"

namespace kivo {

namespace {

// This helper and the three after it cover one source kind each and pick the move by destination
// kind; bit matters for a BIT destination alone.
void move_number(CompileContext& cx, int dest_kind, const std::string& text, const std::string& dest,
                 int bit)
{
    switch (dest_kind) {
    case BYTE: move_num_to_byte(cx, text, dest); break;
    case WORD: move_num_to_word(cx, text, dest); break;
    case BIT: move_num_to_bit(cx, text, dest, bit); break;
    default: break;
    }
}

void move_byte(CompileContext& cx, int dest_kind, const std::string& src, const std::string& dest, int bit)
{
    switch (dest_kind) {
    case BYTE: move_byte_to_byte(cx, src, dest); break;
    case WORD: move_byte_to_word(cx, src, dest); break;
    case BIT: move_byte_to_bit(cx, src, dest, bit); break;
    default: break;
    }
}

void move_word(CompileContext& cx, int dest_kind, const std::string& src, const std::string& dest, int bit)
{
    switch (dest_kind) {
    case BYTE: move_word_to_byte(cx, src, dest); break;
    case WORD: move_word_to_word(cx, src, dest); break;
    case BIT: move_word_to_bit(cx, src, dest, bit); break;
    default: break;
    }
}

void move_bit(CompileContext& cx, int dest_kind, const std::string& src, int src_bit, const std::string& dest,
              int bit)
{
    switch (dest_kind) {
    case BYTE: move_bit_to_byte(cx, src, src_bit, dest); break;
    case WORD: move_bit_to_word(cx, src, src_bit, dest); break;
    case BIT: move_bit_to_bit(cx, src, src_bit, dest, bit); break;
    default: break;
    }
}

}  // namespace

void move_operand_to_destination(CompileContext& cx, int dest_kind, const std::string& dest_name, int dest_bit)
{
    // Tested before the switch so that an unsupported destination does not start an array load,
    // which would consume the index from the line.
    if (dest_kind != BYTE && dest_kind != WORD && dest_kind != BIT)
        return;
    // A copy, because the names below are passed by reference and must not change if a callee
    // resolves another operand.
    const CurrentOperand op = cx.current_operand;
    switch (op.type) {
    case NUMBER: move_number(cx, dest_kind, op.asm_name, dest_name, dest_bit); break;
    case BYTE: move_byte(cx, dest_kind, op.asm_name, dest_name, dest_bit); break;
    case WORD: move_word(cx, dest_kind, op.asm_name, dest_name, dest_bit); break;
    case BIT: move_bit(cx, dest_kind, op.asm_name, op.aux, dest_name, dest_bit); break;
    case BYTE_ARRAY:
    case WORD_ARRAY:
        // The element, "[" index "]", is read from the line by the element load.
        load_array_element(cx, dest_kind, dest_name, dest_kind == BIT ? dest_bit : 0);
        break;
    default: break;
    }
}

void compile_assignment(CompileContext& cx)
{
    emit_source_comment(cx);
    // An undefined name is reported once by the lookup; the statement then
    // ends, rather than going on with what an earlier lookup left.
    const int errors_before = cx.pass.error_count;
    if (!resolve_operand_reported(cx, cx.command_word))
        return;

    // Handled before the search for the equals sign, since the bracketed index still stands
    // between the array name and that sign.
    if (is_array_kind(cx.current_operand.type)) {
        cx.word_buf = cx.command_word;
        compile_array_assign_direct(cx);
        return;
    }

    auto& dest = cx.conditions.operands[0];
    dest.kind = cx.current_operand.type;
    dest.bit = dest.kind == BIT ? cx.current_operand.aux : 0;
    dest.name = cx.current_operand.asm_name;

    if (dest.kind == NUMBER) {
        report_variable_to_numeric_constant(cx);
        return;
    }
    // skip_spaces returns the next character without consuming it, so the sign is stepped over
    // separately below.
    if (skip_spaces(cx) != '=') {
        report_assignment_missing(cx);
        return;
    }
    ++cx.line_pos;

    // A copy: the right side's lookups and a nested compile reuse the slots.
    const int dest_kind = dest.kind;
    const int dest_bit = dest.bit;
    const std::string dest_name = dest.name;

    // The word is peeked at, not consumed, because the macro and single-operand paths read it
    // again with read_operand_word.
    peek_operand_word(cx);
    const std::string word = cx.word_buf;
    // A keyword that compile_function declines by returning false is not an error here; it goes on
    // to the macro and operand tests.
    if (keyword_index(word) >= 0 && cx.parts.compile_function(cx, word, dest_kind, dest_name, dest_bit)) {
        // A function's value is the whole right side: an operator after it would
        // otherwise be dropped without a word and the program compute another value.
        if (!is_end_of_statement(static_cast<unsigned char>(char_at(cx, cx.line_pos))))
            report_function_value_in_expression(cx);
        return;
    }

    if (find_macro(cx, 0, word)) {
        read_operand_word(cx);
        compile_macro(cx, true, word, dest_kind, dest_name, dest_bit);
        skip_spaces(cx);
        return;
    }

    // A right side such as B + 1 goes to the expression compiler, while a lone B falls through to
    // the cheaper direct move.
    if (count_operands(cx) > 1) {
        compile_expression(cx, dest_kind, dest_name, dest_bit);
        skip_spaces(cx);
        return;
    }

    read_operand_word(cx);
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return;
    }
    const std::string operand = cx.word_buf;
    resolve_operand(cx, 1, operand);
    // Compares with the count taken at the start of the statement, so an error reported anywhere
    // since then keeps the move from being written with a stale operand.
    if (cx.pass.error_count != errors_before)
        return;
    move_operand_to_destination(cx, dest_kind, dest_name, dest_bit);
    skip_spaces(cx);
}

}  // namespace kivo
