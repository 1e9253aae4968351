// LOOKDOWN and LOOKDOWNL as assignments compile them: exact lines, the
// comparison operators and the refusals.
#include "compiler/statements/lookdown.h"

#include <gtest/gtest.h>

#include "tests/statements/table_fixture.h"

namespace kivo {
namespace {

using test::Lines;
using test::TableCase;

struct LookdownTest : ::testing::Test, test::TableFixture {};

// PP1 starts at -1 so that the first Incf makes it position 0. Sublw 3-1 clears the carry once the
// position exceeds 2, and the jump to the end label then leaves the destination unchanged. With
// KEY = 20 the first entry, 10, differs and the loop goes on; the second gives zero, and 1 is
// stored in POS. The read subroutine lies after the code, so a jump must lead round it.
TEST_F(LookdownTest, ExactLines)
{
    // LOOKDOWNL keeps three bytes per entry: low, high and a kind, which is 0 for a constant, 1
    // for a byte, 2 for a word and 128 plus the bit number for a bit, so FL.7 gives 135. The
    // offset is the position times three, built as a rotated copy added to itself: position 2
    // gives 4 + 2 = 6. Clrc is needed before Rlf, because the range test leaves the carry set and
    // Rlf would shift it in as an extra 1.
    const TableCase cases[] = {
        {"POS = LOOKDOWN KEY, [10, 20, 30]",
         {"\tMovlw -1", "\tMov@wf PP1", "lk@Loop2", "\tIncf@F PP1", "\tMov@fw PP1", "\tSublw 3-1",
          "\tT@G 0,STATUS,0,LDE@Lab1", "\tF@C lk@Lab3", "\tSubwf@W KEY", "\tT@G 0,STATUS,2,lk@Loop2",
          "\tMov@fw PP1", "\tMov@wf POS", "\tF@G LDE@Lab1", "lk@Lab3 Movlw high l@lab4", "\tMovwf PCLATH",
          "\tMov@fw PP1", "\ts@o 3", "l@lab4", "\tRetlw 10", "\tRetlw 20", "\tRetlw 30", "LDE@Lab1 R@B"}},
        {"WV = LOOKDOWN 20, [\"aB\"]",
         {"\tMovlw -1", "\tMov@wf PP1", "lk@Loop2", "\tIncf@F PP1", "\tMov@fw PP1", "\tSublw 2-1",
          "\tT@G 0,STATUS,0,LDE@Lab1", "\tF@C lk@Lab3", "\tSublw 20", "\tT@G 0,STATUS,2,lk@Loop2", "\tMov@fw PP1",
          "\tMov@wf WV", "\tClr@F WVH", "\tF@G LDE@Lab1", "lk@Lab3 Movlw high l@lab4", "\tMovwf PCLATH",
          "\tMov@fw PP1", "\ts@o 2", "l@lab4", "\tRetlw 97", "\tRetlw 66", "LDE@Lab1 R@B"}},
        {"FL.2 = LOOKDOWN WI, [1]",
         {"\tMovlw -1", "\tMov@wf PP1", "lk@Loop2", "\tIncf@F PP1", "\tMov@fw PP1", "\tSublw 1-1",
          "\tT@G 0,STATUS,0,LDE@Lab1", "\tF@C lk@Lab3", "\tSubwf@W WI", "\tT@G 0,STATUS,2,lk@Loop2",
          "\tByte_Bit PP1,FL,2", "\tF@G LDE@Lab1", "lk@Lab3 Movlw high l@lab4", "\tMovwf PCLATH", "\tMov@fw PP1",
          "\ts@o 1", "l@lab4", "\tRetlw 1", "LDE@Lab1 R@B"}},
        {"POS = LOOKDOWNL LIMIT, >= [100, 500, TOP]",
         {"\tMov@fw LIMITH", "\tMov@wf PP1H", "\tMov@fw LIMIT", "\tMov@wf PP1", "\tMovlw -1", "\tMov@wf PP2",
          "lk@Loop2", "\tIncf@F PP2", "\tMov@fw PP2", "\tMov@wf PP2H", "\tSublw 3-1", "\tT@G 0,STATUS,0,LE@Lab1",
          "\tClrc", "\tRlf@W PP2H", "\tAddwf@F PP2H", "\tF@C lk@Lab3", "\tMov@wf PP0", "\tIncf@F PP2H",
          "\tF@C lk@Lab3", "\tMov@wf PP0H", "\tIncf@F PP2H", "\tF@C lk@Lab3", "\tF@C l@kl", "\tMovlw 3",
          "\tF@C t@st", "\tT@G 1,STATUS,2,lk@Loop2", "\tMov@fw PP2", "\tMov@wf POS", "\tF@G LE@Lab1",
          "lk@Lab3 Movlw high l@lab4", "\tMovwf PCLATH", "\tMov@fw PP2H", "\ts@o 9", "l@lab4", "\tRetlw low 100",
          "\tRetlw high 100", "\tRetlw 0", "\tRetlw low 500", "\tRetlw high 500", "\tRetlw 0", "\tRetlw low TOP",
          "\tRetlw high TOP", "\tRetlw 2", "LE@Lab1 R@B"}},
        {"WV = LOOKDOWNL 300, [FL.7]",
         {"\tMovlw 44", "\tMov@wf PP1", "\tMovlw 1", "\tMov@wf PP1H", "\tMovlw -1", "\tMov@wf PP2", "lk@Loop2",
          "\tIncf@F PP2", "\tMov@fw PP2", "\tMov@wf PP2H", "\tSublw 1-1", "\tT@G 0,STATUS,0,LE@Lab1", "\tClrc",
          "\tRlf@W PP2H", "\tAddwf@F PP2H", "\tF@C lk@Lab3", "\tMov@wf PP0", "\tIncf@F PP2H", "\tF@C lk@Lab3",
          "\tMov@wf PP0H", "\tIncf@F PP2H", "\tF@C lk@Lab3", "\tF@C l@kl", "\tMovlw 2", "\tF@C t@st",
          "\tT@G 1,STATUS,2,lk@Loop2", "\tMov@fw PP2", "\tMov@wf WV", "\tClr@F WVH", "\tF@G LE@Lab1",
          "lk@Lab3 Movlw high l@lab4", "\tMovwf PCLATH", "\tMov@fw PP2H", "\ts@o 3", "l@lab4", "\tRetlw low FL",
          "\tRetlw high FL", "\tRetlw 135", "LE@Lab1 R@B"}},
    };
    expect_cases(cases);
}

TEST_F(LookdownTest, ValueFormsOfLookdownl)
{
    struct Case {
        std::string statement;
        Lines head;  // the lines before "\tMovlw -1"
    };
    // The scan compares 16-bit values, so a byte or a bit also clears PP1H; an old high byte would
    // otherwise spoil the comparison.
    const Case cases[] = {
        {"FL.1 = LOOKDOWNL KEY, [1]", {"\tMov@fw KEY", "\tMov@wf PP1", "\tClr@F PP1H"}},
        {"POS = LOOKDOWNL FL.4, [1]", {"\tClrw", "\tBtf@sc FL,4", "\tMovlw 1", "\tMov@wf PP1", "\tClr@F PP1H"}},
        {"POS = LOOKDOWNL 0, [1]", {"\tClr@F PP1", "\tClr@F PP1H"}},
        // An expression is computed into PP1 as a word and not loaded again.
        {"POS = LOOKDOWNL KEY * 2, [1]", {}},
    };
    for (const auto& c : cases) {
        const Lines out = assign(c.statement);
        EXPECT_TRUE(host.messages.empty()) << c.statement << ": " << error_text();
        const auto start = std::find(out.begin(), out.end(), "\tMovlw -1");
        ASSERT_NE(start, out.end()) << c.statement;
        // An empty head marks the expression case, whose exact lines are left open: it is enough
        // that PP1 or PP1H is written before the scan begins.
        if (!c.head.empty())
            EXPECT_EQ(Lines(out.begin(), start), c.head) << c.statement;
        else
            EXPECT_TRUE(std::find(out.begin(), start, "\tMov@wf PP1") != start ||
                        std::find(out.begin(), start, "\tMov@wf PP1H") != start)
                << c.statement;
    }
    // The bit destination copies bit 0 of the position.
    const Lines out = assign("FL.1 = LOOKDOWNL KEY, [1]");
    EXPECT_NE(std::find(out.begin(), out.end(), "\tByte_Bit PP2,FL,1"), out.end());
    EXPECT_EQ(cx.pass.request.need_t_st, 1);
    EXPECT_EQ(cx.pass.request.need_l_kl, 1);
    EXPECT_EQ(cx.pass.request.need_s_o, 1);
}

TEST_F(LookdownTest, Operators)
{
    // The codes add up from three parts, 1 for greater, 2 for equal and 4 for less: ">=" is 1 + 2
    // = 3, "<>" is 1 + 4 = 5 and "<=" is 2 + 4 = 6. With no operator the comparison is for
    // equality.
    const std::pair<const char*, int> ops[] = {
        {"", 2},   {">", 1},  {"=", 2},  {">=", 3}, {"=>", 3}, {"<", 4},
        {"<>", 5}, {"!=", 5}, {"<=", 6}, {"=<", 6},
    };
    for (const auto& [op, code] : ops) {
        const Lines out = assign(std::string("POS = LOOKDOWNL KEY, ") + op + " [1, 2]");
        EXPECT_TRUE(host.messages.empty()) << op << ": " << error_text();
        const auto tst = std::find(out.begin(), out.end(), "\tF@C t@st");
        ASSERT_NE(tst, out.end()) << op;
        // The operator code has to be in W when t@st is called, so its load must be the line
        // directly before the call.
        EXPECT_EQ(*(tst - 1), "\tMovlw " + std::to_string(code)) << op;
    }
}

TEST_F(LookdownTest, WregDestinationLeavesThePositionInW)
{
    set_line("LOOKDOWN KEY, [1]");
    read_word_at_start();
    // Called directly with WREG in place of a variable. The position must be loaded last before
    // the jump to the end, with no store in between.
    compile_lookdown_function(cx, WREG, "NONE", 0);
    Lines out = output();
    auto found = std::find(out.begin(), out.end(), "\tT@G 0,STATUS,2,lk@Loop2");
    ASSERT_NE(found, out.end());
    EXPECT_EQ(*(found + 1), "\tMov@fw PP1");
    EXPECT_EQ(*(found + 2), "\tF@G LDE@Lab1");

    cx.asmlist.clear();
    set_line("LOOKDOWNL KEY, [1]");
    read_word_at_start();
    compile_lookdownl_function(cx, WREG, "NONE", 0);
    out = output();
    // Clearing the output does not reset the label counter: LOOKDOWN used 1 to 4, so the end label
    // here is 5 and the loop label 6.
    found = std::find(out.begin(), out.end(), "\tT@G 1,STATUS,2,lk@Loop6");
    ASSERT_NE(found, out.end());
    EXPECT_EQ(*(found + 1), "\tMov@fw PP2");
    EXPECT_EQ(*(found + 2), "\tF@G LE@Lab5");
}

TEST_F(LookdownTest, Refusals)
{
    // LOOKDOWN takes neither a bit as its value nor a variable in its list, while LOOKDOWNL
    // accepts both but no array. In "==" the first '=' already counts as the operator, so the
    // second stands where the bracket is expected; '#' is no operator at all.
    const test::ErrorCase cases[] = {
        {"POS = LOOKDOWN FL.0, [0, 1]", "Syntax Error"},
        {"POS = LOOKDOWN KEY, [1, KEY]", "Only Constant values allowed in LOOKDOWN table"},
        {"POS = LOOKDOWN KEY [1]", "Comma missing"},
        {"POS = LOOKDOWNL KEY, == [1]", "'[' missing"},
        {"POS = LOOKDOWNL KEY, # [1]", "Unknown operator"},
        {"POS = LOOKDOWNL KEY, > 1]", "'[' missing"},
        {"POS = LOOKDOWNL KEY, [ARR]", "Only Constant, BYTE, WORD and BIT values allowed in LOOKDOWNL table"},
    };
    expect_errors(cases);
}

}  // namespace
}  // namespace kivo
