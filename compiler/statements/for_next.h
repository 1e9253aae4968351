// FOR variable = start TO limit [STEP [-]step] ... NEXT [variable]
// (compile_for and compile_next are declared in statements.h).
//
// Layout of one loop: the operands' code, the start assignment, the top label
// "fr@lab<n>", the end test (variable > limit counting up, < counting down,
// jumping to the exit), the body, the step code at NEXT (back to the top
// unless the variable left its range) and the exit label "nx@lab<n+1>".
// compile_for hands its loop head to compile_next in `cx.for_loop_head`.
#pragma once

#include "compiler/statements/statements.h"
