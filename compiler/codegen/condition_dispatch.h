// The comparison dispatcher: test_relation reads the right operand of a condition
// (the left one is already in slot 0 of `conditions.operands`), then writes the
// test member its relation selects by the two operands' kinds, jumping to
// `label` when the relation holds. A pair of kinds with no member is reported
// ("Invalid operand type in condition") instead of leaving the jump out.
#pragma once

#include <string>

#include "compiler/codegen/condition_tests.h"
#include "compiler/core/context.h"

namespace kivo {

void test_relation(CompileContext& cx, TestRelation relation, const std::string& label);

// Writes the member of `relation` for slots `left` and `right` of
// `conditions.operands` (FOR uses slots 0 and 2). Reports the condition when
// the kinds select no member; writes nothing for a slot already reported.
void write_condition_test(CompileContext& cx, TestRelation relation, int left, int right, const std::string& label);

}  // namespace kivo
