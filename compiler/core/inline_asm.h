// Assembler text written straight into the assembler file: one "@" line
// (compile_asm_line) or the lines of an ASM ... ENDASM block
// (compile_asm_block). Nothing of their text is compiled.
#pragma once

#include "compiler/core/context.h"

namespace kivo {

void compile_asm_line(CompileContext& cx);  // a line beginning with "@"
void compile_asm_block(CompileContext& cx);

}  // namespace kivo
