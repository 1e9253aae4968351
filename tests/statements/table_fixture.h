// A 16F84 in pass 2 with the variables the table statement tests use, and
// helpers that compile one statement and compare its lines or its error.
//   bytes VAL, IDX, POS, KEY, FL, FLAGS; words WV, WI, CNT, LIMIT, TOP;
//   a byte array ARR[4]; the constant LIMITC = 300.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compiler/core/scanner.h"
#include "compiler/statements/statements.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo::test {

using Lines = std::vector<std::string>;

struct TableCase {
    std::string statement;
    Lines lines;
};

struct ErrorCase {
    std::string statement;
    std::string error;
};

struct TableFixture : ExpressionFixture {
    TableFixture()
    {
        load_device();
        for (const char* b : {"VAL", "IDX", "POS", "KEY", "FL", "FLAGS"})
            dim(b, BYTE);
        for (const char* w : {"WV", "WI", "CNT", "TOP"})
            dim(w, WORD);
        dim("LIMIT", WORD);
        add_constant("LIMITC", 300);
        add_variable("ARR", BYTE_ARRAY, cx.variables.next_free_address, 4);
        cx.variables.next_free_address += 4;
    }

    // Compiles one statement as the dispatcher hands it over: an assignment
    // (first word in command_word) or a BRANCH/BRANCHL statement. With
    // `fresh` the label counter and the output start again.
    Lines assign(const std::string& statement, bool fresh = true)
    {
        if (fresh) {
            cx.pass.labels.table_counter = 1;
            cx.pass.variables.nvar_counter = 7;
            cx.pass.request = RequestFlags{};
        }
        cx.asmlist.clear();
        set_statement(statement, " =");
        if (cx.command_word == "BRANCH")
            compile_branch(cx);
        else if (cx.command_word == "BRANCHL")
            compile_branchl(cx);
        else
            compile_assignment(cx);
        return output();
    }

    // Reads the keyword of a function line, as compile_function does.
    void read_word_at_start() { read_word(cx); }

    template <std::size_t N>
    void expect_cases(const TableCase (&cases)[N])
    {
        for (const auto& c : cases) {
            const Lines out = assign(c.statement);
            EXPECT_TRUE(host.messages.empty()) << c.statement << ": " << error_text();
            EXPECT_EQ(out, c.lines) << c.statement;
        }
    }

    template <std::size_t N>
    void expect_errors(const ErrorCase (&cases)[N])
    {
        for (const auto& c : cases) {
            assign(c.statement);
            EXPECT_EQ(host.messages.size(), 1u) << c.statement;
            EXPECT_EQ(error_text(), c.error) << c.statement;
        }
    }
};

}  // namespace kivo::test
