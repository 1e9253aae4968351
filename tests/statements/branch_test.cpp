// BRANCH and BRANCHL: the exact lines of each index kind and the refusals.
#include "compiler/statements/branch.h"

#include <gtest/gtest.h>

#include "compiler/core/labels.h"
#include "tests/statements/table_fixture.h"

namespace kivo {
namespace {

using test::Lines;
using test::TableCase;

// Adds three known labels to the table fixture, so the lists have real targets and a name such as
// NOPE can be refused as not found.
struct BranchTest : ::testing::Test, test::TableFixture {
    BranchTest()
    {
        // Labels are entered in pass 1 and the statements compiled in pass 2, the order a whole
        // program goes through; the pass number must be back at 2 before a test starts.
        cx.pass_number = 1;
        for (const char* l : {"L0", "L1", "L2"})
            add_label(cx, l);
        cx.pass_number = 2;
    }
};

TEST_F(BranchTest, ExactLines)
{
    // The range check computes count - 1 - index, and a borrow, seen as carry clear in STATUS bit
    // 0, jumps to JE@Lab1: with three labels, 2 - 3 borrows and 2 - 2 does not. BRANCH on a word
    // also leaves if the high byte is not zero. Loading PCLATH overwrites W, so BRANCH fetches the
    // index a second time, and a computed one must be kept in N@VAR7. A constant index is compared
    // while compiling and needs no check at run time.
    const TableCase cases[] = {
        {"BRANCH IDX, [L0, L1, L2]",
         {"\tMov@fw IDX", "\tSublw 3-1", "\tT@G 0,STATUS,0,JE@Lab1", "\tMovlw high JP@Lab2", "\tMovwf PCLATH",
          "\tMov@fw IDX", "\tR@B", "\ts@o 3", "JP@Lab2", "\tGoto L0", "\tGoto L1", "\tGoto L2", "JE@Lab1 R@B"}},
        {"BRANCH WI, [L0, L1]",
         {"\tMov@fw WI", "\tSublw 2-1", "\tT@G 0,STATUS,0,JE@Lab1", "\tMov@fw WIH", "\tT@G 0,STATUS,2,JE@Lab1",
          "\tMovlw high JP@Lab2", "\tMovwf PCLATH", "\tMov@fw WI", "\tR@B", "\ts@o 2", "JP@Lab2", "\tGoto L0",
          "\tGoto L1", "JE@Lab1 R@B"}},
        {"BRANCH FL.3, [L0, L1]",
         {"\tClrw", "\tBtf@sc FL,3", "\tMovlw 1", "\tSublw 2-1", "\tT@G 0,STATUS,0,JE@Lab1", "\tMovlw high JP@Lab2",
          "\tMovwf PCLATH", "\tClrw", "\tBtf@sc FL,3", "\tMovlw 1", "\tR@B", "\ts@o 2", "JP@Lab2", "\tGoto L0",
          "\tGoto L1", "JE@Lab1 R@B"}},
        {"BRANCH 1, [L0, L1]",
         {"\tMovlw high JP@Lab2", "\tMovwf PCLATH", "\tMovlw 1", "\tR@B", "\ts@o 2", "JP@Lab2", "\tGoto L0",
          "\tGoto L1", "JE@Lab1 R@B"}},
        // A constant beyond the list: only the far jump; the table still follows.
        {"BRANCH 2, [L0, L1]", {"\tF@G JE@Lab1", "\tGoto L0", "\tGoto L1", "JE@Lab1 R@B"}},
        {"BRANCH IDX + 1, [L0]",
         {"N@VAR7 = 59", "\tIncf@W IDX", "\tMov@wf N@VAR7", "\tSublw 1-1", "\tT@G 0,STATUS,0,JE@Lab1",
          "\tMovlw high JP@Lab2", "\tMovwf PCLATH", "\tMov@fw N@VAR7", "\tR@B", "\ts@o 1", "JP@Lab2", "\tGoto L0",
          "JE@Lab1 R@B"}},
        {"BRANCHL IDX, [L0, L1]",
         {"\tMov@fw IDX", "\tMov@wf PP0H", "\tSublw 2-1", "\tT@G 0,STATUS,0,JE@Lab1", "\tRlf@F PP0H",
          "\tF@C b@lab3", "\tMov@wf PP0", "\tBc@f PP0H,0", "\tF@C b@lab3", "\tMovwf PCLATH", "\tMov@fw PP0",
          "\tMovwf PCL", "b@lab3 Movlw high JP@Lab2", "\tMovwf PCLATH", "\tMov@fw PP0H", "\ts@o 4", "JP@Lab2",
          "\tRetlw high L0", "\tRetlw low L0", "\tRetlw high L1", "\tRetlw low L1", "JE@Lab1 R@B"}},
        {"BRANCHL WI, [L0]",
         {"\tMov@fw WI", "\tMov@wf PP0H", "\tSublw 1-1", "\tT@G 0,STATUS,0,JE@Lab1", "\tRlf@F PP0H",
          "\tF@C b@lab3", "\tMov@wf PP0", "\tBc@f PP0H,0", "\tF@C b@lab3", "\tMovwf PCLATH", "\tMov@fw PP0",
          "\tMovwf PCL", "b@lab3 Movlw high JP@Lab2", "\tMovwf PCLATH", "\tMov@fw PP0H", "\ts@o 2", "JP@Lab2",
          "\tRetlw high L0", "\tRetlw low L0", "JE@Lab1 R@B"}},
        {"BRANCHL FL.0, [L0]",
         {"\tClrw", "\tBtf@sc FL,0", "\tMovlw 1", "\tMov@wf PP0H", "\tSublw 1-1", "\tT@G 0,STATUS,0,JE@Lab1",
          "\tRlf@F PP0H", "\tF@C b@lab3", "\tMov@wf PP0", "\tBc@f PP0H,0", "\tF@C b@lab3", "\tMovwf PCLATH",
          "\tMov@fw PP0", "\tMovwf PCL", "b@lab3 Movlw high JP@Lab2", "\tMovwf PCLATH", "\tMov@fw PP0H",
          "\ts@o 2", "JP@Lab2", "\tRetlw high L0", "\tRetlw low L0", "JE@Lab1 R@B"}},
        {"BRANCHL 2, [L0, L1, L2]",
         {"\tMovlw 5", "\tMov@wf PP0H", "\tF@C b@lab3", "\tMov@wf PP0", "\tBc@f PP0H,0", "\tF@C b@lab3",
          "\tMovwf PCLATH", "\tMov@fw PP0", "\tMovwf PCL", "b@lab3 Movlw high JP@Lab2", "\tMovwf PCLATH",
          "\tMov@fw PP0H", "\ts@o 6", "JP@Lab2", "\tRetlw high L0", "\tRetlw low L0", "\tRetlw high L1",
          "\tRetlw low L1", "\tRetlw high L2", "\tRetlw low L2", "JE@Lab1 R@B"}},
        {"BRANCHL 1, [L0]", {"\tF@G JE@Lab1", "\tRetlw high L0", "\tRetlw low L0", "JE@Lab1 R@B"}},
        // A computed index goes from W into PP0H without a temporary.
        {"BRANCHL IDX + 1, [L0]",
         {"\tIncf@W IDX", "\tMov@wf PP0H", "\tSublw 1-1", "\tT@G 0,STATUS,0,JE@Lab1", "\tRlf@F PP0H",
          "\tF@C b@lab3", "\tMov@wf PP0", "\tBc@f PP0H,0", "\tF@C b@lab3", "\tMovwf PCLATH", "\tMov@fw PP0",
          "\tMovwf PCL", "b@lab3 Movlw high JP@Lab2", "\tMovwf PCLATH", "\tMov@fw PP0H", "\ts@o 2", "JP@Lab2",
          "\tRetlw high L0", "\tRetlw low L0", "JE@Lab1 R@B"}},
    };
    // BRANCHL entries are two bytes, high then low, so the table size is twice the label count.
    // Passing the range check leaves carry set, and Rlf@F turns the index i in PP0H into 2 * i +
    // 1, the place of the low byte. That byte goes to PP0, then clearing bit 0 of PP0H selects the
    // high byte for PCLATH, and writing PCL makes the jump. For the constant 2 the doubled value
    // is worked out beforehand: 2 * 2 + 1 = 5.
    expect_cases(cases);
}

TEST_F(BranchTest, Refusals)
{
    // An empty entry and an empty list give the same message, since a name is expected after '['
    // and after a comma. The last cases take away one piece of punctuation at a time, so each
    // separator is shown to be required where it stands.
    const test::ErrorCase cases[] = {
        {"BRANCH IDX, [L0, , L1]", "LABEL name missing"},
        {"BRANCH IDX, []", "LABEL name missing"},
        {"BRANCH IDX, [L0, NOPE]", "Label 'NOPE' not found"},
        {"BRANCH ARR, [L0]", "ARRAY variables not supported in BRANCH"},
        {"BRANCHL ARR, [L0]", "ARRAY variables not supported in BRANCHL"},
        {"BRANCH , [L0]", "Syntax Error"},
        {"BRANCH IDX [L0]", "Comma missing"},
        {"BRANCH IDX, L0]", "'[' missing"},
        {"BRANCH IDX, [L0; L1]", "Comma missing"},
        {"BRANCH IDX, [L0, L1", "']' missing"},
    };
    expect_errors(cases);
    // A construct that fails after its end label has used one number.
    assign("BRANCH IDX [L0]");
    // JE@Lab takes number 1 before the comma is looked for, so the failed statement still moves
    // the counter from 1 to 2.
    EXPECT_EQ(cx.pass.labels.table_counter, 2);
}

}  // namespace
}  // namespace kivo
