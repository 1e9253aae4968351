#include "compiler/statements/str_statement.h"

#include <algorithm>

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

// The destination of a STR statement and the next element its list fills.
struct StrTarget {
    std::string array;  // assembler name
    int count = 0;      // element count L
    int next = 0;       // element counter i
};

std::string element_symbol(const StrTarget& t) { return t.array + "#" + std::to_string(t.next); }

// Stores W into the next element; false (and reported) when the array is full.
bool store_next(CompileContext& cx, StrTarget& t) {
    if (t.next == t.count) {
        report_too_many_values_for_array(cx);
        return false;
    }
    emit_mov_wf(cx, element_symbol(t));
    ++t.next;
    return true;
}

// "STR src" or "STR src\count": copies elements 0 to count - 1 in a loop.
// `line_pos` stands on the "S" of STR.
bool compile_copy_item(CompileContext& cx, const StrTarget& dest) {
    cx.line_pos += 3;
    read_operand_word(cx);
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return false;
    }
    if (!resolve_operand_reported(cx, cx.word_buf)) return false;
    if (cx.current_operand.type != BYTE_ARRAY) {
        report_str_needs_byte_array(cx);
        return false;
    }
    const std::string source = cx.current_operand.asm_name;
    const int source_count = cx.current_operand.aux;
    // Reading past the source's last element would copy whatever lies behind it.
    int count = std::min(dest.count, source_count);
    if (skip_spaces(cx) == '\\') {
        ++cx.line_pos;
        read_operand_word(cx);
        if (cx.word_buf.empty()) {
            report_syntax_error(cx);
            return false;
        }
        if (!resolve_operand_reported(cx, cx.word_buf)) return false;
        if (cx.current_operand.type != NUMBER) {
            report_str_length_not_constant(cx);
            return false;
        }
        count = number_text_value(cx.current_operand.asm_name);
        // The loop must stay inside both arrays; a count of 0 would run 256 times.
        if (count < 1 || count > dest.count || count > source_count) {
            report_str_length_range(cx);
            return false;
        }
    }
    const std::string index = make_nvar(cx, BYTE);
    emit_clr_f(cx, index);
    const std::string loop = new_loop_label(cx);
    load_array_byte(cx, source, index);
    emit_mov_wf(cx, "PP7");
    store_array_byte(cx, dest.array, index, "PP7");
    emit_incf_f(cx, index);
    emit_mov_fw(cx, index);
    emit_sublw(cx, std::to_string(count));
    emit_test_goto(cx, 0, "STATUS", 2, loop);
    release_nvar(cx);
    return true;
}

// A quoted text: each character into the next element. W is loaded only when
// the character differs from the one before it. `line_pos` stands on the
// opening quote.
bool compile_text_item(CompileContext& cx, StrTarget& dest) {
    ++cx.line_pos;
    char previous = 0;
    for (;;) {
        if (cx.line_pos >= cx.line_len) {
            report_end_quote_expected(cx);
            return false;
        }
        const char c = text_char_at(cx, cx.line_pos++);
        if (c == '"') return true;
        if (c != previous) emit_movlw(cx, str_character_literal(c));
        previous = c;
        if (!store_next(cx, dest)) return false;
    }
}

// A variable, constant, number, quoted character or array element into the
// next element.
bool compile_value_item(CompileContext& cx, StrTarget& dest) {
    read_word(cx);
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return false;
    }
    if (!resolve_operand_reported(cx, cx.word_buf)) return false;
    if (dest.next == dest.count) {
        report_too_many_values_for_array(cx);
        return false;
    }
    const CurrentOperand v = cx.current_operand;
    const int errors = cx.pass.error_count;
    switch (v.type) {
        case BYTE_ARRAY:
        case WORD_ARRAY:
            load_array_element(cx, WREG, "WREG", 0);
            if (cx.pass.error_count != errors) return false;
            break;
        default: move_operand_to_wreg(cx, v.type, v.asm_name, v.aux); break;
    }
    return store_next(cx, dest);
}

}  // namespace

std::string str_character_literal(char c) { return gpasm_form::character_constant(c); }

void compile_str(CompileContext& cx) {
    emit_source_comment(cx);
    read_word(cx);
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return;
    }
    if (!resolve_operand_reported(cx, cx.word_buf)) return;
    if (cx.current_operand.type != BYTE_ARRAY) {
        report_syntax_error(cx);
        return;
    }
    StrTarget dest{cx.current_operand.asm_name, cx.current_operand.aux, 0};
    if (next_nonblank(cx) != '=') {
        report_operator_missing(cx);
        return;
    }
    ++cx.line_pos;

    for (;;) {
        const char c = next_nonblank(cx);
        bool ok;
        if (c == 'S' && [&] {
                peek_alpha_word(cx);
                const char after = char_at(cx, cx.line_pos + 3);
                return cx.word_buf == "STR" && !is_alnum(after) && after != '#' && after != '.';
            }()) {
            ok = compile_copy_item(cx, dest);
        } else if (c == '"') {
            ok = compile_text_item(cx, dest);
        } else {
            ok = compile_value_item(cx, dest);
        }
        if (!ok) return;

        const char separator = next_nonblank(cx);
        if (separator == 0 || separator == ':' || separator == '\'' || separator == ';') return;
        ++cx.line_pos;
        if (separator != ',') {
            report_comma_missing(cx);
            return;
        }
        if (cx.line_pos >= cx.line_len) return;  // a comma at the end of the line
    }
}

}  // namespace kivo
