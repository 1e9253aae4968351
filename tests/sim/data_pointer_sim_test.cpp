// The DATA read pointer keeps its bytes for the whole program: a subroutine
// written before the DATA statement, whose statement used a temporary and
// gave it back, runs between two READs and must not move the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_text.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

TEST(DataPointerSim, ReadsGoOnAfterSubroutinesThatUseTemporaries) {
    const SimCase cases[] = {
        {"STR copy in a subroutine written before DATA",
         program_text({"DIM R1 AS BYTE", "DIM R2 AS BYTE", "DIM AA[2] AS BYTE", "GOTO MAIN", "SUB1: STR AA = STR AA",
                       "RETURN", "MAIN: DATA 1, 2, 3", "READ R1", "GOSUB SUB1", "READ R2", "END"}),
         5000,
         {{"R1", 1}, {"R2", 2}}},
        {"subroutines before and after DATA, three reads",
         program_text({"DIM R1 AS BYTE", "DIM R2 AS BYTE", "DIM R3 AS BYTE", "DIM AA[2] AS BYTE",
                       "DIM BB[2] AS BYTE", "GOTO MAIN", "SUB1: STR AA = STR BB", "RETURN",
                       "MAIN: DATA 10, 20, 30, 40", "READ R1", "GOSUB SUB1", "READ R2", "GOSUB SUB2", "READ R3",
                       "STOP", "SUB2: STR BB = STR AA", "RETURN", "END"}),
         8000,
         {{"R1", 10}, {"R2", 20}, {"R3", 30}}},
    };
    for (const SimCase& c : cases) expect_sim_case(c);
}

// A temporary first made as a byte and later needed as a word gets a number
// whose high byte can follow its low byte: the library writes a word's high
// byte at the low byte's address + 1, so a high byte placed elsewhere let a
// macro's word result overwrite the next variable, or the DATA pointer.
TEST(DataPointerSim, WordTemporariesKeepTheirBytesTogether) {
    const std::vector<std::string> head = {"DEVICE 16F877", "CONFIG XT_OSC, WDT_OFF", "MACRO_PARAMS ON", "DIM AA[2]",
                                           "DIM R", "GETX MACRO", "@ movlw 5", "RETURN_WREG", "ENDM",
                                           "STR AA = STR AA"};
    auto with = [&](std::vector<std::string> tail) {
        std::vector<std::string> lines = head;
        lines.insert(lines.end(), tail.begin(), tail.end());
        return program_text(lines);
    };
    const SimCase cases[] = {
        {"the variable after a byte temporary",
         with({"DIM Z", "Z = 9", "IF GETX = 5 THEN R = 1", "END"}), 20000, {{"Z", 9}, {"R", 1}}},
        {"the DATA pointer after a byte temporary",
         with({"DIM Q", "DIM Q2", "DATA 7, 8", "READ Q", "IF GETX = 5 THEN R = 1", "READ Q2", "END"}), 20000,
         {{"Q", 7}, {"Q2", 8}, {"R", 1}}},
    };
    for (const SimCase& c : cases) expect_sim_case(c);
}

}  // namespace
}  // namespace kivo::test
