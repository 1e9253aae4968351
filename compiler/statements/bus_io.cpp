// BUSOUT, BUSIN and the BUSIN function: two-wire bus transfers, one library
// call per byte, the byte in W.
//
//   BUSOUT control , [address ,] [ item {, item} ]
//   BUSIN  control , [address ,] [ item {, item} ]
//   var = BUSIN control , address
//
// The control byte and each address byte go out through Busout; data bytes
// through Busout (the last one Busout2, which ends the transfer with a stop
// condition) or are read through Busin (the last one Busin2). The transfer's
// state is kept at run time by the library routines.
#include "compiler/statements/bus_io.h"

#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/gpasm_forms.h"
#include "compiler/core/scanner.h"
#include "compiler/core/source_comment.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/rsin.h"
#include "compiler/statements/shift_io.h"
#include "compiler/statements/statements.h"
#include "compiler/statements/text_items.h"

namespace kivo {

namespace {

void call_busout(CompileContext& cx, bool last) {
    call_runtime(cx, cx.pass.request.need_busout, last ? "Busout2" : "Busout");
}

void call_busin(CompileContext& cx, bool last) {
    call_runtime(cx, cx.pass.request.need_busin, last ? "Busin2" : "Busin");
}

bool expect_char(CompileContext& cx, char c, void (*report_missing)(CompileContext&)) {
    if (skip_spaces(cx) != c) {
        report_missing(cx);
        return false;
    }
    ++cx.line_pos;
    return true;
}

// The control byte into W and its Busout call, then the ','.
bool send_control(CompileContext& cx) {
    skip_spaces(cx);
    if (count_operands(cx) == 1) {
        if (!read_resolved_operand(cx)) return false;
        const CurrentOperand op = cx.current_operand;
        const int errors = cx.pass.error_count;
        if (op.type == BYTE_ARRAY)
            load_array_element(cx, BYTE, "WREG", 0);
        else if (op.type == WORD_ARRAY)
            move_byte_to_wreg(cx, op.asm_name);
        else
            move_operand_to_wreg(cx, op.type, op.asm_name, op.aux);
        if (cx.pass.error_count != errors) return false;
    } else {
        const int errors = cx.pass.error_count;
        compile_expression(cx, WREG, "NONE", 0);
        if (cx.pass.error_count != errors) return false;
    }
    call_busout(cx, false);
    return expect_char(cx, ',', report_comma_missing);
}

// True when the next non-blank character from `pos` is ']'.
bool closes_list_at(CompileContext& cx, int pos) {
    while (pos < cx.line_len && is_white(char_at(cx, pos))) ++pos;
    return char_at(cx, pos) == ']';
}

// The resolved operand out through Busout, a WORD high byte first. In a
// data list (`in_list`) the last byte goes through Busout2 when the item
// closes the list. False when loading an array element reported an error.
bool send_resolved(CompileContext& cx, bool in_list) {
    const bool last = in_list && closes_list_at(cx, cx.line_pos);
    const int errors = cx.pass.error_count;
    const CurrentOperand op = cx.current_operand;
    switch (op.type) {
    case NUMBER: {
        const int value = parse_number(cx, op.asm_name);
        if (value >= 256) {
            move_num_to_wreg(cx, std::to_string(value >> 8));
            call_busout(cx, false);
        }
        move_num_to_wreg(cx, std::to_string(value & 255));
        call_busout(cx, last);
        break;
    }
    case BYTE:
        move_byte_to_wreg(cx, op.asm_name);
        call_busout(cx, last);
        break;
    case WORD:
    case WORD_ARRAY:
        move_byte_to_wreg(cx, op.asm_name + "H");
        call_busout(cx, false);
        move_byte_to_wreg(cx, op.asm_name);
        call_busout(cx, last);
        break;
    case BIT:
        move_bit_to_wreg(cx, op.asm_name, op.aux);
        call_busout(cx, last);
        break;
    case BYTE_ARRAY:
        load_array_element(cx, BYTE, "WREG", 0);
        if (cx.pass.error_count != errors) return false;
        // The element's index has been read: the list may close only now.
        call_busout(cx, in_list && closes_list_at(cx, cx.line_pos));
        break;
    default: break;
    }
    return true;
}

// The address: one byte, or two bytes high byte first.
bool send_address(CompileContext& cx) {
    skip_spaces(cx);
    if (count_operands(cx) != 1) {
        const int errors = cx.pass.error_count;
        compile_expression(cx, WORD, "PP7", 0);
        if (cx.pass.error_count != errors) return false;
        move_byte_to_wreg(cx, "PP7H");
        call_busout(cx, false);
        move_byte_to_wreg(cx, "PP7");
        call_busout(cx, false);
        return true;
    }
    return read_resolved_operand(cx) && send_resolved(cx, false);
}

// Control byte, optional address, "[" of a statement.
bool compile_head(CompileContext& cx) {
    if (!send_control(cx)) return false;
    if (skip_spaces(cx) != '[') {
        if (!send_address(cx)) return false;
        if (!expect_char(cx, ',', report_comma_missing)) return false;
    }
    return expect_char(cx, '[', report_open_bracket_missing);
}

bool at_str_item(CompileContext& cx) {
    if (skip_spaces(cx) != 'S') return false;
    peek_alpha_word(cx);
    return cx.word_buf == "STR";
}

// A STR item: BUSIN reads every element through Busin (the last one through
// Busin2 when the array ends the list); BUSOUT sends every element through
// Busout and then ends the transfer with B@stop.
bool compile_str_item(CompileContext& cx, bool input) {
    std::string array;
    int count = 0;
    if (input) {
        if (!read_str_array_item(cx, report_str_needs_byte_array, array, count)) return false;
        cx.pass.request.need_busin = 1;
        if (count > 0 && closes_list_at(cx, cx.line_pos)) {
            // The array closes the list: its last element is the last byte of
            // the transfer, read through Busin2 (no acknowledge, then the
            // stop condition), so the bus is not left in the read phase.
            emit_array_input_loop(cx, array, "Busin", "PP2", false, "NONE", 0, "NONE", count - 1);
            call_busin(cx, true);
            move_wreg_to_byte(cx, array + "#" + std::to_string(count - 1));
        } else {
            emit_array_input_loop(cx, array, "Busin", "PP2", false, "NONE", 0, "NONE", count);
        }
    } else {
        if (!read_str_array_item(cx, report_str_needs_byte_array_variable, array, count)) return false;
        cx.pass.request.need_busout = 1;
        emit_array_output(cx, 0, array, "Busout", "WREG", WREG, count);
        call_runtime(cx, cx.pass.request.need_busout, "B@stop");
    }
    return true;
}

// BUSOUT, a quoted text: one Movlw and one call per character, taken as
// typed; the last character of a text that closes the list goes through
// Busout2. An unterminated text runs to the end of the line.
void send_text(CompileContext& cx) {
    int pos = cx.line_pos + 1;
    int end = pos;
    while (end < cx.line_len && char_at(cx, end) != '"') ++end;
    const bool closes = closes_list_at(cx, end < cx.line_len ? end + 1 : end);
    for (int i = pos; i < end; ++i) {
        const char c = static_cast<std::size_t>(i) < cx.line_text.size() ? cx.line_text[static_cast<std::size_t>(i)]
                                                                         : char_at(cx, i);
        emit_line(cx, "\tMovlw " + gpasm_form::character_constant(c));
        call_busout(cx, closes && i == end - 1);
    }
    cx.line_pos = end < cx.line_len ? end + 1 : end;
}

// BUSOUT, an expression: always two bytes, high byte first.
bool send_expression(CompileContext& cx) {
    const int start = cx.line_pos;
    int pos = start;
    while (pos < cx.line_len) {
        const char c = char_at(cx, pos);
        if (c == ']' || c == ',' || is_end_of_statement(c)) break;
        ++pos;
    }
    const bool last = char_at(cx, pos) == ']';
    cx.line_pos = start;
    const int errors = cx.pass.error_count;
    compile_expression(cx, WORD, "PP7", 0);
    if (cx.pass.error_count != errors) return false;
    move_byte_to_wreg(cx, "PP7H");
    call_busout(cx, false);
    move_byte_to_wreg(cx, "PP7");
    call_busout(cx, last);
    return true;
}

bool busout_item(CompileContext& cx) {
    if (at_str_item(cx)) return compile_str_item(cx, false);
    if (skip_spaces(cx) == '"') {
        send_text(cx);
        return true;
    }
    const int operands = count_operands(cx);
    if (operands == 0) {
        report_syntax_error(cx);
        return false;
    }
    if (operands > 1) return send_expression(cx);
    return read_resolved_operand(cx) && send_resolved(cx, true);
}

bool busin_item(CompileContext& cx) {
    if (at_str_item(cx)) return compile_str_item(cx, true);
    skip_spaces(cx);
    const int operands = count_operands(cx);
    const int item_end = cx.expr.prescan_end;
    if (operands != 1) {
        report_syntax_error(cx);
        return false;
    }
    if (!read_resolved_operand(cx)) return false;
    const bool last = closes_list_at(cx, cx.line_pos);
    const int errors = cx.pass.error_count;
    const CurrentOperand op = cx.current_operand;
    switch (op.type) {
    case NUMBER: {
        const int value = parse_number(cx, op.asm_name);
        if (value >= 256) {
            call_busin(cx, false);
            move_wreg_to_byte(cx, std::to_string(value >> 8));
        }
        call_busin(cx, last);
        move_wreg_to_byte(cx, std::to_string(value & 255));
        break;
    }
    case BYTE:
        call_busin(cx, last);
        move_wreg_to_byte(cx, op.asm_name);
        break;
    case WORD:
    case WORD_ARRAY:
        call_busin(cx, false);
        move_wreg_to_byte(cx, op.asm_name + "H");
        call_busin(cx, last);
        move_wreg_to_byte(cx, op.asm_name);
        break;
    case BIT:
        call_busin(cx, last);
        move_wreg_to_bit(cx, op.asm_name, op.aux);
        break;
    case BYTE_ARRAY:
        call_busin(cx, closes_list_at(cx, item_end));
        store_array_element(cx, BYTE, "PP2", 0);
        if (cx.pass.error_count != errors) return false;
        break;
    default: break;
    }
    return true;
}

// The end of an item: true when another item follows. A ']' or the end of
// the line ends the list (a missing ']' reported); anything else is
// "Comma missing".
bool next_item_follows(CompileContext& cx) {
    const char c = skip_spaces(cx);
    ++cx.line_pos;
    if (c != ',' && c != ']' && cx.line_pos < cx.line_len) {
        report_comma_missing(cx);
        return false;
    }
    if (c == ',' && cx.line_pos < cx.line_len) return true;
    if (c != ']') report_close_bracket_missing(cx);
    return false;
}

void compile_list(CompileContext& cx, bool (*item)(CompileContext&)) {
    do {
        if (!item(cx)) return;
    } while (next_item_follows(cx));
}

}  // namespace

void compile_busout(CompileContext& cx) {
    emit_source_comment(cx);
    cx.pass.request.need_busout = 1;
    if (!compile_head(cx)) return;
    compile_list(cx, busout_item);
}

void compile_busin(CompileContext& cx) {
    emit_source_comment(cx);
    cx.pass.request.need_busin = 1;
    if (!compile_head(cx)) return;
    compile_list(cx, busin_item);
}

void compile_busin_function(CompileContext& cx, int dkind, const std::string& dname, int dbit) {
    OperandTypeKeeper keep_type(cx);
    emit_source_comment(cx);
    cx.pass.request.need_busin = 1;
    if (!send_control(cx)) return;
    if (!send_address(cx)) return;
    switch (dkind) {
    case BYTE:
        call_busin(cx, true);
        move_wreg_to_byte(cx, dname);
        break;
    case WORD:
    case WORD_ARRAY:
        call_busin(cx, false);
        move_wreg_to_byte(cx, dname + "H");
        call_busin(cx, true);
        move_wreg_to_byte(cx, dname);
        break;
    case BIT:
        call_busin(cx, true);
        move_wreg_to_bit(cx, dname, dbit);
        break;
    case BYTE_ARRAY:
    case WREG: call_busin(cx, true); break;
    default: break;
    }
}

}  // namespace kivo
