// The program-memory and data-EEPROM functions and statements:
//
//   var = CREAD address                 one program word (flash)
//   CWRITE address , [ item {, item} ]  program words from address on
//   var = EREAD address                 one EEPROM byte, or a word high byte first
//   EWRITE address , [ item {, item} ]  EEPROM bytes from address on
//
// compile_cwrite and compile_ewrite are declared with the other statement
// compilers in statements.h.
#pragma once

#include <string>

#include "compiler/core/context.h"
#include "compiler/statements/statements.h"

namespace kivo {

// CREAD: the address into EEADR and EEADRH, a call of c@read, the word
// (low byte in W, upper bits in EEDATH) into the destination triple.
void compile_cread_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);

// EREAD: the address into W, a call of ee_rd; a WORD destination takes the
// byte at the address as its high byte and the next byte as its low byte.
void compile_eread_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);

}  // namespace kivo
