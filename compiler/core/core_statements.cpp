#include "compiler/core/core_statements.h"

#include "compiler/core/diagnostics.h"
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
    new_loop_label(cx);
    emit_clrwdt(cx);
    emit_far_goto(cx, cx.loop_label);
}

}  // namespace

void compile_end(CompileContext& cx) {
    emit_stop_loop(cx);
    emit_line(cx, "\tEND\r\n");
    cx.line_pos = cx.line_len;
    cx.line_count = cx.line_index;  // no later line is compiled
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
    cx.macros.being_defined.clear();
    emit_line(cx, "\tEndm");
}

void compile_exitm(CompileContext& cx) { emit_line(cx, "\tExitm"); }

void compile_file_instruction(CompileContext& cx, const char* mnemonic) {
    build_instruction_operand(cx, 1);
    const std::string operand = cx.word_buf;
    const char c = skip_spaces(cx);
    if (c != 0 && !is_end_of_statement(c) && cx.line_pos < cx.line_len) ++cx.line_pos;
    emit_line(cx, std::string("\t") + mnemonic + " " + operand + (c == 'W' || c == '0' ? ",W" : ",F"));
}

void compile_operand_instruction(CompileContext& cx, const char* line, int kind) {
    build_instruction_operand(cx, kind);
    emit_line(cx, std::string(line) + cx.word_buf);
}

void compile_literal_instruction(CompileContext& cx, void (*emit)(CompileContext&, const std::string&)) {
    build_instruction_operand(cx, 0);
    emit(cx, cx.word_buf);
}

void compile_skip_then_jump(CompileContext& cx, const char* skip_line) {
    emit_line(cx, skip_line);
    compile_jump(cx);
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
