// The 96 condition-test members (six relations, sixteen pairs of operand kinds
// each) and the lookup the comparison dispatchers use to pick one by the kinds
// of the two condition operands.
//
// A member is named test_<relation>_<left>_<right> with relation eq ne ge le gt
// lt and left, right one of byte num bit word; it takes the two operands
// (TestOperands: the left name, the left bit, read for BIT only, the right name
// and the right bit) and the label to jump to when the relation holds. FOR
// calls the gt/lt members directly.
#pragma once

#include <string>

#include "compiler/codegen/compare_equality.h"
#include "compiler/codegen/compare_inclusive.h"
#include "compiler/codegen/compare_strict.h"
#include "compiler/core/context.h"

namespace kivo {

// The six relations; the values index the member tables.
enum class TestRelation : int { eq = 0, ne = 1, ge = 2, le = 3, gt = 4, lt = 5 };

// Uniform entry of one member: calls it with the arguments its kinds take.
using TestMember = void (*)(CompileContext& cx, const TestOperands& ops, const std::string& label);

// The member of `relation` for the operand kinds (BYTE, NUMBER, BIT, WORD of
// operand_kind); nullptr when either kind is none of those four, for which no
// member exists (the caller must then report the condition, not drop the test).
TestMember find_test_member(TestRelation relation, int left_kind, int right_kind);

// "test_ge_byte_num" for the same arguments; "" when there is no member.
std::string test_member_name(TestRelation relation, int left_kind, int right_kind);

// Looks up and calls the member for the two condition slots. Returns false,
// writing nothing, when there is no member for their kinds.
bool call_test_member(CompileContext& cx, TestRelation relation, const CompileContext::ConditionOperand& left,
                      const CompileContext::ConditionOperand& right, const std::string& label);

}  // namespace kivo
