// User macros: a BASIC program defines assembler macros ("NAME MACRO a, b")
// and calls them as statements or as functions inside expressions. The
// compiler never expands a macro; it writes an assembler macro definition and
// calls of it, each with exactly 15 parameter positions, and with MACRO_PARAMS
// ON the assembler variables that tell the body what it was given:
//   PRM_1 .. PRM_n   the kind of each argument (the Local symbols BYTE, WORD ...)
//   PRM_C            the number of arguments
//   RETURN_TYPE, RETURN_VAR, RETURN_BITNUM   where a function use's value goes
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// Kind codes of macro arguments, as the definition's Local line names them.
enum MacroArgKind {
    MACRO_ARG_BYTE = 0,
    MACRO_ARG_WORD = 1,
    MACRO_ARG_BIT = 2,
    MACRO_ARG_LABEL = 3,
    MACRO_ARG_OPERAND = 6,
    MACRO_ARG_NUM8 = 8,
    MACRO_ARG_NUM16 = 16,
    MACRO_ARG_BYTE_ARRAY = 20,
    MACRO_ARG_WORD_ARRAY = 21,
};

// RETURN_TYPE of a function use by the destination's operand_kind (BYTE 0,
// WORD 1, BIT 2, BYTE_ARRAY 5, WORD_ARRAY 6); -1 for a kind that has none.
int macro_return_type(int dest_kind);

// A call of the user macro `name`: as a statement (`as_function` false) or as
// the value of an expression stored into the destination triple. A function
// use needs MACRO_PARAMS ON (the return macros store only where RETURN_VAR
// says), unless `body_value_taken`: the caller sends what the body leaves
// (W, PP2) as it stands, so that without MACRO_PARAMS the call is written as
// a statement use.
void compile_macro(CompileContext& cx, bool as_function, const std::string& name, int dest_type,
                   const std::string& dest_name, int dest_bit, bool body_value_taken = false);
// Inside a macro body: records that the body calls macro `name`, and when that
// call leads back to the macro being defined (the assembler would expand it
// without end) reports it at the call and returns true.
bool refuse_recursive_macro_call(CompileContext& cx, const std::string& name);
// After the last line: a definition still open (no ENDM after it) is reported
// at its MACRO line.
void refuse_unended_macro(CompileContext& cx);
// MACRO_PARAMS ON / OFF.
void compile_macro_params(CompileContext& cx);
// "#LOCAL": labels local to a macro body.
void compile_local(CompileContext& cx);

}  // namespace kivo
