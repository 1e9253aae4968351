// An expression fixture that compiles whole statements as the line loop
// hands them to the dispatcher.
#pragma once

#include <string>
#include <vector>

#include "compiler/core/dispatcher.h"
#include "compiler/statements/statements.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo::test {

struct DispatchedStatementFixture : ExpressionFixture {
    // One statement through the dispatcher, from an empty output with the
    // request flags cleared; returns the lines it wrote.
    std::vector<std::string> compile(const std::string& statement) {
        set_statement(statement);
        cx.asmlist.clear();
        cx.pass.request = RequestFlags{};
        compile_statement(cx);
        return output();
    }
};

}  // namespace kivo::test
