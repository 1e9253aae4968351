/*
 * Compiles the pin timing functions PULSIN, RCIN and POT and the statement PULSOUT into calls of
 * library routines. Each compiler reads the pin and its comma, puts its argument into PP
 * registers, then points FSR at the port, loads the pin mask into W and calls the routine. PULSIN
 * and RCIN share one path and take a 16-bit count back from PP0:PP0H, POT takes its result from W,
 * and PULSOUT returns nothing.
 */
#include "compiler/statements/pulses.h"

#include <cstdint>

#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/pins.h"

namespace kivo {

namespace {

// The pin and the ',' after it. False after an error.
bool read_pin_and_comma(CompileContext& cx, const std::string& keyword, PinRef& pin)
{
    return read_pin_operand(cx, keyword, pin) && step_over_comma(cx);
}

// The level to time: HIGH 1, LOW 0, a constant 1 when not 0. -1 after an error.
int read_state(CompileContext& cx)
{
    // Peeking leaves the word on the line, so a constant can still be parsed as an operand below.
    peek_operand_word(cx);
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return -1;
    }
    if (cx.word_buf == "HIGH" || cx.word_buf == "LOW") {
        const int state = cx.word_buf == "HIGH" ? 1 : 0;
        // Consumes the peeked word; the state is settled first because read_word fills word_buf
        // again.
        read_word(cx);
        return state;
    }
    if (count_operands(cx) == 0) {
        report_syntax_error(cx);
        return -1;
    }
    if (!read_single_operand(cx))
        return -1;
    // The level is fixed at compile time, so a variable is refused even though it parses as an
    // operand.
    if (cx.current_operand.type != NUMBER) {
        report_state_not_constant(cx);
        return -1;
    }
    // Reduced to 0 or 1, so a constant 5 counts as high; this keeps -1 free as the error result.
    return parse_number(cx, cx.current_operand.asm_name) != 0 ? 1 : 0;
}

// FSR is loaded before W because a PIC16 moves a constant into a register through W, which would
// destroy the mask. Arguments in PP registers must be in place before this call for the same
// reason.
void load_pin_and_call(CompileContext& cx, const PinRef& pin, std::uint8_t& flag, const std::string& routine)
{
    move_num_to_byte(cx, pin.address, "FSR");
    move_num_to_wreg(cx, pin.mask);
    call_runtime(cx, flag, routine);
}

// PULSIN and RCIN: the state into PP0, the pin, the call; the count in PP0:PP0H
// to the destination.
void compile_level_timer(CompileContext& cx, const std::string& keyword, std::uint8_t& flag,
                         const std::string& routine, int dkind, const std::string& dname, int dbit)
{
    emit_source_comment(cx);
    flag = 1;
    PinRef pin;
    if (!read_pin_and_comma(cx, keyword, pin))
        return;
    const int state = read_state(cx);
    if (state < 0)
        return;
    // PP0 serves both ways: it carries the state in and the low byte of the count out.
    move_num_to_byte(cx, std::to_string(state), "PP0");
    load_pin_and_call(cx, pin, flag, routine);
    // A byte-sized destination keeps only the count's low byte, so a count of 300 is stored as 44.
    switch (dkind) {
    case BYTE:
    case BYTE_ARRAY: move_byte_to_byte(cx, "PP0", dname); break;
    case WORD:
    case WORD_ARRAY: move_word_to_word(cx, "PP0", dname); break;
    case BIT: move_byte_to_bit(cx, "PP0", dname, dbit); break;
    case WREG: move_byte_to_wreg(cx, "PP0"); break;
    default: break;
    }
    skip_spaces(cx);
}

}  // namespace

void compile_pulsin_function(CompileContext& cx, int dest_kind, const std::string& dest_name, int dest_bit)
{
    compile_level_timer(cx, "PULSIN", cx.pass.request.need_p_in, "p@in", dest_kind, dest_name, dest_bit);
}

void compile_rcin_function(CompileContext& cx, int dest_kind, const std::string& dest_name, int dest_bit)
{
    compile_level_timer(cx, "RCIN", cx.pass.request.need_crin, "crin", dest_kind, dest_name, dest_bit);
}

// The second argument goes to PP2 as one byte.
void compile_pot_function(CompileContext& cx, int dest_kind, const std::string& dest_name, int dest_bit)
{
    emit_source_comment(cx);
    cx.pass.request.need_pot = 1;
    PinRef pin;
    if (!read_pin_and_comma(cx, "POT", pin))
        return;
    if (count_operands(cx) > 1) {
        compile_expression(cx, BYTE, "PP2", 0);
    } else {
        if (!read_single_operand(cx))
            return;
        const CurrentOperand op = cx.current_operand;
        // A constant is cut to its low byte: 300 becomes 44.
        if (op.type == NUMBER)
            move_num_to_byte(cx, std::to_string(parse_number(cx, op.asm_name) & 255), "PP2");
        else if (op.type == BYTE_ARRAY)
            load_array_element(cx, BYTE, "PP2", 0);
        else if (op.type == WORD_ARRAY)
            move_byte_to_byte(cx, op.asm_name, "PP2");
        else
            move_operand_to_byte(cx, op.type, op.asm_name, op.aux, "PP2");
    }
    load_pin_and_call(cx, pin, cx.pass.request.need_pot, "pot");
    // The result is in W, so it is stored before any other code is emitted.
    store_wreg_result(cx, dest_kind, dest_name, dest_bit);
    skip_spaces(cx);
}

void compile_pulsout(CompileContext& cx)
{
    emit_source_comment(cx);
    cx.pass.request.need_p_out = 1;
    PinRef pin;
    if (!read_pin_and_comma(cx, "PULSOUT", pin))
        return;
    if (count_operands(cx) == 0) {
        report_syntax_error(cx);
        return;
    }
    // The duration is built 16 bits wide in PP0:PP0H, whatever the operand's own width.
    if (count_operands(cx) > 1) {
        compile_expression(cx, WORD, "PP0", 0);
    } else {
        if (!read_single_operand(cx))
            return;
        const CurrentOperand op = cx.current_operand;
        if (op.type == WORD_ARRAY)
            move_word_to_word(cx, op.asm_name, "PP0");
        else if (op.type == BYTE_ARRAY)
            load_array_element(cx, WORD, "PP0", 0);
        else
            move_operand_to_word(cx, op.type, op.asm_name, op.aux, "PP0");
    }
    // The level word is optional; without it no direction or starting level is emitted here.
    if (skip_spaces(cx) == ',') {
        ++cx.line_pos;
        read_word(cx);
        if (cx.word_buf.empty()) {
            report_syntax_error(cx);
            return;
        }
        if (cx.word_buf == "HIGH" || cx.word_buf == "LOW") {
            // The pin starts at the level opposite to the pulse's.
            emit_pin_output_line(cx, pin.port, std::stoi(pin.address), pin.bit);
            move_num_to_bit(cx, cx.word_buf == "HIGH" ? "0" : "1", pin.port, pin.bit);
        }
    }
    // Comes last so that the lines setting up the pin cannot disturb FSR or W.
    load_pin_and_call(cx, pin, cx.pass.request.need_p_out, "p@out");
}

}  // namespace kivo
