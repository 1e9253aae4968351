// The step code a FOR loop runs at its NEXT: add (or subtract) the step to
// the loop variable and jump back to the loop top, unless the variable left
// 0..255 (BYTE) or 0..65535 (WORD) on the way; then the code falls through to
// the loop's exit. One generator per direction, variable kind and step kind.
//
// Arguments: the variable's assembler name (a WORD by its low byte; the high
// byte is the name + "H"), the step (a variable's assembler name, or a
// constant's decimal text) and the continue label.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

void gen_for_step_up_byte_byte(CompileContext& cx, const std::string& v, const std::string& s, const std::string& cont);
void gen_for_step_up_byte_num(CompileContext& cx, const std::string& v, const std::string& s, const std::string& cont);
void gen_for_step_up_byte_word(CompileContext& cx, const std::string& v, const std::string& s, const std::string& cont);
void gen_for_step_up_word_byte(CompileContext& cx, const std::string& v, const std::string& s, const std::string& cont);
void gen_for_step_up_word_num(CompileContext& cx, const std::string& v, const std::string& s, const std::string& cont);
void gen_for_step_up_word_word(CompileContext& cx, const std::string& v, const std::string& s, const std::string& cont);

void gen_for_step_down_byte_byte(CompileContext& cx, const std::string& v, const std::string& s, const std::string& cont);
void gen_for_step_down_byte_num(CompileContext& cx, const std::string& v, const std::string& s, const std::string& cont);
void gen_for_step_down_byte_word(CompileContext& cx, const std::string& v, const std::string& s, const std::string& cont);
void gen_for_step_down_word_byte(CompileContext& cx, const std::string& v, const std::string& s, const std::string& cont);
void gen_for_step_down_word_num(CompileContext& cx, const std::string& v, const std::string& s, const std::string& cont);
void gen_for_step_down_word_word(CompileContext& cx, const std::string& v, const std::string& s, const std::string& cont);

// Picks the generator by direction and kinds (variable BYTE or WORD; step
// BYTE, WORD or NUMBER) and calls it; false, and nothing written, for any
// other kind.
bool gen_for_step(CompileContext& cx, bool down, int var_kind, const std::string& v, int step_kind,
                  const std::string& s, const std::string& cont);

}  // namespace kivo
