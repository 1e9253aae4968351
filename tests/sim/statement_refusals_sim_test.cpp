// Statements that once produced text the assembler refused: END inside a
// block stops the program there and the text after it still compiles;
// ON_INTERRUPT after END, an unsupported crystal and an unknown device are
// compile errors at their line.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/kivoc_program.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

// PORTB reads 0 in the simulator (all inputs, nothing driving them): the
// END after THEN is not taken, and the lines after the IF run; an END that is
// taken stops there.
TEST(StatementRefusalsSim, EndInsideABlockStopsThereAndTheTextGoesOn) {
    expect_sim_case({"IF ... THEN END not taken",
                     "DIM X, Y\r\nIF PORTB = 1 THEN END\r\nX = 5\r\nIF PORTB = 0 THEN\r\nEND\r\nENDIF\r\nY = 7\r\nEND\r\n",
                     20000,
                     {{"X", 5}, {"Y", 0}}});
}

TEST(StatementRefusalsSim, RefusedAtTheirLine) {
    const struct { const char* program; const char* error; } cases[] = {
        {"DIM X\r\nX = 1\r\nEND\r\nON_INTERRUPT ISR\r\nISR:\r\nCONTEXT RESTORE\r\n",
         "Error at Line [3]\tIn file [prog.bas]\tEND\t"
         "*** ON_INTERRUPT lies after END: declare the interrupt handler before END! ***"},
        {"DECLARE XTAL 3\r\nDIM X\r\nDELAYUS X\r\n",
         "Error at Line [1]\tIn file [prog.bas]\tDECLARE XTAL 3\t"
         "*** Invalid XTAL value 3. Supported crystals: 4, 8, 10, 12, 16 and 20 (MHz)! ***"},
        {"DEVICE 16FXX\r\nDEVICE 16F84\r\nDIM X\r\nX = 1\r\n",
         "Error at Line [1]\tIn file [prog.bas]\tDEVICE 16FXX\t*** Unrecognised PIC type '16FXX'! ***"},
    };
    for (const auto& c : cases) {
        const KivocProgram compiled(c.program);
        EXPECT_FALSE(compiled.compiled()) << c.program;
        EXPECT_NE(compiled.output().find(c.error), std::string::npos) << compiled.output();
        EXPECT_EQ(compiled.output().find("Error["), std::string::npos) << compiled.output();
    }
}

// Text after a complete statement is not compiled; a warning names it, and
// the statement computes what it says without it.
TEST(StatementRefusalsSim, IgnoredTextAfterAStatementIsNamed) {
    const std::string program = "DIM A, B, C\r\nB = 9 : C = 9\r\nA = B <> C\r\nC = B(3) ' a comment is no text\r\nSTOP\r\n";
    const KivocProgram compiled(program);
    ASSERT_TRUE(compiled.compiled()) << compiled.output();
    EXPECT_NE(compiled.output().find("Warning Line [3]\tIn file [prog.bas]\tA = B <> C\t"
                                     "*** Text after the statement is ignored: '<> C'! ***"),
              std::string::npos)
        << compiled.output();
    EXPECT_NE(compiled.output().find("*** Text after the statement is ignored: '(3) ' A COMMENT IS NO TEXT'! ***"),
              std::string::npos)
        << compiled.output();
    expect_sim_case({"A = B <> C computes A = B", program, 20000, {{"A", 9}, {"C", 9}}});
}

}  // namespace
}  // namespace kivo::test
