// The common frame of the arithmetic generator families: kind codes, the
// six-letter key of one operation, the dispatcher that picks the member of
// the operator's family, and the constant splitter the members share.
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

#include "compiler/core/context.h"

namespace kivo {

// The arguments of one member, taken from the three operand records. A member
// reads only those its key needs: a, b, and r unless the result is W; i, j, l
// for BIT left, right and result.
struct MathsArgs {
    std::string a;
    int i = 0;
    std::string b;
    int j = 0;
    std::string r;
    int l = 0;
};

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

// Sets cx.maths.const_low (value AND 255), cx.maths.const_high (value >> 8, sign kept,
// not reduced) and their decimal texts from the leading decimal number of k.
void split_constant(CompileContext& cx, const std::string& k);

// ---- helpers shared by the families ----

// Same RAM address by lookup_variable_address (the in-place test).
bool same_variable(CompileContext& cx, const std::string& x, const std::string& y);
// Same RAM bank: the addresses agree above the low seven bits.
bool same_bank(CompileContext& cx, const std::string& x, const std::string& y);
// The value of a constant text (its leading decimal number) is 1 / is odd.
bool constant_is_one(const std::string& k);
bool constant_is_odd(const std::string& k);
// Two constants folded with 32-bit host arithmetic, stored by the result code
// (index % 4: W, byte, bit, word) with the constant moves.
void store_folded_constant(CompileContext& cx, int result_code, long long value, const MathsArgs& m);
// Bit l of r := NOT carry: "S@B r", "Skpnc", "Bcf r,l", "Skpc", "Bsf r,l".
void store_inverted_carry(CompileContext& cx, const std::string& r, int l);
// Bit l of r := NOT bit i of v, through DC: "Clrdc", "Btf@ss v,i", "Setdc",
// "S@B r", "Skpndc", "Bsf r,l", "Skpdc", "Bcf r,l".
void store_inverted_bit(CompileContext& cx, const std::string& v, int i, const std::string& r, int l);
// Bit l of r := NOT Z: "S@B r", "Skpnz", "Bcf r,l", "Skpz", "Bsf r,l".
void store_not_zero(CompileContext& cx, const std::string& r, int l);

}  // namespace kivo
