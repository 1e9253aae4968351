// The assignment statement, "<variable> = <value>", compiled by
// compile_assignment (declared in statements.h) for LET and for every
// statement whose first word is neither a keyword nor a user macro.
//
// The destination (a BYTE, WORD or BIT variable or register; an array name is
// handed to the array-element assignment) is saved in condition_operands[0]
// before the right side is read. The right side is a built-in function, a
// user macro called as a function, an expression, or a single operand moved
// by the kinds of operand and destination.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// Moves the single operand that current_operand describes into the saved
// destination (kind BYTE, WORD or BIT); other kinds write nothing.
void move_operand_to_destination(CompileContext& cx, int dest_kind, const std::string& dest_name,
                                 int dest_bit);

}  // namespace kivo
