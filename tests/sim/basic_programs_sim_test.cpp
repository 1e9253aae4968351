// Whole programs through the compile driver, gpasm and gpsim: one line of the
// table per program, with its cycle budget and the values it leaves behind.
#include <gtest/gtest.h>

#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

const SimCase kPrograms[] = {
    // The start-up code clears BPF (bootloader reset vector) and runs into the program.
    {"a label on the default device", "DIM A AS BYTE\r\nStart:\r\n", 200, {{"A", 0}, {"BPF", 0}}},
    {"a DEVICE line", "DEVICE 16F877\r\nDIM A AS WORD\r\nHere:\r\n", 200, {{"A", 0}, {"AH", 0}, {"PCLATH", 0}}},
};

TEST(BasicProgramsSim, Table) {
    for (const SimCase& c : kPrograms) expect_sim_case(c);
}

}  // namespace
}  // namespace kivo::test
