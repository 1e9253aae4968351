// CLS clears the LCD and CURSOR moves its cursor, through library entries
// that select the LCD channel themselves; both end with "\tClr@F BPFH". A
// constant position is computed here and sent with one call; any other goes
// to the run-time cursor routine with the line in GEN and the column in W.
#include "compiler/statements/lcd_commands.h"

#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/emitters.h"
#include "compiler/core/scanner.h"
#include "compiler/core/source_comment.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/statements.h"

namespace kivo {

namespace {

// The resolved single operand (current_operand, word_buf) into the byte `reg`.
void load_line_byte(CompileContext& cx, const std::string& reg) {
    const CurrentOperand op = cx.current_operand;
    switch (op.type) {
    case NUMBER:
        parse_number(cx, op.asm_name);
        move_num_to_byte(cx, cx.number_low_text, reg);
        break;
    case BYTE_ARRAY:
    case WORD_ARRAY: load_array_element(cx, BYTE, reg, 0); break;
    case BYTE:
    case WORD: move_byte_to_byte(cx, op.asm_name, reg); break;
    case BIT: move_bit_to_byte(cx, op.asm_name, op.aux, reg); break;
    default: break;
    }
}

}  // namespace

int const_cursor_command(int line, int column) {
    constexpr int kLineBase[] = {128, 192, 148, 212};
    if (line < 1 || line > 4) return -1;
    return kLineBase[line - 1] + (column > 0 ? column - 1 : 0);
}

bool emit_const_cursor(CompileContext& cx, const std::string& routine) {
    const int saved = cx.line_pos;
    if (!read_value_operand(cx)) return true;
    if (cx.current_operand.type != NUMBER) {
        cx.line_pos = saved;
        return false;
    }
    const int line = parse_number(cx, cx.current_operand.asm_name);
    if (!step_over_comma(cx)) return true;
    // A column that is an expression (even one that starts with a constant)
    // goes through the run-time routine; so does a line without a base.
    const bool column_expression = count_operands(cx) > 1;
    if (!read_value_operand(cx)) return true;
    if (cx.current_operand.type != NUMBER || column_expression || const_cursor_command(line, 1) < 0) {
        cx.line_pos = saved;
        return false;
    }
    const int column = parse_number(cx, cx.current_operand.asm_name);
    cx.pass.request.need_lcd_crs = 1;
    move_num_to_wreg(cx, std::to_string(const_cursor_command(line, column)));
    emit_far_call(cx, routine);
    return true;
}

bool load_cursor_operands(CompileContext& cx, const std::string& const_routine) {
    if (count_operands(cx) > 1) {
        compile_expression(cx, BYTE, "GEN", 0);
    } else {
        if (emit_const_cursor(cx, const_routine)) return false;
        if (!read_value_operand(cx)) return false;
        load_line_byte(cx, "GEN");
    }
    if (!step_over_comma(cx)) return false;
    if (count_operands(cx) > 1) {
        compile_expression(cx, WREG, "NONE", 0);
    } else {
        if (!read_value_operand(cx)) return false;
        load_resolved_low_byte_to_wreg(cx);
    }
    return true;
}

void compile_cursor(CompileContext& cx) {
    emit_source_comment(cx);
    cx.pass.request.need_print = 1;
    const int errors = cx.pass.error_count;
    if (load_cursor_operands(cx, "LCD_crs") && cx.pass.error_count == errors) {
        cx.pass.request.need_lcd_cur = 1;
        emit_far_call(cx, "Lcd_Cur");
    }
    emit_clr_f(cx, "BPFH");
}

void compile_cls(CompileContext& cx) {
    emit_source_comment(cx);
    cx.pass.request.need_print = 1;
    cx.pass.request.need_lcd_cls = 1;
    emit_far_call(cx, "Lcd_Cls");
    emit_clr_f(cx, "BPFH");
}

}  // namespace kivo
