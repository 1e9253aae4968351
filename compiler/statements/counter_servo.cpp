/*
 * Compiles COUNTER and SERVO into calls to runtime library routines. Both read a pin and a comma
 * first, then take a value that is either an expression or a single operand. COUNTER passes its
 * period in PP1 and stores the count that comes back, while SERVO raises the pin, waits out the
 * width with the microsecond delay routines that PAUSEUS also uses, and lowers the pin again.
 */
#include "compiler/statements/counter_servo.h"

#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/pins.h"

namespace kivo {

namespace {

// SERVO's width into W (8-bit call) or PP0H:W (16-bit call), then the call.
void load_width_and_call(CompileContext& cx)
{
    auto call = [&cx](bool wide) { call_runtime(cx, cx.pass.request.need_dl_us, wide ? "dlus@w" : "dl@us"); };
    // An expression is evaluated as a WORD in PP0 and PP0H, so only the low byte still has to
    // reach W, and the 16-bit routine is used whatever the result.
    if (count_operands(cx) > 1) {
        compile_expression(cx, WORD, "PP0", 0);
        emit_mov_fw(cx, "PP0");
        call(true);
        return;
    }
    if (!read_single_operand(cx))
        return;
    const CurrentOperand op = cx.current_operand;
    switch (op.type) {
    case NUMBER: {
        const int value = parse_number(cx, op.asm_name);
        const std::string low = cx.number_low_text;
        // 255 is the last width for the 8-bit routine; 256 goes out as high byte 1 in PP0H and low
        // byte 0 in W.
        if (value <= 255) {
            move_num_to_wreg(cx, low);
            call(false);
        } else {
            move_num_to_wreg(cx, cx.number_high_text);
            emit_mov_wf(cx, "PP0H");
            move_num_to_wreg(cx, low);
            call(true);
        }
        return;
    }
    case BYTE:
        emit_mov_fw(cx, op.asm_name);
        call(false);
        return;
    case WORD:
        // The high byte travels through W, so it must go first: W has to hold the low byte at the
        // call.
        emit_mov_fw(cx, op.asm_name + "H");
        emit_mov_wf(cx, "PP0H");
        emit_mov_fw(cx, op.asm_name);
        call(true);
        return;
    case BIT:
        move_bit_to_wreg(cx, op.asm_name, op.aux);
        call(false);
        return;
    case BYTE_ARRAY:
        load_array_element(cx, BYTE, "WREG", 0);
        call(false);
        return;
    case WORD_ARRAY:
        // Only the low byte of an element would reach the routine.
        report_array_not_supported(cx, "SERVO");
        return;
    default: return;
    }
}

}  // namespace

void compile_counter_function(CompileContext& cx, int dest_kind, const std::string& dest_name, int dest_bit)
{
    emit_source_comment(cx);
    cx.pass.request.need_count = 1;
    PinRef pin;
    if (!read_pin_operand(cx, "COUNT", pin) || !step_over_comma(cx))
        return;
    if (count_operands(cx) == 0) {
        report_syntax_error(cx);
        return;
    }
    if (count_operands(cx) > 1) {
        compile_expression(cx, WORD, "PP1", 0);
    } else {
        if (!read_single_operand(cx))
            return;
        const CurrentOperand op = cx.current_operand;
        if (op.type == BYTE_ARRAY) {
            load_array_element(cx, WORD, "PP1", 0);
        } else if (op.type == WORD_ARRAY) {
            report_array_not_supported(cx, "COUNTER");
            return;
        } else {
            move_operand_to_word(cx, op.type, op.asm_name, op.aux, "PP1");
        }
    }
    // Pin address and mask are loaded after the period, the mask last, so that no period code can
    // overwrite W before the call.
    move_num_to_byte(cx, pin.address, "FSR");
    move_num_to_wreg(cx, pin.mask);
    call_runtime(cx, cx.pass.request.need_count, "count");
    switch (dest_kind) {
    // Keeps the low byte only: a count of 300 is stored as 44.
    case BYTE: move_wreg_to_byte(cx, dest_name); break;
    // PP1H carried the period's high byte in and now holds the count's.
    case WORD: move_wreg_and_high_to_word(cx, "PP1", dest_name); break;
    case BIT: move_wreg_to_bit(cx, dest_name, dest_bit); break;
    default: break;  // the count stays in W and PP1H
    }
    skip_spaces(cx);
}

void compile_servo(CompileContext& cx)
{
    emit_source_comment(cx);
    cx.pass.request.need_dl_us = 1;
    PinRef pin;
    if (!read_pin_operand(cx, "SERVO", pin) || !step_over_comma(cx))
        return;
    emit_pin_output_line(cx, pin.port, std::stoi(pin.address), pin.bit);
    move_num_to_bit(cx, "1", pin.port, pin.bit);
    // The loader returns nothing, so a changed error count is the sign that no complete delay was
    // written.
    const int errors = cx.pass.error_count;
    load_width_and_call(cx);
    if (cx.pass.error_count != errors)
        return;
    move_num_to_bit(cx, "0", pin.port, pin.bit);
}

}  // namespace kivo
