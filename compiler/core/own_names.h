// The compiler's own routine, macro and equate names that a name of the
// program could equal. gpasm runs case-insensitively, so a program's COUNT
// would meet the library routine "count". Where a program declares such a
// name, the compiler writes its own one with an '@' in front (a character no
// name of the program holds, and none of the compiler's names starts with);
// programs without such a name keep their text.
#pragma once

#include <span>
#include <string>

#include "compiler/core/context.h"

namespace kivo {

// Every name that the library file or the code generators write for the
// compiler itself and that a program may declare or use as a label (the
// pseudo-registers of the variable table are left out: a program cannot
// declare them again), in upper case.
std::span<const char* const> own_names();

// Records a name the program declares (a variable, constant, symbol, label or
// macro, as the assembler sees it) when it equals one of own_names().
void note_program_name(CompileContext& cx, const std::string& asm_name);

// Pass 1: notes the names of a DIM or SYMBOL statement at the read position
// without compiling it (pass 2 compiles it), so that calls written before the
// declaration already use the freed name. The read position is kept.
void note_declared_names(CompileContext& cx);

// `name` as the compiler writes it: "@" + name when the program has taken it,
// otherwise unchanged.
std::string own_name(const CompileContext& cx, const std::string& name);

// One line of the library file with every taken own name in it renamed
// (quoted text and comments stay as they are).
std::string rename_own_names(const CompileContext& cx, const std::string& line);

}  // namespace kivo
