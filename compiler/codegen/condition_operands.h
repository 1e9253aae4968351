// The operands of a condition (IF, WHILE, UNTIL) and of a FOR head, loaded
// into the three slots of `conditions.operands`: slot 0 the left operand or
// FOR's variable, slot 1 the right operand or FOR's start value, slot 2 FOR's
// limit. A value that is not a plain variable or constant (a built-in
// function, a user macro, an array element, an expression) is computed on the
// way: on the left into PP7 or an "N@VAR<n>" temporary, on the right into PP1.
#pragma once

#include "compiler/core/context.h"

namespace kivo {

// A slot kind meaning "nothing usable": the operand was missing or its name
// unknown, and that was reported already.
constexpr int kNoConditionKind = -1;

void load_condition_left(CompileContext& cx);
void load_condition_right(CompileContext& cx);
// FOR's limit: a single operand only; nothing is emitted.
void load_for_limit(CompileContext& cx);

// Gives back the temporaries that keep the left value; the dispatchers call it
// once the test has read the value.
void release_condition_left(CompileContext& cx);

// True when slot 0 names a plain variable (not PP7 or a temporary), the only
// thing a FOR loop can count in.
bool condition_left_is_variable(const CompileContext& cx);

}  // namespace kivo
