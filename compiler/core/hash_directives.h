// The "#" directives: #ERROR, #INCLUDE, #IF, #ELSE, #ENDIF, #WHILE, #ENDW,
// #IFDEF, #IFNDEF, #DEFINE and #UNDEFINE become the assembler's directives of
// the same meaning, one line each. The compiler does not evaluate them: the
// BASIC lines of every branch are compiled and the assembler picks. The
// compilers (compile_hash_error ...) are declared with the statement
// compilers in compiler/statements/statements.h.
#pragma once

#include "compiler/statements/statements.h"
