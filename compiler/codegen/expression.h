// The expression compiler: turns the integer expression at the read position
// into code that leaves its value in a destination. A recursive-descent parser
// with no tree: each operation is generated, through the arithmetic
// dispatcher, as soon as its right operand has been read. Intermediate values
// live in the word temporaries "PP<n>" (PP7 is a pseudo-register; PP8 and up
// are declared on first use in a pass and then reused).
//
// Grammar (every level left-associative):
//   shift  := sum { ("<<" | ">>") factor }
//   sum    := term { ("+" | "-") term | ("^" | "|") factor }
//   term   := factor { ("*" | "*/" | "**" | "/" | "//" | "&") factor }
//   factor := "(" shift ")" | name | number
// A single "<" or ">" ends the expression and is left to the caller.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// Compiles the expression at line_pos into the destination and leaves
// line_pos on the character that ended it. dest_kind: BYTE, WORD, BIT
// (dest_aux the bit), WREG (dest_name a placeholder such as "NONE"),
// BYTE_ARRAY (a folded constant goes to the element store; otherwise the name
// is written as a byte) or WORD_ARRAY (written as a word). An expression of
// constants only is folded and stored with one constant move; a single
// operand that is not a constant writes nothing.
void compile_expression(CompileContext& cx, int dest_kind, const std::string& dest_name, int dest_aux);

// Pre-scans the expression at line_pos without output and without moving
// line_pos; returns its number of operands (1 + its operators) and sets
// all_constant, prescan_operands, prescan_count and prescan_end.
int count_operands(CompileContext& cx);

// The parser's steps, exported for the statement compilers that need them.
void parse_shift(CompileContext& cx);
void parse_sum(CompileContext& cx);
void parse_term(CompileContext& cx);
void parse_factor(CompileContext& cx);
void parse_variable_factor(CompileContext& cx);
void push_operand(CompileContext& cx);
void pop_operand(CompileContext& cx);
void apply_operator(CompileContext& cx);
void make_pp_temp(CompileContext& cx, int is_word);
void save_parser_state(CompileContext& cx);
void restore_parser_state(CompileContext& cx);

}  // namespace kivo
