// The declaration and directive statements that the dispatcher calls:
//   compile_dim, compile_symbol, compile_device, compile_config, compile_org,
//   compile_context, compile_on_interrupt, compile_set_osccal,
//   compile_declare, compile_remarks, compile_define.
// Each follows the statement convention: no arguments besides the context,
// `command_word` holds the statement word and `line_pos` stands just after it.
// ON_INTERRUPT is called in both passes, the others in pass 2 only.
#pragma once

#include "compiler/core/context.h"

namespace kivo {

void compile_dim(CompileContext& cx);
void compile_symbol(CompileContext& cx);
void compile_device(CompileContext& cx);
void compile_config(CompileContext& cx);
void compile_org(CompileContext& cx);
void compile_context(CompileContext& cx);
void compile_on_interrupt(CompileContext& cx);
void compile_set_osccal(CompileContext& cx);
void compile_declare(CompileContext& cx);
void compile_remarks(CompileContext& cx);
void compile_define(CompileContext& cx);

}  // namespace kivo
