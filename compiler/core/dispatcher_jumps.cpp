// Statements that become one assembler line with almost no checking: JUMP,
// LGOTO, TGOTO, BRSET, BRCLR and the operand-moving macro statements.
#include <cctype>

#include "compiler/core/code_pages.h"
#include "compiler/core/ascii_case.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/dispatcher.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/labels.h"
#include "compiler/core/page_checks.h"
#include "compiler/core/own_names.h"
#include "compiler/core/scanner.h"

namespace kivo {

void compile_jump(CompileContext& cx) {
    skip_spaces(cx);
    std::string label;
    while (cx.line_pos < cx.line_len && !is_end_of_statement(char_at(cx, cx.line_pos))) {
        label += char_at(cx, cx.line_pos++);
    }
    // Blanks between the label and a following ':' or comment are not part of it.
    while (!label.empty() && is_white(label.back())) label.pop_back();
    cx.word_buf = label;
    if (label.empty()) {
        report_syntax_error(cx);
        return;
    }
    if (label[0] != '$') find_label(cx, 1, label);
    emit_page_sync(cx);
    emit_goto(cx, label);
    // The page-safe forms of the same jump: LGOTO, and TGOTO for a flag branch.
    if (label[0] != '$')
        emit_page_check(cx, label, far_label_message(cx, label, cx.command_word == "JUMP" ? "LGOTO" : "TGOTO"));
}

void compile_lgoto(CompileContext& cx) {
    read_rest_of_statement(cx);
    emit_far_goto(cx, cx.word_buf);
    cx.pass.request.need_f_g = 1;
}

void compile_tgoto(CompileContext& cx) {
    read_rest_of_statement(cx);
    emit_line(cx, "\tt@g " + cx.word_buf);
    cx.pass.request.need_t_g = 1;
}

void compile_brset(CompileContext& cx) {
    read_rest_of_statement(cx);
    emit_line(cx, "\tBrset " + cx.word_buf);
}

void compile_brclr(CompileContext& cx) {
    read_rest_of_statement(cx);
    emit_line(cx, "\tBrclr " + cx.word_buf);
}

void compile_macro_statement(CompileContext& cx) {
    const std::string word = lower_ascii(cx.command_word);
    read_rest_of_statement(cx);
    emit_line(cx, "\t" + own_name(cx, word) + " " + cx.word_buf);
}

}  // namespace kivo
