// The "*" (low word), "**" (high word) and "*/" (middle word) families: the
// 16 x 16 product of two unsigned values. The general case loads the first
// factor into PP3 and the second into PP1 (words), far-calls m@py and takes
// the product from PP0H:PP0:PP2H:PP2; "*" and "*/" replace the call by inline
// code for BIT operands and "*" for the constants 0, 1, 2, 4 and 8. Two
// constants are folded. The entries are declared in arith_families.h.
//
// The helpers below are shared with the division and shift families, whose
// routines take their operands the same way.
#pragma once

#include <string>

#include "compiler/codegen/arith_shared.h"

namespace kivo {

// Operand and result codes of a member index (16*left + 4*right + result).
enum OperandCode { kByte = 0, kNumber = 1, kBit = 2, kWord = 3 };
enum ResultCode { kToW = 0, kToByte = 1, kToBit = 2, kToWord = 3 };

struct MemberKinds {
    int left;
    int right;
    int result;
};
inline MemberKinds member_kinds(int index) { return {index / 16, (index / 4) % 4, index % 4}; }

// Loads one operand (code, name, bit) into the routine register `reg` as a
// 16-bit word: a byte with its high byte cleared, a constant low byte then
// high byte, a word high byte first, a bit as 0 or 1.
void load_routine_word(CompileContext& cx, int code, const std::string& name, int bit, const std::string& reg);

// The value of a constant operand's text, as the moves read it.
long long constant_operand_value(const std::string& k);

}  // namespace kivo
