// The same statements give the same results on every code page of a 16F877.
// Each snippet runs once with its code on page 0 (right after the library)
// and once on each of pages 1 to 3 (behind an ORG); the RAM it leaves must be
// the expected values every time. The statements here write jumps, tables,
// computed jumps or inline loops, whose page bits come from PCLATH, and call
// the library in between, which leaves PCLATH on page 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/code_pages.h"
#include "tests/support/program_text.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

using Lines = std::vector<std::string>;

constexpr int kPages = 4;

void add(Lines& to, const Lines& more) { to.insert(to.end(), more.begin(), more.end()); }

struct Snippet {
    const char* what;
    Lines head;      // declarations, macros: before any code
    Lines body;      // runs from START on the page under test
    Lines far;       // subroutines and labels on the next page round
    long cycles;
    std::vector<SimExpect> expect;  // DONE = 1 is checked as well
};

// Left out: code that runs on from the end of one page into the next (no
// ORG, no far jump at the boundary) keeps PCLATH on the page it came from,
// so the first plain $-relative goto after the boundary (an inline delay,
// SKIP, JUMP, a flag branch, an ASM goto) lands on the old page. With
// "ORG 2040" / "START: PAUSE 1" / four assignments / "PAUSEUS 2" / "R1 = 100"
// the Goto $+1 at 0x803 goes to 0x004. Curing it needs page bits set where
// the code crosses the boundary, which the inline forms cannot know; the
// snippets therefore start 40 words into their page and stay inside it.

// The snippet with its body on `page` and its far code on the next page
// (page 3 wraps to 0). Blocks come in address order.
std::string placed_program(const Snippet& s, int page) {
    const int other = (page + 1) % kPages;
    Lines main = {"START:"};
    add(main, s.body);
    add(main, {"DONE = 1", "STOP"});
    Lines text = {"DEVICE 16F877", "CONFIG XT_OSC, WDT_OFF", "DIM DONE AS BYTE"};
    add(text, s.head);
    text.push_back("GOTO START");
    if (s.far.empty()) {
        add(text, on_code_page(page, main));
    } else {
        add_in_page_order(text, page, main, other, s.far);
    }
    text.push_back("END");
    return program_text(text);
}

const Lines kBytes = {"DIM A AS BYTE", "DIM B AS BYTE", "DIM C AS BYTE", "DIM D AS BYTE", "DIM E AS BYTE",
                      "DIM F AS BYTE", "DIM G AS BYTE", "DIM I AS BYTE"};

Lines with(const Lines& a, const Lines& b) {
    Lines out = a;
    add(out, b);
    return out;
}

const Snippet kSnippets[] = {
    {"IF/ELSE, WHILE, REPEAT and FOR on bytes",
     kBytes,
     {"A = 0", "FOR I = 1 TO 10", "  A = A + I", "  PAUSEUS 3", "NEXT",
      "I = 0", "WHILE I < 7", "  I = I + 1", "  PAUSE 1", "WEND", "B = I",
      "REPEAT", "  I = I - 1", "  PAUSEUS 1", "UNTIL I = 2", "C = I",
      "IF A > 50 THEN", "  D = 1", "ELSE", "  D = 2", "ENDIF",
      "IF A <= 50 THEN E = 1 : ELSE E = 2 : ENDIF",
      "IF A <> 55 THEN F = 9", "IF A >= 55 THEN", "  IF B = 7 THEN G = 3", "ENDIF",
      "FOR I = 255 TO 250 STEP -1 : PAUSEUS 2 : NEXT : IF I = 249 THEN G = G + 1"},
     {}, 40000,
     {{"A", 55}, {"B", 7}, {"C", 2}, {"D", 1}, {"E", 2}, {"F", 0}, {"G", 4}}},

    {"IF/ELSE, WHILE, REPEAT and FOR on words",
     with(kBytes, {"DIM W1 AS WORD", "DIM W2 AS WORD", "DIM W3 AS WORD"}),
     {"W2 = 0", "FOR W1 = 250 TO 1250 STEP 250", "  W2 = W2 + W1", "NEXT",
      "W1 = 0", "WHILE W1 < 1000", "  W1 = W1 + 300", "  PAUSEUS 4", "WEND",
      "W3 = 1030", "REPEAT", "  W3 = W3 - 256", "UNTIL W3 <= 300",
      "IF W2 > 3000 THEN", "  A = 1", "ELSE", "  A = 2", "ENDIF",
      "IF W1 = 1200 THEN B = 1 : ELSE B = 2",
      "IF W1 < W2 THEN C = 1", "IF W3 >= 6 THEN D = 1 : ELSE D = 2"},
     {}, 40000,
     {{"W2", 3750 & 255}, {"W2H", 3750 >> 8}, {"W1", 1200 & 255}, {"W1H", 1200 >> 8}, {"W3", 6}, {"W3H", 1},
      {"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}}},

    {"IF ... THEN GOTO, GOTO and the flag branches",
     kBytes,
     {"A = 3", "IF A = 3 THEN GOTO L1", "B = 99",
      "L1: PAUSE 1", "IF A <> 3 THEN GOTO L2", "B = B + 1", "IF A = 3 THEN L2", "B = 99",
      "L2: C = 0", "L3: C = C + 1", "PAUSEUS 2", "IF C < 5 THEN GOTO L3",
      // 3 - 5 borrows (C clear), 0 sets Z, 8 + 8 carries from the low digit:
      // each branch once not taken and once taken
      "D = 0", "PAUSE 1", "MOVLW 5", "SUBLW 3", "BC L4", "D = D + 1",
      "L4: PAUSE 1", "MOVLW 5", "SUBLW 3", "BNC L5", "D = D + 2",
      "L5: MOVLW 0", "IORLW 0", "BNZ L6", "D = D + 4",
      "L6: MOVLW 0", "IORLW 0", "BZ L7", "D = D + 8",
      "L7: MOVLW 8", "ADDLW 8", "BNDC L8", "D = D + 16",
      "L8: MOVLW 8", "ADDLW 8", "BDC L9", "D = D + 32",
      "L9: PAUSE 1", "JUMP L10", "D = D + 64", "L10: E = 1", "SKIP", "E = E + 1", "E = E + 2"},
     {}, 40000,
     {{"B", 1}, {"C", 5}, {"D", 1 + 4 + 16}, {"E", 4}}},

    {"BRANCH and BRANCHL to labels here and on another page",
     kBytes,
     {"A = 0", "I = 1", "BRANCH I, [T0, T1, T2]", "A = 99",
      "T1: A = A + 1", "PAUSE 1", "I = 5", "BRANCH I, [T0, T1, T2]", "B = 1",
      "I = 2", "BRANCHL I, [T0, T1, FT]",
      "T0: A = A + 50", "T2: A = A + 100",
      "BACK: PAUSE 1", "I = 3", "BRANCHL I, [T0, T1, FT]", "C = 1",
      "I = 0", "BRANCH I, [T3]", "C = 99", "T3: PAUSEUS 3", "D = 1"},
     {"FT: PAUSE 1", "E = E + 1", "GOTO BACK"}, 40000,
     {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}, {"E", 1}}},

    {"LOOKUP, LOOKUPL, LOOKDOWN and LOOKDOWNL",
     with(kBytes, {"DIM W1 AS WORD", "DIM W2 AS WORD"}),
     {"I = 2", "PAUSE 1", "A = LOOKUP I, [10, 20, 30, 40]", "PAUSE 1", "B = LOOKUP I + 5, [1, 2]",
      "W1 = LOOKUPL I, [1000, 2000, 3000]", "PAUSE 1", "W2 = 1234", "W2 = LOOKUPL 1, [W2, 7]",
      "C = LOOKDOWN 30, [10, 20, 30]", "PAUSE 1", "D = LOOKDOWN I, [9, 2, 1]",
      "E = LOOKDOWNL 2000, [1000, 2000]", "PAUSE 1", "W1 = W1 + 0", "F = LOOKDOWNL W1, < [100, 5000]",
      "G = 77", "G = LOOKDOWNL 6, [1, 2]"},
     {}, 40000,
     {{"A", 30}, {"B", 0}, {"W1", 3000 & 255}, {"W1H", 3000 >> 8}, {"W2", 7}, {"W2H", 0},
      {"C", 2}, {"D", 1}, {"E", 1}, {"F", 0}, {"G", 77}}},

    {"DATA, READ and RESTORE; CDATA and CREAD",
     with(kBytes, {"DIM W1 AS WORD", "DIM W2 AS WORD"}),
     {"DATA 5, 300, \"Hi\"", "PAUSE 1", "READ A", "READ W1", "PAUSE 1", "READ B", "READ C",
      "RESTORE 1", "READ D", "RESTORE", "READ E",
      "W2 = CREAD CTAB", "PAUSE 1", "GOTO PAST", "CTAB: CDATA 4660, 513", "PAST: F = 1"},
     {}, 40000,
     {{"A", 5}, {"W1", 300 & 255}, {"W1H", 1}, {"B", 'H'}, {"C", 'i'}, {"D", 44}, {"E", 5},
      {"W2", 4660 & 255}, {"W2H", 4660 >> 8}, {"F", 1}}},

    {"STR copies and fills",
     with(kBytes, {"DIM AA[4] AS BYTE", "DIM BB[4] AS BYTE"}),
     {"STR AA = \"ab\", 7, 8", "PAUSE 1", "STR BB = STR AA", "PAUSE 1", "A = BB[0]", "B = BB[3]",
      "STR BB = STR AA\\2", "C = BB[1]"},
     {}, 40000,
     {{"A", 'a'}, {"B", 8}, {"C", 'b'}}},

    {"multiply, divide, remainder and shifts",
     with(kBytes, {"DIM W1 AS WORD", "DIM W2 AS WORD", "DIM W3 AS WORD", "DIM W4 AS WORD"}),
     {"A = 13", "W1 = 1000", "W2 = W1 * A", "PAUSEUS 5", "W3 = W2 / 7", "PAUSEUS 5", "W4 = W2 // 7",
      "B = 200 / A", "C = 200 // A", "D = A * A", "E = A << 3", "F = 200 >> 3", "W1 = W1 << 4", "PAUSEUS 5",
      "W2 = W2 >> 5"},
     {}, 40000,
     {{"W3", 1857 & 255}, {"W3H", 1857 >> 8}, {"W4", 1}, {"W4H", 0}, {"B", 15}, {"C", 5}, {"D", 169},
      {"E", 104}, {"F", 25}, {"W1", 16000 & 255}, {"W1H", 16000 >> 8}, {"W2", 406 & 255}, {"W2H", 406 >> 8}}},

    {"PAUSEUS and PAUSE of constants and variables",
     with(kBytes, {"DIM W1 AS WORD"}),
     {"A = 0", "PAUSE 1", "PAUSEUS 1", "A = A + 1", "PAUSE 1", "PAUSEUS 2", "A = A + 1", "PAUSE 1",
      "PAUSEUS 9", "A = A + 1", "PAUSE 1", "PAUSEUS 40", "A = A + 1", "PAUSE 1", "PAUSEUS 300", "A = A + 1",
      "PAUSE 1", "PAUSEUS 1000", "A = A + 1", "B = 30", "PAUSEUS B", "A = A + 1", "W1 = 400", "PAUSEUS W1",
      "A = A + 1", "B = 2", "PAUSE B", "PAUSEUS 4", "A = A + 1", "W1 = 3", "PAUSE W1", "PAUSEUS 6",
      "A = A + 1", "PAUSE 300", "PAUSEUS 7", "A = A + 1"},
     {}, 400000,
     {{"A", 11}}},

    {"GOSUB and RETURN within the page and to another page",
     kBytes,
     {"A = 0", "GOSUB NEAR", "PAUSEUS 2", "A = A + 1", "GOSUB FARS", "PAUSEUS 2", "SKIP", "A = A + 1",
      "GOSUB FARS", "GOSUB NEAR", "B = A", "CALL FAR2", "PAUSEUS 2", "A = A + 1", "GOTO OUT",
      "NEAR: PAUSE 1", "PAUSEUS 3", "A = A + 10", "RETURN", "OUT: C = 1"},
     {"FARS: PAUSEUS 3", "PAUSE 1", "PAUSEUS 3", "A = A + 100", "GOSUB FAR2", "RETURN",
      "FAR2: PAUSEUS 2", "A = A + 1", "RETURN"},
     40000,
     {{"A", 226}, {"B", 224}, {"C", 1}}},

    {"a user macro with a local label; an ASM block with goto $+1",
     with(kBytes, {"COUNTUP MACRO REG, TIMES", "    #LOCAL again", "    @ movlw TIMES", "again:",
                   "    @ incf REG,F", "    @ addlw 255", "    @ btfss STATUS,Z", "    @ goto again", "ENDM"}),
     {"A = 0", "PAUSE 1", "COUNTUP A, 3", "PAUSE 1", "COUNTUP A, 4", "PAUSE 1",
      "ASM", "    goto $+1", "    movlw 5", "    movwf _B", "    goto $+2", "    clrf _B", "    nop", "ENDASM",
      "PAUSE 1", "@ goto $+2", "@ incf _B,F", "C = B"},
     {}, 40000,
     {{"A", 7}, {"B", 5}, {"C", 5}}},

    {"RSOUT and SEROUT with text, DEC and HEX",
     with(kBytes, {"DIM W1 AS WORD"}),
     {"A = 0", "W1 = 1234", "RSOUT \"Hi\", DEC W1, HEX 171", "PAUSEUS 3", "A = A + 1",
      "HIGH PORTB.0", "SEROUT PORTB.0, 84, [\"Ok\", DEC A, HEX W1, 13]", "PAUSEUS 3", "A = A + 1",
      "RSOUT DEC3 7", "PAUSEUS 2", "A = A + 1"},
     {}, 400000,
     {{"A", 3}}},

    {"RSIN and SERIN timeouts to labels here and on another page",
     with(kBytes, {"DECLARE RSIN_TIMEOUT 2"}),
     // the weak pull-ups hold the idle receive pin high
     {"OPTION_REG = $7F", "A = 0", "B = RSIN, {LATE}", "A = 9", "LATE: PAUSEUS 3", "A = A + 1", "RSIN {FARLATE}, B", "A = 99",
      "BACK: PAUSEUS 3", "A = A + 1", "SERIN PORTB.1, 84, 3, LATE2, [C]", "A = 99", "LATE2: PAUSEUS 3",
      "A = A + 1"},
     {"FARLATE: PAUSEUS 2", "D = D + 1", "GOTO BACK"}, 200000,
     {{"A", 3}, {"D", 1}}},

    {"EWRITE and EREAD",
     with(kBytes, {"DIM W1 AS WORD"}),
     {"EWRITE 0, [17, 34, $1234]", "PAUSEUS 3", "A = EREAD 0", "PAUSEUS 3", "B = EREAD 1", "W1 = EREAD 2",
      "PAUSEUS 5", "I = 4", "C = A + B", "EWRITE I, [C]", "D = EREAD I"},
     {}, 200000,
     {{"A", 17}, {"B", 34}, {"W1", 0x34}, {"W1H", 0x12}, {"D", 51}}},
};

TEST(PagePlacementSim, SameResultsOnEveryCodePage) {
    for (const Snippet& s : kSnippets) {
        for (int page = 0; page < kPages; ++page) {
            std::vector<SimExpect> expect = s.expect;
            expect.push_back({"DONE", 1});
            std::vector<std::string> reads;
            for (const auto& e : expect) reads.push_back(e.what);
            const std::string what = std::string(s.what) + ", code on page " + std::to_string(page);
            const SimRun run = run_basic(placed_program(s, page), s.cycles, reads);
            if (!run.ok) {
                ADD_FAILURE() << what << ": " << run.failure;
                continue;
            }
            expect_values(run, expect, what);
        }
    }
}

}  // namespace
}  // namespace kivo::test
