// The source comment: with REMARKS on, the first statement of a line writes
// the line once, as typed, as an assembler comment above its code.
#pragma once

#include "compiler/core/context.h"

namespace kivo {

// With REMARKS on, copies the current line once as an assembler comment.
void emit_source_comment(CompileContext& cx);

}  // namespace kivo
