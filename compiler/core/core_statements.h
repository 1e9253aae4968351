// The statements that the core compiles itself: END, STOP, LET, the end of a
// macro definition, and the PIC instructions and STATUS-flag words written as
// statements (one assembler line each, or a skip and a jump).
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

void compile_end(CompileContext& cx);
void compile_stop(CompileContext& cx);
void compile_let(CompileContext& cx);
void compile_endm(CompileContext& cx);
void compile_exitm(CompileContext& cx);

// A file-register instruction: ",W" when the next character is W or 0,
// otherwise ",F". The destination character is taken, but never the end of
// the statement, so that a statement after ':' still compiles.
void compile_file_instruction(CompileContext& cx, const char* mnemonic);
// `line` followed by the instruction operand of `kind` (see
// build_instruction_operand).
void compile_operand_instruction(CompileContext& cx, const char* line, int kind);
// A literal instruction, written by its emitter.
void compile_literal_instruction(CompileContext& cx, void (*emit)(CompileContext&, const std::string&));
// The STATUS-bit test line, then the jump.
void compile_skip_then_jump(CompileContext& cx, const char* skip_line);
// SKIP: a two-cycle goto to the next word, its page bits made current first.
void compile_skip(CompileContext& cx);
// RETFIE, with the warning for a handler that leaves PCLATH as the entry set it.
void compile_retfie(CompileContext& cx);
void compile_movfw(CompileContext& cx);
void compile_tris(CompileContext& cx);

}  // namespace kivo
