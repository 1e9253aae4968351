#include "compiler/codegen/gen_add.h"

#include <gtest/gtest.h>
#include <set>

#include "tests/codegen/arith_sim.h"
#include "tests/codegen/codegen_fixture.h"

namespace kivo {
namespace {

// One "+" through the dispatcher: key, left (name, bit), right (name, bit),
// result (name, bit), and the lines in the generator-table notation.
struct AddCase {
    const char* key;
    const char* a;
    int i;
    const char* b;
    int j;
    const char* r;
    int l;
    const char* lines;
};

// Bytes VX, VY, RB; words W0, W1, RW; bits FLAGS.3, FLAGS.5 (operands),
// FLAGS.0 (result); FAR is in bank 1.
const AddCase kAddCases[] = {
    {"BTBTWR", "VX", 0, "VY", 0, "", 0, "Mov@fw VX;Addwf@W VY"},
    {"BTBTBT", "VX", 0, "VY", 0, "VX", 0, "Mov@fw VY;Addwf@F VX"},
    {"BTBTBT", "VX", 0, "VY", 0, "VY", 0, "Mov@fw VX;Addwf@F VY"},
    {"BTBTBT", "VX", 0, "VY", 0, "RB", 0, "Mov@fw VX;Addwf@W VY;Mov@wf RB"},
    {"BTBTBI", "VX", 0, "VY", 0, "FLAGS", 0, "Mov@fw VX;Addwf@W VY;Wreg_Bit FLAGS,0"},
    {"BTBTWD", "VX", 0, "VY", 0, "RW", 0, "Mov@fw VX;Addwf@W VY;Mov@wf RW;Clr@F RWH;Rlf@F RWH"},
    {"BTNMWR", "VX", 0, "1", 0, "", 0, "Incf@W VX"},
    {"BTNMWR", "VX", 0, "5", 0, "", 0, "Movlw 5;Addwf@W VX"},
    {"BTNMBT", "VX", 0, "1", 0, "VX", 0, "Incf@F VX"},
    {"BTNMBT", "VX", 0, "300", 0, "VXA", 0, "Movlw 300;Addwf@F VX"},
    {"BTNMBT", "VX", 0, "1", 0, "RB", 0, "Incf@W VX;Mov@wf RB"},
    {"BTNMBT", "VX", 0, "5", 0, "RB", 0, "Movlw 5;Addwf@W VX;Mov@wf RB"},
    {"BTNMBI", "VX", 0, "3", 0, "FLAGS", 0, "Rrf@W VX;S@B FLAGS;Skpnc;Bcf FLAGS,0;Skpc;Bsf FLAGS,0"},
    {"BTNMBI", "VX", 0, "2", 0, "FLAGS", 0, "Byte_Bit VX,FLAGS,0"},
    {"BTNMWD", "VX", 0, "300", 0, "RW", 0, "Movlw 44;Addwf@W VX;Mov@wf RW;Movlw 1;Skpnc;Addlw 1;Mov@wf RWH"},
    {"BTNMWD", "VX", 0, "5", 0, "RW", 0, "Movlw 5;Addwf@W VX;Mov@wf RW;Clr@F RWH;Rlf@F RWH"},
    {"BTBIWR", "VX", 0, "FLAGS", 5, "", 0, "Mov@fw VX;Btf@sc FLAGS,5;Addlw 1"},
    {"BTBIBT", "VX", 0, "FLAGS", 5, "VX", 0, "S@B VX;Btfsc FLAGS,5;Incf VX,F"},
    {"BTBIBT", "VX", 0, "FAR", 1, "VX", 0, "Mov@fw VX;Btf@sc FAR,1;Addlw 1;Mov@wf VX"},
    {"BTBIBT", "VX", 0, "FLAGS", 5, "RB", 0, "Mov@fw VX;Btf@sc FLAGS,5;Addlw 1;Mov@wf RB"},
    {"BTBIBI", "VX", 0, "FLAGS", 5, "FLAGS", 0, "Mov@fw VX;Btf@sc FLAGS,5;Addlw 1;Wreg_Bit FLAGS,0"},
    {"BTBIWD", "VX", 0, "FLAGS", 5, "RW", 0,
     "Mov@fw VX;Clrc;Btf@sc FLAGS,5;Addlw 1;Mov@wf RW;Clr@F RWH;Rlf@F RWH"},
    {"BTWDWR", "VX", 0, "W1", 0, "", 0, "Mov@fw VX;Addwf@W W1"},
    {"BTWDBT", "VX", 0, "W1", 0, "VX", 0, "Mov@fw W1;Addwf@F VX"},
    {"BTWDBT", "VX", 0, "W1", 0, "RB", 0, "Mov@fw VX;Addwf@W W1;Mov@wf RB"},
    {"BTWDBI", "VX", 0, "W1", 0, "FLAGS", 0, "Mov@fw VX;Addwf@W W1;Wreg_Bit FLAGS,0"},
    {"BTWDWD", "VX", 0, "W1", 0, "W1", 0, "Mov@fw VX;Addwf@F W1;S@B W1H;Skpnc;Incf W1H,F"},
    {"BTWDWD", "VX", 0, "W1", 0, "RW", 0, "Mov@fw VX;Addwf@W W1;Mov@wf RW;Mov@fw W1H;Skpnc;Addlw 1;Mov@wf RWH"},

    {"NMBTWR", "1", 0, "VY", 0, "", 0, "Incf@W VY"},
    {"NMBTWR", "5", 0, "VY", 0, "", 0, "Movlw 5;Addwf@W VY"},
    {"NMBTBT", "1", 0, "VY", 0, "VY", 0, "Incf@F VY"},
    {"NMBTBT", "5", 0, "VY", 0, "VY", 0, "Movlw 5;Addwf@F VY"},
    {"NMBTBT", "1", 0, "VY", 0, "RB", 0, "Incf@W VY;Mov@wf RB"},
    {"NMBTBT", "5", 0, "VY", 0, "RB", 0, "Movlw 5;Addwf@W VY;Mov@wf RB"},
    {"NMBTBI", "1", 0, "VY", 0, "FLAGS", 0, "Rrf@W VY;S@B FLAGS;Skpnc;Bcf FLAGS,0;Skpc;Bsf FLAGS,0"},
    {"NMBTBI", "4", 0, "VY", 0, "FLAGS", 0, "Byte_Bit VY,FLAGS,0"},
    {"NMBTWD", "5", 0, "VY", 0, "RW", 0, "Movlw 5;Addwf@W VY;Mov@wf RW;Clr@F RWH;Rlf@F RWH"},
    {"NMBTWD", "256", 0, "VY", 0, "RW", 0, "Movlw 0;Addwf@W VY;Mov@wf RW;Movlw 1;Skpnc;Addlw 1;Mov@wf RWH"},
    {"NMNMWR", "200", 0, "100", 0, "", 0, "Movlw 300"},
    {"NMNMWR", "0", 0, "0", 0, "", 0, "Clrw"},
    {"NMNMBT", "200", 0, "100", 0, "RB", 0, "Movlw 300;Mov@wf RB"},
    {"NMNMBI", "1", 0, "2", 0, "FLAGS", 0, "Bs@f FLAGS,0"},
    {"NMNMWD", "200", 0, "100", 0, "RW", 0, "Movlw 44;Mov@wf RW;Movlw 1;Mov@wf RWH"},
    {"NMBIWR", "5", 0, "FLAGS", 5, "", 0, "Movlw 5;Btf@sc FLAGS,5;Addlw 1"},
    {"NMBIBT", "5", 0, "FLAGS", 5, "RB", 0, "Movlw 5;Btf@sc FLAGS,5;Addlw 1;Mov@wf RB"},
    {"NMBIBI", "1", 0, "FLAGS", 5, "FLAGS", 0,
     "Clrdc;Btf@ss FLAGS,5;Setdc;S@B FLAGS;Skpndc;Bsf FLAGS,0;Skpdc;Bcf FLAGS,0"},
    {"NMBIBI", "2", 0, "FLAGS", 5, "FLAGS", 0, "Bit_Bit FLAGS,5,FLAGS,0"},
    {"NMBIWD", "5", 0, "FLAGS", 5, "RW", 0, "Clrw;Btf@sc FLAGS,5;Movlw 1;Addlw 5;Mov@wf RW;Clr@F RWH;Rlf@F RWH"},
    {"NMBIWD", "300", 0, "FLAGS", 5, "RW", 0,
     "Clrw;Btf@sc FLAGS,5;Movlw 1;Addlw 44;Mov@wf RW;Movlw 1;Skpnc;Addlw 1;Mov@wf RWH"},
    {"NMWDWR", "1", 0, "W1", 0, "", 0, "Incf@W W1"},
    {"NMWDWR", "5", 0, "W1", 0, "", 0, "Movlw 5;Addwf@W W1"},
    {"NMWDBT", "1", 0, "W1", 0, "RB", 0, "Incf@W W1;Mov@wf RB"},
    {"NMWDBT", "5", 0, "W1", 0, "RB", 0, "Movlw 5;Addwf@W W1;Mov@wf RB"},
    {"NMWDBI", "1", 0, "W1", 0, "FLAGS", 0, "Rrf@W W1;S@B FLAGS;Skpnc;Bcf FLAGS,0;Skpc;Bsf FLAGS,0"},
    {"NMWDBI", "2", 0, "W1", 0, "FLAGS", 0, "Byte_Bit W1,FLAGS,0"},
    {"NMWDWD", "1", 0, "W1", 0, "W1", 0, "Incf@F W1;S@B W1H;Skpnz;Incf W1H,F"},
    {"NMWDWD", "300", 0, "W1", 0, "W1", 0, "Movlw 44;Addwf@F W1;S@B W1H;Movlw 1;Skpnc;Addlw 1;Addwf@F W1H"},
    {"NMWDWD", "5", 0, "W1", 0, "W1", 0, "Movlw 5;Addwf@F W1;S@B W1H;Skpnc;Incf W1H,F"},
    {"NMWDWD", "300", 0, "W1", 0, "RW", 0,
     "Movlw 44;Addwf@W W1;Mov@wf RW;Movlw 1;Skpnc;Addlw 1;Addwf@W W1H;Mov@wf RWH"},
    {"NMWDWD", "5", 0, "W1", 0, "RW", 0, "Movlw 5;Addwf@W W1;Mov@wf RW;Mov@fw W1H;Skpnc;Addlw 1;Mov@wf RWH"},

    {"BIBTWR", "FLAGS", 3, "VY", 0, "", 0, "Mov@fw VY;Btf@sc FLAGS,3;Addlw 1"},
    {"BIBTBT", "FLAGS", 3, "VY", 0, "VY", 0, "S@B VY;Btfsc FLAGS,3;Incf VY,F"},
    {"BIBTBT", "FAR", 1, "VY", 0, "VY", 0, "Mov@fw VY;Btf@sc FAR,1;Addlw 1;Mov@wf VY"},
    {"BIBTBT", "FLAGS", 3, "VY", 0, "RB", 0, "Mov@fw VY;Btf@sc FLAGS,3;Addlw 1;Mov@wf RB"},
    {"BIBTBI", "FLAGS", 3, "VY", 0, "FLAGS", 0, "Mov@fw VY;Btf@sc FLAGS,3;Addlw 1;Wreg_Bit FLAGS,0"},
    {"BIBTWD", "FLAGS", 3, "VY", 0, "RW", 0,
     "Mov@fw VY;Clrc;Btf@sc FLAGS,3;Addlw 1;Mov@wf RW;Clr@F RWH;Rlf@F RWH"},
    {"BINMWR", "FLAGS", 3, "5", 0, "", 0, "Movlw 5;Btf@sc FLAGS,3;Addlw 1"},
    {"BINMBT", "FLAGS", 3, "5", 0, "RB", 0, "Movlw 5;Btf@sc FLAGS,3;Addlw 1;Mov@wf RB"},
    {"BINMBI", "FLAGS", 3, "1", 0, "FLAGS", 3,
     "Clrdc;Btf@ss FLAGS,3;Setdc;S@B FLAGS;Skpndc;Bsf FLAGS,3;Skpdc;Bcf FLAGS,3"},
    {"BINMBI", "FLAGS", 3, "2", 0, "FLAGS", 0, "Bit_Bit FLAGS,3,FLAGS,0"},
    {"BINMWD", "FLAGS", 3, "5", 0, "RW", 0, "Clrw;Btf@sc FLAGS,3;Movlw 1;Addlw 5;Mov@wf RW;Clr@F RWH;Rlf@F RWH"},
    {"BINMWD", "FLAGS", 3, "256", 0, "RW", 0,
     "Clrw;Btf@sc FLAGS,3;Movlw 1;Addlw 0;Mov@wf RW;Movlw 1;Skpnc;Addlw 1;Mov@wf RWH"},
    {"BIBIWR", "FLAGS", 3, "FLAGS", 5, "", 0, "Clrw;Btf@sc FLAGS,3;Addlw 1;Btf@sc FLAGS,5;Addlw 1"},
    {"BIBIBT", "FLAGS", 3, "FLAGS", 5, "RB", 0, "Clrw;Btf@sc FLAGS,3;Addlw 1;Btf@sc FLAGS,5;Addlw 1;Mov@wf RB"},
    {"BIBIBI", "FLAGS", 3, "FLAGS", 5, "FLAGS", 0,
     "Clrw;Btf@sc FLAGS,3;Addlw 1;Btf@sc FLAGS,5;Xorlw 1;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"BIBIWD", "FLAGS", 3, "FLAGS", 5, "RW", 0,
     "Clrw;Btf@sc FLAGS,3;Addlw 1;Btf@sc FLAGS,5;Addlw 1;Mov@wf RW;Clr@F RWH"},
    {"BIWDWR", "FLAGS", 3, "W1", 0, "", 0, "Mov@fw W1;Btf@sc FLAGS,3;Addlw 1"},
    {"BIWDBT", "FLAGS", 3, "W1", 0, "RB", 0, "Mov@fw W1;Btf@sc FLAGS,3;Addlw 1;Mov@wf RB"},
    {"BIWDBI", "FLAGS", 3, "W1", 0, "FLAGS", 0, "Mov@fw W1;Btf@sc FLAGS,3;Addlw 1;Wreg_Bit FLAGS,0"},
    {"BIWDWD", "FLAGS", 3, "W1", 0, "W1", 0, "Clrw;Btf@sc FLAGS,3;Movlw 1;Addwf@F W1;S@B W1H;Skpnc; Incf W1H,F"},
    {"BIWDWD", "FLAGS", 3, "W1", 0, "RW", 0,
     "Clrw;Btf@sc FLAGS,3;Movlw 1;Addwf@W W1;Mov@wf RW;Mov@fw W1H;Skpnc;Addlw 1;Mov@wf RWH"},

    {"WDBTWR", "W0", 0, "VY", 0, "", 0, "Mov@fw VY;Addwf@W W0"},
    {"WDBTBT", "W0", 0, "VY", 0, "VY", 0, "Mov@fw W0;Addwf@F VY"},
    {"WDBTBT", "W0", 0, "VY", 0, "RB", 0, "Mov@fw VY;Addwf@W W0;Mov@wf RB"},
    {"WDBTBI", "W0", 0, "VY", 0, "FLAGS", 0, "Mov@fw VY;Addwf@W W0;Wreg_Bit FLAGS,0"},
    {"WDBTWD", "W0", 0, "VY", 0, "W0", 0, "Mov@fw VY;Addwf@F W0;S@B W0H;Skpnc; Incf W0H,F"},
    {"WDBTWD", "W0", 0, "VY", 0, "RW", 0, "Mov@fw VY;Addwf@W W0;Mov@wf RW;Mov@fw W0H;Skpnc;Addlw 1;Mov@wf RWH"},
    {"WDNMWR", "W0", 0, "1", 0, "", 0, "Incf@W W0"},
    {"WDNMWR", "W0", 0, "5", 0, "", 0, "Movlw 5;Addwf@W W0"},
    {"WDNMBT", "W0", 0, "1", 0, "VY", 0, "Incf@W W0;Mov@wf VY"},
    {"WDNMBT", "W0", 0, "5", 0, "VY", 0, "Movlw 5;Addwf@W W0;Mov@wf VY"},
    {"WDNMBI", "W0", 0, "1", 0, "FLAGS", 0, "Rrf@W W0;S@B FLAGS;Skpnc;Bcf FLAGS,0;Skpc;Bsf FLAGS,0"},
    {"WDNMBI", "W0", 0, "2", 0, "FLAGS", 0, "Byte_Bit W0,FLAGS,0"},
    {"WDNMWD", "W0", 0, "1", 0, "W0", 0, "Incf@F W0;S@B W0H;Skpnz; Incf W0H,F"},
    {"WDNMWD", "W0", 0, "300", 0, "W0", 0, "Movlw 44;Addwf@F W0;S@B W0H;Movlw 1;Skpnc;Addlw 1;Addwf@F W0H"},
    {"WDNMWD", "W0", 0, "5", 0, "W0", 0, "Movlw 5;Addwf@F W0;S@B W0H;Skpnc; Incf W0H,F"},
    {"WDNMWD", "W0", 0, "300", 0, "RW", 0,
     "Movlw 44;Addwf@W W0;Mov@wf RW;Movlw 1;Skpnc;Addlw 1;Addwf@W W0H;Mov@wf RWH"},
    {"WDNMWD", "W0", 0, "5", 0, "RW", 0, "Movlw 5;Addwf@W W0;Mov@wf RW;Mov@fw W0H;Skpnc;Addlw 1;Mov@wf RWH"},
    {"WDBIWR", "W0", 0, "FLAGS", 5, "", 0, "Mov@fw W0;Btf@sc FLAGS,5;Addlw 1"},
    {"WDBIBT", "W0", 0, "FLAGS", 5, "RB", 0, "Mov@fw W0;Btf@sc FLAGS,5;Addlw 1;Mov@wf RB"},
    {"WDBIBI", "W0", 0, "FLAGS", 5, "FLAGS", 0, "Mov@fw W0;Btf@sc FLAGS,5;Addlw 1;Wreg_Bit FLAGS,0"},
    {"WDBIWD", "W0", 0, "FLAGS", 5, "W0", 0, "Clrw;Btf@sc FLAGS,5;Movlw 1;Addwf@F W0;S@B W0H;Skpnc; Incf W0H,F"},
    {"WDBIWD", "W0", 0, "FLAGS", 5, "RW", 0,
     "Clrw;Btf@sc FLAGS,5;Movlw 1;Addwf@W W0;Mov@wf RW;Mov@fw W0H;Skpnc;Addlw 1;Mov@wf RWH"},
    {"WDWDWR", "W0", 0, "W1", 0, "", 0, "Mov@fw W0;Addwf@W W1"},
    {"WDWDBT", "W0", 0, "W1", 0, "RB", 0, "Mov@fw W0;Addwf@W W1;Mov@wf RB"},
    {"WDWDBI", "W0", 0, "W1", 0, "FLAGS", 0, "Mov@fw W0;Addwf@W W1;Wreg_Bit FLAGS,0"},
    {"WDWDWD", "W0", 0, "W1", 0, "W0", 0, "Mov@fw W1;Addwf@F W0;Mov@fw W1H;Skpnc;Addlw 1;Addwf@F W0H"},
    {"WDWDWD", "W0", 0, "W1", 0, "W1", 0, "Mov@fw W0;Addwf@F W1;Mov@fw W0H;Skpnc;Addlw 1;Addwf@F W1H"},
    {"WDWDWD", "W0", 0, "W1", 0, "RW", 0,
     "Mov@fw W0;Addwf@W W1;Mov@wf RW;Mov@fw W0H;Skpnc;Addlw 1;Addwf@W W1H;Mov@wf RWH"},
};

TEST(Add, EveryMemberWritesItsLinesThroughTheDispatcher) {
    std::set<std::string> keys;
    for (const auto& c : kAddCases) {
        test::CodegenFixture f;
        f.run(0, c.key, c.a, c.i, c.b, c.j, c.r, c.l);
        EXPECT_EQ(f.take(), test::tab_lines(c.lines)) << c.key << " " << c.a << "," << c.b << "->" << c.r;
        EXPECT_TRUE(f.host.messages.empty()) << c.key;
        keys.insert(c.key);
    }
    EXPECT_EQ(keys.size(), 64u);  // every member of the family has a case
}

TEST(Add, IncCallsTheMembersDirectly) {
    test::CodegenFixture f;
    gen_add_bt_nm_bt(f.cx, "VX", "1", "VX");
    EXPECT_EQ(f.take(), test::tab_lines("Incf@F VX"));
    gen_add_wd_nm_wd(f.cx, "W0", "1", "W0");
    EXPECT_EQ(f.take(), test::tab_lines("Incf@F W0;S@B W0H;Skpnz; Incf W0H,F"));
    gen_add_bi_nm_bi(f.cx, "FLAGS", 2, "1", "FLAGS", 2);
    EXPECT_EQ(f.take(), test::tab_lines("Clrdc;Btf@ss FLAGS,2;Setdc;S@B FLAGS;Skpndc;Bsf FLAGS,2;Skpdc;Bcf FLAGS,2"));
}

TEST(Add, NoRequestFlagAndNothingInPassOne) {
    test::CodegenFixture f;
    f.cx.pass_number = 1;
    for (const auto& c : kAddCases) f.run(0, c.key, c.a, c.i, c.b, c.j, c.r, c.l);
    EXPECT_TRUE(f.cx.asmlist.empty());
    EXPECT_EQ(f.cx.request.need_f_c, 0);
}

}  // namespace
}  // namespace kivo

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
    EXPECT_EQ(test::assemble_fixture_lines(f.cx.variable_table, lines), "");
}

}  // namespace
}  // namespace kivo
