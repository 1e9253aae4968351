// The character-level readers shared by the expression compiler, its pre-scan
// and the constant evaluator. They work on `cx.expr.look_char`, the character just
// taken from `line_buf` (the one before `line_pos`): the grammar decides on it
// before it is consumed.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// look_char := the character at line_pos (0 past the end); line_pos + 1.
void get_char(CompileContext& cx);
// The character after look_char, not consumed.
char peek_char(const CompileContext& cx);
// Consumes blanks and TABs in look_char.
void skip_white(CompileContext& cx);
// A number at look_char: decimal, "$" hexadecimal, "%" binary or a quoted
// character. Returns its value and leaves its decimal text in token_text.
// Reports "Integer Expected" when look_char cannot start a number.
int get_num(CompileContext& cx);
// A name at look_char (letters, digits, "_", "$", "%", '"', "." and "#") into
// word_buf. Reports "Variable Expected" when look_char cannot start a name.
void get_name(CompileContext& cx);
// True when look_char is c, otherwise reports "<c> Expected"; then consumes
// look_char and the blanks after it in either case.
bool match_char(CompileContext& cx, char c);

// Reports an error of an expression with its text and leaves the read position
// behind the end of the line, as if the line's terminator had been taken.
void report_expression_error(CompileContext& cx, const std::string& msg);

}  // namespace kivo
