// The "<<" and ">>" families: an unsigned 16-bit value shifted by the low byte
// of a count, zeros entering. The general case loads the value into PP0 (a
// word) and the count into W last, far-calls l@sh or r@sh and takes PP0:PP0H.
// A count of the constant 1 is shifted inline, two constants are folded, and
// ">>" by a constant into a BIT copies the one bit it names. The entries are
// declared in arith_families.h.
#pragma once

#include "compiler/codegen/arith_dispatch.h"
