/*
 * Checks that the built-in function table agrees with the keyword numbers, and that
 * compile_function takes a word only if it names such a function. A taken word uses up its line
 * even when it fails, while a declined one leaves the text for other code and reports nothing.
 */
#include "compiler/statements/functions.h"

#include <gtest/gtest.h>

#include "compiler/core/keywords.h"
#include "compiler/statements/statements.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo {
namespace {

TEST(Functions, TableMatchesTheKeywordNumbers)
{
    for (const auto& f : builtin_function_table())
        EXPECT_EQ(keyword_index(f.word), f.keyword_number) << f.word;
    // The loop above can't notice a row that is missing from the table; the count does.
    EXPECT_EQ(builtin_function_table().size(), 19u);
}

TEST(Functions, OnlyFunctionWordsAreTaken)
{
    struct Case {
        const char* line;
        bool taken;
        int pos_after;  // line_pos afterwards
        const char* message = "";
    };
    const Case cases[] = {
        {"POT 3", true, 4, "Must be a PORT.BIT declaration for the POT pin"},  // taken, its error reported
        {"RCIN", true, 4, "Syntax Error"},
        {"REPEAT", false, 0},   // shares 85 with SIN
        {"UNTIL", false, 0},    // shares 86 with COS
        {"LOW", false, 0},
        {"VA", false, 0},
        {"  VA", false, 2},     // declining skips only blanks
    };
    for (const auto& c : cases) {
        test::ExpressionFixture f;
        f.set_line(c.line);
        // WORD serves as a marker: the call must leave the type of the current operand as it found
        // it, whether the word is taken or declined.
        f.cx.current_operand.type = WORD;
        std::string word = f.cx.line_buf.substr(f.cx.line_buf.find_first_not_of(' '));
        word = word.substr(0, word.find(' '));
        EXPECT_EQ(compile_function(f.cx, word, BYTE, "VX", 0), c.taken) << c.line;
        EXPECT_EQ(f.cx.current_operand.type, WORD) << c.line;
        EXPECT_EQ(f.cx.line_pos, c.taken ? f.cx.line_len : c.pos_after) << c.line;
        EXPECT_EQ(f.host.messages.empty(), !c.taken) << c.line;
        if (c.taken) {
            EXPECT_EQ(f.error_text(), c.message) << c.line;
        }
    }
}

}  // namespace
}  // namespace kivo
