// SHIN and SHOUT, the synchronous shift statements. compile_shin and
// compile_shout are declared with the other statement compilers in
// statements.h.
#pragma once

#include <string>

#include "compiler/core/context.h"
#include "compiler/core/error_reports.h"
#include "compiler/statements/statements.h"

namespace kivo {

// A "STR array [\ count]" item of the shift and bus statements, read from the
// "STR" word at line_pos: the byte array's assembler name and the number of
// elements to move (the array's size, or the constant after the backslash,
// but never more than the array holds).
// A wrong kind of array is reported with `kind_message`. False after an error.
bool read_str_array_item(CompileContext& cx, ErrorReport report_kind, std::string& array, int& count);

}  // namespace kivo
