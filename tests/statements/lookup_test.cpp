// LOOKUP and LOOKUPL as assignments compile them: the exact lines of each
// index and destination kind, label numbering, and the list's refusals.
#include "compiler/statements/lookup.h"

#include <gtest/gtest.h>

#include "compiler/statements/statements.h"
#include "tests/statements/table_fixture.h"

namespace kivo {
namespace {

using test::Lines;
using test::TableCase;

struct LookupTest : ::testing::Test, test::TableFixture {};

// The index is compared with the last position: for three entries 2 - IDX clears the carry when
// IDX is 3 or more, and the jump to the end label leaves the destination as it was. With IDX = 1
// the subroutine returns 20 in W. It loads IDX a second time because both the test and the PCLATH
// load overwrite W, and PCLATH must hold the table's high address since a computed jump takes its
// upper bits from there.
TEST_F(LookupTest, ExactLines)
{
    // Retlw returns eight bits, so LOOKUP clears the high byte of a word destination; whole words
    // need LOOKUPL. That form stores low byte, high byte and kind for each entry: 0 for a
    // constant, 1 for a byte, 2 for a word, 128 plus the bit number for a bit, so FLAGS.2 gives
    // 130. IDX = 2 becomes offset 6, and the three reads fetch bytes 6, 7 and 8. A constant index
    // past the list still writes the entries, but jumps over them.
    const TableCase cases[] = {
        {"VAL = LOOKUP IDX, [10, 20, 30]",
         {"\tMov@fw IDX", "\tSublw 2", "\tT@G 0,STATUS,0,LE@Lab1", "\tF@C l@lab3", "\tMov@wf VAL",
          "\tF@G LE@Lab1", "l@lab3 Movlw high lk@Lab2", "\tMovwf PCLATH", "\tMov@fw IDX", "\tR@B", "\ts@o 3",
          "lk@Lab2", "\tRetlw 10", "\tRetlw 20", "\tRetlw 30", "LE@Lab1 R@B"}},
        // A constant index inside the list: no range test, no bank reset.
        {"VAL = LOOKUP 0, [7]",
         {"\tF@C l@lab3", "\tMov@wf VAL", "\tF@G LE@Lab1", "l@lab3 Movlw high lk@Lab2", "\tMovwf PCLATH",
          "\tClrw", "\ts@o 1", "lk@Lab2", "\tRetlw 7", "LE@Lab1 R@B"}},
        {"WV = LOOKUP 1, [7, 300]",
         {"\tF@C l@lab3", "\tMov@wf WV", "\tClr@F WVH", "\tF@G LE@Lab1", "l@lab3 Movlw high lk@Lab2",
          "\tMovwf PCLATH", "\tMovlw 1", "\ts@o 2", "lk@Lab2", "\tRetlw 7", "\tRetlw 300", "LE@Lab1 R@B"}},
        // A constant index beyond the list: only the jump to the end.
        {"VAL = LOOKUP 5, [1, 2, 3]", {"\tF@G LE@Lab1", "\tRetlw 1", "\tRetlw 2", "\tRetlw 3", "LE@Lab1 R@B"}},
        {"WV = LOOKUP WI, [1, $12C]",
         {"\tMov@fw WI", "\tSublw 2-1", "\tT@G 0,STATUS,0,LE@Lab1", "\tF@C l@lab3", "\tMov@wf WV",
          "\tClr@F WVH", "\tF@G LE@Lab1", "l@lab3 Movlw high lk@Lab2", "\tMovwf PCLATH", "\tMov@fw WI", "\tR@B",
          "\ts@o 2", "lk@Lab2", "\tRetlw 1", "\tRetlw 300", "LE@Lab1 R@B"}},
        {"FL.1 = LOOKUP FL.0, [1, LIMITC]",
         {"\tClrw", "\tBtf@sc FL,0", "\tMovlw 1", "\tSublw 2-1", "\tT@G 0,STATUS,0,LE@Lab1", "\tF@C l@lab3",
          "\tWreg_Bit FL,1", "\tF@G LE@Lab1", "l@lab3 Movlw high lk@Lab2", "\tMovwf PCLATH", "\tClrw",
          "\tBtf@sc FL,0", "\tMovlw 1", "\tR@B", "\ts@o 2", "lk@Lab2", "\tRetlw 1", "\tRetlw 300", "LE@Lab1 R@B"}},
        // Quoted text: one entry per character, in the case typed.
        {"VAL = LOOKUP IDX, [\"Hi\", 0]",
         {"\tMov@fw IDX", "\tSublw 2", "\tT@G 0,STATUS,0,LE@Lab1", "\tF@C l@lab3", "\tMov@wf VAL",
          "\tF@G LE@Lab1", "l@lab3 Movlw high lk@Lab2", "\tMovwf PCLATH", "\tMov@fw IDX", "\tR@B", "\ts@o 3",
          "lk@Lab2", "\tRetlw 72", "\tRetlw 105", "\tRetlw 0", "LE@Lab1 R@B"}},
        // An index expression: computed into a temporary and tested in W;
        // the read subroutine takes it from the temporary.
        {"VAL = LOOKUP IDX + 1, [1, 2]",
         {"N@VAR7 = 59", "\tIncf@W IDX", "\tMov@wf N@VAR7", "\tSublw 1", "\tT@G 0,STATUS,0,LE@Lab1",
          "\tF@C l@lab3", "\tMov@wf VAL", "\tF@G LE@Lab1", "l@lab3 Movlw high lk@Lab2", "\tMovwf PCLATH",
          "\tMov@fw N@VAR7", "\tR@B", "\ts@o 2", "lk@Lab2", "\tRetlw 1", "\tRetlw 2", "LE@Lab1 R@B"}},
        {"VAL = LOOKUPL IDX, [1000, CNT, FLAGS.2]",
         {"\tMov@fw IDX", "\tMov@wf PP1", "\tSublw 3-1", "\tT@G 0,STATUS,0,LE@Lab1", "\tClrc", "\tRlf@W PP1",
          "\tAddwf@F PP1", "\tF@C l@lab3", "\tMov@wf PP0", "\tIncf@F PP1", "\tF@C l@lab3", "\tMov@wf PP0H",
          "\tIncf@F PP1", "\tF@C l@lab3", "\tF@C l@kl", "\tMov@fw PP0", "\tMov@wf VAL", "\tF@G LE@Lab1",
          "l@lab3 Movlw high lk@Lab2", "\tMovwf PCLATH", "\tMov@fw PP1", "\ts@o 9", "lk@Lab2", "\tRetlw low 1000",
          "\tRetlw high 1000", "\tRetlw 0", "\tRetlw low CNT", "\tRetlw high CNT", "\tRetlw 2", "\tRetlw low FLAGS",
          "\tRetlw high FLAGS", "\tRetlw 130", "LE@Lab1 R@B"}},
        {"WV = LOOKUPL 1, [VAL, \"a\"]",
         {"\tMovlw 1", "\tMov@wf PP1", "\tSublw 2-1", "\tT@G 0,STATUS,0,LE@Lab1", "\tClrc", "\tRlf@W PP1",
          "\tAddwf@F PP1", "\tF@C l@lab3", "\tMov@wf PP0", "\tIncf@F PP1", "\tF@C l@lab3", "\tMov@wf PP0H",
          "\tIncf@F PP1", "\tF@C l@lab3", "\tF@C l@kl", "\tMov@fw PP0H", "\tMov@wf WVH", "\tMov@fw PP0",
          "\tMov@wf WV", "\tF@G LE@Lab1", "l@lab3 Movlw high lk@Lab2", "\tMovwf PCLATH", "\tMov@fw PP1",
          "\ts@o 6", "lk@Lab2", "\tRetlw low VAL", "\tRetlw high VAL", "\tRetlw 1", "\tRetlw low 'a'",
          "\tRetlw high 'a'", "\tRetlw 0", "LE@Lab1 R@B"}},
        {"FL.3 = LOOKUPL FL.0, [0, 1]",
         {"\tClrw", "\tBtf@sc FL,0", "\tMovlw 1", "\tMov@wf PP1", "\tSublw 2-1", "\tT@G 0,STATUS,0,LE@Lab1",
          "\tClrc", "\tRlf@W PP1", "\tAddwf@F PP1", "\tF@C l@lab3", "\tMov@wf PP0", "\tIncf@F PP1",
          "\tF@C l@lab3", "\tMov@wf PP0H", "\tIncf@F PP1", "\tF@C l@lab3", "\tF@C l@kl", "\tByte_Bit PP0,FL,3",
          "\tF@G LE@Lab1", "l@lab3 Movlw high lk@Lab2", "\tMovwf PCLATH", "\tMov@fw PP1", "\ts@o 6", "lk@Lab2",
          "\tRetlw low 0", "\tRetlw high 0", "\tRetlw 0", "\tRetlw low 1", "\tRetlw high 1", "\tRetlw 0",
          "LE@Lab1 R@B"}},
        {"VAL = LOOKUPL 3, [VAL, CNT, 7]",
         {"\tF@G LE@Lab1", "\tRetlw low VAL", "\tRetlw high VAL", "\tRetlw 1", "\tRetlw low CNT",
          "\tRetlw high CNT", "\tRetlw 2", "\tRetlw low 7", "\tRetlw high 7", "\tRetlw 0", "LE@Lab1 R@B"}},
    };
    expect_cases(cases);
}

TEST_F(LookupTest, WregDestinationLeavesTheValueInW)
{
    set_line("LOOKUP IDX, [1, 2]");
    read_word_at_start();
    compile_lookup_function(cx, WREG, "NONE", 0);
    // The result of l@lab3 is already in W, so the jump to the end follows the call with no store
    // between them.
    EXPECT_EQ(output(), (Lines{"\tMov@fw IDX", "\tSublw 1", "\tT@G 0,STATUS,0,LE@Lab1", "\tF@C l@lab3",
                               "\tF@G LE@Lab1", "l@lab3 Movlw high lk@Lab2", "\tMovwf PCLATH", "\tMov@fw IDX",
                               "\tR@B", "\ts@o 2", "lk@Lab2", "\tRetlw 1", "\tRetlw 2", "LE@Lab1 R@B"}));

    cx.asmlist.clear();
    set_line("LOOKUPL 0, [CNT]");
    read_word_at_start();
    compile_lookupl_function(cx, WREG, "NONE", 0);
    const Lines out = output();
    // The two lines checked below are the 16th and 17th, so a shorter output must stop the test
    // before they are read. The end label is 4 because the LOOKUP above used labels 1 to 3.
    ASSERT_GE(out.size(), 17u);
    EXPECT_EQ(out[15], "\tMov@fw PP0");
    EXPECT_EQ(out[16], "\tF@G LE@Lab4");
}

// An inner function that leaves its destination alone puts nothing into W:
// W is then loaded from the temporary, so that the range test and the read
// subroutine see the same index.
TEST_F(LookupTest, IndexFromAFunctionThatMayNotStore)
{
    // The inner index 9 lies beyond its one-entry list, so the inner LOOKUP only jumps to its end
    // label and stores nothing. It is nested in the index of the outer one, which has taken label
    // 1 already and leaves 2 to the inner.
    const Lines out = assign("VAL = LOOKUP LOOKUP 9, [0], [1, 2]");
    EXPECT_TRUE(host.messages.empty()) << error_text();
    const auto inner_end = std::find(out.begin(), out.end(), "LE@Lab2 R@B");
    ASSERT_NE(inner_end, out.end());
    // The load must stand right after the inner end label, where the path that stored nothing also
    // arrives, and before Sublw, which tests W.
    EXPECT_EQ(*(inner_end + 1), "\tMov@fw N@VAR7");
    EXPECT_EQ(*(inner_end + 2), "\tSublw 1");
    EXPECT_EQ(out.back(), "LE@Lab1 R@B");
}

TEST_F(LookupTest, ConsecutiveConstructsNumberOnAndFlagsAreSet)
{
    assign("VAL = LOOKUP IDX, [1]");
    // With false as its second argument the numbering runs on from the first construct instead of
    // starting again at 1. LOOKUP took labels 1 to 3 and LOOKUPL takes 4 to 6, which leaves the
    // counter at 7, the next free number.
    const Lines out = assign("VAL = LOOKUPL IDX, [1]", false);
    EXPECT_EQ(out.back(), "LE@Lab4 R@B");
    EXPECT_NE(std::find(out.begin(), out.end(), "l@lab6 Movlw high lk@Lab5"), out.end());
    EXPECT_EQ(cx.pass.request.need_s_o, 1);
    EXPECT_EQ(cx.pass.request.need_l_kl, 1);
    EXPECT_EQ(cx.pass.labels.table_counter, 7);
}

TEST_F(LookupTest, ListContinuedOnTheNextLine)
{
    // The statement passed to assign() repeats the text of the first stored line; the underscore
    // at its end makes the list go on in the second, which is fetched from the work file.
    cx.workfile.add("[][1]VAL = LOOKUP IDX, [1, 2, 3_");
    cx.workfile.add("[][2]4, 5]");
    cx.line_count = 2;
    const Lines out = assign("VAL = LOOKUP IDX, [1, 2, 3_");
    EXPECT_TRUE(host.messages.empty()) << error_text();
    // The index counts from 0, so 1 is the second line. It has to move on, or the line loop would
    // later take "4, 5]" for a statement.
    EXPECT_EQ(cx.pass.line_index, 1);
    // Seven lines: the table label, five entries with no gap at the line break, and the end label.
    const Lines tail(out.end() - 7, out.end());
    EXPECT_EQ(tail, (Lines{"lk@Lab2", "\tRetlw 1", "\tRetlw 2", "\tRetlw 3", "\tRetlw 4", "\tRetlw 5", "LE@Lab1 R@B"}));

    // As the last line of the program the list misses its bracket.
    cx.workfile.clear();
    cx.workfile.add("[][1]VAL = LOOKUP IDX, [1, 2, 3_");
    cx.line_count = 1;
    // The first half left the index at 1, which would point past the single line stored now.
    cx.pass.line_index = 0;
    assign("VAL = LOOKUP IDX, [1, 2, 3_");
    EXPECT_EQ(error_text(), "']' missing");
}

TEST_F(LookupTest, Refusals)
{
    // A list that ends after a comma is reported as a missing bracket, but two commas in a row are
    // a syntax error. Empty quotes supply no entry and are refused like an empty list.
    const test::ErrorCase cases[] = {
        {"VAL = LOOKUP IDX [1]", "Comma missing"},
        {"VAL = LOOKUP IDX, 1]", "'[' missing"},
        {"VAL = LOOKUP , [1]", "Syntax Error"},
        {"VAL = LOOKUP IDX, []", "Syntax Error"},
        {"VAL = LOOKUP IDX, [1 2]", "Comma missing"},
        {"VAL = LOOKUP IDX, [1,,2]", "Syntax Error"},
        {"VAL = LOOKUP IDX, [1, 2", "']' missing"},
        {"VAL = LOOKUP IDX, [1, 2,", "']' missing"},
        {"VAL = LOOKUP IDX, [1, VAL]", "Only Constant values allowed in LOOKUP table"},
        {"VAL = LOOKUP IDX, [\"\"]", "Syntax Error"},
        {"VAL = LOOKUP IDX, [1, NOPE]", " Variable ' NOPE ' not defined"},
        {"VAL = LOOKUPL IDX, [ARR]", "Only Constant, BYTE, WORD and BIT values allowed in LOOKUPL table"},
    };
    expect_errors(cases);

    // An unterminated quoted text is reported, then the missing bracket.
    assign("VAL = LOOKUP IDX, [\"ab]");
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_NE(host.messages[0].find("End Quote Expected"), std::string::npos);
    EXPECT_NE(host.messages[1].find("']' missing"), std::string::npos);
}

// LOOKUPL reaches its entries through a one-byte offset and needs three bytes for each: 85 entries
// fill 255 bytes and still fit, while 86 would need 258. Both sides of the limit are tried; the
// values of the entries do not matter, just their number.
TEST_F(LookupTest, TableSizeLimits)
{
    std::string list;
    for (int i = 0; i < 86; ++i)
        list += (i ? ", " : "") + std::to_string(i);
    assign("VAL = LOOKUPL IDX, [" + list + "]");
    EXPECT_EQ(error_text(), "Too many entries in the table (at most 85)");
    list.clear();
    for (int i = 0; i < 85; ++i)
        list += (i ? "," : "") + std::to_string(i % 10);
    assign("VAL = LOOKUPL IDX, [" + list + "]");
    EXPECT_TRUE(host.messages.empty()) << error_text();
}

}  // namespace
}  // namespace kivo
