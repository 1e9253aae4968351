// IF ... THEN ... [ELSE ...] ENDIF, REPEAT ... UNTIL and WHILE ... WEND
// (compile_if, compile_repeat and compile_while are declared in statements.h),
// and the condition they share. A block compiles its body by calling the line
// loop again, so blocks nest through the call stack.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// The relational operator at line_pos (after blanks) and the test of the
// complementary relation, so that the code jumps to `false_label` when the
// condition does not hold. The left operand must already be loaded
// (load_condition_left). False after "Unknown operator" (nothing written).
bool compile_condition_test(CompileContext& cx, const std::string& false_label);

// Nothing but blanks, the end of the line or a comment is left on the line.
bool rest_of_line_is_empty(CompileContext& cx);

// Compiles what follows on the line with compile_line; returns the block-end
// word that ended it, or none (also when nothing follows).
BlockEnd compile_rest_of_line(CompileContext& cx);

// Reports the missing end word of a block opened on `open_line`
// ("<n>] IF without ENDIF"), unless the compile has already been stopped.
void report_missing_block_end(CompileContext& cx, int open_line, const std::string& what);

}  // namespace kivo
