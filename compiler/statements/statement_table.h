// The one table of statement words: what each word means, for the dispatcher
// (which reaches it through the compiler parts). It holds the declarations and
// directives and the statements that the core compiles, the block-end words
// and the statement compilers of this layer.
#pragma once

#include <string_view>

#include "compiler/core/compiler_parts.h"

namespace kivo {

// The row of `word`, or nullptr when the word is no statement.
const StatementRow* find_statement_row(std::string_view word);

}  // namespace kivo
