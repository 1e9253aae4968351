// The scanner: character classes and the word readers over the current source
// line. Each reader starts at `cx.line_pos`, skips blanks, puts what it took
// into `cx.word_buf` and leaves `line_pos` on the first character not taken.
// Readers never fail: at the end of the line they give an empty word.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// Character classes (ASCII only; a character above 127 is in no class).
bool is_digit(int c);      // '0'..'9' and the number starters '$', '%', '"'
bool is_alpha(int c);      // letters and '_'
bool is_alnum(int c);      // is_alpha or is_digit
bool is_separator(int c);  // ] [ , ; : = and backslash
bool is_end_of_statement(int c);  // CR, LF, terminator, ':' and the apostrophe
bool is_white(int c);      // blank and TAB
bool is_addop(int c);
bool is_mulop(int c);
bool is_logop(int c);
bool is_andop(int c);
bool is_orop(int c);
bool is_relop(int c);
bool is_operator(int c);

// The character of `line_buf` at `pos`, or 0 outside the line.
char char_at(const CompileContext& cx, int pos);
// The character of `line_text` (as the user typed it) at `pos`, or 0 outside
// the line.
char text_char_at(const CompileContext& cx, int pos);

// Skips blanks and TABs; returns the character `line_pos` then rests on
// (a TAB reads as a blank), or 0 when `line_pos` is already at the end.
char skip_spaces(CompileContext& cx);

// The next non-blank character, or 0 (with `line_pos` at the end) when only
// blanks or nothing are left.
char next_nonblank(CompileContext& cx);

// A quoted character "c": its code (signed 8-bit, from the typed text) in
// decimal goes to `word_buf`; blanks after it are skipped.
bool read_quoted_char(CompileContext& cx);

// A quoted character, or a run of word characters and '#'.
void read_word(CompileContext& cx);
// As read_word, with '.' continuing the run (FLAGS.7, PORTB.0, X.HIGHBYTE).
void read_operand_word(CompileContext& cx);
// As read_operand_word, leaving `line_pos` unchanged.
void peek_operand_word(CompileContext& cx);
// A run of letters only, leaving `line_pos` unchanged.
void peek_alpha_word(CompileContext& cx);
// A quoted character, or the rest of the statement in the typed case, up to
// (not including) ':', the apostrophe or the end of the line.
void read_rest_of_statement(CompileContext& cx);

// Converts a decimal, "$" hexadecimal or "%" binary number text; sets
// `token_text`, `number_low`, `number_high` and their texts. A value above
// 65535 is reported and gives 0.
int parse_number(CompileContext& cx, const std::string& text);
// Converts a text of binary digits ('0', '1', and blanks as leading zeros).
int parse_binary(CompileContext& cx, const std::string& text);

}  // namespace kivo
