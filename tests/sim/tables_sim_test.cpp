// BRANCH, BRANCHL, LOOKUP, LOOKUPL, LOOKDOWN and LOOKDOWNL on the simulated
// chip: values at the edges of their lists, indexes outside them (the
// destination keeps its value, BRANCH goes on after the statement), and a
// 16F877 program whose tables cross 256-word pages and whose code spans two
// code pages. Also l@kl called directly for each kind of entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/assembly_context.h"
#include "tests/support/program_text.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

// Each line "<name> = <preset> : <name> = <function line>": the preset shows
// whether an out-of-range call left the destination alone.
struct ValueCase {
    const char* dest;      // a variable declared by the program
    int preset;
    const char* function;  // the right side
    int expect;
};

SimCase value_program(const char* what, const std::vector<std::string>& setup, const std::vector<ValueCase>& cases)
{
    std::vector<std::string> lines = setup;
    SimCase c{what, "", 200000, {}};
    for (const auto& v : cases) {
        lines.push_back(std::string(v.dest) + " = " + std::to_string(v.preset));
        lines.push_back(std::string(v.dest) + " = " + v.function);
    }
    lines.push_back("END");
    c.program = program_text(lines);
    return c;
}

// One program per group, every case writing its own variable.
TEST(TablesSim, LookupValuesAtTheListEdges)
{
    const std::vector<std::string> decl = {
        "DIM I AS BYTE", "DIM J AS WORD", "DIM F AS BYTE",  "DIM B0 AS BYTE", "DIM B1 AS BYTE", "DIM B2 AS BYTE",
        "DIM B3 AS BYTE", "DIM B4 AS BYTE", "DIM B5 AS BYTE", "DIM B6 AS BYTE", "DIM B7 AS BYTE", "DIM W0 AS WORD",
        "DIM W1 AS WORD", "DIM W2 AS WORD", "DIM W3 AS WORD", "DIM W4 AS WORD", "DIM W5 AS WORD", "DIM CNT AS WORD",
        "DIM FL AS BYTE",
    };
    struct Group {
        const char* what;
        std::vector<std::string> setup;
        std::vector<ValueCase> cases;
        std::vector<SimExpect> more;
    };
    const Group groups[] = {
        {"LOOKUP",
         {"I = 2", "J = 257", "F = 1"},
         {{"B0", 99, "LOOKUP 0, [10, 20, 30]", 10},
          {"B1", 99, "LOOKUP I, [10, 20, 30]", 30},
          {"B2", 99, "LOOKUP I + 1, [10, 20, 30]", 99},   // past the end: unchanged
          {"B3", 99, "LOOKUP 3, [10, 20, 30]", 99},
          {"B4", 99, "LOOKUP J, [10, 20, 30]", 20},       // a word by its low byte
          {"B5", 99, "LOOKUP I - 2, [\"Hi\"]", 'H'},
          {"B6", 99, "LOOKUP F.0, [\"Hi\"]", 'i'},
          {"W0", 999, "LOOKUP 1, [7, 8]", 8},             // a word gets 0 as high byte
          {"W1", 999, "LOOKUP F.0, [7, 8]", 8},
          {"W2", 999, "LOOKUP I, [7, 8]", 999}},
         {}},
        {"LOOKUPL",
         {"I = 2", "CNT = 4660", "FL = 4", "F = 0"},
         {{"W0", 999, "LOOKUPL 0, [1000, CNT, FL.2, \"A\"]", 1000},
          {"W1", 999, "LOOKUPL I - 1, [1000, CNT, FL.2, \"A\"]", 4660},
          {"W2", 999, "LOOKUPL I, [1000, CNT, FL.2, \"A\"]", 1},
          {"W3", 999, "LOOKUPL 3, [1000, CNT, FL.2, \"A\"]", 65},
          {"W4", 999, "LOOKUPL I + 2, [1000, CNT, FL.2, \"A\"]", 999},
          {"W5", 999, "LOOKUPL F, [FL, 2]", 4},
          {"B0", 99, "LOOKUPL 0, [1000]", 232},            // a byte takes the low byte
          {"B1", 99, "LOOKUPL 4, [1, 2, 3, 4]", 99},
          {"B2", 99, "LOOKUPL 1, [\"a\\b\"]", '\\'}},
         {}},
        {"LOOKDOWN",
         {"I = 30", "J = 266"},
         {{"B0", 99, "LOOKDOWN 10, [10, 20, 30]", 0},
          {"B1", 99, "LOOKDOWN I, [10, 20, 30]", 2},
          {"B2", 99, "LOOKDOWN 7, [1, 2, 3]", 99},
          {"B3", 99, "LOOKDOWN 5, [1, 5, 5]", 1},          // the first of equal entries
          {"B4", 99, "LOOKDOWN J, [1, 10]", 1},            // 266 matches 10 by its low byte
          {"B5", 99, "LOOKDOWN I + 69, [\"abc\"]", 2},
          {"W0", 999, "LOOKDOWN I - 10, [10, 20, 30]", 1}},
         {}},
        {"LOOKDOWNL",
         {"CNT = 600", "J = 550"},
         {{"B0", 99, "LOOKDOWNL 500, [100, 500]", 1},
          {"B1", 99, "LOOKDOWNL 300, < [1000, 200, 100]", 1},
          {"B2", 99, "LOOKDOWNL 0, <> [0, 0, 7]", 2},
          {"B3", 99, "LOOKDOWNL J, > [65535]", 0},
          {"B4", 99, "LOOKDOWNL J, >= [100, 500, CNT]", 2},
          {"B5", 99, "LOOKDOWNL J, = [100, 500, CNT]", 99},
          {"B6", 99, "LOOKDOWNL J + 50, <= [700, 600]", 1},
          {"B7", 99, "LOOKDOWNL 65535, => [1, 65535]", 1}},
         {}},
    };
    for (const auto& g : groups) {
        std::vector<std::string> setup = decl;
        setup.insert(setup.end(), g.setup.begin(), g.setup.end());
        SimCase c = value_program(g.what, setup, g.cases);
        for (const auto& v : g.cases) {
            // The harness reads bytes: a word as its two halves.
            c.expect.push_back({v.dest, v.expect & 255});
            if (v.dest[0] == 'W')
                c.expect.push_back({std::string(v.dest) + "H", v.expect >> 8});
        }
        c.expect.insert(c.expect.end(), g.more.begin(), g.more.end());
        expect_sim_case(c);
    }
}

// Computed indexes: an array element, a function (also one that leaves its
// destination alone and so puts nothing into W), and an IF condition.
TEST(TablesSim, ComputedIndexes)
{
    const SimCase c{"computed indexes",
                    program_text({"DIM T[3] AS BYTE", "DIM K AS BYTE", "DIM B0 AS BYTE", "DIM B1 AS BYTE", "DIM B2 AS BYTE",
                             "DIM B3 AS BYTE", "DIM B4 AS BYTE", "DIM B5 AS BYTE", "DIM B6 AS BYTE", "DIM B7 AS BYTE",
                             "T[0] = 2", "T[1] = 0", "T[2] = 40", "K = 6",
                             "B0 = LOOKUP T[0], [10, 20, 30]", "B1 = LOOKUPL T[1], [1000, 2]",
                             "B2 = LOOKDOWN T[2], [10, 40]", "B3 = LOOKDOWNL T[2], > [40, 41]",
                             "B4 = LOOKUP LOOKDOWN K, [5, 6, 7], [10, 20, 30]",
                             "B5 = 99", "B5 = LOOKUP LOOKUP 9, [0], [10, 20, 30]",
                             "IF LOOKUP K, [0, 0, 0, 0, 0, 0, 3] = 3 THEN B6 = 1",
                             "BRANCH LOOKDOWN K, [6, 5], [L0, L1]", "B7 = 9", "GOTO DONE", "L0:", "B7 = 10",
                             "GOTO DONE", "L1:", "B7 = 11", "DONE:", "END"}),
                    40000,
                    {{"B0", 30}, {"B1", 232}, {"B2", 1}, {"B3", 1}, {"B4", 20}, {"B6", 1}, {"B7", 10}}};
    expect_sim_case(c);
}

// Bit destinations take bit 0 of the value or the position.
TEST(TablesSim, BitDestinations)
{
    const SimCase c{"bit destinations",
                    program_text({"DIM FL AS BYTE", "DIM I AS BYTE", "I = 1", "FL = 0", "FL.1 = LOOKUP I, [2, 3]",
                             "FL.2 = LOOKUPL I, [FL.7, FL.1]", "FL.3 = LOOKDOWN 20, [10, 20]",
                             "FL.4 = LOOKDOWNL 20, [20]", "FL.5 = LOOKUP 2, [1, 1]", "END"}),
                    20000,
                    {{"FL", 2 + 4 + 8}}};
    expect_sim_case(c);
}

// BRANCH and BRANCHL, each case in its own part of one program: R<n> ends as
// the number of the label jumped to (1, 2, 3), or 9 when the statement went
// on after itself.
std::vector<std::string> branch_case(int n, const std::string& statement)
{
    const std::string r = "R" + std::to_string(n);
    const std::string t = "T" + std::to_string(n);
    const std::string e = "E" + std::to_string(n);
    return {statement + " [" + t + "A, " + t + "B, " + t + "C]", r + " = 9", "GOTO " + e,
            t + "A:", r + " = 1", "GOTO " + e, t + "B:", r + " = 2", "GOTO " + e,
            t + "C:", r + " = 3", e + ":"};
}

TEST(TablesSim, BranchJumpsToTheRightLabel)
{
    struct Case {
        const char* statement;
        int expect;
    };
    const Case cases[] = {
        {"BRANCH I0,", 1},   {"BRANCH I2,", 3},    {"BRANCH I3,", 9},    {"BRANCH 1,", 2},
        {"BRANCH 3,", 9},    {"BRANCH J1,", 2},    {"BRANCH J257,", 9},  {"BRANCH FL.0,", 2},
        {"BRANCH I0 + 2,", 3}, {"BRANCHL I0,", 1}, {"BRANCHL I2,", 3},   {"BRANCHL I3,", 9},
        {"BRANCHL 2,", 3},   {"BRANCHL 7,", 9},    {"BRANCHL J257,", 2}, {"BRANCHL FL.0,", 2},
        {"BRANCHL I2 - 1,", 2},
    };
    std::vector<std::string> lines = {"DIM I0 AS BYTE", "DIM I2 AS BYTE", "DIM I3 AS BYTE", "DIM J1 AS WORD",
                                      "DIM J257 AS WORD", "DIM FL AS BYTE"};
    for (std::size_t n = 0; n < std::size(cases); ++n)
        lines.push_back("DIM R" + std::to_string(n) + " AS BYTE");
    for (const char* s : {"I0 = 0", "I2 = 2", "I3 = 3", "J1 = 1", "J257 = 257", "FL = 1"})
        lines.push_back(s);
    SimCase c{"BRANCH and BRANCHL", "", 20000, {}};
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const auto part = branch_case(static_cast<int>(n), cases[n].statement);
        lines.insert(lines.end(), part.begin(), part.end());
        c.expect.push_back({"R" + std::to_string(n), cases[n].expect});
    }
    lines.push_back("END");
    c.program = program_text(lines);
    expect_sim_case(c);
}

// A list of 255 entries over seven continued lines: entry i is (7i + k) & 255.
std::vector<std::string> long_lookup(const std::string& dest, const std::string& index, int k)
{
    std::vector<std::string> lines;
    std::string line = dest + " = LOOKUP " + index + ", [";
    for (int i = 0; i < 255; ++i) {
        line += std::to_string((7 * i + k) & 255);
        if (i == 254) {
            line += "]";
        } else if (i % 40 == 39) {
            lines.push_back(line + "_");
            line.clear();
        } else {
            line += ", ";
        }
    }
    lines.push_back(line);
    return lines;
}

// A 16F877 program of more than one code page: eight 255-entry tables, each
// of which the computed jump moves to a fresh 256-word page when it would
// cross one; then BRANCHL to labels in the second code page, where BRANCH
// and the four functions run too (their calls into the library in page 0).
TEST(TablesSim, TablesAcrossPagesOn16F877)
{
    std::vector<std::string> lines = {"DEVICE 16F877", "DIM I AS BYTE", "DIM P AS BYTE", "DIM CNT AS WORD",
                                      "DIM QB AS BYTE", "DIM QL AS BYTE", "DIM QU AS WORD", "DIM QD AS BYTE",
                                      "DIM QE AS BYTE", "DIM QF AS BYTE"};
    SimCase c{"16F877 tables across pages", "", 400000, {}};
    for (int k = 0; k < 8; ++k) {
        const std::string dest = "V" + std::to_string(k);
        lines.push_back("DIM " + dest + " AS BYTE");
    }
    lines.push_back("CNT = 4660");
    lines.push_back("I = 1");
    for (int k = 0; k < 8; ++k) {
        const int index = k * 36 + 2;  // 2 .. 254
        lines.push_back("P = " + std::to_string(index));
        const auto table = long_lookup("V" + std::to_string(k), "P", k);
        lines.insert(lines.end(), table.begin(), table.end());
        c.expect.push_back({"V" + std::to_string(k), (7 * index + k) & 255});
    }
    for (const char* s : {"QB = 9", "BRANCHL I, [FAR0, FAR1]", "QB = 8", "GOTO DONE",
                          // code page 1 from here on
                          "FAR0:", "QB = 10", "GOTO DONE", "FAR1:", "QB = 11", "BRANCH I, [N0, N1]", "QL = 9",
                          "GOTO DONE", "N0:", "QL = 20", "GOTO DONE", "N1:", "QL = 21",
                          "QU = LOOKUPL I, [1000, CNT]", "QD = LOOKDOWN 30, [10, 20, 30]",
                          "QE = LOOKDOWNL 4660, [1000, CNT]", "QF = LOOKUP I, [40, 41]", "DONE:", "END"})
        lines.push_back(s);
    c.program = program_text(lines);
    for (const SimExpect& e : std::vector<SimExpect>{
             {"QB", 11}, {"QL", 21}, {"QU", 4660 & 255}, {"QUH", 4660 >> 8}, {"QD", 2}, {"QE", 1}, {"QF", 41}})
        c.expect.push_back(e);
    expect_sim_case(c);
}

// l@kl called directly on a 16F877: a constant, a byte, a word at address
// 300 (IRP set for the reads and clear again after), bits set and clear, and
// the kinds 3 (bit 1 decides: a word) and 129 (bit 1 of the byte).
TEST(TablesSim, EntryReaderForEachKind)
{
    AssemblyContext a("16F877");
    CompileContext& cx = a.cx;
    ASSERT_TRUE(a.load_device());
    cx.pass.request.need_l_kl = 1;
    cx.pass.request.need_s_o = 1;

    struct Entry {
        int low, high, kind, value;
    };
    // RAM: 300/301 hold 4660, 0x70 holds 200, 0x71 holds 32, 0x72 holds 223.
    const Entry entries[] = {
        {232, 3, 0, 1000}, {0x70, 0, 1, 200}, {44, 1, 2, 4660}, {0x71, 0, 133, 1},
        {0x72, 0, 133, 0}, {44, 1, 3, 4660}, {0x71, 0, 129, 0}, {0x72, 0, 129, 1},
    };
    std::vector<std::string> body = {"\tbsf 3,6", "\tmovlw 52", "\tmovwf 44", "\tmovlw 18", "\tmovwf 45",
                                     "\tbcf 3,6", "\tMov@LF 200,112", "\tMov@LF 32,113", "\tMov@LF 223,114"};
    std::vector<SimExpect> expect;
    for (std::size_t n = 0; n < std::size(entries); ++n) {
        const Entry& e = entries[n];
        const int out = 0x60 + 2 * static_cast<int>(n);  // results in bank 0 at 0x60..
        body.push_back("\tMov@LF " + std::to_string(e.low) + ",PP0");
        body.push_back("\tMov@LF " + std::to_string(e.high) + ",PP0H");
        body.push_back("\tmovlw " + std::to_string(e.kind));
        body.push_back("\tF@C l@kl");
        body.push_back("\tMov@fw PP0");
        body.push_back("\tmovwf " + std::to_string(out));
        body.push_back("\tMov@fw PP0H");
        body.push_back("\tmovwf " + std::to_string(out + 1));
        expect.push_back({"@" + std::to_string(out), e.value & 255});
        expect.push_back({"@" + std::to_string(out + 1), e.value >> 8});
    }
    body.push_back("\tmovfw 3");  // IRP clear again after i@nt
    body.push_back("\tandlw 128");
    body.push_back("\tmovwf 127");
    expect.push_back({"@127", 0});
    body.push_back("Stop@ R@B");
    body.push_back("\tF@G Stop@");
    a.expect_run(body, 20000, expect, "l@kl");
}

}  // namespace
}  // namespace kivo::test
