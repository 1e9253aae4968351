/*
 * Checks the lines generated for addition by the table of cases, by direct calls and in pass one.
 * Each case runs in the fixture, and take hands over the lines written since the last take, so
 * consecutive calls can be compared one by one.
 */
#include "compiler/codegen/gen_add.h"

#include <gtest/gtest.h>
#include <set>

#include "tests/codegen/codegen_fixture.h"
#include "tests/codegen/add_cases.h"

namespace kivo {
namespace {

TEST(Add, EveryMemberWritesItsLinesThroughTheDispatcher) {
    std::set<std::string> keys;
    for (const auto& c : kAddCases) {
        test::CodegenFixture f;
        f.run(0, c.key, c.a, c.i, c.b, c.j, c.r, c.l);
        EXPECT_EQ(f.take(), test::tab_lines(c.lines)) << c.key << " " << c.a << "," << c.b << "->" << c.r;
        EXPECT_TRUE(f.host.messages.empty()) << c.key;
        keys.insert(c.key);
    }
    // A set drops repeated keys, so extra cases for one key cannot hide a missing one: 4 left, 4
    // right and 4 result codes give 64.
    EXPECT_EQ(keys.size(), 64u);  // every member of the family has a case
}

TEST(Add, IncCallsTheMembersDirectly) {
    test::CodegenFixture f;
    gen_add_bt_nm_bt(f.cx, {.a = "VX", .b = "1", .r = "VX"});
    EXPECT_EQ(f.take(), test::tab_lines("Incf@F VX"));
    gen_add_wd_nm_wd(f.cx, {.a = "W0", .b = "1", .r = "W0"});
    // The high byte is incremented only when the low byte wraps to zero, as in 255 + 1 = 256.
    EXPECT_EQ(f.take(), test::tab_lines("Incf@F W0;S@B W0H;Skpnz; Incf W0H,F"));
    gen_add_bi_nm_bi(f.cx, {.a = "FLAGS", .i = 2, .b = "1", .r = "FLAGS", .l = 2});
    EXPECT_EQ(f.take(), test::tab_lines("Clrdc;Btf@ss FLAGS,2;Setdc;S@B FLAGS;Skpndc;Bsf FLAGS,2;Skpdc;Bcf FLAGS,2"));
}

TEST(Add, NoRequestFlagAndNothingInPassOne) {
    test::CodegenFixture f;
    f.cx.pass_number = 1;
    for (const auto& c : kAddCases) f.run(0, c.key, c.a, c.i, c.b, c.j, c.r, c.l);
    // One fixture serves the whole loop, so a line written by any case would still be here.
    EXPECT_TRUE(f.cx.asmlist.empty());
    EXPECT_EQ(f.cx.pass.request.need_f_c, 0);
}

}  // namespace
}  // namespace kivo
