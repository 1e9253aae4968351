// CLS and CURSOR (declared in statements.h) and the cursor position they
// share with the AT item of PRINT and RSOUT: a line and a column, sent as
// 254 and the display's set-address command, base(line) + column - 1 with
// the bases 128, 192, 148 and 212 of lines 1 to 4.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// The cursor command of a constant line (1 to 4) and column; a column of 0
// counts as 1. -1 for a line outside 1 to 4.
int const_cursor_command(int line, int column);

// At line_pos on the line operand: when line and column are both constants
// (the line 1 to 4, the column a single constant), writes W := the command
// and "\tF@C <routine>" and gives true; true also after an error was
// reported. False: nothing written, line_pos back where it was.
bool emit_const_cursor(CompileContext& cx, const std::string& routine);

// Reads the two cursor operands. Gives true when the caller must write the
// call of its variable form: the line is then in GEN and the column in W.
// False when the constant form was written with `const_routine`, or after
// an error was reported.
bool load_cursor_operands(CompileContext& cx, const std::string& const_routine);

}  // namespace kivo
