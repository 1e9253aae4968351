// Byte-array elements on the simulated chip: stores and loads by every index
// kind, in assignments, expressions and conditions, inline through FSR and
// INDF for arrays inside one bank (16F84, and banks 1 and 2 of the 16F877)
// and through get@array/put@array for arrays that DIM split across a bank
// gap (16F877). Elements are read back by their symbols "<array>#<i>", whose
// addresses the .asm lists on its Variable lines.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

std::string lines(std::initializer_list<const char*> body) {
    std::string text;
    for (const char* l : body) text += std::string(l) + "\n";
    return text + "END\n";
}

TEST(ArraysSim, OneBankOn16F84) {
    const SimCase cases[] = {
        {"stores by constant, byte, word, bit and expression indexes",
         lines({"DIM T[6] AS BYTE", "DIM U[3] AS BYTE", "DIM J AS BYTE", "DIM WI AS WORD", "DIM FL AS BYTE",
                "DIM V AS BYTE", "DIM WV AS WORD",
                "J = 2", "WI = 259", "FL = 8", "V = 77", "WV = 1000",
                "T[0] = 200", "T[FL.3] = FL.3", "T[J] = V", "T[WI] = WV", "T[J+2] = V + 3", "T[J+1+2] = 9",
                "U[0] = 99", "U[FL.0] = FL.0", "U[1] = 5", "U[J] = 0", "U[1] = T[J]"}),
         5000,
         {{"T#0", 200}, {"T#1", 1}, {"T#2", 77}, {"T#3", 1000 & 255}, {"T#4", 80}, {"T#5", 9},
          {"U#0", 0}, {"U#1", 77}, {"U#2", 0}}},
        {"loads into bytes, words, bits and expressions",
         lines({"DIM T[6] AS BYTE", "DIM J AS BYTE", "DIM WI AS WORD", "DIM FL AS BYTE", "DIM X1 AS BYTE",
                "DIM X2 AS BYTE", "DIM X3 AS BYTE", "DIM X4 AS BYTE", "DIM X5 AS BYTE", "DIM X6 AS BYTE",
                "DIM WX AS WORD",
                "T[0] = 10", "T[1] = 11", "T[2] = 77", "T[3] = 232", "T[4] = 14", "T[5] = 15",
                "J = 2", "WI = 259", "FL = 8", "WX = 65535",
                "X1 = T[J]", "X2 = T[J] + 1", "X3 = T[J+1] * 2", "X4 = T[FL.3]", "WX = T[WI]", "FL.7 = T[J]",
                "X5 = T[3] + T[J]", "X6 = X1 + T[J+1] + T[J] + 1"}),
         5000,
         {{"X1", 77}, {"X2", 78}, {"X3", (232 * 2) & 255}, {"X4", 11}, {"WX", 232}, {"WXH", 0}, {"FL", 8 | 128},
          {"X5", (232 + 77) & 255}, {"X6", (77 + 232 + 77 + 1) & 255}}},
        {"elements in conditions and loops",
         lines({"DIM T[6] AS BYTE", "DIM K AS BYTE", "DIM S AS WORD", "DIM R1 AS BYTE", "DIM R2 AS BYTE",
                "DIM R3 AS BYTE", "DIM R4 AS BYTE", "K = 0", "WHILE K < 6", "  T[K] = K * 10", "  K = K + 1", "WEND",
                "S = 0", "K = 0", "REPEAT", "  S = S + T[K]", "  K = K + 1", "UNTIL K = 6",
                "K = 3", "R1 = 0", "R2 = 0", "R3 = 0", "R4 = 0",
                "IF T[K] = 30 THEN R1 = 1", "IF T[K+1] > 35 THEN R2 = 2", "IF 35 < T[K+2] THEN R3 = 3",
                "IF K < T[K-2] THEN R4 = 4"}),
         20000,
         {{"T#5", 50}, {"S", 150}, {"SH", 0}, {"R1", 1}, {"R2", 2}, {"R3", 3}, {"R4", 4}}},
    };
    for (const SimCase& c : cases) expect_element_case(c);
}

// An element on both sides of one comparison. Disabled: the right operand's
// loader takes a temporary for the left value between resolving the array's
// name and loading its element, and the temporary's entry replaces the kind
// it resolved, so the element is never read ("Assignment operator '='
// missing" for the statement after THEN).
TEST(ArraysSim, ElementsOnBothSidesOfAComparison) {
    expect_element_case({"left and right elements",
                       lines({"DIM T[6] AS BYTE", "DIM K AS BYTE", "DIM R AS BYTE", "T[3] = 30", "T[4] = 40",
                              "K = 3", "R = 0", "IF T[K+1] > T[K] THEN R = 2"}),
                       3000,
                       {{"R", 2}}});
}

// 16F877 layout with these DIMs: PAD fills bank 0 so that B runs from bank 0
// into bank 1 and C from bank 1 into bank 2 (library routines); D lies in
// bank 2 above address 255 (inline, with IRP).
const char* const k877Dims =
    "DEVICE 16F877\n"
    "DIM PAD[50] AS BYTE\n"
    "DIM B[40] AS BYTE\n"
    "DIM C[60] AS BYTE\n"
    "DIM D[30] AS BYTE\n"
    "DIM J AS BYTE\n"
    "DIM K AS BYTE\n"
    "DIM FL AS BYTE\n"
    "DIM X1 AS BYTE\n"
    "DIM X2 AS BYTE\n"
    "DIM X3 AS BYTE\n"
    "DIM X4 AS BYTE\n"
    "DIM X5 AS BYTE\n";

TEST(ArraysSim, AcrossBanksOn16F877) {
    const SimCase cases[] = {
        {"stores and loads across the bank 0 / bank 1 gap",
         std::string(k877Dims) +
             lines({"J = 20", "K = 39", "FL = 1",
                    "B[J] = 9", "B[K] = 39", "B[0] = 1", "B[J-1] = 19", "B[FL.0] = 2", "B[18] = 18",
                    "X1 = B[J]", "X2 = B[K] + 1", "X3 = B[J-1]", "X4 = B[FL.0]", "X5 = B[18]"}),
         5000,
         {{"B#20", 9}, {"B#39", 39}, {"B#0", 1}, {"B#19", 19}, {"B#1", 2}, {"B#18", 18},
          {"X1", 9}, {"X2", 40}, {"X3", 19}, {"X4", 2}, {"X5", 18}}},
        {"across the bank 1 / bank 2 gap, and inline in bank 2 with IRP",
         std::string(k877Dims) +
             lines({"J = 58", "K = 59", "C[J] = 58", "C[K] = 59", "C[0] = 100", "D[K-30] = 29", "D[J-58] = 7",
                    "X1 = C[J]", "X2 = C[K]", "X3 = D[K-30] + D[0]", "X4 = C[K] + D[J-29]",
                    "IF C[K] = 59 THEN X5 = 1"}),
         5000,
         {{"C#58", 58}, {"C#59", 59}, {"C#0", 100}, {"D#29", 29}, {"D#0", 7},
          {"X1", 58}, {"X2", 59}, {"X3", 36}, {"X4", 59 + 29}, {"X5", 1}}},
        // With interrupts each bank's first byte holds a save byte: DIM and
        // find@address both move one byte further past each gap.
        {"across both gaps with interrupts",
         lines({"DEVICE 16F877", "ON_INTERRUPT ISR", "DIM PAD[50] AS BYTE", "DIM B[40] AS BYTE",
                "DIM C[60] AS BYTE", "DIM J AS BYTE", "DIM K AS BYTE", "DIM X1 AS BYTE", "DIM X2 AS BYTE",
                "DIM X3 AS BYTE", "J = 20", "K = 59", "B[J] = 9", "C[K] = 59", "C[J] = 20", "B[J-6] = 14",
                "X1 = B[J]", "X2 = C[K]", "X3 = C[J] + B[J-6]", "STOP", "ISR:", "CONTEXT RESTORE"}),
         5000,
         {{"B#20", 9}, {"B#14", 14}, {"C#59", 59}, {"C#20", 20}, {"X1", 9}, {"X2", 59}, {"X3", 34}}},
    };
    for (const SimCase& c : cases) expect_element_case(c);
}

}  // namespace
}  // namespace kivo::test
