// Arrays, words and temporaries placed in the bytes that an earlier array
// passed over to lie inside one bank, on the simulated 16F877 (banks at
// 32..127, 160..239, 288..367, 416..495): every element is written and read
// back where its "Variable" line puts it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

// B2 ends at 347; TAB cannot fit in the 20 bytes left in bank 2 and starts
// bank 3 (416..445); T3 fills bank 3 to 495. RAM above is then full.
const std::string kFilledBanks =
    "DEVICE 16F877\r\nDIM B0[69], B1[80], B2[60]\r\nDIM TAB[30], T3[50]\r\n";

TEST(RamHolesSim, ArrayInThePassedOverBytesReadsAndWritesEveryElement) {
    SimCase c{"T4 in 348..363",
              kFilledBanks +
                  "DIM T4[16], I, SUM AS WORD\r\n"
                  "FOR I = 0 TO 15 : T4[I] = I + 100 : NEXT\r\n"
                  "SUM = 0\r\n"
                  "FOR I = 0 TO 15 : B0[I] = T4[I] : SUM = SUM + T4[I] : NEXT\r\n"
                  "T4[15] = T4[0] + 1\r\n"
                  "STOP\r\n",
              200000,
              {}};
    for (int i = 0; i < 15; ++i) {
        c.expect.push_back({"@" + std::to_string(348 + i), 100 + i});
        c.expect.push_back({"B0#" + std::to_string(i), 100 + i});
    }
    c.expect.push_back({"@363", 101});  // T4[15], written again from T4[0]
    c.expect.push_back({"B0#15", 115});
    c.expect.push_back({"SUM", (16 * 100 + 120) & 255});
    c.expect.push_back({"SUMH", (16 * 100 + 120) >> 8});
    expect_element_case(c);
}

// With bank 3 full, the word and the statement's word temporaries go to the
// bytes passed over in bank 2.
TEST(RamHolesSim, WordAndTemporariesInThePassedOverBytes) {
    expect_sim_case({"word in 348..349",
                     kFilledBanks +
                         "DIM WA AS WORD, WB AS WORD\r\n"
                         "WA = 1234 : WB = 56\r\n"
                         "WA = WA * WB + WB\r\n"
                         "STOP\r\n",
                     200000,
                     {{"@348", ((1234 * 56 + 56) & 0xFFFF) & 255},
                      {"@349", ((1234 * 56 + 56) & 0xFFFF) >> 8},
                      {"WB", 56}}});
}

}  // namespace
}  // namespace kivo::test
