// The line loop and the line head: walks the work text line by line and each
// line statement by statement, splits off labels, macro-definition names,
// comment marks and "@" assembler lines, and hands each command word to the
// dispatcher. Block statements call compile_lines again for their bodies.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// Compiles work lines from `line_index` on. Inside a block (a nested call) it
// returns in pass 2 the block-end word that ended a line, with `line_index`
// still on that line. In the outermost loop such a word has no block to end
// and is reported; compiling goes on. Otherwise it returns none at
// `line_count`, at `line_bound`, or after the error stop.
BlockEnd compile_lines(CompileContext& cx);

// Compiles the statements of the current line from `line_pos` on; returns
// the block-end word (both passes) right after it, with `line_pos` just after
// it, or none at the end of the line.
BlockEnd compile_line(CompileContext& cx);

// Reads the head of the statement beginning at `start`: sets `command_word`,
// `line_loop.label_on_line`, `line_loop.no_command` and `line_pos` (just after the command word).
void parse_line_head(CompileContext& cx, int start);

// After a statement: ':' when the next non-blank is ':' (`line_pos` left on
// it); otherwise `line_pos` := `line_len` (the rest is ignored) and 0.
char find_statement_separator(CompileContext& cx);

}  // namespace kivo
