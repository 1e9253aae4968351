/*
 * Compiles serial input into far calls that leave one character in W, each followed by the
 * requested tests. The statement form fills one ReceiveCall and passes it to compile_receive_item
 * for each item it reaches; the value form writes its single call and store directly. WAIT and
 * plain destinations share emit_receive_call, while STR uses the counted array loop. All of them
 * move the same line_pos along the statement, and a helper that returns false ends it.
 */
#include "compiler/statements/rsin.h"

#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/gpasm_forms.h"
#include "compiler/core/labels.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/statements.h"

namespace kivo {

namespace {

bool at_end(const CompileContext& cx) { return cx.line_pos >= cx.line_len; }

// The label in braces after '{': false after an error (the statement ends).
bool read_braced_label(CompileContext& cx, std::string& label) {
    read_word(cx);
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return false;
    }
    label = cx.word_buf;
    if (find_label(cx, 1, label) < 0) return false;
    if (skip_spaces(cx) != '}') {
        report_close_brace_missing(cx);
        return false;
    }
    ++cx.line_pos;
    return true;
}

bool compile_str_item(CompileContext& cx, const ReceiveCall& call) {
    read_word(cx);  // STR
    if (!read_resolved_operand(cx)) return false;
    const int errors = cx.pass.error_count;
    if (cx.current_operand.type != BYTE_ARRAY) {
        report_str_needs_byte_array(cx);
        return false;
    }
    // Copied now, because resolving the length below overwrites current_operand.
    const std::string array = cx.current_operand.asm_name;
    const int size = cx.current_operand.aux;
    // Without \count the whole array is filled. For an array of 8 bytes, \5 reads five, \8 is the
    // largest count accepted and \9 is refused.
    int count = size;
    if (skip_spaces(cx) == '\\') {
        ++cx.line_pos;
        read_word(cx);
        if (cx.word_buf.empty()) {
            report_syntax_error(cx);
            return false;
        }
        resolve_operand(cx, 1, cx.word_buf);
        if (cx.pass.error_count != errors) return false;
        if (cx.current_operand.type != NUMBER) {
            report_str_length_not_constant(cx);
            return false;
        }
        count = parse_number(cx, cx.current_operand.asm_name);
        // A longer count would store into the RAM bytes behind the array.
        if (count > size) {
            report_str_length_over_array(cx);
            return false;
        }
    }
    // The array loop takes no flag pointer, so the routine has to be requested here.
    if (call.need_flag != nullptr) *call.need_flag = 1;
    emit_array_input_loop(cx, array, call.routine, "PP1", call.timeout, call.timeout_label, call.error ? 1 : 0,
                          call.error ? call.error_label : "NONE", count);
    return true;
}

// Writes a call, a compare and a conditional jump for each character, all jumping back to one
// label before the first call. With WAIT("OK"), an 'X' received after the 'O' jumps back and the
// program waits for 'O' again. An empty text writes no call.
bool compile_wait_item(CompileContext& cx, const ReceiveCall& call) {
    const std::string loop = new_loop_label(cx);
    read_word(cx);  // WAIT
    if (skip_spaces(cx) != '(') {
        report_syntax_error(cx);
        return false;
    }
    ++cx.line_pos;
    if (skip_spaces(cx) != '"') {
        report_syntax_error(cx);
        return false;
    }
    ++cx.line_pos;
    while (!at_end(cx) && cx.line_text[cx.line_pos] != '"') {
        emit_receive_call(cx, call);
        // SUBLW gives zero only when W equals the character, so Z (STATUS bit 2) clear is a
        // mismatch. W must still hold the received character at this point.
        emit_sublw(cx, gpasm_form::character_constant(cx.line_text[cx.line_pos]));
        emit_test_goto(cx, 0, "STATUS", 2, loop);
        ++cx.line_pos;
    }
    if (!at_end(cx)) ++cx.line_pos;  // the closing quote
    if (skip_spaces(cx) != ')') {
        report_syntax_error(cx);
        return false;
    }
    ++cx.line_pos;
    return true;
}

// The call is written before the operand is read, so any code the destination needs comes after
// the character has arrived. An array element then takes it from PP1, the other kinds from W.
bool compile_destination_item(CompileContext& cx, const ReceiveCall& call) {
    emit_receive_call(cx, call);
    if (!read_resolved_operand(cx)) return false;
    const int errors = cx.pass.error_count;
    const CurrentOperand& op = cx.current_operand;
    switch (op.type) {
    case BYTE: move_wreg_to_byte(cx, op.asm_name); break;
    case WORD: move_wreg_to_word(cx, op.asm_name); break;
    case BIT: move_wreg_to_bit(cx, op.asm_name, op.aux); break;
    case NUMBER: move_wreg_to_byte(cx, op.asm_name); break;
    case BYTE_ARRAY: store_array_element(cx, BYTE, "PP1", 0); break;
    case WORD_ARRAY: move_wreg_to_word(cx, op.asm_name); break;
    default: break;  // W: the character stays in W
    }
    return cx.pass.error_count == errors;
}

}  // namespace

// Carry clear means a timeout and PP4 bit 0 set means an error; a timeout jumps away before PP4 is
// tested. Callers compare or store W afterwards, so nothing that changes W may be added behind the
// call.
void emit_receive_call(CompileContext& cx, const ReceiveCall& call) {
    if (call.need_flag != nullptr) *call.need_flag = 1;
    emit_far_call(cx, call.routine);
    if (call.timeout) emit_test_goto(cx, 0, "STATUS", 0, call.timeout_label);
    if (call.error) emit_test_goto(cx, 1, "PP4", 0, call.error_label);
}

// Peeking leaves line_pos on the word, because the STR and WAIT compilers read it again. A name
// that only shares the first letter, such as SPEED, falls through to the destination.
bool compile_receive_item(CompileContext& cx, const ReceiveCall& call) {
    const char c = skip_spaces(cx);
    if (c == 'S') {
        peek_alpha_word(cx);
        if (cx.word_buf == "STR") return compile_str_item(cx, call);
    }
    if (c == 'W') {
        peek_operand_word(cx);
        if (cx.word_buf == "WAIT") return compile_wait_item(cx, call);
    }
    return compile_destination_item(cx, call);
}

void emit_array_input_loop(CompileContext& cx, const std::string& array, const std::string& routine,
                           const std::string& value_reg, bool timeout, const std::string& timeout_label,
                           int error_flag, const std::string& error_label, int count) {
    // The loop tests after counting: a count of 0 would run it 256 times.
    if (count <= 0) return;
    const std::string index = make_nvar(cx, BYTE);
    // With a count of 3 the stores use index 0, 1 and 2; the third increment makes it 3, the
    // subtraction gives zero and the loop ends.
    emit_clr_f(cx, index);
    const std::string loop = new_loop_label(cx);
    // This stands inside the loop, so carry is set again before each call; the timeout test reads
    // carry clear as a timeout.
    emit_line(cx, "\tSetc");
    emit_far_call(cx, routine);
    if (timeout) emit_test_goto(cx, 0, "STATUS", 0, timeout_label);
    if (error_flag == 1) emit_test_goto(cx, 1, "PP4", 0, error_label);
    store_array_byte(cx, array, index, value_reg);
    emit_incf_f(cx, index);
    emit_mov_fw(cx, index);
    emit_sublw(cx, std::to_string(count));
    emit_test_goto(cx, 0, "STATUS", 2, loop);
    release_nvar(cx);
}

void compile_rsin_function(CompileContext& cx, int dest_kind, const std::string& dest_name, int dest_bit) {
    OperandTypeKeeper keep_type(cx);
    emit_source_comment(cx);
    // Only a ',' followed by '{' introduces a timeout label. Any other text, a lone ',' included,
    // is left for the caller by going back to this position.
    const int start = cx.line_pos;
    const char c1 = skip_spaces(cx);
    if (!at_end(cx)) ++cx.line_pos;
    const char c2 = skip_spaces(cx);
    if (c1 == ',' && c2 == '{') {
        ++cx.line_pos;
        std::string label;
        if (!read_braced_label(cx, label)) return;
        call_runtime(cx, cx.pass.request.need_rsin2, "rsin2");
        // The test stands before the store, so a timeout leaves the destination unchanged.
        emit_test_goto(cx, 0, "STATUS", 0, label);
    } else {
        cx.line_pos = start;
        call_runtime(cx, cx.pass.request.need_rsin, "rsin");
    }
    switch (dest_kind) {
    case BYTE: move_wreg_to_byte(cx, dest_name); break;
    case WORD:
    case WORD_ARRAY: move_wreg_to_word(cx, dest_name); break;
    case BIT: move_wreg_to_bit(cx, dest_name, dest_bit); break;
    default: break;
    }
}

void compile_rsin(CompileContext& cx) {
    emit_source_comment(cx);
    ReceiveCall call;
    call.routine = "Rsin";
    call.need_flag = &cx.pass.request.need_rsin;
    if (skip_spaces(cx) == '{') {
        ++cx.line_pos;
        if (!read_braced_label(cx, call.timeout_label)) return;
        if (!step_over_comma(cx)) return;
        call.routine = "Rsin2";
        call.need_flag = &cx.pass.request.need_rsin2;
        call.timeout = true;
    }
    // A ',' leads to another item only when something follows it on the line. Other text that does
    // not end the statement is a missing comma, unless it is the line's last character.
    for (;;) {
        if (!compile_receive_item(cx, call)) return;
        const char c = skip_spaces(cx);
        if (c == ',' && cx.line_pos + 1 < cx.line_len) {
            ++cx.line_pos;
            continue;
        }
        if (at_end(cx) || is_end_of_statement(c)) return;
        if (cx.line_pos + 1 < cx.line_len) {
            report_comma_missing(cx);
            return;
        }
        ++cx.line_pos;  // a ',' or another character as the line's last
        return;
    }
}

}  // namespace kivo
