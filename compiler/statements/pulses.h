// The pin-timing value functions PULSIN, RCIN and POT (built-in function
// compilers, see functions.h). PULSOUT, the pulse output statement, is
// declared with the other statement compilers in statements.h.
#pragma once

#include <string>

#include "compiler/core/context.h"
#include "compiler/statements/statements.h"

namespace kivo {

// `PULSIN pin , state`: "\tF@C p@in"; the 16-bit width in PP0:PP0H goes to the destination.
void compile_pulsin_function(CompileContext& cx, int dest_kind, const std::string& dest_name, int dest_bit);

// `RCIN pin , state`: "\tF@C crin"; the 16-bit time in PP0:PP0H goes to the destination.
void compile_rcin_function(CompileContext& cx, int dest_kind, const std::string& dest_name, int dest_bit);

// `POT pin , scale`: "\tF@C pot"; the byte in W goes to the destination.
void compile_pot_function(CompileContext& cx, int dest_kind, const std::string& dest_name, int dest_bit);

}  // namespace kivo
