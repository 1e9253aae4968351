// User macro calls on the simulated chip: a statement use stores nowhere,
// also after a function use has named a destination; block statements in a
// macro body get labels of their own in every call; and the compile refuses,
// before the assembler runs, what the assembler could not build: a macro
// that calls itself and a jump to a label after END.
#include <gtest/gtest.h>

#include "tests/support/program_text.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

// DBL hands back twice its argument through RETURN_WREG.
const std::vector<std::string> kDouble = {"MACRO_PARAMS ON", "DBL MACRO P1", "    BYTE_WREG P1",
                                          "    @ addwf P1,W", "    RETURN_WREG", "ENDM"};

std::string with_double(std::vector<std::string> lines) {
    lines.insert(lines.begin(), kDouble.begin(), kDouble.end());
    lines.insert(lines.begin(), {"DIM AA AS BYTE", "DIM BB AS BYTE", "DIM CC AS BYTE"});
    return program_text(lines);
}

TEST(MacroCallsSim, StatementUseAfterAFunctionUseStoresNowhere) {
    const SimCase cases[] = {
        {"statement use with MACRO_PARAMS on and off",
         with_double({"AA = 5 : CC = 7 : BB = 0", "BB = DBL AA", "DBL CC", "MACRO_PARAMS OFF", "CC = 9", "DBL CC",
                      "END"}),
         2000,
         {{"BB", 10}, {"CC", 9}}},
        {"a statement use inside a function macro's body keeps the macro's destination",
         with_double({"AA = 5 : BB = DBL AA", "NOTE MACRO", "    @ nop", "ENDM", "TWICE MACRO P1", "    NOTE",
                      "    BYTE_WREG P1", "    @ addwf P1,W", "    RETURN_WREG", "ENDM", "AA = 6 : CC = TWICE AA",
                      "END"}),
         2000,
         {{"BB", 10}, {"CC", 12}}},
        {"a later function use stores into its own destination",
         with_double({"AA = 5 : CC = 7", "BB = DBL AA", "DBL AA", "CC = DBL CC", "END"}),
         2000,
         {{"BB", 10}, {"CC", 14}}},
    };
    for (const SimCase& c : cases) expect_sim_case(c);
}

// A macro used inside another macro's body stores where its own use says: a
// statement use nowhere, a function use into its destination; either way the
// enclosing call's destination holds again for the rest of the body. MID
// nests the save one level deeper.
TEST(MacroCallsSim, InnerCallsKeepTheEnclosingDestination) {
    expect_sim_case(
        {"inner statement and function uses",
         program_text({"DIM YY AS BYTE", "DIM TT AS BYTE", "DIM ZZ AS BYTE", "DIM QQ AS BYTE", "DIM RR AS BYTE",
                       "MACRO_PARAMS ON", "INNER MACRO", "    @ movlw 99", "    RETURN_WREG", "ENDM",
                       "OUTER MACRO P1", "    INNER", "    BYTE_WREG P1", "    RETURN_WREG", "ENDM",
                       "OUTER2 MACRO", "    TT = INNER", "    @ movlw 41", "    RETURN_WREG", "ENDM",
                       "MID MACRO", "    RR = OUTER2", "    INNER", "    @ movlw 17", "    RETURN_WREG", "ENDM",
                       "YY = 5", "YY = OUTER YY", "ZZ = OUTER2", "QQ = MID", "OUTER YY", "END"}),
         4000,
         {{"YY", 5}, {"TT", 99}, {"ZZ", 41}, {"RR", 41}, {"QQ", 17}}});
}

TEST(MacroCallsSim, BlockStatementsInABodyRunInEveryCall) {
    // Each call: IF/ELSE on N, WHILE and REPEAT adding 2 each to T, FOR adding
    // 3, and a word comparison adding 500 to WV while it is below 1000.
    const std::string body = program_text({
        "DIM N AS BYTE", "DIM T AS BYTE", "DIM I AS BYTE", "DIM K AS BYTE", "DIM WV AS WORD",
        "STEPS MACRO",
        "    IF N > 3 THEN",
        "        N = 0",
        "    ELSE",
        "        N = N + 1",
        "    ENDIF",
        "    K = 0",
        "    WHILE K < 2",
        "        K = K + 1 : T = T + 1",
        "    WEND",
        "    REPEAT",
        "        K = K + 1 : T = T + 1",
        "    UNTIL K = 4",
        "    FOR I = 1 TO 3",
        "        T = T + 1",
        "    NEXT",
        "    IF WV < 1000 THEN WV = WV + 500",
        "ENDM",
        "N = 3 : T = 0 : WV = 0",
        "STEPS",
        "STEPS",
        "STEPS",
        "END",
    });
    expect_sim_case({"three calls of a macro with IF, WHILE, REPEAT and FOR", body, 5000,
                     {{"N", 1}, {"T", 21}, {"WV", 1000 & 255}, {"WVH", 1000 >> 8}}});
}

// The compile stops with the message and no assembler error.
void expect_refused(const std::string& program, const std::string& message) {
    const SimRun run = run_basic(program, 0, {});
    EXPECT_FALSE(run.ok);
    EXPECT_NE(run.failure.find(message), std::string::npos) << run.failure;
    EXPECT_EQ(run.failure.find("Symbol not previously defined"), std::string::npos) << run.failure;
}

TEST(MacroCallsSim, RecursiveMacrosAreRefusedBeforeTheAssembler) {
    expect_refused(program_text({"DIM AA AS BYTE", "LOOPM MACRO", "    AA = AA + 1", "    LOOPM", "ENDM", "LOOPM",
                                 "END"}),
                   "LOOPM\t*** Macro 'LOOPM' calls itself (LOOPM -> LOOPM): the assembler would expand it without end");
    expect_refused(program_text({"PING MACRO", "    PONG", "ENDM", "PONG MACRO", "    PING", "ENDM", "PING", "END"}),
                   "Macro 'PONG' calls itself (PONG -> PING -> PONG)");
}

TEST(MacroCallsSim, JumpsToALabelAfterEndAreRefusedAtTheJump) {
    expect_refused(program_text({"DIM R1 AS BYTE", "GOSUB LATER", "R1 = 1", "END", "LATER: R1 = 2", "RETURN"}),
                   "Error at Line [2]\tIn file [prog.bas]\tGOSUB LATER\t*** Label 'LATER' lies after END, where "
                   "nothing is compiled");
    expect_refused(program_text({"GOTO TAIL", "END", "TAIL: GOTO TAIL"}),
                   "Error at Line [1]\tIn file [prog.bas]\tGOTO TAIL\t*** Label 'TAIL' lies after END");
}

TEST(MacroCallsSim, FunctionUseWithoutMacroParamsIsRefused) {
    expect_refused(program_text({"DIM AA AS BYTE", "DIM BB AS BYTE", "DBL MACRO P1", "    BYTE_WREG P1", "ENDM",
                                 "BB = DBL AA", "END"}),
                   "Error at Line [6]\tIn file [prog.bas]\tBB = DBL AA\t*** Macro 'DBL' used as a function needs "
                   "MACRO_PARAMS ON: without it the value is stored nowhere");
}

}  // namespace
}  // namespace kivo::test
