// What the members of the arithmetic families share: the arguments of one
// member, the constant splitter, and the tests and stores that several
// families write alike. The dispatcher that picks a member is arith_dispatch.h.
#pragma once

#include <string>

namespace kivo {

struct CompileContext;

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

// Sets cx.maths.const_low (value AND 255), cx.maths.const_high (value >> 8, sign kept,
// not reduced) and their decimal texts from the leading decimal number of k.
void split_constant(CompileContext& cx, const std::string& k);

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
