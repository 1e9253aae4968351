/*
 * Runs eval_const_expr on one source line at a time and checks the folded 32-bit value, the
 * character left in look_char, the line position and the reported messages. Most tests are tables
 * walked by a loop: set_line supplies the text, the call returns the value, and the fixture's host
 * collects messages. Failing expressions have their own tables, because there the message matters
 * as much as the value.
 */
#include "compiler/core/const_expr.h"

#include <gtest/gtest.h>

#include "tests/codegen/expression_fixture.h"

namespace kivo {
namespace {

struct ConstCase {
    const char* text;
    int value;
    char stop;  // look_char after the expression
};

TEST(ConstExpr, ValuesAndPrecedence)
{
    const ConstCase cases[] = {
        {"2 * 3 + 1", 7, 0},
        {"10 / 3 * 3", 9, 0},
        {"7 // 2", 1, 0},
        {"1000 */ 1000", 3906, 0},
        {"1000 ** 1000", 15, 0},
        {"(0 - 1000) */ 1000", -3906, 0},
        {"1 << 33", 2, 0},
        {"0 - 8 >> 1", -4, 0},
        {"5 < 6", 5, ','},
        {"5 > 6", 5, ','},
        {"2 ^ 3 * 4", 2 ^ 12, 0},
        {"1 << 2 * 3", 64, 0},
        {"$FF & %1010", 10, 0},
        {"\"a\" + 1", 98, 0},
        {"(1 + 2) * (3 + 4)", 21, 0},
        {"0 - 7 // 2", -1, 0},
        {"65535 * 65535", static_cast<int>(0xFFFE0001u), 0},  // wraps at 32 bits
        {"1 << 31", static_cast<int>(0x80000000u), 0},
        {"6 | 1 ^ 2", 5, 0},
        {"12 , 4", 12, ','},
        {"3)", 3, ')'},
    };
    for (const auto& c : cases) {
        test::ExpressionFixture f;
        f.set_line(c.text);
        EXPECT_EQ(eval_const_expr(f.cx), c.value) << c.text;
        EXPECT_EQ(f.cx.expr.look_char, c.stop) << c.text;
        EXPECT_TRUE(f.host.messages.empty()) << c.text << ": " << f.error_text();
    }
}

TEST(ConstExpr, PositionAfterExpression)
{
    test::ExpressionFixture f;
    f.set_line("A = 4 + 5, 6", 4);
    EXPECT_EQ(eval_const_expr(f.cx), 9);
    EXPECT_EQ(f.cx.line_pos, 10);  // one past the ","
}

TEST(ConstExpr, NamesStandForValuesAndAddresses)
{
    // One fixture serves all cases, so the names stay defined from line to line. A variable counts
    // as its address (X is 32, so X + 1 is 33), a constant as its value.
    test::ExpressionFixture f;
    f.add_variable("X", BYTE, 32);
    f.add_variable("COUNT", WORD, 40);
    f.add_constant("LIMIT", 100);
    const ConstCase cases[] = {
        {"X + 1", 33, 0},
        {"COUNT * 2", 80, 0},
        {"LIMIT / 3", 33, 0},
        {"COUNT - X", 8, 0},
    };
    for (const auto& c : cases) {
        f.set_line(c.text);
        EXPECT_EQ(eval_const_expr(f.cx), c.value) << c.text;
        EXPECT_TRUE(f.host.messages.empty()) << c.text << ": " << f.error_text();
    }
}

TEST(ConstExpr, ErrorsAreReportedOnceAndGiveAValue)
{
    struct ErrorCase {
        const char* text;
        const char* message;
        // A negative value means the result is not compared, only the message.
        int value;
    };
    const ErrorCase cases[] = {
        {"10 / 0", "Division by zero in constant expression", 0},
        {"10 // (5 - 5)", "Division by zero in constant expression", 0},
        {"(10 / 0) + 3", "Division by zero in constant expression", 0},
        {"(1 << 31) / (0 - 1)", "Constant expression overflows 32 bits", 0},
        {"- 5", "Integer Expected", 0},
        {"(1 + 2", ") Expected", 3},
        {"70000 + 1", "Number larger than 16-bits (0 to 65535)", -1},
        {"NOSUCH + 1", " Variable ' NOSUCH ' not defined", -1},
    };
    for (const auto& c : cases) {
        test::ExpressionFixture f;
        f.set_line(c.text);
        int value = eval_const_expr(f.cx);
        ASSERT_FALSE(f.host.messages.empty()) << c.text;
        EXPECT_EQ(f.error_text(), c.message) << c.text;
        if (c.value >= 0) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        EXPECT_LE(f.cx.line_pos, f.cx.line_len + 1) << c.text;
    }
}

TEST(ConstExpr, FoldingErrorsStopTheExpression)
{
    // An operator follows each failing one, so a single message shows that the rest adds no
    // further error.
    for (const char* text : {"10 / 0 + 1", "(2 // 0) * 5", "1 / 0 << 2"}) {
        test::ExpressionFixture f;
        f.set_line(text);
        eval_const_expr(f.cx);
        EXPECT_EQ(f.host.messages.size(), 1u) << text;
    }
}

TEST(ConstExpr, ModulusByMinusOneOfSmallestValueIsZero)
{
    test::ExpressionFixture f;
    // 1 << 31 is the smallest 32-bit value. C++ leaves `%` by -1 undefined for it, so the
    // evaluator has to give 0 without relying on that operation; `/` on the same operands reports
    // an overflow.
    f.set_line("(1 << 31) // (0 - 1)");
    EXPECT_EQ(eval_const_expr(f.cx), 0);
    EXPECT_TRUE(f.host.messages.empty());
}

}  // namespace
}  // namespace kivo
