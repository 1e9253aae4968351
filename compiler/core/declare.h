// DECLARE sets one compile setting (declare_settings), REMARKS switches the
// copying of BASIC lines into the assembler file, DEFINE hands its whole line
// to the assembler as a define directive.
#pragma once

#include "compiler/core/context.h"

namespace kivo {

void compile_declare(CompileContext& cx);
void compile_remarks(CompileContext& cx);
void compile_define(CompileContext& cx);

}  // namespace kivo
