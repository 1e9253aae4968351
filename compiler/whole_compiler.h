// The whole compiler: the statement compilers, built-in functions, array
// element access and library writer of the upper layers, as the one
// CompilerParts table that the front ends and tests make each CompileContext
// with.
#pragma once

#include "compiler/core/compiler_parts.h"

namespace kivo {

const CompilerParts& whole_compiler();

}  // namespace kivo
