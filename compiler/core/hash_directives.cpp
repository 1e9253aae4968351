#include "compiler/core/hash_directives.h"

#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/scanner.h"

namespace kivo {

namespace {

// A directive with an operand: the rest of the statement as typed; without
// one a syntax error and nothing written.
void directive_with_operand(CompileContext& cx, const char* head) {
    read_rest_of_statement(cx);
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return;
    }
    emit_line(cx, std::string(head) + cx.word_buf);
}

}  // namespace

// The text between double quotes becomes an assembler error message that
// carries the line's number in the work text (counted from 1, included files'
// lines among them).
void compile_hash_error(CompileContext& cx) {
    if (skip_spaces(cx) != '"') {
        report_missing_quotes(cx);
        return;
    }
    std::string text;
    int pos = cx.line_pos + 1;
    for (; pos < cx.line_len && cx.line_text[static_cast<std::size_t>(pos)] != '"'; ++pos) {
        text += cx.line_text[static_cast<std::size_t>(pos)];
    }
    cx.line_pos = pos < cx.line_len ? pos + 1 : cx.line_len;
    emit_line(cx, "\tError \"Line[" + std::to_string(cx.pass.line_index + 1) + "] " + text + "\"");
}

void compile_hash_include(CompileContext& cx) { directive_with_operand(cx, "\t#Include "); }
void compile_hash_if(CompileContext& cx) { directive_with_operand(cx, "\tif "); }
void compile_hash_else(CompileContext& cx) { emit_line(cx, "\telse"); }
void compile_hash_endif(CompileContext& cx) { emit_line(cx, "\tendif"); }
void compile_hash_while(CompileContext& cx) { directive_with_operand(cx, "\twhile "); }
void compile_hash_endw(CompileContext& cx) { emit_line(cx, "\tendw"); }
void compile_hash_ifdef(CompileContext& cx) { directive_with_operand(cx, "\tifdef "); }
void compile_hash_ifndef(CompileContext& cx) { directive_with_operand(cx, "\tifndef "); }
void compile_hash_define(CompileContext& cx) { directive_with_operand(cx, "\t#define "); }
void compile_hash_undefine(CompileContext& cx) { directive_with_operand(cx, "\t#undefine "); }

}  // namespace kivo
