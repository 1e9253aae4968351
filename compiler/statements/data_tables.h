// Constant data in the program:
//   DATA     one table of bytes in program memory, read byte by byte with READ
//            and repositioned with RESTORE;
//   CDATA    raw program-memory words written where the statement stands;
//   EDATA    bytes for the data EEPROM, collected in `edata_table` for the
//            library file.
// compile_data, compile_read, compile_restore, compile_cdata and compile_edata
// are declared in statements.h.
#pragma once

#include "compiler/core/context.h"

namespace kivo {

// Writes the string that starts at `line_pos` (just after its opening double
// quote) as data lines of at most 70 characters: mode 0 "\tDE \"...\"" (CDATA),
// mode 1 "\tDT \"...\"" (DATA). The characters come from `line_text`, as typed;
// an apostrophe is written "\'". Leaves `line_pos` after the closing quote; a
// line that ends first is "End Quote Expected".
void emit_quoted_data(CompileContext& cx, int mode);

}  // namespace kivo
