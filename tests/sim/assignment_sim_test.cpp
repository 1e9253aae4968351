// Assignments and expressions on the simulated chip: each program is compiled,
// assembled with gpasm and run in gpsim, and the values it leaves in RAM are
// read back. The cases cover each operand kind as source and destination,
// carries and borrows across the byte boundary, and the PP temporaries.
#include <gtest/gtest.h>

#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

const char* const kDims =
    "DIM VA AS BYTE\n"
    "DIM VB AS BYTE\n"
    "DIM VC AS BYTE\n"
    "DIM VD AS BYTE\n"
    "DIM VX AS BYTE\n"
    "DIM FL AS BYTE\n"
    "DIM WA AS WORD\n"
    "DIM WB AS WORD\n"
    "DIM WX AS WORD\n";

std::string program(const std::string& body) { return std::string(kDims) + body + "END\n"; }

TEST(AssignmentSim, ValuesComputed)
{
    const SimCase cases[] = {
        {"single operands of every kind",
         program("VA = 200\nWA = 1234\nFL = 0\nFL.3 = 1\nVX = WA\nWB = VA\nWX = FL.3\nVB = FL.3\n"
                 "FL.5 = VA\nFL.6 = WA.HIGHBYTE\nFL.7 = WX\n"),
         2000,
         {{"VA", 200}, {"WA", 1234 & 255}, {"WAH", 1234 >> 8}, {"VX", 1234 & 255}, {"WB", 200}, {"WBH", 0},
          {"WX", 1}, {"WXH", 0}, {"VB", 1}, {"FL", 8 | 128}}},  // bit 0 of 200 and of 4 is 0
        {"byte sum into a byte keeps the low byte; into a word carries",
         program("VA = 200\nVB = 100\nVX = VA + VB\nWX = VA + VB\n"), 2000,
         {{"VX", 44}, {"WX", 44}, {"WXH", 1}}},
        {"word plus one carries into the high byte; 65535 wraps",
         program("WA = 255\nWA = WA + 1\nWB = 65535\nWB = WB + 1\nWX = 255\nWX = WX + 300\n"), 2000,
         {{"WA", 0}, {"WAH", 1}, {"WB", 0}, {"WBH", 0}, {"WX", 43}, {"WXH", 2}}},
        {"word minus borrows from the high byte",
         program("WA = 256\nWB = WA - 1\nWX = 1000\nVA = 250\nWX = WX - VA\n"), 2000,
         {{"WB", 255}, {"WBH", 0}, {"WX", 750 & 255}, {"WXH", 750 >> 8}}},
        {"three operands through PP7",
         program("VA = 100\nVB = 100\nVC = 100\nWX = VA + VB + VC\nVX = VA + VB - VC\n"), 3000,
         {{"WX", 300 & 255}, {"WXH", 1}, {"VX", 100}}},
        {"four operands and a parenthesis through PP7 and PP8",
         program("VA = 250\nVB = 250\nVC = 250\nVD = 250\nWX = VA + VB + VC + VD\n"
                 "WA = VA + (VB - VC + VD) + 6\n"),
         4000,
         {{"WX", 1000 & 255}, {"WXH", 1000 >> 8}, {"WA", 506 & 255}, {"WAH", 506 >> 8}}},
        {"words and constants mixed",
         program("WA = 40000\nVA = 7\nWB = WA + VA + 300\nWX = WA - 40001 + 2\n"), 3000,
         {{"WB", 40307 & 255}, {"WBH", 40307 >> 8}, {"WX", 1}, {"WXH", 0}}},
        {"bits as operands and destinations",
         program("FL = 0\nFL.0 = 1\nVA = 4\nVX = FL.0 + VA\nFL.1 = VA + 1\nFL.2 = VA + 2\n"
                 "WX = FL.0 + WA\n"),
         2000,
         {{"VX", 5}, {"FL", 1 | 2}}},
        {"constant expressions fold", program("WA = 2 * 150 + 1\nVX = 1000 */ 1000\nWB = 100 << 4\n"), 2000,
         {{"WA", 45}, {"WAH", 1}, {"VX", 3906 & 255}, {"WB", 1600 & 255}, {"WBH", 1600 >> 8}}},
    };
    for (const auto& c : cases)
        expect_sim_case(c);
}

}  // namespace
}  // namespace kivo::test
