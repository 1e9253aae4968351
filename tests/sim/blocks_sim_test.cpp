// Blocks, loops and comparisons run on the simulated chip: whole programs
// through the compile driver, gpasm and gpsim, checked by the RAM they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/program_text.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

// Builds small BASIC programs as text, pairs each with a cycle budget and the RAM bytes expected
// at its end, and hands the pair to expect_sim_case. Block nesting and operand survival use
// hand-written programs. The loop and relation tests generate theirs from tables, through for_case
// and run_relation_cases, so a new table row needs no new code. A word is checked as two bytes,
// its name and its name plus H. Many programs count in variables they never clear, so the expected
// numbers hold only when RAM starts at zero.
TEST(BlocksSim, NestedBlocks) {
    // Some results pin down rules of the language. EV and OD reach 5 each only if I & 1 = 0 groups
    // as (I & 1) = 0. In the second program C is 7 after the one-line IF and 8 after the REPEAT
    // line, which shows that statements behind ENDIF and UNTIL run once. In the third, X + 50 is
    // 950 at X = 900, not yet over 1000, so one more pass leaves X at 1000.
    const SimCase cases[] = {
        {"WHILE around IF/ELSE and REPEAT",
         program_text({"DIM I AS BYTE", "DIM EV AS BYTE", "DIM OD AS BYTE", "DIM R AS BYTE", "DIM T AS WORD",
                  "I = 0", "WHILE I < 10", "  IF I & 1 = 0 THEN", "    EV = EV + 1", "  ELSE", "    OD = OD + 1",
                  "  ENDIF", "  R = 0", "  REPEAT", "    R = R + 1", "    T = T + 1", "  UNTIL R >= I", "  I = I + 1",
                  "WEND", "END"}),
         20000,
         // REPEAT runs at least once: 1 + 1 + 2 + ... + 9 passes.
         {{"I", 10}, {"EV", 5}, {"OD", 5}, {"T", 46}, {"TH", 0}}},
        {"one-line forms and statements after their end words",
         program_text({"DIM A AS BYTE", "DIM B AS BYTE", "DIM C AS BYTE", "DIM D AS BYTE", "DIM E AS BYTE",
                  "A = 1", "IF A = 1 THEN B = 5 : ELSE B = 6 : ENDIF : C = 7",
                  "IF A <> 1 THEN D = 5 : ELSE D = 6", "WHILE A < 100 : A = A * 2 : WEND : E = A",
                  "REPEAT : E = E + 1 : UNTIL E == 140 : C = C + 1", "END"}),
         5000, {{"B", 5}, {"C", 8}, {"D", 6}, {"A", 128}, {"E", 140}}},
        {"conditions computed anew on every pass; one-line FOR with a statement after NEXT",
         program_text({"DIM A AS BYTE", "DIM B AS BYTE", "DIM C AS BYTE", "DIM I AS BYTE", "DIM X AS WORD",
                  "WHILE PEEK A < 10 : A = A + 1 : WEND", "REPEAT : X = X + 100 : UNTIL X + 50 > 1000",
                  "FOR I = 1 TO 3 : B = B + I : NEXT : C = B", "END"}),
         20000, {{"A", 10}, {"X", 1000 & 255}, {"XH", 1000 >> 8}, {"B", 6}, {"C", 6}}},
        {"IF blocks nested three deep",
         program_text({"DIM A AS BYTE", "DIM B AS BYTE", "DIM R AS BYTE", "A = 3", "B = 4", "IF A = 3 THEN",
                  "  IF B > A THEN", "    IF B <= 4 THEN", "      R = 1", "    ELSE", "      R = 2", "    ENDIF",
                  "  ELSE", "    R = 3", "  ENDIF", "ELSE", "  R = 4", "ENDIF", "END"}),
         2000, {{"R", 1}}},
    };
    // The empty prefix compiles for the default device. A DEVICE line has to stand ahead of the
    // declarations, so it is put in front of the whole text.
    for (const char* device : {"", "DEVICE 16F877\r\n"}) {
        // Taken by copy, because the prefix changes the program text and the table is used again
        // for the next device.
        for (SimCase c : cases) {
            c.program = device + c.program;
            expect_sim_case(c);
        }
    }
}

// FOR loops through every step generator, ending right at the top or the
// bottom of the variable's range. Each case: optional set-up statements and
// the FOR line (with an optional body statement after ":"), the number of
// passes, and the loop variable's value after the loop.
struct ForCase {
    // An empty string means no set-up; for_case reads the first character, so this must not be
    // null.
    const char* setup;
    const char* head;
    // Can be 256, one more than a byte holds, so the generated counters are words.
    int passes;
    // The value after the step that ended the loop, reduced to the variable's width. FOR I = 250
    // TO 255 STEP 3 runs with 250 and 253, then 256 wraps to 0.
    int after;
};

const ForCase kForCases[] = {
    // BYTE variable
    {"", "FOR I = 0 TO 255", 256, 0},
    {"", "FOR I = 255 TO 0 STEP -1", 256, 255},
    {"", "FOR I = 250 TO 255 STEP 3", 2, 0},
    {"", "FOR I = 10 TO 1", 0, 10},
    {"S = 100", "FOR I = 0 TO 255 STEP S", 3, 44},
    {"S = 100", "FOR I = 250 TO 0 STEP -S", 3, 206},
    {"WS = 300", "FOR I = 0 TO 255 STEP WS", 1, 44},
    {"WS = 50", "FOR I = 0 TO 255 STEP WS", 6, 44},
    {"WS = 50", "FOR I = 200 TO 0 STEP -WS", 5, 206},
    {"", "FOR I = 0 TO 255 STEP 300", 1, 0},
    {"", "FOR I = 5 TO 0 STEP -2", 3, 255},
    {"", "FOR I = 0 TO 254 STEP 0 : I = 255", 1, 255},
    {"B = 255", "FOR I = 250 TO B", 6, 0},
    {"V = 255", "FOR I = 250 TO V", 6, 0},
    // WORD variable
    {"", "FOR V = 65530 TO 65535", 6, 0},
    {"", "FOR V = 5 TO 0 STEP -1", 6, 65535},
    {"", "FOR V = 65000 TO 65535 STEP 1000", 1, 464},
    {"", "FOR V = 0 TO 65535 STEP 4096", 16, 0},
    {"", "FOR V = 255 TO 0 STEP -256", 1, 65535},
    {"B = 200", "FOR V = 65000 TO 65535 STEP B", 3, 64},
    {"WS = 20000", "FOR V = 0 TO 65535 STEP WS", 4, 14464},
    {"WS = 20000", "FOR V = 65535 TO 0 STEP -WS", 4, 51071},
    {"B = 200", "FOR V = 500 TO 0 STEP -B", 3, 65436},
    {"", "FOR V = 1000 TO 0 STEP -300", 4, 65336},
    {"", "FOR V = 65500 TO 65535 STEP 10", 4, 4},
    {"L = 1000", "FOR V = 990 TO L", 11, 1001},
    {"", "FOR V = 300 TO 298 STEP -1", 3, 297},
    {"", "FOR V = 65535 TO 65280 STEP -65280", 1, 255},
    {"B = 255", "FOR V = 253 TO B", 3, 256},
    {"WS = 65535", "FOR V = 65535 TO 0 STEP -WS", 2, 1},
};

// A few loops per program (RAM is small): N<k> counts the passes of loop k,
// A<k> keeps its variable after the loop.
SimCase for_case(const std::string& device, const ForCase* cases, std::size_t count) {
    std::vector<std::string> lines{"DEVICE " + device};
    // The loops of one program share these variables, so each loop's result has to be saved before
    // the next one starts.
    for (const char* v : {"I", "S", "B"}) lines.push_back(std::string("DIM ") + v + " AS BYTE");
    for (const char* v : {"V", "WS", "L"}) lines.push_back(std::string("DIM ") + v + " AS WORD");
    // The budget covers all loops of the program together; the caller fills in the description.
    SimCase c{"", "", 3000000, {}};
    // Rows are walked twice: this pass declares the result variables and records what they should
    // hold, so that the declarations precede the first statement.
    for (std::size_t k = 0; k < count; ++k) {
        const std::string n = "N" + std::to_string(k), a = "A" + std::to_string(k);
        lines.push_back("DIM " + n + " AS WORD");
        lines.push_back("DIM " + a + " AS WORD");
        // 256 passes become low byte 0 and high byte 1, which tells them apart from no pass at
        // all.
        c.expect.push_back({n, cases[k].passes & 255});
        c.expect.push_back({n + "H", cases[k].passes >> 8});
        c.expect.push_back({a, cases[k].after & 255});
        c.expect.push_back({a + "H", cases[k].after >> 8});
    }
    for (std::size_t k = 0; k < count; ++k) {
        const std::string n = "N" + std::to_string(k), a = "A" + std::to_string(k);
        const std::string head = cases[k].head;
        // Set-up must come before the FOR line, which reads these variables as its limit or step.
        if (*cases[k].setup) lines.push_back(cases[k].setup);
        // A body statement after the colon in the head runs ahead of the counting line, in the
        // same pass.
        lines.push_back(head);
        lines.push_back("  " + n + " = " + n + " + 1");
        lines.push_back("NEXT");
        // The variable is picked by the head's first five characters, so a row has to start with
        // exactly FOR I, or it is taken as a loop over V.
        lines.push_back(a + " = " + (head.find("FOR I") == 0 ? "I" : "V"));
    }
    lines.push_back("END");
    c.program = program_text(lines);
    return c;
}

TEST(BlocksSim, ForLoopsOnOnePageAndOnMorePages) {
    // Four loops need 16 bytes for results, on top of 9 for the shared variables.
    constexpr std::size_t kPerProgram = 4;
    // The 16F84's program memory is a single page, while the 16F877 has several and its jumps may
    // need page bits set.
    for (const char* device : {"16F84", "16F877"}) {
        for (std::size_t first = 0; first < std::size(kForCases); first += kPerProgram) {
            // The last group can be short: with 30 rows, the group starting at 28 has two.
            const std::size_t count = std::min(kPerProgram, std::size(kForCases) - first);
            SimCase c = for_case(device, kForCases + first, count);
            // A named string, so that the text behind c_str() lives until expect_sim_case returns.
            const std::string what = std::string(device) + ": " + kForCases[first].head + " and the next ones";
            c.what = what.c_str();
            expect_sim_case(c);
        }
    }
}

// Every relation on bytes, words and constants at the edges of their ranges.
// One program per relation and pair of operand kinds: for each pair of
// values it sets the operands, and IF sets R<k> when the relation holds.
struct Relation {
    const char* op;
    // The expected answer, worked out on the host in long, where 65535 stays a large positive
    // number: comparisons on the chip are expected to be unsigned.
    bool (*holds)(long, long);
};

// The first six are the distinct relations and the rest are other spellings of them, with !>
// meaning <= and !< meaning >=. Keep the six in front: EveryRelationOnBits takes them by position.
const Relation kRelations[] = {
    {"=", [](long a, long b) { return a == b; }},   {"<>", [](long a, long b) { return a != b; }},
    {"<", [](long a, long b) { return a < b; }},    {">", [](long a, long b) { return a > b; }},
    {"<=", [](long a, long b) { return a <= b; }},  {">=", [](long a, long b) { return a >= b; }},
    {"==", [](long a, long b) { return a == b; }},  {"!=", [](long a, long b) { return a != b; }},
    {"=<", [](long a, long b) { return a <= b; }},  {"=>", [](long a, long b) { return a >= b; }},
    {"!>", [](long a, long b) { return a <= b; }},  {"!<", [](long a, long b) { return a >= b; }},
};

struct KindPair {
    const char* what;
    char left;   // 'B' byte variable, 'W' word variable, 'N' constant
    char right;
    // Left value first. Each value must fit its operand kind, because holds() compares the full
    // numbers while a byte variable would keep only the low eight bits.
    std::vector<std::pair<long, long>> values;
};

// Equal values, neighbours and extremes, mostly in both orders. 128 and 127 differ in the top bit,
// so a signed comparison would order them wrongly.
const std::vector<std::pair<long, long>> kBytePairs{{0, 0}, {0, 1}, {1, 0}, {0, 255}, {255, 0},
                                                    {255, 255}, {254, 255}, {255, 254}, {128, 127}};
// In 255 and 256 the low bytes (255, 0) are ordered opposite to the high bytes (0, 1), so a test
// that trusts the low byte fails. 4607 and 4864 are $11FF and $1300: the low bytes borrow, but the
// high bytes still decide.
const std::vector<std::pair<long, long>> kWordPairs{{0, 0},         {0, 65535},     {65535, 0},   {255, 256},
                                                    {256, 255},     {65535, 65535}, {65534, 65535}, {65535, 65534},
                                                    {256, 256},     {4607, 4864},   {4864, 4607}};
// 0 against 256 has equal low bytes, so it catches a comparison that ignores the word's high byte.
const std::vector<std::pair<long, long>> kByteWordPairs{{0, 0}, {255, 255}, {255, 256}, {0, 65535}, {1, 0},
                                                        {200, 100}, {100, 200}, {0, 256}};

// The word, byte row has its own values because its right side must fit a byte, which 256 and
// 65535 do not.
const KindPair kKindPairs[] = {
    {"byte, byte", 'B', 'B', kBytePairs},         {"byte, constant", 'B', 'N', kBytePairs},
    {"constant, byte", 'N', 'B', kBytePairs},     {"word, word", 'W', 'W', kWordPairs},
    {"word, constant", 'W', 'N', kWordPairs},     {"constant, word", 'N', 'W', kWordPairs},
    {"byte, word", 'B', 'W', kByteWordPairs},     {"word, byte", 'W', 'B',
                                                   {{0, 0}, {255, 255}, {256, 255}, {65535, 0}, {0, 1}, {100, 200}}},
};

const std::vector<std::pair<long, long>> kBitPairs{{0, 0}, {0, 1}, {1, 0}, {1, 1}};

// Bit operands compared with the other kinds ('T' a bit of the byte FL).
const KindPair kBitKindPairs[] = {
    {"bit, bit", 'T', 'T', kBitPairs},
    {"bit, constant", 'T', 'N', {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 255}}},
    {"byte, bit", 'B', 'T', {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 1}, {255, 0}}},
    {"bit, word", 'T', 'W', {{0, 0}, {1, 0}, {1, 1}, {0, 256}, {1, 257}, {1, 65535}}},
};

// The operand text of one side: a constant, or the side's variable
// (BA/BB bytes, WA/WB words, FL.2/FL.5 bits).
std::string operand(char kind, bool left, long value) {
    // Only a constant carries its value in the text; for the other kinds the caller assigns the
    // value first. Left and right use different variables, so setting one side leaves the other
    // intact.
    switch (kind) {
    case 'N': return std::to_string(value);
    case 'B': return left ? "BA" : "BB";
    case 'W': return left ? "WA" : "WB";
    default: return left ? "FL.2" : "FL.5";
    }
}

// For < on two bytes, the pair 0 and 1 at k = 1 gives BA = 0, BB = 1, IF BA < BB THEN R1 = 1, and
// R1 is expected to be 1.
void run_relation_cases(const Relation& rel, const KindPair& pair) {
    std::vector<std::string> lines{"DIM BA AS BYTE", "DIM BB AS BYTE", "DIM WA AS WORD", "DIM WB AS WORD",
                                   "DIM FL AS BYTE"};
    SimCase c{"", "", 100000, {}};
    for (std::size_t k = 0; k < pair.values.size(); ++k) lines.push_back("DIM R" + std::to_string(k) + " AS BYTE");
    for (std::size_t k = 0; k < pair.values.size(); ++k) {
        const auto [a, b] = pair.values[k];
        const std::string r = "R" + std::to_string(k);
        const std::string left = operand(pair.left, true, a), right = operand(pair.right, false, b);
        // A constant has no variable to set; its number already stands in the IF line.
        if (pair.left != 'N') lines.push_back(left + " = " + std::to_string(a));
        if (pair.right != 'N') lines.push_back(right + " = " + std::to_string(b));
        lines.push_back("IF " + left + " " + rel.op + " " + right + " THEN " + r + " = 1");
        // When the relation does not hold, R<k> is never written and must still be 0. Each pair
        // has its own result, so a mismatch points at one pair.
        c.expect.push_back({r, rel.holds(a, b) ? 1 : 0});
    }
    lines.push_back("END");
    c.program = program_text(lines);
    const std::string what = std::string(rel.op) + " on " + pair.what;
    c.what = what.c_str();
    expect_sim_case(c);
}

// Twelve relations on eight kind pairs make 96 programs.
TEST(BlocksSim, EveryRelationAtTheEdges) {
    for (const Relation& rel : kRelations) {
        for (const KindPair& pair : kKindPairs) run_relation_cases(rel, pair);
    }
}

TEST(BlocksSim, EveryRelationOnBits) {
    // Stops after the six distinct relations; the other spellings are covered on bytes and words.
    for (std::size_t r = 0; r < 6; ++r) {
        for (const KindPair& pair : kBitKindPairs) run_relation_cases(kRelations[r], pair);
    }
}

// The left value of a comparison stays where it is until the test has read
// it, also when the right operand's code needs the registers the left one
// was computed in.
TEST(BlocksSim, LeftValueSurvivesTheRightOperand) {
    // In the first program A + 1 and B + C + D are both 11, so = must hold and <> must fail; a
    // spoiled left value would upset both. In the second, X - Y and Y + Y + 100 are both 700, the
    // edge of >=. In the third, T[J - 3 + 1 + 1] is T[3], never assigned, so V stays 0 only if
    // that element starts at zero.
    const SimCase cases[] = {
        {"expression left, three-term expression right",
         program_text({"DIM A AS BYTE", "DIM B AS BYTE", "DIM C AS BYTE", "DIM D AS BYTE", "DIM R AS BYTE",
                  "DIM S AS BYTE", "DIM T AS BYTE", "A = 10", "B = 5", "C = 3", "D = 3",
                  "IF A + 1 = B + C + D THEN R = 1", "IF A + 1 <> B + C + D THEN S = 1",
                  "IF A * 3 > B * C + D THEN T = 1", "END"}),
         20000, {{"R", 1}, {"S", 0}, {"T", 1}}},
        {"word expression left against word expression right",
         program_text({"DIM X AS WORD", "DIM Y AS WORD", "DIM R AS BYTE", "DIM S AS BYTE", "X = 1000", "Y = 300",
                  "IF X + Y < Y + Y + Y + 500 THEN R = 1", "IF X - Y >= Y + Y + 100 THEN S = 1", "END"}),
         20000, {{"R", 1}, {"S", 1}}},
        {"array elements on both sides, indexes by variable and by expression",
         program_text({"DIM T[6] AS BYTE", "DIM I AS BYTE", "DIM J AS BYTE", "DIM R AS BYTE", "DIM S AS BYTE",
                  "DIM U AS BYTE", "DIM V AS BYTE", "T[1] = 7", "T[4] = 7", "T[5] = 9", "I = 1", "J = 4",
                  "IF T[I] = T[J] THEN R = 1", "IF T[I] < T[J + 1] THEN S = 1", "IF T[J] + 2 = T[I + J] THEN U = 1",
                  "IF T[I + 3] < T[J - 3 + 1 + 1] THEN V = 1", "END"}),
         20000, {{"R", 1}, {"S", 1}, {"U", 1}, {"V", 0}}},
        {"function left in a temporary",
         program_text({"DIM A AS BYTE", "DIM B AS BYTE", "DIM C AS BYTE", "DIM R AS BYTE", "DIM S AS BYTE",
                  "DIM T AS BYTE", "A = 5", "B = 4", "C = 5", "IF PEEK A = B + 1 THEN R = 1",
                  "IF PEEK A > B + C + 1 THEN S = 1", "IF PEEK A = PEEK C THEN T = 1", "END"}),
         20000, {{"R", 1}, {"S", 0}, {"T", 1}}},
    };
    for (const SimCase& c : cases) expect_sim_case(c);
}

}  // namespace
}  // namespace kivo::test
