#include "compiler/codegen/condition_dispatch.h"

#include "compiler/codegen/condition_operands.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"

namespace kivo {

void write_condition_test(CompileContext& cx, TestRelation relation, int left, int right, const std::string& label) {
    const auto& a = cx.conditions.operands[static_cast<std::size_t>(left)];
    const auto& b = cx.conditions.operands[static_cast<std::size_t>(right)];
    if (a.kind == kNoConditionKind || b.kind == kNoConditionKind) return;  // reported where it was read
    if (!call_test_member(cx, relation, a, b, label)) {
        // Without a test the guarded code would always run: refuse the condition.
        report_invalid_condition_operand(cx);
    }
}

void test_relation(CompileContext& cx, TestRelation relation, const std::string& label) {
    load_condition_right(cx);
    write_condition_test(cx, relation, 0, 1, label);
    release_condition_left(cx);  // the test has read the left value
}


}  // namespace kivo
