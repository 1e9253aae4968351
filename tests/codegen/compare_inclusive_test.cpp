// Exact lines of the ">=" and "<=" members, with the constant edges where a
// member writes an unconditional jump or nothing, the library calls and their
// request flags, and the local-label numbering.
#include "tests/codegen/condition_test_fixture.h"

namespace kivo::test {
namespace {

// STATUS,0 is the PIC carry flag. Subwf takes W from the register and sets carry when there is no
// borrow, so carry set means register >= W. The members choose which operand goes into W to suit
// that.
constexpr TestRelation GE = TestRelation::ge;
constexpr TestRelation LE = TestRelation::le;
constexpr int B = BYTE, N = NUMBER, I = BIT, W = WORD;

// Loads of the library members.
#define LEFT_WORD "Mov@fw LH;Mov@wf PP0H;Mov@fw L;Mov@wf PP0;"
// The bit becomes the word 0 or 1 in PP0H:PP0. Btf@sc skips the Movlw when the bit is clear, which
// leaves the 0 from Clrw.
#define LEFT_BIT "Clrw;Btf@sc L,Lb;Movlw 1;Mov@wf PP0;Clr@F PP0H;"
// The low byte is loaded last because W also carries the high byte to PP1H, and the routine
// expects the low byte in W.
#define RIGHT_WORD "Mov@fw RH;Mov@wf PP1H;Mov@fw R;"
// A right-hand bit fills W but not PP1H, so these rows call t@gew and t@lew instead of t@ge and
// t@le.
#define RIGHT_BIT "Clrw;Btf@sc R,Rb;Movlw 1;"

// With the number on the left the test is turned round: 10 >= R becomes R < 11, so 11 is
// subtracted and a clear carry jumps. At 254 the raised constant is 255 and still fits a byte; at
// 255 it would be 256, so the member writes F@G.
TEST(InclusiveTests, GreaterOrEqualMembersWriteTheirLines) {
    // For a byte against a bit, carry is set beforehand and 255 is added only if the bit is 1.
    // With the bit 0 carry stays set and the test is true; with the bit 1, L = 0 gives 255 without
    // a carry and L = 1 wraps to 0 with one. Setc must therefore come before the Addlw. The word
    // row subtracts the high bytes twice, once to leave on a borrow and once to jump on a
    // difference, and reads the low bytes when they are equal.
    expect_condition_lines({
        {GE, B, B, nullptr, nullptr, "Clrwdt;Mov@fw R;Subwf@W L;T@G 1,STATUS,0,lab"},
        {GE, B, N, nullptr, "0", "Clrwdt;Clrw;Subwf@W L;T@G 1,STATUS,0,lab"},
        {GE, B, N, nullptr, "255", "Clrwdt;Movlw 255;Subwf@W L;T@G 1,STATUS,0,lab"},
        {GE, B, N, nullptr, "256", ""},
        {GE, B, I, nullptr, nullptr, "Clrwdt;Setc;Mov@fw L;Btf@sc R,Rb;Addlw -1;T@G 1,STATUS,0,lab"},
        {GE, B, W, nullptr, nullptr,
         "Clrwdt;Mov@ff RH;T@G 0,STATUS,2,lc;Mov@fw R;Subwf@W L;T@G 1,STATUS,0,lab;lc R@B"},
        {GE, N, B, "0", nullptr, "Clrwdt;Movlw 1;Subwf@W R;T@G 0,STATUS,0,lab"},
        {GE, N, B, "10", nullptr, "Clrwdt;Movlw 11;Subwf@W R;T@G 0,STATUS,0,lab"},
        {GE, N, B, "254", nullptr, "Clrwdt;Movlw 255;Subwf@W R;T@G 0,STATUS,0,lab"},
        {GE, N, B, "255", nullptr, "F@G lab"},
        {GE, N, B, "300", nullptr, "F@G lab"},
        {GE, N, N, "5", "5", "F@G lab"},
        {GE, N, N, "4", "5", ""},
        {GE, N, I, "0", nullptr, "Clrwdt;T@G 0,R,Rb,lab"},
        {GE, N, I, "1", nullptr, "F@G lab"},
        {GE, N, W, "4660", nullptr,
         "Movlw 52;Mov@wf PP0;Movlw 18;Mov@wf PP0H;" RIGHT_WORD "F@C t@ge;T@G 0,STATUS,2,lab"},
        {GE, N, W, "0", nullptr, "Clr@F PP0;Clr@F PP0H;" RIGHT_WORD "F@C t@ge;T@G 0,STATUS,2,lab"},
        {GE, I, B, nullptr, nullptr,
         "Clrwdt;Movlw 0;Btf@sc L,Lb;Movlw 1;Subwf@W R;T@G 1,STATUS,2,lab;T@G 0,STATUS,0,lab"},
        {GE, I, N, nullptr, "0", "F@G lab"},
        {GE, I, N, nullptr, "1", "Clrwdt;T@G 1,L,Lb,lab"},
        {GE, I, N, nullptr, "2", ""},
        {GE, I, I, nullptr, nullptr, "Clrwdt;T@G 1,L,Lb,lab;T@G 0,R,Rb,lab"},
        {GE, I, W, nullptr, nullptr, LEFT_BIT RIGHT_WORD "F@C t@ge;T@G 0,STATUS,2,lab"},
        {GE, W, B, nullptr, nullptr, "Clrwdt;Mov@ff LH;T@G 0,STATUS,2,lab;Mov@fw R;Subwf@W L;T@G 1,STATUS,0,lab"},
        {GE, W, N, nullptr, "65535", LEFT_WORD "Movlw 255;Mov@wf PP1H;Movlw 255;F@C t@ge;T@G 0,STATUS,2,lab"},
        {GE, W, I, nullptr, nullptr, LEFT_WORD RIGHT_BIT "F@C t@gew;T@G 0,STATUS,2,lab"},
        {GE, W, W, nullptr, nullptr,
         "Clrwdt;Mov@fw RH;Subwf@W LH;T@G 0,STATUS,0,lc;Mov@fw RH;Subwf@W LH;T@G 0,STATUS,2,lab;"
         "Mov@fw R;Subwf@W L;T@G 1,STATUS,0,lab;lc R@B"},
    });
}

// A byte on the left is raised by one as well: L <= 254 becomes L < 255, and 255 is an
// unconditional jump. Number-first rows need no raising, because a set carry after R - N already
// means N <= R.
TEST(InclusiveTests, LessOrEqualMembersWriteTheirLines) {
    // Two bits need no arithmetic: "<=" holds if the left bit is 0 or the right bit is 1, so
    // either test may jump to lab.
    expect_condition_lines({
        {LE, B, B, nullptr, nullptr, "Mov@fw L;Clrwdt;Subwf@W R;T@G 1,STATUS,0,lab"},
        {LE, B, N, nullptr, "0", "Clrwdt;Movlw 1;Subwf@W L;T@G 0,STATUS,0,lab"},
        {LE, B, N, nullptr, "254", "Clrwdt;Movlw 255;Subwf@W L;T@G 0,STATUS,0,lab"},
        {LE, B, N, nullptr, "255", "F@G lab"},
        {LE, B, I, nullptr, nullptr,
         "Clrwdt;Movlw 0;Btf@sc R,Rb;Movlw 1;Subwf@W L;T@G 1,STATUS,2,lab;T@G 0,STATUS,0,lab"},
        {LE, B, W, nullptr, nullptr, "Clrwdt;Mov@ff RH;T@G 0,STATUS,2,lab;Mov@fw L;Subwf@W R;T@G 1,STATUS,0,lab"},
        {LE, N, B, "0", nullptr, "Clrwdt;Clrw;Subwf@W R;T@G 1,STATUS,0,lab"},
        {LE, N, B, "255", nullptr, "Clrwdt;Movlw 255;Subwf@W R;T@G 1,STATUS,0,lab"},
        {LE, N, B, "300", nullptr, ""},
        {LE, N, N, "5", "6", "F@G lab"},
        {LE, N, N, "7", "6", ""},
        {LE, N, I, "0", nullptr, "F@G lab"},
        {LE, N, I, "1", nullptr, "Clrwdt;T@G 1,R,Rb,lab"},
        {LE, N, I, "2", nullptr, ""},
        {LE, N, W, "1", nullptr, "Movlw 1;Mov@wf PP0;Clr@F PP0H;" RIGHT_WORD "F@C t@le;T@G 0,STATUS,2,lab"},
        {LE, I, B, nullptr, nullptr, "Clrwdt;Clrw;Btf@sc L,Lb;Movlw 1;Subwf@W R;T@G 1,STATUS,0,lab"},
        {LE, I, N, nullptr, "0", "Clrwdt;T@G 0,L,Lb,lab"},
        {LE, I, N, nullptr, "1", "F@G lab"},
        {LE, I, I, nullptr, nullptr, "Clrwdt;T@G 0,L,Lb,lab;T@G 1,R,Rb,lab"},
        {LE, I, W, nullptr, nullptr, LEFT_BIT RIGHT_WORD "F@C t@le;T@G 0,STATUS,2,lab"},
        {LE, W, B, nullptr, nullptr,
         "Clrwdt;Mov@ff LH;T@G 0,STATUS,2,lc;Mov@fw L;Subwf@W R;T@G 1,STATUS,0,lab;lc R@B"},
        {LE, W, N, nullptr, "512", LEFT_WORD "Movlw 2;Mov@wf PP1H;Clrw;F@C t@le;T@G 0,STATUS,2,lab"},
        {LE, W, I, nullptr, nullptr, LEFT_WORD RIGHT_BIT "F@C t@lew;T@G 0,STATUS,2,lab"},
        {LE, W, W, nullptr, nullptr,
         "Clrwdt;Mov@fw LH;Subwf@W RH;T@G 0,STATUS,0,lc;Mov@fw LH;Subwf@W RH;T@G 0,STATUS,2,lab;"
         "Mov@fw L;Subwf@W R;T@G 1,STATUS,0,lab;lc R@B"},
    });
}

// The byte-with-byte "<=" member has its Clrwdt in second place, so this row checks that it is
// left out there as well as at the start.
TEST(InclusiveTests, WithoutTheWatchdogNoClrwdtIsWritten) {
    expect_condition_lines({
        {LE, B, B, nullptr, nullptr, "Mov@fw L;Subwf@W R;T@G 1,STATUS,0,lab", false},
        {GE, I, I, nullptr, nullptr, "T@G 1,L,Lb,lab;T@G 0,R,Rb,lab", false},
        {GE, B, W, nullptr, nullptr, "Mov@ff RH;T@G 0,STATUS,2,lc;Mov@fw R;Subwf@W L;T@G 1,STATUS,0,lab;lc R@B",
         false},
    });
}

TEST(InclusiveTests, LocalLabelsCountAndLibraryMembersRequestTheirRoutine) {
    ConditionFixture f;
    test_ge_byte_word(f.cx, {.left = "VX", .right = "W1"}, "lab");
    test_ge_word_byte(f.cx, {.left = "W0", .right = "VY"}, "lab");  // no local label
    test_le_word_byte(f.cx, {.left = "W0", .right = "VY"}, "lab");
    // Two of the three calls take a number, starting at 2, which leaves the counter at 3.
    EXPECT_EQ(f.cx.pass.labels.compare_counter, 3);
    EXPECT_EQ(f.take().back(), "CP@LB3 R@B");
    // The flag is held as a pointer to member, so one loop can check a different field for each
    // member.
    const struct {
        TestMember member;
        std::uint8_t RequestFlags::*flag;
    } bit_members[] = {{test_ge_word_bit, &RequestFlags::need_t_gew}, {test_le_word_bit, &RequestFlags::need_t_lew}};
    for (const auto& m : bit_members) {
        // A fresh fixture per member keeps a flag set by the previous one from satisfying the
        // check.
        ConditionFixture g;
        m.member(g.cx, {.left = "W0", .right = "FAR", .right_bit = 5}, "lab");
        EXPECT_EQ(g.cx.pass.request.*m.flag, 1);
        EXPECT_EQ(g.cx.pass.request.need_t_ge + g.cx.pass.request.need_t_le, 0);  // the library adds the base routine
    }
    // This fixture starts with clear flags again, so the two calls below must set the base
    // routines' flags themselves.
    ConditionFixture g;
    test_ge_num_word(g.cx, {.left = "3", .right = "W0"}, "lab");
    test_le_bit_word(g.cx, {.left = "FLAGS", .left_bit = 3, .right = "W0"}, "lab");
    EXPECT_EQ(g.cx.pass.request.need_t_ge, 1);
    EXPECT_EQ(g.cx.pass.request.need_t_le, 1);
}

}  // namespace
}  // namespace kivo::test
