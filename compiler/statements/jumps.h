// GOTO, GOSUB, CALL, POKE, INC and DEC (declared in statements.h with the
// other statement compilers). This header only names the file's purpose.
#pragma once

#include "compiler/statements/statements.h"
