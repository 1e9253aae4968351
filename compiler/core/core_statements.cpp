#include "compiler/core/core_statements.h"

#include "compiler/core/code_pages.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/dispatcher.h"
#include "compiler/core/emitters.h"
#include "compiler/core/instruction_operand.h"
#include "compiler/core/labels.h"
#include "compiler/core/scanner.h"
#include "compiler/core/source_comment.h"

namespace kivo {

namespace {

// The endless loop that END and STOP leave the program in.
void emit_stop_loop(CompileContext& cx) {
    const std::string loop = new_loop_label(cx);
    emit_clrwdt(cx);
    emit_far_goto(cx, loop);
}

}  // namespace

void compile_end(CompileContext& cx) {
    emit_stop_loop(cx);
    // Inside a block (IF ... THEN END, a loop's body) END stops the program
    // there; the text goes on, so that the block's own labels and the lines
    // after it still lie before the assembler's END.
    if (cx.line_loop.loop_depth > 1 || cx.line_loop.line_depth > 1) {
        cx.line_pos = cx.line_len;
        return;
    }
    // Pass 1 took an ON_INTERRUPT that this pass has not reached: it lies
    // after END, where nothing is compiled, and the handler with it.
    if (cx.interrupts_used && cx.pass.interrupt_label.empty()) {
        report_interrupt_after_end(cx);
        return;
    }
    emit_line(cx, "\tEND\r\n");
    cx.line_pos = cx.line_len;
    cx.line_count = cx.pass.line_index;  // no later line is compiled
    cx.end_seen = true;
    report_labels_after_end(cx);
}

void compile_stop(CompileContext& cx) {
    emit_source_comment(cx);
    emit_stop_loop(cx);
}

void compile_let(CompileContext& cx) {
    emit_source_comment(cx);
    read_word(cx);
    cx.command_word = cx.word_buf;
    skip_spaces(cx);
    cx.parts.compile_assignment(cx);
}

void compile_endm(CompileContext& cx) {
    cx.pass.macros.being_defined.clear();
    emit_line(cx, "\tEndm");
}

void compile_exitm(CompileContext& cx) { emit_line(cx, "\tExitm"); }

void compile_file_instruction(CompileContext& cx, const char* mnemonic) {
    build_instruction_operand(cx, 1);
    const std::string operand = cx.word_buf;
    const char c = skip_spaces(cx);
    if (c != 0 && !is_end_of_statement(c) && cx.line_pos < cx.line_len) ++cx.line_pos;
    const std::string line = std::string("\t") + mnemonic + " " + operand + (c == 'W' || c == '0' ? ",W" : ",F");
    emit_line(cx, line);
    note_program_pclath_write(cx, line);
}

void compile_operand_instruction(CompileContext& cx, const char* line, int kind) {
    build_instruction_operand(cx, kind);
    emit_line(cx, std::string(line) + cx.word_buf);
    note_program_pclath_write(cx, std::string(line) + cx.word_buf);
}

void compile_literal_instruction(CompileContext& cx, void (*emit)(CompileContext&, const std::string&)) {
    build_instruction_operand(cx, 0);
    emit(cx, cx.word_buf);
}

void compile_skip_then_jump(CompileContext& cx, const char* skip_line) {
    emit_page_sync(cx, 3);  // before the skip, so the goto stays the word it skips
    emit_line(cx, skip_line);
    compile_jump(cx);
}

void compile_skip(CompileContext& cx) {
    emit_page_sync(cx);
    emit_line(cx, "\tGoto $+1");
}

void compile_retfie(CompileContext& cx) {
    warn_retfie_without_page_restore(cx);
    emit_retfie(cx);
}

void compile_movfw(CompileContext& cx) {
    build_instruction_operand(cx, 1);
    emit_line(cx, "\tMovf " + cx.word_buf + ",W");
}

void compile_tris(CompileContext& cx) {
    // The register word is taken (not only looked at), so that a statement
    // after ':' on the same line still compiles.
    read_operand_word(cx);
    emit_tris(cx, cx.word_buf);
}

}  // namespace kivo
