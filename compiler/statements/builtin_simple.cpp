#include "compiler/statements/builtin_simple.h"

#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/scanner.h"
#include "compiler/core/source_comment.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/statements.h"

namespace kivo {

namespace {

// SIN and COS: the angle into W, the call, the result into the destination.
void compile_wave_function(CompileContext& cx, std::uint8_t& flag, const char* label, int dkind,
                           const std::string& dname, int dbit) {
    OperandTypeKeeper keep(cx);
    emit_source_comment(cx);
    flag = 1;
    if (!load_operand_to_wreg(cx)) return;
    emit_far_call(cx, label);
    skip_spaces(cx);
    store_wreg_result(cx, dkind, dname, dbit);
}

}  // namespace

// The destination's own value is the seed, so repeated assignments to one
// variable walk through the sequence.
void compile_random_function(CompileContext& cx, int dkind, const std::string& dname, int dbit) {
    OperandTypeKeeper keep(cx);
    emit_source_comment(cx);
    cx.pass.request.need_rndm = 1;
    switch (dkind) {
    case BYTE:
    case BIT:  // the whole register that holds the bit
    case BYTE_ARRAY: move_byte_to_word(cx, dname, "PP0"); break;
    case WORD:
    case WORD_ARRAY: move_word_to_word(cx, dname, "PP0"); break;
    default: break;  // PP0 keeps the value of the last call
    }
    emit_far_call(cx, "Rndm");
    skip_spaces(cx);
    switch (dkind) {
    case BYTE:
    case BYTE_ARRAY: move_wreg_to_byte(cx, dname); break;
    case WORD:
    case WORD_ARRAY: move_wreg_and_high_to_word(cx, "PP0", dname); break;
    case BIT: move_wreg_to_bit(cx, dname, dbit); break;
    default: break;
    }
}

void compile_sin_function(CompileContext& cx, int dkind, const std::string& dname, int dbit) {
    compile_wave_function(cx, cx.pass.request.need_sin, "Sin", dkind, dname, dbit);
}

void compile_cos_function(CompileContext& cx, int dkind, const std::string& dname, int dbit) {
    compile_wave_function(cx, cx.pass.request.need_cos, "cos", dkind, dname, dbit);
}

// DIG value , position: the value (never an expression) into PP0 and PP0H,
// the digit position into W.
void compile_dig_function(CompileContext& cx, int dkind, const std::string& dname, int dbit) {
    OperandTypeKeeper keep(cx);
    emit_source_comment(cx);
    cx.pass.request.need_dig = 1;
    if (!read_single_operand(cx)) return;
    const CurrentOperand& op = cx.current_operand;
    if (op.type == BYTE_ARRAY) {
        load_array_element(cx, WORD, "PP0", 0);
    } else if (op.type == WORD_ARRAY) {
        report_array_not_supported(cx, "DIG");
        return;
    } else {
        move_operand_to_word(cx, op.type, op.asm_name, op.aux, "PP0");
    }
    if (!step_over_comma(cx)) return;
    if (!load_operand_to_wreg(cx, "DIG")) return;
    emit_far_call(cx, "Dig");
    skip_spaces(cx);
    store_wreg_result(cx, dkind, dname, dbit);
}

// PEEK register: that register's byte, whatever the operand's kind; a number
// names the register at that RAM address. No source comment, no call.
void compile_peek_function(CompileContext& cx, int dkind, const std::string& dname, int dbit) {
    OperandTypeKeeper keep(cx);
    if (!read_single_operand(cx)) return;
    const std::string reg = cx.current_operand.asm_name;
    const bool number = cx.current_operand.type == NUMBER;
    switch (dkind) {
    case BYTE:
    case BYTE_ARRAY:
        // The register lookup behind move_byte_to_byte gives a number text no
        // address of its own, so a numbered register is moved here directly.
        if (number && number_text_value(reg) != lookup_variable_address(cx, dname)) {
            emit_mov_fw(cx, reg);
            emit_mov_wf(cx, dname);
        } else {
            move_byte_to_byte(cx, reg, dname);
        }
        break;
    case WORD:
    case WORD_ARRAY: move_byte_to_word(cx, reg, dname); break;
    case BIT: move_byte_to_bit(cx, reg, dname, dbit); break;
    case WREG: move_byte_to_wreg(cx, reg); break;
    default: break;
    }
    skip_spaces(cx);
}

void compile_inkey_function(CompileContext& cx, int dkind, const std::string& dname, int dbit) {
    OperandTypeKeeper keep(cx);
    emit_source_comment(cx);
    if (cx.device.info.port_count < 2) {
        report_too_few_pins_for_keypad(cx);
        return;
    }
    cx.pass.request.need_inkey = 1;
    emit_far_call(cx, "Inkey");
    store_wreg_result(cx, dkind, dname, dbit);
    skip_spaces(cx);
}

}  // namespace kivo
