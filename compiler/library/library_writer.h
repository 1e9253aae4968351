// Writes the library file `<source>.mvp` after an error-free pass 2.
#pragma once

#include "compiler/core/context.h"

namespace kivo {

// Returns false when the file could not be created (the message box has been shown).
bool write_library(CompileContext& cx);

}  // namespace kivo
