// The "#" directives: #ERROR, #INCLUDE, #IF, #ELSE, #ENDIF, #WHILE, #ENDW,
// #IFDEF, #IFNDEF, #DEFINE and #UNDEFINE become the assembler's directives of
// the same meaning, one line each. The compiler does not evaluate them: the
// BASIC lines of every branch are compiled and the assembler picks.
#pragma once

#include "compiler/core/context.h"

namespace kivo {

void compile_hash_error(CompileContext& cx);
void compile_hash_include(CompileContext& cx);
void compile_hash_if(CompileContext& cx);
void compile_hash_else(CompileContext& cx);
void compile_hash_endif(CompileContext& cx);
void compile_hash_define(CompileContext& cx);
void compile_hash_undefine(CompileContext& cx);
void compile_hash_ifdef(CompileContext& cx);
void compile_hash_ifndef(CompileContext& cx);
void compile_hash_while(CompileContext& cx);
void compile_hash_endw(CompileContext& cx);

}  // namespace kivo
