// BUSIN and BUSOUT, the two-wire bus statements, and the BUSIN value
// function. compile_busin and compile_busout are declared with the other
// statement compilers in statements.h.
#pragma once

#include <string>

#include "compiler/core/context.h"
#include "compiler/statements/statements.h"

namespace kivo {

// var = BUSIN control , address: one byte read (two, high byte first, for a
// WORD destination) into the destination triple.
void compile_busin_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);

}  // namespace kivo
