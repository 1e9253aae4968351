// Assembler text written straight into the assembler file: one "@" line
// (compile_asm_line) or the lines of an ASM ... ENDASM block
// (compile_asm_block). Both are declared with the statement compilers in
// compiler/statements/statements.h; nothing of their text is compiled.
#pragma once

#include "compiler/statements/statements.h"
