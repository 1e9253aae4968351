// COUNTER, the edge-counting value function (a built-in function compiler,
// see functions.h). SERVO, the servo pulse statement, is declared with the
// other statement compilers in statements.h.
#pragma once

#include <string>

#include "compiler/core/context.h"
#include "compiler/statements/statements.h"

namespace kivo {

// `COUNTER pin , period`: "\tF@C count"; the 16-bit count (low byte in W,
// high byte in PP1H) goes to the destination.
void compile_counter_function(CompileContext& cx, int dest_kind, const std::string& dest_name, int dest_bit);

}  // namespace kivo
