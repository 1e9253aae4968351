// Names that take no RAM of their own: constants, aliases of a variable, of
// one of its bytes or of one of its bits. SYMBOL declares one per statement;
// DIM items whose type word is no built-in type use the same target rule.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// SYMBOL name [=] target.
void compile_symbol(CompileContext& cx);

// The target rule shared by SYMBOL and DIM ... AS: reads the target that
// begins at `target_pos` and declares `name` (already read, mangled and
// tested for duplicates) as a constant or an alias of it. Returns false when
// the target declares nothing; the caller then gives its own message.
// Afterwards `line_pos` stands just after the target text.
bool declare_by_target(CompileContext& cx, const std::string& name, int target_pos);

// The four declarers; each writes a "#Define" line and a table entry that
// carries the target's address, and reports its errors on the source line.
void declare_constant(CompileContext& cx, std::string name, const std::string& value_text);
void declare_alias(CompileContext& cx, std::string name, std::string target);
void declare_byte_alias(CompileContext& cx, std::string name, std::string target, const std::string& suffix);
void declare_bit_alias(CompileContext& cx, std::string name, std::string target, const std::string& bit_text);

// Helpers of the declaration statements.
// Evaluates the constant expression at `line_pos` and gives back the
// evaluator's character of look-ahead, so that `line_pos` stands on the
// character that ended the expression. `failed` tells whether the
// expression reported an error (the line is then skipped).
int eval_const_value(CompileContext& cx, bool& failed);
// True when `name` can be a declared name: not empty, and not starting with
// a digit or another character that starts a number.
bool is_declarable_name(const std::string& name);

}  // namespace kivo
