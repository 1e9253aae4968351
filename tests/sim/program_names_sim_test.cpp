// Names of the program that the compiler or the assembler also uses: a label
// inside an ASM block is a jump target; variables and labels named like a
// library routine (COUNT with COUNTER, NOISE with SOUND, EE_RD with EREAD ...)
// compile and run as written, the library's routine taking the freed name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/core/keywords.h"
#include "compiler/core/own_names.h"
#include "tests/support/program_text.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

std::string program(const std::vector<std::string>& lines) {
    return "DEVICE 16F877\r\nCONFIG HS_OSC, WDT_OFF, PWRTE_OFF, BODEN_OFF, LVP_OFF\r\n" + program_text(lines) +
           "DONE = 1\r\nEND\r\n";
}

TEST(ProgramNamesSim, ALabelInAnAsmBlockIsAJumpTarget) {
    const SimCase c{"GOSUB into an ASM block",
                    "DIM AA\r\nAA = 5\r\nGOSUB ADDTEN\r\nGOTO DONE\r\nASM\r\nAddTen:\r\n movlw 10\r\n"
                    " addwf AA,f\r\n return\r\nENDASM\r\nDONE:\r\nEND\r\n",
                    2000,
                    {{"AA", 15}}};
    expect_sim_case(c);
}

TEST(ProgramNamesSim, NamesOfLibraryRoutinesRunAsWritten) {
    const SimCase cases[] = {
        {"DIM COUNT with COUNTER",
         program({"DIM DONE", "DIM COUNT AS WORD", "DIM X AS WORD", "COUNT = 1234", "X = 99",
                  "X = COUNTER PORTB.0, 2", "COUNT = COUNT + 1"}),
         200000,
         {{"COUNT", 1235 & 255}, {"COUNTH", 1235 >> 8}, {"X", 0}, {"DONE", 1}}},
        {"a BIT COUNT with COUNTER",
         program({"DIM DONE", "DIM COUNT AS BIT", "DIM X AS WORD", "DIM Y", "COUNT = 1", "X = COUNTER PORTB.0, 2",
                  "IF COUNT = 1 THEN Y = 7"}),
         200000,
         {{"Y", 7}, {"DONE", 1}}},
        {"DIM COUNT as a later item, after the COUNTER statement",
         program({"DIM DONE", "DIM X AS WORD", "X = COUNTER PORTB.0, 2", "DIM Q[2], COUNT AS WORD", "COUNT = 300"}),
         200000,
         {{"COUNT", 300 & 255}, {"COUNTH", 300 >> 8}, {"DONE", 1}}},
        {"a constant COUNT with COUNTER",
         program({"DIM DONE", "DIM COUNT AS 5", "DIM X AS WORD", "X = 99", "X = COUNTER PORTB.0, COUNT", "X = X + COUNT"}),
         200000,
         {{"X", 5}, {"DONE", 1}}},
        {"a label COUNT with COUNTER",
         program({"DIM DONE", "DIM X AS WORD", "DIM Y", "X = COUNTER PORTB.0, 2", "GOSUB COUNT", "GOTO ON",
                  "COUNT: Y = 3", "RETURN", "ON:"}),
         200000,
         {{"Y", 3}, {"DONE", 1}}},
        {"a label PRINT with PRINT",
         program({"DIM DONE", "DIM Y", "GOSUB PRINT", "PRINT \"A\"", "GOTO ON", "PRINT: Y = Y + 4", "RETURN",
                  "ON:"}),
         400000,
         {{"Y", 4}, {"DONE", 1}}},
        {"DIM NOISE with SOUND",
         program({"DIM DONE", "DIM NOISE", "NOISE = 9", "SOUND PORTB.1, [100, 2]", "NOISE = NOISE + 1"}), 200000,
         {{"NOISE", 10}, {"DONE", 1}}},
        {"DIM EE_RD and EE_WR with EREAD and EWRITE",
         program({"DIM DONE", "DIM EE_RD", "DIM EE_WR", "EE_WR = 42", "EWRITE 3, [EE_WR]", "EE_RD = EREAD 3"}),
         200000,
         {{"EE_RD", 42}, {"DONE", 1}}},
        {"DIM CRIN with RCIN",
         program({"DIM DONE", "DIM CRIN AS WORD", "DIM R AS WORD", "CRIN = 500", "R = RCIN PORTB.0, HIGH"}), 400000,
         {{"CRIN", 500 & 255}, {"CRINH", 500 >> 8}, {"DONE", 1}}},
        {"DIM LCD_CLS and CURS with CLS, CURSOR and RSOUT AT",
         program({"DIM DONE", "DIM LCD_CLS", "DIM CURS", "LCD_CLS = 3", "CURS = 4", "CLS", "CURSOR 1, 2",
                  "RSOUT AT 2, 1, \"A\"", "LCD_CLS = LCD_CLS + CURS"}),
         400000,
         {{"LCD_CLS", 7}, {"DONE", 1}}},
        {"DIM RNDM, REP and OUT_HEX with RANDOM and PRINT",
         program({"DIM DONE", "DIM RNDM AS WORD", "DIM REP", "DIM OUT_HEX", "REP = 2", "OUT_HEX = 5",
                  "RNDM = RANDOM", "PRINT REP \"A\"\\3, HEX OUT_HEX, BIN REP", "REP = REP + OUT_HEX"}),
         400000,
         {{"REP", 7}, {"DONE", 1}}},
    };
    for (const SimCase& c : cases) expect_sim_case(c);
}

// Every name of own_names() declared at once (a variable, or a label where it
// is a reserved word): the program assembles with the statements that bring
// in the routines and settings of those names.
TEST(ProgramNamesSim, EveryOwnNameCanBeDeclared) {
    std::vector<std::string> lines{"DIM DONE", "ON_INTERRUPT ISR", "GOTO MAIN", "ISR:", "CONTEXT SAVE",
                                   "CONTEXT RESTORE", "MAIN:"};
    for (const char* name : own_names()) {
        const std::string n = name;
        // JUMP and reserved words can only be labels; CLS followed by ':' is the
        // statement, and SIN and INKEY are names of the compiler's table already.
        if (n == "CLS" || n == "SIN" || n == "INKEY") continue;
        lines.push_back(n == "JUMP" || is_reserved_word(n) ? n + ":" : "DIM " + n);
    }
    for (const char* s : {"DIM W1 AS WORD", "W1 = COUNTER PORTB.0, 1", "SOUND PORTB.1, [100, 1]", "CLS",
                          "CURSOR 1, 2", "RSOUT AT 2, 1, \"A\", HEX 5, BIN 3, REP \"B\"\\2", "PRINT HEX4 W1, BIN 3",
                          "W1 = RCIN PORTB.0, HIGH", "W1 = RANDOM", "EWRITE 1, [2]", "DEST = EREAD 1",
                          "BUSOUT $A0, 0, [1]", "BUSIN $A0, 0, [CRIN]", "W1 = ADIN 0", "SERIN PORTB.2, 84, [REP]",
                          "SEROUT PORTB.3, 84, [HEX 3]", "DEST = DIG W1, 1"})
        lines.push_back(s);
    lines.push_back("DEST = 8");
    const SimRun run = run_basic(program(lines), 0, {});
    EXPECT_TRUE(run.ok) << run.failure;
}

}  // namespace
}  // namespace kivo::test
