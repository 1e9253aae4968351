// The "/" (quotient) and "//" (remainder) families: an unsigned 16-bit
// dividend over an unsigned 16-bit divisor. The general case loads the
// dividend into PP0 and the divisor into PP1 (words), far-calls d@vd and takes
// the quotient from PP0:PP0H or the remainder from PP2:PP2H. "/" shifts right
// inline for the divisor 2 and takes a BIT dividend; two constants are folded,
// and a constant zero divisor there is an error. The entries are declared in
// arith_families.h.
#pragma once

#include "compiler/codegen/arith_dispatch.h"
