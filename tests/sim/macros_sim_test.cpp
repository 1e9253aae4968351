// User macros, "@" lines, ASM blocks and the "#" directives through the
// compile driver, gpasm and gpsim: the macro bodies adapt to the kinds of
// their arguments (MACRO_PARAMS) and hand their value back through the return
// macros into byte, word and bit destinations.
#include <gtest/gtest.h>

#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

// ADDM adds its two arguments: a constant second argument with addlw, a
// variable one with addwf. The value goes back through RETURN_WREG.
const std::string kAddMacro =
    "MACRO_PARAMS ON\r\n"
    "ADDM MACRO P1, P2\r\n"
    "    BYTE_WREG P1\r\n"
    "    #IF PRM_2 == NUM8\r\n"
    "    @ addlw P2\r\n"
    "    #ELSE\r\n"
    "    @ addwf P2,W\r\n"
    "    #ENDIF\r\n"
    "    RETURN_WREG\r\n"
    "ENDM\r\n";

// COUNTM returns the number of its arguments (a quoted text counts one per
// character, a bit two) with RETURN_BYTE of a local byte.
const std::string kCountMacro =
    "COUNTM MACRO A, B, C, D\r\n"
    "    @ movlw PRM_C\r\n"
    "    @ movwf TMP\r\n"
    "    RETURN_BYTE TMP\r\n"
    "ENDM\r\n";

// A statement use: SETB sets the bit it is given, whatever kind carried it.
const std::string kSetMacro =
    "SETB MACRO REG, BITNO\r\n"
    "    #LOCAL skip\r\n"
    "    @ bsf REG,BITNO\r\n"
    "ENDM\r\n";

const SimCase kPrograms[] = {
    {"function uses into byte, word and bit destinations",
     "DIM A AS BYTE\r\nDIM B AS BYTE\r\nDIM R1 AS BYTE\r\nDIM R2 AS BYTE\r\nDIM R3 AS WORD\r\n"
     "DIM FL AS BYTE\r\nDIM TMP AS BYTE\r\n" +
         kAddMacro +
         "A = 5\r\nB = 7\r\nR3 = 1000\r\nFL = 0\r\n"
         "R1 = ADDM A, B\r\n"
         "R2 = ADDM A, 100\r\n"
         "R3 = ADDM B, 250\r\n"  // 257 wraps in W: the word receives 1, its high byte cleared
         "FL.2 = ADDM A, 252\r\n"  // 1: bit 2 set
         "END\r\n",
     2000,
     {{"A", 5}, {"B", 7}, {"R1", 12}, {"R2", 105}, {"R3", 1}, {"R3H", 0}, {"FL", 4}}},
    {"function uses in conditions",
     "DIM A AS BYTE\r\nDIM B AS BYTE\r\nDIM R AS BYTE\r\n" + kAddMacro +
         "A = 5 : B = 7 : R = 0\r\n"
         "IF ADDM A, B = 12 THEN R = 1\r\n"
         "IF 12 = ADDM A, B THEN R = R + 2\r\n"
         "IF ADDM A, B = 13 THEN R = R + 4\r\n"
         "IF ADDM A, 1 < B THEN R = R + 8\r\n"
         "END\r\n",
     3000,
     {{"R", 11}}},
    {"all fifteen positions, none, and quote and backslash characters",
     "DIM N1 AS BYTE\r\nDIM N2 AS BYTE\r\nDIM Q1 AS BYTE\r\nDIM Q2 AS BYTE\r\n"
     "MACRO_PARAMS ON\r\n"
     "ALL MACRO P1,P2,P3,P4,P5,P6,P7,P8,P9,P10,P11,P12,P13,P14,P15\r\n"
     "    @ movlw PRM_C + P15\r\n"
     "    RETURN_WREG\r\n"
     "ENDM\r\n"
     "NONE MACRO\r\n"
     "    @ movlw PRM_C + 1\r\n"
     "    RETURN_WREG\r\n"
     "ENDM\r\n"
     "SECOND MACRO X1, X2, X3\r\n"
     "    @ movlw X2\r\n"
     "    RETURN_WREG\r\n"
     "ENDM\r\n"
     "N1 = ALL 1,2,3,4,5,6,7,8,9,10,11,12,13,14,100\r\n"
     "N2 = NONE\r\n"
     "Q1 = SECOND \"'\\x\"\r\n"
     "Q2 = SECOND \"\\'x\"\r\n"
     "END\r\n",
     2000,
     {{"N1", 115}, {"N2", 1}, {"Q1", '\\'}, {"Q2", '\''}}},
    {"argument counts and statement uses",
     "DIM N1 AS BYTE\r\nDIM N2 AS BYTE\r\nDIM N3 AS BYTE\r\nDIM TMP AS BYTE\r\nDIM FL AS BYTE\r\n"
     "MACRO_PARAMS ON\r\n" +
         kCountMacro + kSetMacro +
         "FL = 0 : N1 = 0 : N2 = 0 : N3 = 0\r\n"
         "N1 = COUNTM \"ab\"\r\n"
         "N2 = COUNTM PORTB.1, 9\r\n"
         "N3 = COUNTM\r\n"
         "SETB FL, 3\r\n"
         "SETB FL.6\r\n"
         "END\r\n",
     2000,
     {{"N1", 2}, {"N2", 3}, {"N3", 0}, {"FL", 0x48}}},
    {"@ lines, an ASM block with a label, # directives",
     "DIM VA AS BYTE\r\nDIM VB AS BYTE\r\n"
     "#DEFINE FAST 1\r\n"
     "VA = 1 : VB = 0\r\n"
     "#IFDEF FAST\r\n"
     "@ movlw 40\r\n"
     "#ELSE\r\n"
     "@ movlw 20\r\n"
     "#ENDIF\r\n"
     "Here: @ movwf VA\r\n"
     "ASM\r\n"
     "    movlw 3\r\n"
     "Again\r\n"
     "    incf VB,F\r\n"
     "    addlw 255\r\n"
     "    btfss STATUS,Z\r\n"
     "    goto Again\r\n"
     "ENDASM\r\n"
     "END\r\n",
     2000,
     {{"VA", 40}, {"VB", 3}}},
};

TEST(MacrosSim, Table) {
    for (const SimCase& c : kPrograms) expect_sim_case(c);
}

}  // namespace
}  // namespace kivo::test
