// The DATA read pointer keeps its bytes for the whole program: a subroutine
// written before the DATA statement, whose statement used a temporary and
// gave it back, runs between two READs and must not move the pointer.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kivo::test
