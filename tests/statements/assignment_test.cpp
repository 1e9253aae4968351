/*
 * Checks what compile_assignment makes of one assignment statement: the exact instruction lines
 * for constant, byte, word, bit and expression sources, where line_pos is left, and which message
 * a bad statement gives. The fixture declares the variables once per test, and assign() then sets
 * up a statement, empties the line list, runs the compiler and returns what was written.
 * Statements within one test share the same context, so a check on cx or on the messages has to
 * come after the assign() call it belongs to.
 */
#include "compiler/statements/assignment.h"

#include <gtest/gtest.h>

#include "compiler/statements/statements.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

// 16F84 with bytes VA, VB, VX, FL and words WA, WB; LIMIT a constant.
struct AssignmentTest : ::testing::Test, test::ExpressionFixture {
    AssignmentTest()
    {
        load_device();
        for (const char* b : {"VA", "VB", "VX", "FL"})
            dim(b, BYTE);
        dim("WA", WORD);
        dim("WB", WORD);
        // 300 does not fit in a byte, which lets the cases tell a byte store from a word store:
        // the byte gets the constant whole as "Movlw 300", the word gets it split into 44 and 1.
        add_constant("LIMIT", 300);
    }

    // Compiles one assignment statement as the dispatcher hands it over: the
    // first word in command_word, line_pos just behind it.
    Lines assign(const std::string& statement)
    {
        // A blank or '=' ends the first word; "VX=VX+1" has no blank, so '=' must do it there.
        set_statement(statement, " =");
        // Cleared for each statement, or the returned lines would still hold those of the one
        // before.
        cx.asmlist.clear();
        compile_assignment(cx);
        return output();
    }
};

// An empty list of lines is a real expectation: the statement compiles to nothing, as "WA = WA"
// does.
struct AssignCase {
    const char* statement;
    Lines lines;
};

TEST_F(AssignmentTest, SingleOperandMoves)
{
    // A word constant is stored low byte first: 2 * 150 + 1 is folded to 301 = 1 * 256 + 45. A bit
    // takes only the lowest bit of a constant, so 3 sets it and 2 clears it. Bit 15 of a word is
    // bit 7 of its high byte, as 15 - 8 = 7. For FL.0 = VA + 1 no sum is formed, because adding 1
    // flips bit 0: Rrf@W moves that bit of VA into carry, and FL.0 gets the opposite. With VA = 4
    // carry is clear and FL.0 is set, matching the odd 5.
    const AssignCase cases[] = {
        // constants
        {"VX = 0", {"\tClr@F VX"}},
        {"VX = 5", {"\tMovlw 5", "\tMov@wf VX"}},
        {"VX = \"a\"", {"\tMovlw 97", "\tMov@wf VX"}},
        {"VX = LIMIT", {"\tMovlw 300", "\tMov@wf VX"}},
        {"WA = 300", {"\tMovlw 44", "\tMov@wf WA", "\tMovlw 1", "\tMov@wf WAH"}},
        {"WA = 0", {"\tClr@F WA", "\tClr@F WAH"}},
        {"FL.1 = 3", {"\tBs@f FL,1"}},
        {"FL.1 = 2", {"\tBc@f FL,1"}},
        // a byte
        {"VX = VA", {"\tMov@fw VA", "\tMov@wf VX"}},
        {"VX = VX", {"\tMov@ff VX"}},
        {"WA = VA", {"\tMov@fw VA", "\tMov@wf WA", "\tClr@F WAH"}},
        {"FL.1 = VA", {"\tByte_Bit VA,FL,1"}},
        // a word
        {"VX = WA", {"\tMov@fw WA", "\tMov@wf VX"}},
        {"VX = WA.HIGHBYTE", {"\tMov@fw WAH", "\tMov@wf VX"}},
        {"WA = WB", {"\tMov@fw WBH", "\tMov@wf WAH", "\tMov@fw WB", "\tMov@wf WA"}},
        {"WA = WA", {}},
        {"FL.1 = WA", {"\tByte_Bit WA,FL,1"}},
        // a bit
        {"VX = FL.4", {"\tClrw", "\tBtf@sc FL,4", "\tMovlw 1", "\tMov@wf VX"}},
        {"WA = FL.4", {"\tClrw", "\tBtf@sc FL,4", "\tMovlw 1", "\tMov@wf WA", "\tClr@F WAH"}},
        {"FL.1 = FL.4", {"\tBit_Bit FL,4,FL,1"}},
        // registers and suffix forms as destinations
        {"PORTB.3 = 1", {"\tBs@f PORTB,3"}},
        {"WA.HIGHBYTE = 7", {"\tMovlw 7", "\tMov@wf WAH"}},
        {"WA.15 = 0", {"\tBc@f WAH,7"}},
        // an expression, compiled into the destination
        {"VX = VA + VB", {"\tMov@fw VA", "\tAddwf@W VB", "\tMov@wf VX"}},
        {"VX=VX+1", {"\tIncf@F VX"}},
        {"WA = 2 * 150 + 1", {"\tMovlw 45", "\tMov@wf WA", "\tMovlw 1", "\tMov@wf WAH"}},
        {"FL.0 = VA + 1", {"\tRrf@W VA", "\tS@B FL", "\tSkpnc", "\tBcf FL,0", "\tSkpc", "\tBsf FL,0"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(assign(c.statement), c.lines) << c.statement;
        EXPECT_TRUE(host.messages.empty()) << c.statement << ": " << error_text();
    }
}

TEST_F(AssignmentTest, DestinationIsSavedInTheFirstConditionOperand)
{
    // The operand keeps the bare name FL; the suffix .6 is split off into the bit field.
    assign("FL.6 = VA + VB");
    EXPECT_EQ(cx.conditions.operands[0].kind, BIT);
    EXPECT_EQ(cx.conditions.operands[0].bit, 6);
    EXPECT_EQ(cx.conditions.operands[0].name, "FL");
    // A second statement on the same context must replace the saved bit operand, kind and name
    // alike.
    assign("WA = 1");
    EXPECT_EQ(cx.conditions.operands[0].kind, WORD);
    EXPECT_EQ(cx.conditions.operands[0].name, "WA");
}

TEST_F(AssignmentTest, StopsAtTheEndOfTheStatement)
{
    assign("VX = VA + VB : VB = 1");
    // line_pos rests on the separator itself, not behind it, so the caller can see whether another
    // statement or a comment follows.
    EXPECT_EQ(cx.line_buf[static_cast<std::size_t>(cx.line_pos)], ':');
    assign("VX = 5 ' five");
    EXPECT_EQ(cx.line_buf[static_cast<std::size_t>(cx.line_pos)], '\'');
}

TEST_F(AssignmentTest, Errors)
{
    struct ErrorCase {
        const char* statement;
        const char* message;
    };
    const ErrorCase cases[] = {
        {"LIMIT = 5", "Cannot assign a Variable to a Numeric constant"},
        {"VX 5", "Assignment operator '=' missing"},
        {"VX =", "Syntax Error"},
        {"VX = : VA = 1", "Syntax Error"},
        {"NOSUCH = 5", " Variable ' NOSUCH ' not defined"},
        {"VX = NOSUCH", " Variable ' NOSUCH ' not defined"},
        {"VX = REPEAT", " Variable ' REPEAT ' not defined"},  // not SIN, although it shares its number
        {"VX = LOW", " Variable ' LOW ' not defined"},        // a keyword without a value compiler
        {"VX = POT 5", "Must be a PORT.BIT declaration for the POT pin"},  // the function's own error
    };
    for (const auto& c : cases) {
        // A refused statement must also leave no lines behind, so the output is kept and checked
        // along with the message.
        Lines out = assign(c.statement);
        EXPECT_EQ(error_text(), c.message) << c.statement;
        EXPECT_TRUE(out.empty()) << c.statement;
    }
}

TEST_F(AssignmentTest, AFunctionIsTheWholeRightSide)
{
    // Nothing may follow a function's value but the end of the statement.
    assign("VX = PEEK VA : VB = 1");
    EXPECT_TRUE(host.messages.empty()) << error_text();
    assign("VX = PEEK VA ' comment");
    EXPECT_TRUE(host.messages.empty()) << error_text();
    // PEEK suits this test because its operand ends at VA. SIN would read "+ 1" as part of its
    // angle, and nothing would be left over to refuse.
    assign("VX = PEEK VA + 1");
    EXPECT_EQ(error_text(), "A function's value cannot be used inside an expression");
}

TEST_F(AssignmentTest, SourceCommentComesFirst)
{
    cx.pass.remarks_on = true;
    cx.line_loop.comment_pending = true;
    // The source text goes out in column 1 behind a ';', ahead of the first instruction it
    // produced.
    EXPECT_EQ(assign("VX = 5"), (Lines{";VX = 5", "\tMovlw 5", "\tMov@wf VX"}));
}

}  // namespace
}  // namespace kivo
