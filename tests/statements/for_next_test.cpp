// FOR ... NEXT through the line loop: the exact lines of the loop forms, the
// head's refusals and the missing NEXT.
#include "compiler/statements/statements.h"

#include <gtest/gtest.h>

#include "tests/statements/block_program.h"

namespace kivo {
namespace {

using test::BlockProgram;
using test::expect_lines;

// The expected lines are held in one string: ';' separates them, and '|' stands before a line that
// begins with a label.
struct ForCase {
    const char* what;
    std::vector<std::string> program;
    const char* lines;
};

// The limit is tested at the head of the loop, and the step must also notice when the variable
// wraps. Incfsz skips the Goto when a byte goes from 255 to 0. Counting down, the carry is set
// while Subwf does not borrow, so the loop goes back on carry set; with a limit of 0 an unsigned
// variable can't fall below it, and the borrow is what ends the loop.
TEST(ForNext, LoopForms) {
    // For a word, the high byte is incremented only when the low byte has become 0, and the Goto
    // is skipped when both have wrapped. A byte stepped by a word also leaves the loop when WSH is
    // not 0, since a step of 256 or more can't fit. Nested loops take labels 2 and 3, then 4 and
    // 5, and the inner pair is closed first.
    const ForCase cases[] = {
        {"counting up by 1", {"FOR I = 1 TO 10", "B = B + 1", "NEXT"},
         "Movlw 1;Mov@wf _I;|fr@lab2 R@B;?gt _I 10 nx@lab3;Incf@F _B;Incfsz@F _I;Goto fr@lab2;|nx@lab3 R@B"},
        {"counting down by a constant", {"FOR I = 10 TO 1 STEP -2", "NEXT I"},
         "Movlw 10;Mov@wf _I;|fr@lab2 R@B;?lt _I 1 nx@lab3;Movlw 2;Subwf@F _I;T@G 1,STATUS,0,fr@lab2;|nx@lab3 R@B"},
        {"counting down by a byte", {"FOR I = 10 TO 0 STEP - S", "NEXT"},
         "Movlw 10;Mov@wf _I;|fr@lab2 R@B;?lt _I 0 nx@lab3;Mov@fw _S;Subwf@F _I;T@G 1,STATUS,0,fr@lab2;"
         "|nx@lab3 R@B"},
        {"a word to a constant's value", {"FOR WX = 0 TO TOP", "NEXT"},
         "Clr@F WX;Clr@F WXH;|fr@lab2 R@B;?gt WX 300 nx@lab3;Incf@F WX;S@B WXH;Skpnz;Incfsz WXH;Goto fr@lab2;"
         "|nx@lab3 R@B"},
        {"a byte stepped by a word", {"FOR I = 0 TO 200 STEP WS", "NEXT"},
         "Clr@F _I;|fr@lab2 R@B;?gt _I 200 nx@lab3;Mov@fw WS;Addwf@F _I;Mov@fw WSH;T@G 0,STATUS,2,N@Lab2;"
         "T@G 0,STATUS,0,fr@lab2;|N@Lab2 R@B;|nx@lab3 R@B"},
        {"a variable limit", {"FOR I = 0 TO B", "NEXT"},
         "Clr@F _I;|fr@lab2 R@B;?gt _I _B nx@lab3;Incfsz@F _I;Goto fr@lab2;|nx@lab3 R@B"},
        {"one line, a statement after NEXT", {"FOR I = 1 TO 3 : B = B + 1 : NEXT : C = 1"},
         "Movlw 1;Mov@wf _I;|fr@lab2 R@B;?gt _I 3 nx@lab3;Incf@F _B;Incfsz@F _I;Goto fr@lab2;|nx@lab3 R@B;"
         "Movlw 1;Mov@wf _C"},
        {"begun on its line, NEXT below", {"FOR I = 1 TO 3 : B = B + 1", "NEXT"},
         "Movlw 1;Mov@wf _I;|fr@lab2 R@B;?gt _I 3 nx@lab3;Incf@F _B;Incfsz@F _I;Goto fr@lab2;|nx@lab3 R@B"},
        {"nested loops, each NEXT closing the innermost",
         {"FOR I = 1 TO 3", "FOR A = 5 TO 1 STEP -1", "NEXT", "NEXT"},
         "Movlw 1;Mov@wf _I;|fr@lab2 R@B;?gt _I 3 nx@lab3;Movlw 5;Mov@wf _A;|fr@lab4 R@B;?lt _A 1 nx@lab5;"
         "Movlw 1;Subwf@F _A;T@G 1,STATUS,0,fr@lab4;|nx@lab5 R@B;Incfsz@F _I;Goto fr@lab2;|nx@lab3 R@B"},
        {"NEXT naming another variable", {"FOR I = 1 TO 3", "NEXT B"},
         "Movlw 1;Mov@wf _I;|fr@lab2 R@B;?gt _I 3 nx@lab3;Incfsz@F _I;Goto fr@lab2;|nx@lab3 R@B"},
    };
    for (const auto& c : cases) {
        BlockProgram p(c.program);
        EXPECT_EQ(p.compile(), expect_lines(c.lines)) << c.what;
        EXPECT_TRUE(p.messages().empty()) << c.what << ": " << (p.messages().empty() ? "" : p.messages()[0]);
    }
}

TEST(ForNext, StepCodeOnDevicesWithMorePages) {
    BlockProgram p({"FOR I = 1 TO 10", "NEXT"});
    // Has to be set before compile(). Incfsz can skip just one instruction, and a jump to another
    // page may need more than one, so the step becomes Incf followed by a jump while the zero flag
    // is clear.
    p.cx.device.info.code_pages = 4;
    EXPECT_EQ(p.compile(), expect_lines("Movlw 1;Mov@wf _I;|fr@lab2 R@B;?gt _I 10 nx@lab3;Incf@F _I;"
                                        "T@G 0,STATUS,2,fr@lab2;|nx@lab3 R@B"));
}

TEST(ForNext, Refusals) {
    struct ErrorCase {
        std::vector<std::string> program;
        std::string message;
    };
    // NEXT may name a different variable, as the loop forms show, but the name must exist: QQ is
    // refused. A missing NEXT is reported with the line of its FOR.
    const ErrorCase cases[] = {
        {{"FOR 5 = 1 TO 3"}, "BYTE or WORD type Variable Required"},
        {{"FOR B.1 = 0 TO 1"}, "BYTE or WORD type Variable Required"},
        {{"FOR I 1 TO 3"}, "'=' Assignment operator missing"},
        {{"FOR I = B.1 TO 3"}, "BIT type variables are not valid in FOR-NEXT"},
        {{"FOR I = 1 UPTO 3"}, " For 'TO' missing"},
        {{"FOR I = 1 TO B.2"}, "BIT type variables are not valid in FOR-NEXT"},
        {{"FOR I = 1 TO B + 1"}, "Only a single variable definition allowed after 'TO'"},
        {{"FOR I = 1 TO 3 STEP B.1"}, "BIT type variables are not valid for STEP"},
        {{"FOR I = 1 TO 3 STEP"}, "Syntax Error"},
        {{"FOR I = 1 TO 3", "B = 1"}, "Error at Line [1] FOR without next\tIn file [PROG.BAS]! ***"},
        {{"FOR I = 1 TO 3 : NEXT QQ"}, " Variable ' QQ ' not defined"},
    };
    for (const auto& c : cases) {
        BlockProgram p(c.program);
        p.compile();
        ASSERT_FALSE(p.messages().empty()) << c.program[0];
        EXPECT_EQ(p.messages()[0], c.message) << c.program[0];
        // A refused head must not bring a second message with it, although most of these programs
        // have no NEXT either.
        EXPECT_EQ(p.messages().size(), 1u) << c.program[0];
    }
}

// After a refused head nothing of the loop is written.
TEST(ForNext, RefusedHeadWritesNoLoop) {
    BlockProgram p({"FOR I = 1 UPTO 3"});
    EXPECT_EQ(p.compile(), expect_lines(""));
}

}  // namespace
}  // namespace kivo
