// The "&", "|" and "^" families: inline code only, no routine and no request
// flag. A BIT operand counts as the value 0 or 1, a byte as a word whose high
// byte is 0; two constants are folded. The "|" members write the "^" members'
// lines with the inclusive-or mnemonics, except where a constant and a bit
// make a BIT result, which "|" sets directly for an odd constant. The entries
// are declared in arith_families.h.
#pragma once

#include "compiler/codegen/arith_dispatch.h"
