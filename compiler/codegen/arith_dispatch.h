// The common frame of the arithmetic generator families: kind codes, the
// six-letter key of one operation and the dispatcher that picks the member of
// the operator's family (what the members share is in arith_shared.h).
//
// One operation is carried in cx.maths.op1 (left), cx.maths.op2 (right) and
// cx.maths.result (destination), with cx.maths.operator_number:
//   + 0, - 1, / 2, // 3, * 4, ** 5, */ 6, & 7, | 8, ^ 9, << 10, >> 11.
// The key is the kind codes of the three ("BT" byte, "NM" constant, "BI" bit,
// "WD" word, "WR" W), e.g. "BTNMBT". The 64 valid keys have operand codes
// BT NM BI WD and result codes WR BT BI WD; the member index of a key is
// 16*left + 4*right + result in those orders.
#pragma once

#include <string>

#include "compiler/codegen/arith_shared.h"

namespace kivo {

// A family entry: runs member `index` (0..63) of one operator's family.
using MathsFamily = void (*)(CompileContext& cx, int index, const MathsArgs& m);

// The code of an operand kind; a kind outside the code table gives the code
// returned last again (kept in cx.maths.kind_code).
std::string get_kind_code(CompileContext& cx, int kind);

// cx.maths.key := left_code + right_code + result_code (the codes the
// expression compiler has just made), then generate_arithmetic.
void call_integer_maths(CompileContext& cx);

// Picks and runs the member for cx.maths.key and cx.maths.operator_number. A key
// with no member, or an operator outside 0..11, is reported as an error.
// BIT operands that the "/", "//", "**", "<<" and ">>" families cannot take
// are refused here (report_bit_expression_not_supported with the
// operation's name).
void generate_arithmetic(CompileContext& cx);

// The member index of a six-letter key, or -1 when the key is not valid.
int maths_key_index(const std::string& key);

// The valid key of a member index (0..63).
std::string maths_key_of_index(int index);

}  // namespace kivo
