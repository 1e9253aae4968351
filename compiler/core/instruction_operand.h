// The operand of a PIC instruction written as a statement (MOVLW 10,
// INCF COUNT,F, BSF PORTB,3) as assembler operand text.
#pragma once

#include "compiler/core/context.h"

namespace kivo {

// Builds the operand into `word_buf` (kind 0 constant, 1 register, 2 register
// and bit).
void build_instruction_operand(CompileContext& cx, int kind);

}  // namespace kivo
