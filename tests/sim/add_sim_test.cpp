// The "+" members on the simulated chip: results computed, every table case
// accepted by gpasm.

#include <gtest/gtest.h>

#include "tests/codegen/codegen_fixture.h"
#include "tests/codegen/add_cases.h"
#include "tests/sim/arith_sim.h"

namespace kivo {
namespace {

// A spread of the word members, with carries across the byte boundary.
TEST(AddSim, WordResultsCarryAcrossTheByteBoundary) {
    test::run_arith_sim({
        {0, "BTBTWD", 200, 100}, {0, "BTBTWD", 5, 3},
        {0, "BTNMWD", 200, 300}, {0, "BTNMWD", 255, 1}, {0, "BTNMWD", 3, 5},
        {0, "BTBIWD", 255, 1}, {0, "BTBIWD", 255, 0},
        {0, "BTWDWD", 1, 0x01FF}, {0, "BTWDWD", 1, 0x01FF, 2}, {0, "BTWDWD", 0x80, 0x1280},
        {0, "NMBTWD", 256, 255}, {0, "NMBIWD", 255, 1}, {0, "NMBIWD", 300, 1},
        {0, "NMWDWD", 1, 0x00FF, 2}, {0, "NMWDWD", 300, 0x00FF, 2}, {0, "NMWDWD", 5, 0x00FE},
        {0, "NMWDWD", 300, 0x12FF},
        {0, "BIBTWD", 1, 255}, {0, "BINMWD", 1, 255}, {0, "BIBIWD", 1, 1},
        {0, "BIWDWD", 1, 0x00FF}, {0, "BIWDWD", 1, 0x00FF, 2}, {0, "BIWDWD", 0, 0x00FF, 2},
        {0, "WDBTWD", 0x00FF, 1}, {0, "WDBTWD", 0x00FF, 1, 1},
        {0, "WDNMWD", 0x00FF, 1, 1}, {0, "WDNMWD", 0xFFFF, 1, 1}, {0, "WDNMWD", 0x01FF, 0x0101, 1},
        {0, "WDNMWD", 0x01FF, 0x0101},
        {0, "WDBIWD", 0x00FF, 1}, {0, "WDBIWD", 0x00FF, 1, 1}, {0, "WDBIWD", 0x00FF, 0, 1},
        {0, "WDWDWD", 0x12FF, 0x0101}, {0, "WDWDWD", 0x12FF, 0x0101, 1}, {0, "WDWDWD", 0x12FF, 0x0101, 2},
        {0, "BTBTBT", 200, 100}, {0, "WDNMBT", 0x00FF, 1},
    });
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

// Every line of the table cases, one after the other, is accepted by gpasm.
TEST(AddSim, EveryTableCaseAssembles) {
    test::CodegenFixture f;
    std::vector<std::string> lines;
    for (const auto& c : kAddCases) {
        f.run(0, c.key, c.a, c.i, c.b, c.j, c.r, c.l);
        for (const std::string& l : f.take()) lines.push_back(l);
    }
    EXPECT_EQ(test::assemble_fixture_lines(f.cx.variables.table, lines), "");
}

}  // namespace
}  // namespace kivo
