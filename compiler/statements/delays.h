// The delay statements PAUSE (DELAYMS), PAUSEUS (DELAYUS), SLEEP and SNOOZE
// (their compilers are declared in statements.h), and the inline microsecond
// delay that PAUSEUS writes for small constants.
#pragma once

#include "compiler/statements/statements.h"

namespace kivo {

// Writes an inline delay of n microseconds (0 to 255) for the declared
// crystal, counted in instruction cycles; n = 0 writes the comment "; Blank ".
void emit_inline_delay_us(CompileContext& cx, int n);

// Writes a counted loop of k passes (k at least 2) over PP0: 3k + 1 cycles.
void emit_counted_loop(CompileContext& cx, int k);

// The largest count PAUSEUS writes inline at this crystal, or -1 when the
// crystal has no inline table.
int inline_delay_limit(int xtal);

}  // namespace kivo
