// Exact lines of the ">" and "<" members, with the constant edges, the
// bit-with-bit label line that carries its own CLRWDT, the library calls and
// their request flags, the members FOR uses, and the lookup of kinds that have
// no member.
#include "tests/codegen/condition_test_fixture.h"

namespace kivo::test {
namespace {

// Equality has to be kept out of the strict tests, yet carry is also set when both sides are
// equal. A member either swaps the operands and waits for a clear carry, raises the constant by
// one, or first leaves through lc on the zero flag.
constexpr TestRelation GT = TestRelation::gt;
constexpr TestRelation LT = TestRelation::lt;
constexpr int B = BYTE, N = NUMBER, I = BIT, W = WORD;

// The left word goes to PP0H:PP0, which frees W for the right operand that is loaded next.
#define LEFT_WORD "Mov@fw LH;Mov@wf PP0H;Mov@fw L;Mov@wf PP0;"
#define LEFT_BIT "Clrw;Btf@sc L,Lb;Movlw 1;Mov@wf PP0;Clr@F PP0H;"
#define RIGHT_WORD "Mov@fw RH;Mov@wf PP1H;Mov@fw R;"
// PP1H is not written for a bit, so the rows with a word on the left call t@gtw and t@ltw, which
// take the bit value in W.
#define RIGHT_BIT "Clrw;Btf@sc R,Rb;Movlw 1;"

// L > 10 is tested as L >= 11, so 11 is subtracted and a set carry jumps. The raised constant fits
// up to 254; no byte is above 255, so that row writes nothing.
TEST(StrictTests, GreaterMembersWriteTheirLines) {
    // In the bit-with-bit row a left 0 jumps to pl, because 0 is never greater; otherwise a right
    // 0 jumps to lab. The line at pl is also where a false result with a left 1 arrives, so both
    // false paths run its Clrwdt. In the 300 row the constant is split as 1 * 256 + 44, with 44 in
    // PP0 and 1 in PP0H.
    expect_condition_lines({
        {GT, B, B, nullptr, nullptr, "Clrwdt;Mov@fw L;Subwf@W R;T@G 0,STATUS,0,lab"},
        {GT, B, N, nullptr, "10", "Clrwdt;Movlw 11;Subwf@W L;T@G 1,STATUS,0,lab"},
        {GT, B, N, nullptr, "254", "Clrwdt;Movlw 255;Subwf@W L;T@G 1,STATUS,0,lab"},
        {GT, B, N, nullptr, "255", ""},
        {GT, B, I, nullptr, nullptr,
         "Clrwdt;Clrw;Btf@sc R,Rb;Movlw 1;Subwf@W L;T@G 1,STATUS,2,lc;T@G 1,STATUS,0,lab;lc R@B"},
        {GT, B, W, nullptr, nullptr,
         "Clrwdt;Mov@ff RH;T@G 0,STATUS,2,lc;Mov@fw R;Subwf@W L;T@G 1,STATUS,2,lc;T@G 1,STATUS,0,lab;lc R@B"},
        {GT, N, B, "0", nullptr, "Clrwdt;Clrw;Subwf@W R;T@G 0,STATUS,0,lab"},
        {GT, N, B, "255", nullptr, "Clrwdt;Movlw 255;Subwf@W R;T@G 0,STATUS,0,lab"},
        {GT, N, B, "256", nullptr, "F@G lab"},
        {GT, N, N, "6", "5", "F@G lab"},
        {GT, N, N, "5", "5", ""},
        {GT, N, I, "0", nullptr, ""},
        {GT, N, I, "1", nullptr, "Clrwdt;T@G 0,R,Rb,lab"},
        {GT, N, I, "2", nullptr, "F@G lab"},
        {GT, N, W, "300", nullptr, "Movlw 44;Mov@wf PP0;Movlw 1;Mov@wf PP0H;" RIGHT_WORD "F@C t@gt;T@G 0,STATUS,2,lab"},
        {GT, I, B, nullptr, nullptr, "Clrwdt;Clrw;Btf@sc L,Lb;Movlw 1;Subwf@W R;T@G 0,STATUS,0,lab"},
        {GT, I, N, nullptr, "0", "Clrwdt;T@G 1,L,Lb,lab"},
        {GT, I, N, nullptr, "1", ""},
        {GT, I, I, nullptr, nullptr, "T@G 0,L,Lb,pl;T@G 0,R,Rb,lab;pl\tClrwdt"},
        {GT, I, W, nullptr, nullptr, LEFT_BIT RIGHT_WORD "F@C t@gt;T@G 0,STATUS,2,lab"},
        {GT, W, B, nullptr, nullptr,
         "Clrwdt;Mov@ff LH;T@G 0,STATUS,2,lab;Mov@fw R;Subwf@W L;T@G 1,STATUS,2,lc;T@G 1,STATUS,0,lab;lc R@B"},
        {GT, W, N, nullptr, "5", LEFT_WORD "Clr@F PP1H;Movlw 5;F@C t@gt;T@G 0,STATUS,2,lab"},
        {GT, W, I, nullptr, nullptr, LEFT_WORD RIGHT_BIT "F@C t@gtw;T@G 0,STATUS,2,lab"},
        {GT, W, W, nullptr, nullptr,
         "Clrwdt;Mov@fw RH;Subwf@W LH;T@G 0,STATUS,0,lc;Mov@fw RH;Subwf@W LH;T@G 0,STATUS,2,lab;"
         "Mov@fw R;Subwf@W L;T@G 1,STATUS,2,lc;T@G 1,STATUS,0,lab;lc R@B"},
    });
}

// L < 0 still writes its compare: subtracting 0 never borrows, so the jump on a clear carry is not
// taken. L < 256 holds for any byte and becomes F@G. With the number on the left, 254 < R is
// tested as R >= 255, and 255 < R writes nothing.
TEST(StrictTests, LessMembersWriteTheirLines) {
    // For a byte against a bit, carry is set first and 255 is added only when the bit is 1. Carry
    // ends up clear just for L = 0 with the bit 1, the one case where L is less. A bit against a
    // byte goes to t@ltb with the bit in PP0 and the byte in W, whereas the ">" member for the
    // same kinds compares inline.
    expect_condition_lines({
        {LT, B, B, nullptr, nullptr, "Clrwdt;Mov@fw R;Subwf@W L;T@G 0,STATUS,0,lab"},
        {LT, B, N, nullptr, "0", "Clrwdt;Clrw;Subwf@W L;T@G 0,STATUS,0,lab"},
        {LT, B, N, nullptr, "255", "Clrwdt;Movlw 255;Subwf@W L;T@G 0,STATUS,0,lab"},
        {LT, B, N, nullptr, "256", "F@G lab"},
        {LT, B, I, nullptr, nullptr, "Setc;Clrwdt;Mov@fw L;Btf@sc R,Rb;Addlw -1;T@G 0,STATUS,0,lab"},
        {LT, B, W, nullptr, nullptr,
         "Mov@ff RH;T@G 0,STATUS,2,lab;Mov@fw L;Subwf@W R;T@G 1,STATUS,2,lc;T@G 1,STATUS,0,lab;lc R@B"},
        {LT, N, B, "0", nullptr, "Clrwdt;Movlw 1;Subwf@W R;T@G 1,STATUS,0,lab"},
        {LT, N, B, "254", nullptr, "Clrwdt;Movlw 255;Subwf@W R;T@G 1,STATUS,0,lab"},
        {LT, N, B, "255", nullptr, ""},
        {LT, N, N, "4", "5", "F@G lab"},
        {LT, N, N, "5", "5", ""},
        {LT, N, I, "0", nullptr, "Clrwdt;T@G 1,R,Rb,lab"},
        {LT, N, I, "1", nullptr, ""},
        {LT, N, W, "65535", nullptr,
         "Movlw 255;Mov@wf PP0;Movlw 255;Mov@wf PP0H;" RIGHT_WORD "F@C t@lt;T@G 0,STATUS,2,lab"},
        {LT, I, B, nullptr, nullptr, "Clrw;Btf@sc L,Lb;Movlw 1;Mov@wf PP0;Mov@fw R;F@C t@ltb;T@G 0,STATUS,2,lab"},
        {LT, I, N, nullptr, "0", ""},
        {LT, I, N, nullptr, "1", "Clrwdt;T@G 0,L,Lb,lab"},
        {LT, I, N, nullptr, "2", "F@G lab"},
        {LT, I, I, nullptr, nullptr, "T@G 1,L,Lb,pl;T@G 1,R,Rb,lab;pl\tClrwdt"},
        {LT, I, W, nullptr, nullptr, LEFT_BIT RIGHT_WORD "F@C t@lt;T@G 0,STATUS,2,lab"},
        {LT, W, B, nullptr, nullptr,
         "Mov@ff LH;T@G 0,STATUS,2,lc;Mov@fw L;Subwf@W R;T@G 1,STATUS,2,lc;T@G 1,STATUS,0,lab;lc R@B"},
        {LT, W, N, nullptr, "256", LEFT_WORD "Movlw 1;Mov@wf PP1H;Clrw;F@C t@lt;T@G 0,STATUS,2,lab"},
        {LT, W, I, nullptr, nullptr, LEFT_WORD RIGHT_BIT "F@C t@ltw;T@G 0,STATUS,2,lab"},
        {LT, W, W, nullptr, nullptr,
         "Clrwdt;Mov@fw LH;Subwf@W RH;T@G 0,STATUS,0,lc;Mov@fw LH;Subwf@W RH;T@G 0,STATUS,2,lab;"
         "Mov@fw L;Subwf@W R;T@G 1,STATUS,2,lc;T@G 1,STATUS,0,lab;lc R@B"},
    });
}

// The bit-with-bit label line keeps its CLRWDT whatever the watchdog setting.
TEST(StrictTests, WithoutTheWatchdogOnlyTheBitLabelLineKeepsClrwdt) {
    // The Clrwdt behind pl is part of the label line, so it remains with the watchdog off, while
    // the standalone Clrwdt lines of the other rows go.
    expect_condition_lines({
        {GT, I, I, nullptr, nullptr, "T@G 0,L,Lb,pl;T@G 0,R,Rb,lab;pl\tClrwdt", false},
        {LT, B, I, nullptr, nullptr, "Setc;Mov@fw L;Btf@sc R,Rb;Addlw -1;T@G 0,STATUS,0,lab", false},
        {GT, B, N, nullptr, "10", "Movlw 11;Subwf@W L;T@G 1,STATUS,0,lab", false},
    });
}

// The target name is passed through unchanged, here as exit.
TEST(StrictTests, ForLoopMembersAtTheirLimits) {
    ConditionFixture f;
    test_gt_byte_num(f.cx, {.left = "VX", .right = "10"}, "exit");
    EXPECT_EQ(f.take(), tab_lines("Clrwdt;Movlw 11;Subwf@W VX;T@G 1,STATUS,0,exit"));
    // A byte cannot pass 255, so with that limit the member gives the loop no exit test.
    test_gt_byte_num(f.cx, {.left = "VX", .right = "255"}, "exit");
    EXPECT_TRUE(f.take().empty());
    // The lower limit 0 differs from 255 above: the compare is written, but its jump can never be
    // taken.
    test_lt_byte_num(f.cx, {.left = "VX", .right = "0"}, "exit");
    EXPECT_EQ(f.take(), tab_lines("Clrwdt;Clrw;Subwf@W VX;T@G 0,STATUS,0,exit"));
}

TEST(StrictTests, LocalLabelsCountAndLibraryMembersRequestTheirRoutine) {
    ConditionFixture f;
    test_gt_bit_bit(f.cx, {.left = "FLAGS", .left_bit = 3, .right = "FAR", .right_bit = 5}, "lab");
    test_lt_word_byte(f.cx, {.left = "W0", .right = "VY"}, "lab");
    test_gt_bit_byte(f.cx, {.left = "FLAGS", .left_bit = 3, .right = "VY"}, "lab");  // no local label
    test_lt_byte_word(f.cx, {.left = "VX", .right = "W1"}, "lab");
    // Three of the four calls take a number, starting at 2, so the counter ends at 4. The P@LB
    // label of the bit-with-bit member draws on the same counter as the CP@LB labels.
    EXPECT_EQ(f.cx.pass.labels.compare_counter, 4);
    const std::vector<std::string> lines = f.take();
    // The bit-with-bit member writes three lines, and its label line is the third.
    EXPECT_EQ(lines[2], "P@LB2\tClrwdt");
    EXPECT_EQ(lines.back(), "CP@LB4 R@B");
    test_lt_bit_byte(f.cx, {.left = "FLAGS", .left_bit = 3, .right = "VY"}, "lab");
    EXPECT_EQ(f.cx.pass.request.need_t_ltb, 1);
    // This check has to come before the calls below, which set need_t_ltw and need_t_lt in the
    // same fixture.
    EXPECT_EQ(f.cx.pass.request.need_t_ltw + f.cx.pass.request.need_t_lt, 0);  // the library adds those
    test_gt_word_bit(f.cx, {.left = "W0", .right = "FAR", .right_bit = 5}, "lab");
    test_lt_word_bit(f.cx, {.left = "W0", .right = "FAR", .right_bit = 5}, "lab");
    EXPECT_EQ(f.cx.pass.request.need_t_gtw, 1);
    EXPECT_EQ(f.cx.pass.request.need_t_ltw, 1);
    test_gt_num_word(f.cx, {.left = "1", .right = "W0"}, "lab");
    test_lt_word_num(f.cx, {.left = "W0", .right = "1"}, "lab");
    EXPECT_EQ(f.cx.pass.request.need_t_gt, 1);
    EXPECT_EQ(f.cx.pass.request.need_t_lt, 1);
}

// Kinds outside byte, num, bit and word have no member: the lookup says so and
// nothing is written, so the dispatcher can report the condition.
TEST(ConditionMemberLookup, OnlyTheFourKindsHaveMembers) {
    // The name is built from the relation, the left kind and the right kind, in that order.
    EXPECT_EQ(test_member_name(TestRelation::ge, BYTE, NUMBER), "test_ge_byte_num");
    EXPECT_EQ(test_member_name(TestRelation::ne, WORD, BYTE), "test_ne_word_byte");
    EXPECT_EQ(test_member_name(TestRelation::lt, BIT, WORD), "test_lt_bit_word");
    const int none[] = {WREG, BYTE_ARRAY, WORD_ARRAY, IN_W, -1};
    // The cast counts on the relations being numbered 0 to 5, so a further relation would need a
    // higher bound here.
    for (int rel = 0; rel < 6; ++rel) {
        for (int k : none) {
            // The other operand has a valid kind in this lookup and the next, so the null result
            // comes from k on the left and then on the right.
            EXPECT_EQ(find_test_member(static_cast<TestRelation>(rel), k, BYTE), nullptr);
            EXPECT_EQ(find_test_member(static_cast<TestRelation>(rel), WORD, k), nullptr);
            // A missing member gives an empty name, not a null one.
            EXPECT_EQ(test_member_name(static_cast<TestRelation>(rel), k, k), "");
        }
    }
    ConditionFixture f;
    CompileContext::ConditionOperand left{WREG, 0, "W"};
    CompileContext::ConditionOperand right{BYTE, 0, "VY"};
    // A valid right operand does not rescue a WREG on the left: the call returns false before any
    // line is written.
    EXPECT_FALSE(call_test_member(f.cx, TestRelation::eq, left, right, "lab"));
    EXPECT_TRUE(f.take().empty());
}

}  // namespace
}  // namespace kivo::test
