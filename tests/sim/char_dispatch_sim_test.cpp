// The character dispatcher with no output channel set (BPFH clear, as after
// every text statement) returns to its caller at once, W unchanged, instead
// of running into the routine written after it.
#include <gtest/gtest.h>

#include "tests/support/program_text.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

TEST(CharDispatchSim, NoChannelSetReturnsAtOnce) {
    expect_sim_case({"ch@snd called after RSOUT has cleared BPFH",
                     program_text({"DIM R1 AS BYTE", "DIM R2 AS BYTE", "R2 = 7", "RSOUT DEC R2", "@ movlw 65",
                                   "@ call ch@snd", "@ movwf R1", "R2 = 1", "END"}),
                     20000,
                     {{"R1", 65}, {"R2", 1}}});
}

}  // namespace
}  // namespace kivo::test
