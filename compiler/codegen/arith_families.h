// The entries of the operator families that the arithmetic dispatcher routes
// to, besides "+" (gen_add.h) and "-" (gen_subtract.h). Each runs member
// `index` (16*left + 4*right + result, see arith_dispatch.h) of its family
// with the arguments in `m`.
//
// The dispatcher itself refuses the BIT operands these families cannot take
// (report_bit_expression_not_supported): every BIT operand of "**", "//", "<<" and ">>", and a BIT
// right operand of "/"; the entries are not called for those members.
#pragma once

#include "compiler/codegen/arith_shared.h"

namespace kivo {

void gen_divide_family(CompileContext& cx, int index, const MathsArgs& m);           // "/"  2
void gen_modulus_family(CompileContext& cx, int index, const MathsArgs& m);          // "//" 3
void gen_multiply_family(CompileContext& cx, int index, const MathsArgs& m);         // "*"  4
void gen_multiply_high_family(CompileContext& cx, int index, const MathsArgs& m);    // "**" 5
void gen_multiply_middle_family(CompileContext& cx, int index, const MathsArgs& m);  // "*/" 6
void gen_and_family(CompileContext& cx, int index, const MathsArgs& m);              // "&"  7
void gen_or_family(CompileContext& cx, int index, const MathsArgs& m);               // "|"  8
void gen_xor_family(CompileContext& cx, int index, const MathsArgs& m);              // "^"  9
void gen_shift_left_family(CompileContext& cx, int index, const MathsArgs& m);       // "<<" 10
void gen_shift_right_family(CompileContext& cx, int index, const MathsArgs& m);      // ">>" 11

}  // namespace kivo
