// Operand reads and error reports shared by the core, the code generators and
// the statement compilers: one operand word resolved with its error reported,
// a PORT.BIT pin of the device, the ',' between operands, and the numbered
// errors (2 "Syntax Error", 3 "Comma missing", 10 an array kind refused).
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// Reads one operand word and resolves it into current_operand (the word stays
// in word_buf). False when the word is missing ("Syntax Error") or when
// resolving it reported an error (an undefined name, a bad bit suffix), so the
// statement ends with that one message.
bool read_resolved_operand(CompileContext& cx);

// read_resolved_operand for an operand whose value is read: a built-in
// function there (RANDOM, EREAD 3, SIN X, INKEY, ...) is compiled first, as in
// an assignment (read_function_value).
bool read_value_operand(CompileContext& cx);

// When the next word is a built-in function: compiles it with its own operands
// into a temporary of its value's kind, which current_operand then names (word_buf holds the
// function's word), and returns true. Otherwise reads nothing and returns false.
bool read_function_value(CompileContext& cx);

// Reads a PORT.BIT pin of the device (for DECLARE and the pin statements): on
// success current_operand holds the port register's name, its address and the
// bit number (0 to 7).
bool check_port_bit(CompileContext& cx);

// A ',' at the read position (after blanks) is stepped over; without one,
// "Comma missing" and false.
bool step_over_comma(CompileContext& cx);

}  // namespace kivo
