// A built-in function as a statement's plain operand is compiled as in an
// assignment: the statement gets the function's value (on the simulated
// 16F877), and where no value can stand the compiler says so at the line.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/kivoc_program.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

TEST(FunctionOperandsSim, StatementsTakeTheFunctionsValue) {
    const SimRun run = run_basic(
        "DEVICE 16F877\r\nDIM Z, Y, V, E\r\nEDATA 200, 5\r\n"
        "Z = SIN 64 : V = DIG Z, 0\r\n"
        "Y = DIG SIN 64, 0\r\n"                    // a function's value as another function's operand
        "EWRITE 2, [SIN 64] : E = EREAD 2\r\n"     // as a value item
        "DELAYMS EREAD 1\r\nPAUSEUS RANDOM\r\n"    // as the delay
        "HPWM 1, EREAD 0, 1000\r\n"                // as the duty: 250 * 200 / 256
        "STOP\r\n",
        2000000, {"Z", "Y", "V", "E", "@21"});
    ASSERT_TRUE(run.ok) << run.failure;
    EXPECT_EQ(run.values.at("Y"), run.values.at("V"));
    EXPECT_EQ(run.values.at("E"), run.values.at("Z"));
    EXPECT_EQ(run.values.at("@21"), 195);
}

TEST(FunctionOperandsSim, NoValueWhereAFunctionCannotStand) {
    for (const char* statement : {"INC RANDOM", "RANDOM = 3", "X = X + RANDOM", "POKE 20, RANDOM",
                                  "DELAYMS RANDOM + 1"}) {
        const KivocProgram compiled(std::string("DIM X\r\n") + statement + "\r\n");
        EXPECT_FALSE(compiled.compiled()) << statement;
        EXPECT_NE(compiled.output().find("Error at Line [2]"), std::string::npos) << compiled.output();
        EXPECT_NE(compiled.output().find("'RANDOM' is a function: its value cannot be used here"), std::string::npos)
            << compiled.output();
        EXPECT_EQ(compiled.output().find("Error["), std::string::npos) << compiled.output();
    }
}

}  // namespace
}  // namespace kivo::test
