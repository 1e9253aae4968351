// The pin statements TOGGLE, INPUT, OUTPUT, HIGH (SET), LOW (CLEAR) and the
// exchange statement SWAP; their compilers are declared in statements.h.
// On the PIC16 devices each port register (PORTA at 5 .. PORTE at 9, or GPIO
// at 5) has its direction register 128 above it in bank 1; a direction bit of
// 1 makes the pin an input, 0 an output.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// The direction register of a port register, by name: "TRIS" and the fifth
// letter of the port's name ("PORTB" gives "TRISB"), or "TRISIO" when the
// device has one port and the register is the one at address 5.
std::string tris_register_name(const CompileContext& cx, const std::string& port, int address);

// The direction register line "\tBc@f TRIS<x>,<bit>" that makes a port pin an
// output before a statement drives it; nothing for a bit of a RAM variable,
// which has no direction register.
void emit_pin_output_line(CompileContext& cx, const std::string& port, int address, int bit);

}  // namespace kivo
