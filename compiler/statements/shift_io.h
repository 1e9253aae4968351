// SHIN and SHOUT, the synchronous shift statements. compile_shin and
// compile_shout are declared with the other statement compilers in
// statements.h; this header only gathers what the shift statements export.
#pragma once

#include "compiler/statements/statements.h"
