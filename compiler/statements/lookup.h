// LOOKUP and LOOKUPL: the entry of a list chosen by an index, counting from
// 0; an index outside the list leaves the destination as it was.
//   LOOKUP:  constants (and the characters of quoted text), one "Retlw <v>"
//            word each.
//   LOOKUPL: constants of up to 16 bits and BYTE, WORD and BIT variables read
//            when the function runs; three words each (low byte, high byte,
//            kind byte), turned into the value by the library routine l@kl.
// The code depends on the index kind (byte, num, bit, word) and the
// destination kind (byte, bit, word). A destination named "WREG" gets the
// result in W. The code up to and including the table label comes first; the
// function compiler then writes the entries and "LE@Lab<n> R@B".
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// Reached through compile_function with the destination triple.
void compile_lookup_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);
void compile_lookupl_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);

}  // namespace kivo
