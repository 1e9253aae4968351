#include "compiler/codegen/expression.h"

#include <gtest/gtest.h>

#include "compiler/core/scanner.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

// 16F84: the system bytes end at 38, so the first variable is at 39.
struct ExpressionTest : ::testing::Test, test::ExpressionFixture {
    ExpressionTest()
    {
        load_device();
        for (const char* b : {"VA", "VB", "VC", "VD", "VX", "FL"})
            dim(b, BYTE);
        dim("WA", WORD);
        dim("WB", WORD);
        add_constant("LIMIT", 300);
    }

    // Compiles the right side of "<dest> = <expr>" into the destination.
    Lines compile(const std::string& expr, int kind, const std::string& dest, int aux = 0)
    {
        set_line(expr);
        cx.asmlist.clear();
        compile_expression(cx, kind, dest, aux);
        return output();
    }
};

struct ExprCase {
    const char* expr;
    int kind;
    const char* dest;
    int aux;
    Lines lines;
};

TEST_F(ExpressionTest, GeneratedLines)
{
    const ExprCase cases[] = {
        // one operation straight into the destination
        {"VA + VB", BYTE, "VX", 0, {"\tMov@fw VA", "\tAddwf@W VB", "\tMov@wf VX"}},
        {"VX + 1", BYTE, "VX", 0, {"\tIncf@F VX"}},
        {"VA + VB", WORD, "WA", 0,
         {"\tMov@fw VA", "\tAddwf@W VB", "\tMov@wf WA", "\tClr@F WAH", "\tRlf@F WAH"}},
        {"VA + VB", WREG, "NONE", 0, {"\tMov@fw VA", "\tAddwf@W VB"}},
        {"FL.3 + VA", BYTE, "VX", 0, {"\tMov@fw VA", "\tBtf@sc FL,3", "\tAddlw 1", "\tMov@wf VX"}},
        {"VA + LIMIT", BYTE, "VX", 0, {"\tMovlw 300", "\tAddwf@W VA", "\tMov@wf VX"}},
        {"WA + 1", WORD, "WA", 0, {"\tIncf@F WA", "\tS@B WAH", "\tSkpnz", "\t Incf WAH,F"}},
        // three operands: the first operation into PP7, the second into the destination
        {"VA + VB + VC", BYTE, "VX", 0,
         {"\tMov@fw VA", "\tAddwf@W VB", "\tMov@wf PP7", "\tClr@F PP7H", "\tRlf@F PP7H",
          "\tMov@fw VC", "\tAddwf@W PP7", "\tMov@wf VX"}},
        {"VA + 2 + 3", BYTE, "VX", 0,
         {"\tMovlw 2", "\tAddwf@W VA", "\tMov@wf PP7", "\tClr@F PP7H", "\tRlf@F PP7H",
          "\tMovlw 3", "\tAddwf@W PP7", "\tMov@wf VX"}},
        // four operands: the left operand copied into PP7, then in-place sums
        {"VA + VB + VC + VD", BYTE, "VX", 0,
         {"\tMov@fw VA", "\tMov@wf PP7", "\tClr@F PP7H",
          "\tMov@fw VB", "\tAddwf@F PP7", "\tS@B PP7H", "\tSkpnc", "\t Incf PP7H,F",
          "\tMov@fw VC", "\tAddwf@F PP7", "\tS@B PP7H", "\tSkpnc", "\t Incf PP7H,F",
          "\tMov@fw VD", "\tAddwf@W PP7", "\tMov@wf VX"}},
        // constants only: folded into one constant move
        {"2 * 3 + 1", BYTE, "VX", 0, {"\tMovlw 7", "\tMov@wf VX"}},
        {"256 - 256", BYTE, "VX", 0, {"\tClr@F VX"}},
        {"300 + 1", BYTE, "VX", 0, {"\tMovlw 45", "\tMov@wf VX"}},
        {"300 + 1", WORD, "WA", 0, {"\tMovlw 45", "\tMov@wf WA", "\tMovlw 1", "\tMov@wf WAH"}},
        {"LIMIT * 300", WORD, "WA", 0,
         {"\tMovlw 144", "\tMov@wf WA", "\tMovlw 351", "\tMov@wf WAH"}},  // 90000: high byte not reduced
        {"2 + 1", BIT, "FL", 3, {"\tBs@f FL,3"}},
        {"2 + 2", BIT, "FL", 3, {"\tBc@f FL,3"}},
        {"200 + 100", WREG, "NONE", 0, {"\tMovlw 44"}},
        {"(4 - 4)", WREG, "NONE", 0, {"\tClrw"}},
        // a single operand that is not a constant writes nothing
        {"VA", BYTE, "VX", 0, {}},
        {"(VA)", BYTE, "VX", 0, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compile(c.expr, c.kind, c.dest, c.aux), c.lines) << c.expr;
        EXPECT_TRUE(host.messages.empty()) << c.expr << ": " << error_text();
    }
}

TEST_F(ExpressionTest, TemporariesAreDeclaredOncePerPass)
{
    const Lines first = compile("VA + (VB + VC) + VD", BYTE, "VX");
    const Lines expected_body = {
        "\tMov@fw VA", "\tMov@wf PP7", "\tClr@F PP7H",
        "\tMov@fw VB", "\tMov@wf PP8", "\tClr@F PP8H",
        "\tMov@fw VC", "\tAddwf@F PP8", "\tS@B PP8H", "\tSkpnc", "\t Incf PP8H,F",
        "\tMov@fw PP8", "\tAddwf@F PP7", "\tMov@fw PP8H", "\tSkpnc", "\tAddlw 1", "\tAddwf@F PP7H",
        "\tMov@fw VD", "\tAddwf@W PP7", "\tMov@wf VX",
    };
    const int pp8 = cx.variables.next_free_address - 2;
    Lines with_declarations = expected_body;
    with_declarations.insert(with_declarations.begin() + 3,
                             {"PP8 Equ " + std::to_string(pp8), "PP8H Equ " + std::to_string(pp8 + 1)});
    EXPECT_EQ(first, with_declarations);
    EXPECT_TRUE(host.messages.empty()) << error_text();

    // The next expression of the pass reuses the temporary without declaring it.
    EXPECT_EQ(compile("VA + (VB + VC) + VD", BYTE, "VX"), expected_body);
}

TEST_F(ExpressionTest, ExpressionEndsWhereNoLevelContinues)
{
    struct EndCase {
        const char* line;
        char stop;
    };
    const EndCase cases[] = {
        {"VA + VB < VC", '<'},
        {"VA + VB, 5", ','},
        {"VA + VB THEN", 'T'},
        {"VA + VB)", ')'},
        {"VA + VB : VX = 1", ':'},
        {"VA + VB", 0},
    };
    for (const auto& c : cases) {
        compile(c.line, BYTE, "VX");
        EXPECT_EQ(char_at(cx, cx.line_pos), c.stop) << c.line;
        EXPECT_TRUE(host.messages.empty()) << c.line << ": " << error_text();
    }
}

TEST_F(ExpressionTest, OperandCounts)
{
    struct CountCase {
        const char* expr;
        int count;
        bool constant;
    };
    const CountCase cases[] = {
        {"VA", 1, false},
        {"5", 1, true},
        {"VA + VB * VC", 3, false},
        {"2 * 3 + LIMIT", 3, true},
        {"VA << 2 + 1", 2, false},   // the "+" ends the shift level
        {"VA ^ VB * VC", 2, false},  // the "*" ends the sum level's factor
        {"VA < VB", 1, false},
        {"(VA + 1) */ 3 // 2", 4, false},
        {"", 1, false},      // no operand: one, for the caller to report
        {": VA = 1", 1, false},
    };
    for (const auto& c : cases) {
        set_line(c.expr);
        EXPECT_EQ(count_operands(cx), c.count) << c.expr;
        EXPECT_EQ(cx.expr.all_constant, c.constant) << c.expr;
        EXPECT_EQ(cx.line_pos, 0) << c.expr;
    }
}

TEST_F(ExpressionTest, SyntaxErrors)
{
    struct ErrCase {
        const char* expr;
        const char* message;
    };
    const ErrCase cases[] = {
        {"VA + -1", "Integer Expected"},
        {"-VA", "Integer Expected"},
        {"(VA + VB", ") Expected"},
        {"VA + NOSUCH", " Variable ' NOSUCH ' not defined"},
        {"VA + 70000", "Number larger than 16-bits (0 to 65535)"},
        {"10 / (3 - 3)", "Division by zero in constant expression"},
    };
    for (const auto& c : cases) {
        compile(c.expr, BYTE, "VX");
        EXPECT_EQ(error_text(), c.message) << c.expr;
        EXPECT_LE(cx.line_pos, cx.line_len) << c.expr;
    }
}

// An array index that is itself an expression is compiled in the middle of an
// operand of the enclosing expression (by the element load). The nested
// expression must leave the enclosing one's pending operation and its
// temporaries alone: it starts its own above them.
TEST_F(ExpressionTest, NestedExpressionKeepsTheEnclosingOne)
{
    set_line("VA + VB + VC");
    cx.expr.expression_depth = 1;       // as inside an enclosing expression ...
    cx.expr.pp_stack_index = 9;         // ... holding PP7 and PP8
    cx.expr.operand_count = 4;
    cx.expr.operand_index = 2;
    cx.maths.op1 = {"PP8", WORD, 0};
    cx.maths.result = {"", BYTE, 0};
    cx.expr.maths_dest_name = "VX";
    cx.asmlist.clear();
    compile_expression(cx, WREG, "NONE", 0);
    const int pp9 = cx.variables.next_free_address - 2;
    EXPECT_EQ(output(), (Lines{"PP9 Equ " + std::to_string(pp9), "PP9H Equ " + std::to_string(pp9 + 1),
                               "\tMov@fw VA", "\tAddwf@W VB", "\tMov@wf PP9", "\tClr@F PP9H",
                               "\tRlf@F PP9H", "\tMov@fw VC", "\tAddwf@W PP9"}));
    EXPECT_EQ(cx.maths.op1.name, "PP8");
    EXPECT_EQ(cx.maths.result.kind, BYTE);
    EXPECT_EQ(cx.expr.maths_dest_name, "VX");
    EXPECT_EQ(cx.expr.operand_count, 4);
    EXPECT_EQ(cx.expr.operand_index, 2);
    EXPECT_EQ(cx.expr.pp_stack_index, 9);
    EXPECT_EQ(cx.expr.expression_depth, 1);
}

TEST_F(ExpressionTest, TooManyWaitingOperandsIsAnErrorNotAnOverrun)
{
    std::string expr = "VA";
    for (int i = 0; i < 16; ++i)
        expr = "VA + (" + expr + ")";
    expr += " + VB";
    compile(expr, BYTE, "VX");
    EXPECT_EQ(error_text(), "Expression too complex");
}

}  // namespace
}  // namespace kivo
