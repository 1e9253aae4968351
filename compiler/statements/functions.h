// The built-in function dispatcher. Wherever a value is expected, a reserved
// word is offered to compile_function (through the compiler parts), which
// compiles the value function of that word into a destination triple or
// declines the word.
//
// A value function's compiler has the shape below: it reads its arguments at
// line_pos (behind its keyword), leaves its result in the destination (see
// store_wreg_result in conventions.h), keeps current_operand.type and skips
// the blanks after what it read.
#pragma once

#include <span>
#include <string>

#include "compiler/core/context.h"

namespace kivo {

using FunctionCompiler = void (*)(CompileContext& cx, int dkind, const std::string& dname, int dbit);

struct BuiltinFunction {
    const char* word;
    int keyword_number;         // its number in the keyword table
    FunctionCompiler compiler;
    int value_kind;             // BYTE or WORD: the kind of a plain operand that takes its value
};

// The kind of the value a plain operand takes from the function `word`; -1
// when `word` is no built-in function.
int function_value_kind(const std::string& word);

// The 19 value functions, in keyword order.
std::span<const BuiltinFunction> builtin_function_table();

// The entry for `word`, or nullptr. Only the function words themselves are
// found: REPEAT and UNTIL (which share SIN's and COS's keyword numbers) and
// LOW (a keyword without a value compiler) are not.
const BuiltinFunction* find_builtin_function(const std::string& word);

// Compiles the built-in function `word` into the destination; false (and
// nothing consumed) when `word` is no built-in function.
bool compile_function(CompileContext& cx, const std::string& word, int dest_kind, const std::string& dest_name,
                      int dest_bit);

}  // namespace kivo
