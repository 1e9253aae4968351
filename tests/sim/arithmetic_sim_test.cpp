// Multiplication, division, shifts and bitwise operators on the simulated chip.
// Whole BASIC programs run the library routines at their edges and set every
// inline shortcut beside the general routine on the same values; hand-written
// assembler calls the routines' other entries (d@vd2, dig) directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/assembly_context.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

std::string lines(const std::vector<std::string>& text) {
    std::string out;
    for (const auto& line : text) out += line + "\n";
    return out;
}

// The routines through the operators, with variable operands so the general
// members call them.
TEST(ArithmeticSim, RoutinesAtTheirEdges) {
    const std::string dims = lines({"DEVICE 16F877", "DIM WA AS WORD", "DIM WB AS WORD", "DIM WC AS WORD",
                                    "DIM WX AS WORD", "DIM WY AS WORD", "DIM WZ AS WORD", "DIM VB AS BYTE"});
    const SimCase cases[] = {
        {"65535 x 65535: low, high and middle words; PP1 kept",
         dims + lines({"WA = 65535", "WB = 65535", "WX = WA * WB", "WZ = WA */ WB", "WY = WA ** WB", "END"}),
         20000,
         {{"WX", 1}, {"WXH", 0}, {"WY", 254}, {"WYH", 255}, {"WZ", 0}, {"WZH", 254},
          {"PP0H", 255}, {"PP0", 254}, {"PP2H", 0}, {"PP2", 1}, {"PP1", 255}, {"PP1H", 255}}},
        {"0 x anything after a product: 0",
         dims + lines({"WA = 65535", "WB = 65535", "WX = WA * WB", "WA = 0", "WB = 1234", "WX = WA * WB",
                       "WY = WB * WA", "END"}),
         20000,
         {{"WX", 0}, {"WXH", 0}, {"WY", 0}, {"WYH", 0}}},
        {"1000 / 7 and 65535 / 40000",
         dims + lines({"WA = 1000", "WB = 7", "WX = WA / WB", "WY = WA // WB", "WA = 65535", "WB = 40000",
                       "WZ = WA // WB", "WC = WA / WB", "END"}),
         20000,
         {{"WX", 142}, {"WXH", 0}, {"WY", 6}, {"WYH", 0}, {"WC", 1}, {"WCH", 0},
          {"WZ", 25535 & 255}, {"WZH", 25535 >> 8}}},
        {"a run-time division by 0: quotient 65535, remainder the dividend",
         dims + lines({"WA = 1000", "WB = 0", "WX = WA / WB", "WY = WA // WB", "END"}), 20000,
         {{"WX", 255}, {"WXH", 255}, {"WY", 1000 & 255}, {"WYH", 1000 >> 8}, {"PP3", 0}}},
        {"32769 shifted by 1, and 4660 by 16, 0 and 20; a word count of 256 is 0",
         dims + lines({"WA = 32769", "VB = 1", "WX = WA << VB", "WY = WA >> VB", "WA = 4660", "VB = 16",
                       "WZ = WA << VB", "VB = 0", "WC = WA << VB", "WB = 256", "WA = WA >> WB", "END"}),
         20000,
         {{"WX", 2}, {"WXH", 0}, {"WY", 0}, {"WYH", 64}, {"WZ", 0}, {"WZH", 0}, {"WC", 4660 & 255},
          {"WCH", 4660 >> 8}, {"WA", 4660 & 255}, {"WAH", 4660 >> 8}}},
        {"shifts of 15, 16 and 255 places",
         dims + lines({"WA = 32769", "VB = 15", "WX = WA << VB", "WY = WA >> VB", "VB = 255", "WZ = WA >> VB",
                       "VB = 16", "WC = WA >> VB", "END"}),
         40000,
         {{"WX", 0}, {"WXH", 128}, {"WY", 1}, {"WYH", 0}, {"WZ", 0}, {"WZH", 0}, {"WC", 0}, {"WCH", 0}}},
    };
    for (const auto& c : cases) expect_sim_case(c);
}

// A zero divisor known at compile time and a bit count past the value stop the
// compile with their messages.
TEST(ArithmeticSim, CompileErrorsOfConstantOperands) {
    const struct {
        const char* program;
        const char* message;
    } cases[] = {
        {"DIM VA AS BYTE\nDIM VX AS BYTE\nVX = VA + 100 / 0\nEND\n", "Division by zero in constant expression"},
        {"DIM VA AS BYTE\nDIM VX AS BYTE\nVX = 100 // 0\nEND\n", "Division by zero in constant expression"},
        {"DIM VA AS BYTE\nDIM FL AS BYTE\nFL.1 = VA >> 8\nEND\n", "Shift count 8 names no bit of VA in SHIFT RIGHT"},
        {"DIM WA AS WORD\nDIM FL AS BYTE\nFL.1 = WA >> 16\nEND\n", "Shift count 16 names no bit of WA in SHIFT RIGHT"},
    };
    for (const auto& c : cases) {
        const SimRun run = run_basic(c.program, 0, {});
        EXPECT_FALSE(run.ok) << c.program;
        EXPECT_NE(run.failure.find(c.message), std::string::npos) << c.program << "\n" << run.failure;
    }
}

// One shortcut member beside the general member on the same values: the
// shortcut with its constant, the general one with the constant held in a
// variable (or a bit held in a byte). Both must give `expected`.
struct Pair {
    const char* kind;      // BYTE, WORD, or BIT (bit 0 of a byte)
    const char* shortcut;  // the expression; "@" stands for the result itself (in place)
    const char* general;
    int expected;
};

// Operands: VA = 200, VC = 13, WA = 40000, WB = 4737, bits FB.1 = 1, FB.2 = 0,
// FB.3 = 1. The general forms hold constants in N0 = 0, N1 = 1, N2 = 2, N4 = 4,
// N8 = 8 (bytes) and N300 = 300 (a word).
const Pair kPairs[] = {
    // "*": a byte and a small constant.
    {"BYTE", "VA * 0", "VA * N0", 0},
    {"BYTE", "VA * 1", "VA * N1", 200},
    {"BYTE", "VA * 2", "VA * N2", 400 & 255},
    {"BYTE", "VA * 4", "VA * N4", 800 & 255},
    {"BYTE", "VA * 8", "VA * N8", 1600 & 255},
    {"BYTE", "8 * VA", "N8 * VA", 1600 & 255},
    {"BYTE", "@ * 4", "@ * N4", 800 & 255},
    {"BYTE", "@ * 8", "@ * N8", 1600 & 255},
    {"BYTE", "1 * @", "N1 * @", 200},
    {"BYTE", "@ * 2", "@ * N2", 400 & 255},
    {"BIT", "VC * 1", "VC * N1", 1},
    {"WORD", "VA * 0", "VA * N0", 0},
    {"WORD", "VA * 1", "VA * N1", 200},
    {"WORD", "VA * 2", "VA * N2", 400},
    {"WORD", "4 * VA", "N4 * VA", 800},
    // "*": a word and a small constant.
    {"BYTE", "4 * WA", "N4 * WA", (40000 * 4) & 255},
    {"BYTE", "8 * WA", "N8 * WA", (40000 * 8) & 255},
    {"BYTE", "2 * WA", "N2 * WA", (40000 * 2) & 255},
    {"BYTE", "WA * 2", "WA * N2", (40000 * 2) & 255},
    {"WORD", "WA * 2", "WA * N2", (40000 * 2) & 65535},
    {"WORD", "2 * WB", "N2 * WB", 4737 * 2},
    {"WORD", "@ * 2", "@ * N2", (40000 * 2) & 65535},
    // "*" with bits.
    {"BYTE", "VA * FB.1", "VA * N1", 200},
    {"BYTE", "FB.2 * VA", "N0 * VA", 0},
    {"BYTE", "7 * FB.1", "7 * N1", 7},
    {"BIT", "3 * FB.1", "3 * N1", 1},
    {"WORD", "300 * FB.1", "N300 * N1", 300},
    {"BIT", "FB.1 * FB.3", "N1 * N1", 1},
    {"BIT", "FB.1 * FB.2", "N1 * N0", 0},
    {"WORD", "FB.1 * FB.3", "N1 * N1", 1},
    {"WORD", "WA * FB.1", "WA * N1", 40000},
    {"WORD", "FB.2 * WA", "N0 * WA", 0},
    // "*/" with bits.
    {"WORD", "WA */ FB.1", "WA */ N1", 40000 >> 8},
    {"BYTE", "300 */ FB.1", "N300 */ N1", 1},
    {"WORD", "VA */ FB.1", "VA */ N1", 0},
    // "/" by 2.
    {"BYTE", "VA / 2", "VA / N2", 100},
    {"BYTE", "@ / 2", "@ / N2", 100},
    {"WORD", "VA / 2", "VA / N2", 100},
    {"BYTE", "WA / 2", "WA / N2", 20000 & 255},
    {"WORD", "WA / 2", "WA / N2", 20000},
    {"WORD", "@ / 2", "@ / N2", 20000},
    {"WORD", "FB.1 / VC", "N1 / VC", 0},
    // Shifts by 1.
    {"BYTE", "VA << 1", "VA << N1", 400 & 255},
    {"BYTE", "VA >> 1", "VA >> N1", 100},
    {"BYTE", "@ << 1", "@ << N1", 400 & 255},
    {"BYTE", "@ >> 1", "@ >> N1", 100},
    {"WORD", "VA << 1", "VA << N1", 400},
    {"WORD", "VA >> 1", "VA >> N1", 100},
    {"BYTE", "WA << 1", "WA << N1", (40000 << 1) & 255},
    {"BYTE", "WA >> 1", "WA >> N1", 20000 & 255},
    {"WORD", "WA << 1", "WA << N1", (40000 << 1) & 65535},
    {"WORD", "WA >> 1", "WA >> N1", 20000},
    {"WORD", "@ << 1", "@ << N1", (40000 << 1) & 65535},
    {"WORD", "@ >> 1", "@ >> N1", 20000},
    // Shifts into a bit: the named bit, and "<<" by 0.
    {"BIT", "VA >> 3", "VA >> N2 >> N1", 1},
    {"BIT", "VA >> 2", "VA >> N2", 0},
    {"BIT", "WA >> 6", "WA >> N4 >> N2", 1},
    {"BIT", "WA >> 12", "WA >> N8 >> N4", 1},
    {"BIT", "WA >> 13", "WA >> N8 >> N4 >> N1", 0},
    {"BIT", "VC << 0", "VC << N0", 1},
    {"BIT", "VC << 1", "VC << N1", 0},
};

// Bitwise operators (inline only): each expression against its value.
struct Value {
    const char* kind;
    const char* expression;
    int expected;
};

const Value kBitwise[] = {
    {"BYTE", "VA & 15", 200 & 15},
    {"BYTE", "VA | 15", 200 | 15},
    {"BYTE", "VA ^ 15", 200 ^ 15},
    {"BYTE", "@ ^ 15", 200 ^ 15},
    {"BYTE", "VA & VC", 200 & 13},
    {"BYTE", "VA ^ FB.1", 200 ^ 1},
    {"BYTE", "@ ^ FB.1", 200 ^ 1},
    {"BYTE", "FB.1 | VA", 200 | 1},
    {"BYTE", "VC & FB.1", 13 & 1},
    {"WORD", "WA & 4080", 40000 & 4080},
    {"WORD", "WA | 4660", 40000 | 4660},
    {"WORD", "4660 ^ WA", 40000 ^ 4660},
    {"WORD", "WA ^ WB", 40000 ^ 4737},
    {"WORD", "@ ^ WB", 40000 ^ 4737},
    {"WORD", "VA & WB", 200 & 4737},
    {"WORD", "VA | WB", 200 | 4737},
    {"WORD", "WB ^ VA", 200 ^ 4737},
    {"WORD", "VA | 4660", 200 | 4660},
    {"WORD", "VA ^ 4660", 200 ^ 4660},
    {"WORD", "WA ^ FB.1", 40000 ^ 1},
    {"WORD", "@ ^ FB.1", 40000 ^ 1},
    {"WORD", "FB.3 & WB", 1},
    {"WORD", "FB.1 | FB.2", 1},
    {"WORD", "300 ^ FB.1", 301},
    {"BIT", "FB.1 & FB.2", 0},
    {"BIT", "FB.1 & FB.3", 1},
    {"BIT", "FB.1 ^ FB.3", 0},
    {"BIT", "FB.1 | FB.2", 1},
    {"BIT", "3 | FB.2", 1},
    {"BIT", "2 & FB.1", 0},
    {"BIT", "3 ^ FB.1", 0},
    {"BIT", "2 | FB.3", 1},
    {"BIT", "VC & 1", 1},
    {"BIT", "VA ^ 1", 1},
    {"BIT", "WB | 4", 1},
    {"BIT", "5 | WA", 1},
    {"BIT", "FB.1 ^ VC", 0},
    {"BYTE", "12 & 10", 8},
};

// The in-place forms start from the operand of the same kind: VA for a byte,
// WA for a word.
std::string expand(const std::string& expression, const std::string& self) {
    std::string out = expression;
    const std::size_t at = out.find('@');
    if (at != std::string::npos) out.replace(at, 1, self);
    return out;
}

struct Program {
    std::vector<std::string> dims = {"DEVICE 16F877"};
    std::vector<std::string> body;
    std::vector<SimExpect> expect;
    int count = 0;

    // One result variable computing `expression`.
    void add(const std::string& kind, const std::string& expression, int expected) {
        const std::string name = "R" + std::to_string(count++);
        const bool bit = kind == "BIT";
        dims.push_back("DIM " + name + (kind == "WORD" ? " AS WORD" : " AS BYTE"));
        if (expression.find('@') != std::string::npos) body.push_back(name + (kind == "WORD" ? " = WA" : " = VA"));
        if (bit) body.push_back(name + " = 254");  // bit 0 must be written, the others kept
        body.push_back((bit ? name + ".0" : name) + " = " + expand(expression, name));
        if (kind == "WORD") {
            expect.push_back({name, expected & 255});
            expect.push_back({name + "H", (expected >> 8) & 255});
        } else {
            expect.push_back({name, bit ? (254 | (expected & 1)) : (expected & 255)});
        }
    }

    std::string text() const {
        std::vector<std::string> all = dims;
        for (const char* init : {"VA = 200", "VC = 13", "WA = 40000", "WB = 4737", "FB = 0", "FB.1 = 1", "FB.3 = 1",
                                 "N0 = 0", "N1 = 1", "N2 = 2", "N4 = 4", "N8 = 8", "N300 = 300"})
            all.push_back(init);
        all.insert(all.end(), body.begin(), body.end());
        all.push_back("END");
        return lines(all);
    }
};

Program with_operands() {
    Program p;
    for (const char* byte : {"VA", "VC", "FB", "N0", "N1", "N2", "N4", "N8"}) p.dims.push_back(std::string("DIM ") + byte + " AS BYTE");
    for (const char* word : {"WA", "WB", "N300"}) p.dims.push_back(std::string("DIM ") + word + " AS WORD");
    return p;
}

TEST(ArithmeticSim, ShortcutsAgreeWithTheGeneralRoutines) {
    Program p = with_operands();
    for (const Pair& c : kPairs) {
        p.add(c.kind, c.shortcut, c.expected);
        p.add(c.kind, c.general, c.expected);
    }
    const std::string program = p.text();
    std::vector<std::string> reads;
    for (const auto& e : p.expect) reads.push_back(e.what);
    const SimRun run = run_basic(program, 400000, reads);
    ASSERT_TRUE(run.ok) << run.failure << "\n(files in " << run.folder << ")";
    for (std::size_t n = 0, e = 0; n < std::size(kPairs); ++n) {
        for (const char* form : {kPairs[n].shortcut, kPairs[n].general}) {
            const int width = std::string(kPairs[n].kind) == "WORD" ? 2 : 1;
            for (int k = 0; k < width; ++k, ++e) {
                EXPECT_EQ(run.values.at(p.expect[e].what), p.expect[e].value)
                    << kPairs[n].kind << " = " << form << " (" << p.expect[e].what << ")";
            }
        }
    }
}

TEST(ArithmeticSim, BitwiseOperatorsOnBytesWordsBitsAndConstants) {
    Program p = with_operands();
    for (const Value& c : kBitwise) p.add(c.kind, c.expression, c.expected);
    std::vector<std::string> reads;
    for (const auto& e : p.expect) reads.push_back(e.what);
    const SimRun run = run_basic(p.text(), 20000, reads);
    ASSERT_TRUE(run.ok) << run.failure << "\n(files in " << run.folder << ")";
    for (std::size_t n = 0, e = 0; n < std::size(kBitwise); ++n) {
        const int width = std::string(kBitwise[n].kind) == "WORD" ? 2 : 1;
        for (int k = 0; k < width; ++k, ++e) {
            EXPECT_EQ(run.values.at(p.expect[e].what), p.expect[e].value)
                << kBitwise[n].kind << " = " << kBitwise[n].expression << " (" << p.expect[e].what << ")";
        }
    }
}

// The entries no operator reaches: d@vd2 with a 32-bit dividend, dig for each
// digit, and the zero flag that every routine leaves for its W.
TEST(ArithmeticSim, RoutineEntriesCalledDirectly) {
    AssemblyContext a("16F84");
    CompileContext& cx = a.cx;
    ASSERT_TRUE(a.load_device());
    cx.pass.request.need_dig = 1;
    cx.pass.request.need_d_vd = 1;
    cx.pass.request.need_m_py = 1;

    std::vector<std::string> body = {"D0 Equ 40", "QL Equ 47", "QH Equ 48", "RL Equ 49", "RH Equ 50",
                                     "ZF Equ 51", "ML Equ 52", "D6 Equ 46"};
    // 65536 / 3 through d@vd2.
    for (const char* line : {"\tMov@LF 1,PP2", "\tClr@F PP2H", "\tClr@F PP0", "\tClr@F PP0H", "\tMov@LF 3,PP1",
                             "\tClr@F PP1H", "\tF@C d@vd2", "\tMov@wf QL", "\tMov@fw PP0H", "\tMov@wf QH",
                             "\tMov@fw PP2", "\tMov@wf RL", "\tMov@fw PP2H", "\tMov@wf RH"})
        body.push_back(line);
    // DIG of 12345, digits 0 to 6, into D0 .. D6 (40 .. 46).
    for (int k = 0; k <= 6; ++k) {
        body.push_back("\tMov@LF 57,PP0");  // 12345 = 48 * 256 + 57
        body.push_back("\tMov@LF 48,PP0H");
        body.push_back("\tmovlw " + std::to_string(k));
        body.push_back("\tF@C Dig");
        body.push_back("\tMov@wf " + std::to_string(40 + k));
    }
    // 512 / 2 leaves W = 0 with Z set; 3 x 5 with the carry set on entry is 15, Z clear.
    for (const char* line : {"\tClr@F ZF", "\tClr@F PP0", "\tMov@LF 2,PP0H", "\tMov@LF 2,PP1", "\tClr@F PP1H",
                             "\tF@C d@vd", "\tbtfsc 3,2", "\tbsf ZF,0", "\tMov@LF 3,PP3", "\tClr@F PP3H",
                             "\tMov@LF 5,PP1", "\tClr@F PP1H", "\tsetc", "\tF@C m@py", "\tMov@wf ML", "\tbtfsc 3,2",
                             "\tbsf ZF,1", "Stop@ R@B", "\tF@G Stop@"})
        body.push_back(line);
    const std::vector<SimExpect> expect = {
        {"QL", 21845 & 255}, {"QH", 21845 >> 8}, {"RL", 1}, {"RH", 0}, {"D0", 5},  {"@41", 4}, {"@42", 3},
        {"@43", 2},          {"@44", 1},         {"@45", 0}, {"D6", 0}, {"ZF", 1}, {"ML", 15},
    };
    a.expect_run(body, 100000, expect, "routine entries");
}

}  // namespace
}  // namespace kivo::test
