/*
 * Compiles one BASIC program that mixes many kinds of declaration, requires the run to succeed,
 * then checks the addresses given to two variables.
 */
#include <gtest/gtest.h>

#include "tests/support/sim_harness.h"

namespace kivo {
namespace {

// Every kind of line the declarations write, in one program that gpasm must take.
TEST(DeclarationLines, AssembleWithGpasm) {
    const char* program =
        "DEVICE 16F877\r\n"
        "ON_INTERRUPT ISR\r\n"
        "CONFIG HS_OSC, WDT_OFF, PWRTE_ON\r\n"
        "REMARKS ON\r\n"
        "SYMBOL LED = PORTB.0\r\n"
        "SYMBOL MAX = 300\r\n"
        "SYMBOL TWICE = MAX * 2\r\n"
        "DIM WV AS WORD, BV, FL AS BIT, TAB[6]\r\n"
        "SYMBOL HI = WV.HIGHBYTE\r\n"
        "SYMBOL HB = WV.12\r\n"
        "SYMBOL AL = WV\r\n"
        "SYMBOL DIR = TRISB.1\r\n"
        "DIM LIM AS MAX / 3, LO AS WV.BYTE0\r\n"
        "DECLARE XTAL 20\r\n"
        "DECLARE XTAL 8\r\n"
        "DECLARE SOMETHING_ELSE 1\r\n"
        "Define PROG_FLAG 1\r\n"
        "CONTEXT SAVE\r\n"
        "ISR:\r\n"
        "CONTEXT RESTORE\r\n"
        "ORG 1000\r\n";
    const test::SimRun run = test::run_basic(program, 0, {});
    // Must stop the test here: the lookups below use at(), which throws when a name is absent.
    ASSERT_TRUE(run.ok) << run.failure;
    // The array starts right after the byte at 66 that holds bit FL, so a change in the space
    // taken before it moves both numbers.
    EXPECT_EQ(run.equates.at("TAB"), 67);
    EXPECT_EQ(run.equates.at("B@VR1"), 66);
}

}  // namespace
}  // namespace kivo
