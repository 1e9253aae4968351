// The statement dispatcher: looks up the statement word that the line head
// found in the statement table (through the compiler parts) and hands the
// statement to its compiler; a user macro's name comes first. A word that is
// no statement is compiled as an assignment to that word.
#pragma once

#include "compiler/core/context.h"

namespace kivo {

// Compiles one statement; `command_word` holds its word, `line_pos` stands
// just after it. Only ON_INTERRUPT is compiled in pass 1. Returns the
// block-end word that the statement is (in both passes) or that a block
// statement left for an enclosing block, otherwise none.
BlockEnd compile_statement(CompileContext& cx);

// INCLUDE: the file was inserted into the work text before pass 1.
void compile_include(CompileContext& cx);

// Jump and pass-through statements (one assembler line each).
void compile_jump(CompileContext& cx);   // JUMP, and the jump of BC ... BNDC
void compile_lgoto(CompileContext& cx);  // LGOTO, LJUMP
void compile_tgoto(CompileContext& cx);
void compile_brset(CompileContext& cx);
void compile_brclr(CompileContext& cx);
// NUM_WREG ... RETURN_BIT: "\t" + the word in lower case + " " + the rest of
// the statement as typed.
void compile_macro_statement(CompileContext& cx);

}  // namespace kivo
