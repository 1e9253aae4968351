// The "-" members on the simulated chip: results computed, every table case
// accepted by gpasm, and the compiler's own programs run.

#include <gtest/gtest.h>

#include "tests/codegen/codegen_fixture.h"
#include "tests/codegen/subtract_cases.h"
#include "tests/sim/arith_sim.h"
#include "tests/support/sim_harness.h"

namespace kivo {
namespace {

// The borrow-carrying members over their hard cases (a set bit minus 0, a
// word minus a clear bit) and their neighbours.
TEST(SubtractSim, BorrowCarryingMembersGiveTheDifferenceInEveryCase) {
    std::vector<test::ArithSimCase> cases;
    for (int a : {0, 1}) {
        for (int b : {0, 1, 2, 255}) cases.push_back({1, "BIBTWD", a, b});
        for (int b : {0, 1, 0x100, 0x1234, 0xFFFF}) cases.push_back({1, "BIWDWD", a, b});
    }
    for (int a : {0, 1, 0x100, 0x1234}) {
        for (int b : {0, 1}) {
            cases.push_back({1, "WDBIWD", a, b});
            cases.push_back({1, "WDBIWD", a, b, 1});
        }
    }
    test::run_arith_sim(cases);
}

// A spread of the other word members, with borrows across the byte boundary.
TEST(SubtractSim, WordResultsBorrowAcrossTheByteBoundary) {
    test::run_arith_sim({
        {1, "BTBTWD", 5, 3}, {1, "BTBTWD", 3, 5},
        {1, "BTNMWD", 10, 5}, {1, "BTNMWD", 3, 5}, {1, "BTNMWD", 3, 300}, {1, "BTNMWD", 44, 300},
        {1, "BTBIWD", 0, 1}, {1, "BTBIWD", 7, 0}, {1, "BTBIWD", 7, 1},
        {1, "BTWDWD", 5, 0x0103}, {1, "BTWDWD", 200, 100},
        {1, "NMBTWD", 300, 45}, {1, "NMBTWD", 300, 44}, {1, "NMBTWD", 5, 6},
        {1, "NMBIWD", 256, 1}, {1, "NMBIWD", 256, 0}, {1, "NMBIWD", 0, 1},
        {1, "NMWDWD", 1000, 0x01FF}, {1, "NMWDWD", 0, 1},
        {1, "BINMWD", 1, 5}, {1, "BINMWD", 0, 256},
        {1, "BIBIWD", 0, 1}, {1, "BIBIWD", 1, 1}, {1, "BIBIWD", 1, 0},
        {1, "WDBTWD", 0x0100, 1}, {1, "WDBTWD", 0x0100, 1, 1}, {1, "WDBTWD", 0x1234, 0x35, 1},
        {1, "WDNMWD", 0x0100, 1}, {1, "WDNMWD", 0x0100, 1, 1}, {1, "WDNMWD", 0x1234, 0x0235, 1},
        {1, "WDWDWD", 0x1234, 0x0235}, {1, "WDWDWD", 0x0100, 0x0001, 1}, {1, "WDWDWD", 0, 1},
        {1, "BTBTBT", 3, 5}, {1, "WDNMBT", 0x0100, 1},
    });
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

// Every line of the table cases, one after the other, is accepted by gpasm.
TEST(SubtractSim, EveryTableCaseAssembles) {
    test::CodegenFixture f;
    std::vector<std::string> lines;
    for (const auto& c : kSubtractCases) {
        f.run(1, c.key, c.a, c.i, c.b, c.j, c.r, c.l);
        for (const std::string& l : f.take()) lines.push_back(l);
    }
    EXPECT_EQ(test::assemble_fixture_lines(f.cx.variables.table, lines), "");
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

// The borrow-carrying members through the whole compiler: BASIC assignments
// compiled, assembled and run.
TEST(SubtractSim, BorrowCarryingMembersThroughTheCompiler) {
    const std::string decl = "DIM XB AS BYTE\r\nDIM WA AS WORD\r\nDIM WV AS WORD\r\nDIM FB AS BIT\r\n";
    const test::SimCase cases[] = {
        {"set bit minus a zero byte", decl + "FB = 1\r\nXB = 0\r\nWV = FB - XB\r\nEND\r\n", 2000,
         {{"WV", 1}, {"WVH", 0}}},
        {"clear bit minus a byte", decl + "FB = 0\r\nXB = 3\r\nWV = FB - XB\r\nEND\r\n", 2000,
         {{"WV", 253}, {"WVH", 255}}},
        {"set bit minus a word of low byte 0", decl + "FB = 1\r\nWA = 512\r\nWV = FB - WA\r\nEND\r\n", 2000,
         {{"WV", 1}, {"WVH", 254}}},
        {"word minus a clear bit", decl + "FB = 0\r\nWA = 256\r\nWV = WA - FB\r\nEND\r\n", 2000,
         {{"WV", 0}, {"WVH", 1}}},
        {"word minus a clear bit in place", decl + "FB = 0\r\nWV = 256\r\nWV = WV - FB\r\nEND\r\n", 2000,
         {{"WV", 0}, {"WVH", 1}}},
        {"word minus a set bit in place", decl + "FB = 1\r\nWV = 256\r\nWV = WV - FB\r\nEND\r\n", 2000,
         {{"WV", 255}, {"WVH", 0}}},
    };
    for (const auto& c : cases) test::expect_sim_case(c);
}

}  // namespace
}  // namespace kivo
