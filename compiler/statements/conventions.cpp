/*
 * Turns operands of the source line into code that loads W or a register pair, and carries results
 * and pin arguments the other way, into destinations and routine registers. The state passes
 * through cx: read_single_operand leaves the operand in current_operand, and the load_resolved
 * functions pick their moves by its type, so a read must come before a load. The load_operand
 * functions join both steps and hand anything with more than one operand to compile_expression.
 */
#include "compiler/statements/conventions.h"

#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/directives.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/operand_reads.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/statements.h"

namespace kivo {

bool read_single_operand(CompileContext& cx)
{
    if (read_function_value(cx))
        return true;
    read_operand_word(cx);
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return false;
    }
    // Copied because word_buf belongs to cx, which resolve_operand is free to change while it
    // works on the name.
    const std::string word = cx.word_buf;
    resolve_operand(cx, 1, word);
    return true;
}

namespace {

bool word_array_refused(CompileContext& cx, const std::string& keyword)
{
    // An empty keyword turns the refusal off, so a WORD_ARRAY then goes on to be loaded as an
    // array element.
    if (keyword.empty() || cx.current_operand.type != WORD_ARRAY)
        return false;
    report_array_not_supported(cx, keyword);
    return true;
}

}  // namespace

void load_resolved_to_wreg(CompileContext& cx)
{
    const CurrentOperand& op = cx.current_operand;
    // A true result means the move is already written; array kinds that come back false take the
    // element load below.
    if (move_operand_to_wreg(cx, op.type, op.asm_name, op.aux)) return;
    if (is_array_kind(op.type)) cx.parts.load_array_element(cx, BYTE, "WREG", 0);
}

void load_resolved_low_byte_to_wreg(CompileContext& cx)
{
    const CurrentOperand op = cx.current_operand;
    switch (op.type) {
    case NUMBER:
        parse_number(cx, op.asm_name);
        move_num_to_wreg(cx, cx.number_low_text);
        break;
    case BYTE_ARRAY:
    case WORD_ARRAY: cx.parts.load_array_element(cx, BYTE, "WREG", 0); break;
    case BYTE:
    // A WORD's plain name is its low byte and name+"H" its high byte, so one move serves both
    // kinds.
    case WORD: emit_mov_fw(cx, op.asm_name); break;
    case BIT: move_bit_to_wreg(cx, op.asm_name, op.aux); break;
    default: break;
    }
}

void load_resolved_to_word(CompileContext& cx, const std::string& reg)
{
    const CurrentOperand& op = cx.current_operand;
    if (move_operand_to_word(cx, op.type, op.asm_name, op.aux, reg)) return;
    if (is_array_kind(op.type)) cx.parts.load_array_element(cx, WORD, reg, 0);  // the high byte cleared
}

bool load_operand_to_wreg(CompileContext& cx, const std::string& word_array_keyword)
{
    // The expression path returns true even if compile_expression reports an error; a caller that
    // must know compares cx.pass.error_count before and after. A count of 0 falls through to the
    // single read, which reports the missing operand.
    if (count_operands(cx) > 1) {
        compile_expression(cx, WREG, "NONE", 0);
        return true;
    }
    if (!read_single_operand(cx) || word_array_refused(cx, word_array_keyword))
        return false;
    load_resolved_to_wreg(cx);
    return true;
}

bool load_operand_to_word(CompileContext& cx, const std::string& reg, const std::string& word_array_keyword)
{
    if (count_operands(cx) > 1) {
        compile_expression(cx, WORD, reg, 0);
        return true;
    }
    if (!read_single_operand(cx) || word_array_refused(cx, word_array_keyword))
        return false;
    load_resolved_to_word(cx, reg);
    return true;
}

void store_wreg_result(CompileContext& cx, int dkind, const std::string& dname, int dbit)
{
    switch (dkind) {
    case BYTE: move_wreg_to_byte(cx, dname); break;
    case WORD:
    case WORD_ARRAY: move_wreg_to_word(cx, dname); break;
    case BIT: move_wreg_to_bit(cx, dname, dbit); break;
    default: break;  // WREG, BYTE_ARRAY (the caller stores W), IN_W
    }
}

void store_wreg_and_high_result(CompileContext& cx, const std::string& high_source, int dkind,
                                const std::string& dname, int dbit)
{
    // For other kinds the high byte is dropped: a result of 0x0134 reaches a BYTE as 0x34.
    if (dkind == WORD || dkind == WORD_ARRAY)
        move_wreg_and_high_to_word(cx, high_source, dname);
    else
        store_wreg_result(cx, dkind, dname, dbit);
}

void call_runtime(CompileContext& cx, std::uint8_t& need_flag, const std::string& label)
{
    need_flag = 1;
    emit_far_call(cx, label);
}

bool read_pin_operand(CompileContext& cx, const std::string& role, PinRef& pin)
{
    if (!read_single_operand(cx))
        return false;
    const CurrentOperand& op = cx.current_operand;
    if (op.type != BIT) {
        report_pin_not_port_bit(cx, role);
        return false;
    }
    // Filled only after both checks, so a false return leaves pin untouched.
    pin.port = op.asm_name;
    pin.bit = op.aux;
    pin.address = std::to_string(op.address);
    // The & 7 keeps the mask within one byte: bit 3 gives "8", and an aux of 10 would give bit 2,
    // "4".
    pin.mask = std::to_string(1 << (op.aux & 7));
    return true;
}

void load_pin_to_registers(CompileContext& cx, const PinRef& pin, const std::string& reg)
{
    // A pin at address 6, bit 3, with reg "GEN" puts 6 into GEN and 8 into GENH.
    move_num_to_byte(cx, pin.address, reg);
    move_num_to_byte(cx, pin.mask, reg + "H");
}

}  // namespace kivo
