// LOOKDOWN and LOOKDOWNL: the position (counting from 0) of the first entry
// of a list that matches a value; when none matches the destination keeps its
// value.
//   LOOKDOWN:  constants (and the characters of quoted text), compared with
//              the value on 8 bits.
//   LOOKDOWNL: the entries of LOOKUPL (constants, BYTE, WORD and BIT
//              variables read when the function runs), compared unsigned on
//              16 bits by the library routine t@st with one of the relations
//              ">" 1, "=" 2, ">=" 3, "<" 4, "<>" 5, "<=" 6 (entry op value).
// The code depends on the value kind and the destination kind (byte, bit,
// word). A destination named "WREG" gets the position in W.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// Reached through compile_function with the destination triple.
void compile_lookdown_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);
void compile_lookdownl_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);

}  // namespace kivo
