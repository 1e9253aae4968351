/*
 * Runs each row of the shared table through the dispatcher in a fresh fixture and compares the
 * written lines exactly, collecting the keys to prove that none of the 64 kinds is left out. A
 * second test calls three members directly with the number 1.
 */
#include "compiler/codegen/gen_subtract.h"

#include <gtest/gtest.h>
#include <set>

#include "tests/codegen/codegen_fixture.h"
#include "tests/codegen/subtract_cases.h"

namespace kivo {
namespace {

TEST(Subtract, EveryMemberWritesItsLinesThroughTheDispatcher) {
    std::set<std::string> keys;
    for (const auto& c : kSubtractCases) {
        test::CodegenFixture f;
        f.run(1, c.key, c.a, c.i, c.b, c.j, c.r, c.l);
        EXPECT_EQ(f.take(), test::tab_lines(c.lines)) << c.key << " " << c.a << "," << c.b << "->" << c.r;
        EXPECT_TRUE(f.host.messages.empty()) << c.key;
        keys.insert(c.key);
    }
    EXPECT_EQ(keys.size(), 64u);  // every member of the family has a case
}

TEST(Subtract, DecCallsTheMembersDirectly) {
    test::CodegenFixture f;
    gen_subtract_bt_nm_bt(f.cx, {.a = "VX", .b = "1", .r = "VX"});
    EXPECT_EQ(f.take(), test::tab_lines("Decf@F VX"));
    // One fixture serves all three calls, so each take has to return just the lines written since
    // the one before.
    gen_subtract_wd_nm_wd(f.cx, {.a = "W0", .b = "1", .r = "W0"});
    EXPECT_EQ(f.take(), test::tab_lines("Movlw 1;Subwf@F W0;Movlw 0;Skpc;Addlw 1;Subwf@F W0H"));
    gen_subtract_bi_nm_bi(f.cx, {.a = "FLAGS", .i = 2, .b = "1", .r = "FLAGS", .l = 2});
    EXPECT_EQ(f.take(), test::tab_lines("Clrdc;Btf@ss FLAGS,2;Setdc;S@B FLAGS;Skpndc;Bsf FLAGS,2;Skpdc;Bcf FLAGS,2"));
}

}  // namespace
}  // namespace kivo
