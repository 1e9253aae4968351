// The line loop: compiles work lines from `line_index` on.
#pragma once

#include "compiler/core/context.h"

namespace kivo {

void compile_lines(CompileContext& cx);

}  // namespace kivo
