// The constant evaluator: the compile-time value of the integer expression at
// the read position, as a 32-bit signed number. It writes no code. A name
// stands for its constant value, or for its RAM address when it is a variable.
//
// Grammar (every level left-associative):
//   shift  := sum { ("<<" | ">>") term }
//   sum    := term { ("+" | "-" | "^" | "|") term }
//   term   := factor { ("&" | "*" | "*/" | "**" | "/" | "//") factor }
//   factor := "(" shift ")" | name | number
// A single "<" or ">" ends the expression (look_char becomes ",") and is left
// to the caller.
#pragma once

#include <cstdint>

#include "compiler/core/context.h"

namespace kivo {

// Reads the expression that starts at line_pos and returns its value. On
// return line_pos is one past the character that ended the expression, which
// look_char holds.
int eval_const_expr(CompileContext& cx);

int eval_const_shift(CompileContext& cx);
int eval_const_sum(CompileContext& cx);
int eval_const_term(CompileContext& cx);
int eval_const_factor(CompileContext& cx);
int eval_const_operand(CompileContext& cx);

// The arithmetic of the evaluator and of compile-time folding elsewhere:
// 32-bit two's complement, results wrap. `op` is the operator number of the
// arithmetic dispatcher (+ 0, - 1, / 2, // 3, * 4, ** 5, */ 6, & 7, | 8, ^ 9,
// << 10, >> 11). A zero divisor, and the one quotient that does not fit
// (the smallest value divided by -1), report an error and give 0.
std::int32_t fold_constant(CompileContext& cx, int op, std::int32_t a, std::int32_t b);

}  // namespace kivo
