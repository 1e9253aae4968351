// The statement words that the statement compilers of this layer compile, for
// the dispatcher (which reaches them through the compiler parts).
#pragma once

#include <string_view>

#include "compiler/core/compiler_parts.h"

namespace kivo {

// The compiler of `word`, or nullptr when no statement compiler takes it.
StatementCompiler find_statement_compiler(std::string_view word);

}  // namespace kivo
