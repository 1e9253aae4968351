// Exact lines of the "=" and "<>" members, including the constant edges, the
// same-address words, the request flags and the local-label numbering.
#include "tests/codegen/condition_test_fixture.h"

namespace kivo::test {
namespace {

// In the expected lines T@G gives the wanted bit value, then the register, the bit and the target,
// while F@G jumps without a test. STATUS,2 is the PIC zero flag, which a subtraction sets when
// both sides match, so the inline "=" compares wait for 1 there and the "<>" compares for 0.
constexpr TestRelation EQ = TestRelation::eq;
constexpr TestRelation NE = TestRelation::ne;
// The single letters keep a table row short: relation, left kind, right kind, then the left and
// right constants as text, null where that operand is not a number.
constexpr int B = BYTE, N = NUMBER, I = BIT, W = WORD;

// Inline word compares settle the high byte first. Against a byte or a bit it must be zero,
// against a word it must match, and a failure leaves through lc before the low byte is tested. A
// false condition ends up behind the last line without having jumped to lab.
TEST(EqualityTests, EqualMembersWriteTheirLines) {
    // Edge constants get a shorter test: 0 moves the byte onto itself to set the zero flag, and
    // 255 increments it into W, where 255 + 1 wraps to 0 and the variable keeps its value. A byte
    // never equals 256, so no jump is written, though the number-first form still has its Clrwdt.
    // For t@e, 4660 is split as 18 * 256 + 52, with 18 in PP1H and 52 left in W; a clear zero flag
    // after the call means true.
    expect_condition_lines({
        {EQ, B, B, nullptr, nullptr, "Clrwdt;Mov@fw L;Subwf@W R;T@G 1,STATUS,2,lab"},
        {EQ, B, N, nullptr, "0", "Clrwdt;Mov@ff L;T@G 1,STATUS,2,lab"},
        {EQ, B, N, nullptr, "255", "Clrwdt;Incf@W L;T@G 1,STATUS,2,lab"},
        {EQ, B, N, nullptr, "1", "Clrwdt;Movlw 1;Subwf@W L;T@G 1,STATUS,2,lab"},
        {EQ, B, N, nullptr, "254", "Clrwdt;Movlw 254;Subwf@W L;T@G 1,STATUS,2,lab"},
        {EQ, B, N, nullptr, "256", ""},
        {EQ, B, I, nullptr, nullptr, "Clrwdt;Mov@fw L;Btf@sc R,Rb;Sublw 1;T@G 1,STATUS,2,lab"},
        {EQ, B, W, nullptr, nullptr,
         "Clrwdt;Mov@ff RH;T@G 0,STATUS,2,lc;Mov@fw R;Subwf@W L;T@G 1,STATUS,2,lab;lc R@B"},
        {EQ, N, B, "0", nullptr, "Clrwdt;Mov@ff R;T@G 1,STATUS,2,lab"},
        {EQ, N, B, "255", nullptr, "Clrwdt;Incf@W R;T@G 1,STATUS,2,lab"},
        {EQ, N, B, "100", nullptr, "Clrwdt;Movlw 100;Subwf@W R;T@G 1,STATUS,2,lab"},
        {EQ, N, B, "256", nullptr, "Clrwdt"},
        {EQ, N, N, "5", "005", "F@G lab"},
        {EQ, N, N, "5", "6", ""},
        {EQ, N, I, "0", nullptr, "Clrwdt;T@G 0,R,Rb,lab"},
        {EQ, N, I, "1", nullptr, "Clrwdt;T@G 1,R,Rb,lab"},
        {EQ, N, I, "2", nullptr, ""},
        {EQ, N, W, "4660", nullptr,
         "Mov@fw RH;Mov@wf PP0H;Mov@fw R;Mov@wf PP0;Movlw 18;Mov@wf PP1H;Movlw 52;F@C t@e;T@G 0,STATUS,2,lab"},
        {EQ, I, B, nullptr, nullptr, "Clrwdt;Mov@fw R;Btf@sc L,Lb;Sublw 1;T@G 1,STATUS,2,lab"},
        {EQ, I, N, nullptr, "0", "Clrwdt;T@G 0,L,Lb,lab"},
        {EQ, I, N, nullptr, "1", "Clrwdt;T@G 1,L,Lb,lab"},
        {EQ, I, N, nullptr, "7", ""},
        {EQ, I, I, nullptr, nullptr,
         "Clrwdt;Clrw;Btf@sc L,Lb;Addlw 1;Btf@sc R,Rb;Sublw 1;T@G 1,STATUS,2,lab"},
        {EQ, I, W, nullptr, nullptr,
         "Clrwdt;Movlw 0;Btf@sc L,Lb;Movlw 1;Mov@ff RH;T@G 0,STATUS,2,lc;Subwf@W R;T@G 1,STATUS,2,lab;lc R@B"},
        {EQ, W, B, nullptr, nullptr,
         "Clrwdt;Mov@ff LH;T@G 0,STATUS,2,lc;Mov@fw L;Subwf@W R;T@G 1,STATUS,2,lab;lc R@B"},
        {EQ, W, N, nullptr, "0",
         "Mov@fw LH;Mov@wf PP0H;Mov@fw L;Mov@wf PP0;Clr@F PP1H;Clrw;F@C t@e;T@G 0,STATUS,2,lab"},
        {EQ, W, N, nullptr, "65535",
         "Mov@fw LH;Mov@wf PP0H;Mov@fw L;Mov@wf PP0;Movlw 255;Mov@wf PP1H;Movlw 255;F@C t@e;T@G 0,STATUS,2,lab"},
        {EQ, W, I, nullptr, nullptr,
         "Clrwdt;Movlw 0;Btf@sc R,Rb;Movlw 1;Mov@ff LH;T@G 0,STATUS,2,lc;Subwf@W L;T@G 1,STATUS,2,lab;lc R@B"},
        {EQ, W, W, nullptr, nullptr,
         "Clrwdt;Mov@fw RH;Subwf@W LH;T@G 0,STATUS,2,lc;Mov@fw R;Subwf@W L;T@G 1,STATUS,2,lab;lc R@B"},
    });
}

// No row needs a local label, because one differing byte already proves "<>" and the high-byte
// test can jump straight to lab. Constants that cannot match become F@G, such as a byte against
// 300 or a bit against 9.
TEST(EqualityTests, NotEqualMembersWriteTheirLines) {
    // The bit-with-bit row relies on the flags of the last executed instruction. Clrw sets zero,
    // Addlw 1 clears it if the left bit is 1, and Sublw 1 makes W = 1 - W if the right bit is 1:
    // bits 1 and 1 give 0, bits 0 and 1 give 1. Movlw could not stand in for Clrw or Addlw, as it
    // leaves the flags alone.
    expect_condition_lines({
        {NE, B, B, nullptr, nullptr, "Clrwdt;Mov@fw L;Subwf@W R;T@G 0,STATUS,2,lab"},
        {NE, B, N, nullptr, "0", "Clrwdt;Mov@fw L;Sublw 0;T@G 0,STATUS,2,lab"},
        {NE, B, N, nullptr, "255", "Clrwdt;Mov@fw L;Sublw 255;T@G 0,STATUS,2,lab"},
        {NE, B, N, nullptr, "300", "F@G lab"},
        {NE, B, I, nullptr, nullptr, "Clrwdt;Mov@fw L;Btf@sc R,Rb;Sublw 1;T@G 0,STATUS,2,lab"},
        {NE, B, W, nullptr, nullptr,
         "Clrwdt;Mov@ff RH;T@G 0,STATUS,2,lab;Mov@fw R;Subwf@W L;T@G 0,STATUS,2,lab"},
        {NE, N, B, "7", nullptr, "Clrwdt;Mov@fw R;Sublw 7;T@G 0,STATUS,2,lab"},
        {NE, N, B, "256", nullptr, "F@G lab"},
        {NE, N, N, "5", "005", ""},
        {NE, N, N, "5", "6", "F@G lab"},
        {NE, N, I, "0", nullptr, "Clrwdt;T@G 1,R,Rb,lab"},
        {NE, N, I, "1", nullptr, "Clrwdt;T@G 0,R,Rb,lab"},
        {NE, N, I, "2", nullptr, "F@G lab"},
        {NE, N, W, "256", nullptr,
         "Mov@fw RH;Mov@wf PP0H;Mov@fw R;Mov@wf PP0;Movlw 1;Mov@wf PP1H;Clrw;F@C t@ne;T@G 0,STATUS,2,lab"},
        {NE, I, B, nullptr, nullptr, "Clrwdt;Mov@fw R;Btf@sc L,Lb;Sublw 1;T@G 0,STATUS,2,lab"},
        {NE, I, N, nullptr, "0", "Clrwdt;T@G 1,L,Lb,lab"},
        {NE, I, N, nullptr, "1", "Clrwdt;T@G 0,L,Lb,lab"},
        {NE, I, N, nullptr, "9", "F@G lab"},
        {NE, I, I, nullptr, nullptr,
         "Clrwdt;Clrw;Btf@sc L,Lb;Addlw 1;Btf@sc R,Rb;Sublw 1;T@G 0,STATUS,2,lab"},
        {NE, I, W, nullptr, nullptr,
         "Movlw 0;Btf@sc L,Lb;Movlw 1;Mov@ff RH;T@G 0,STATUS,2,lab;Subwf@W R;T@G 0,STATUS,2,lab"},
        {NE, W, B, nullptr, nullptr,
         "Clrwdt;Mov@ff LH;T@G 0,STATUS,2,lab;Mov@fw L;Subwf@W R;T@G 0,STATUS,2,lab"},
        {NE, W, N, nullptr, "4660",
         "Mov@fw LH;Mov@wf PP0H;Mov@fw L;Mov@wf PP0;Movlw 18;Mov@wf PP1H;Movlw 52;F@C t@ne;T@G 0,STATUS,2,lab"},
        {NE, W, I, nullptr, nullptr,
         "Movlw 0;Btf@sc R,Rb;Movlw 1;Mov@ff LH;T@G 0,STATUS,2,lab;Subwf@W L;T@G 0,STATUS,2,lab"},
        {NE, W, W, nullptr, nullptr,
         "Clrwdt;Mov@fw RH;Subwf@W LH;T@G 0,STATUS,2,lab;Mov@fw R;Subwf@W L;T@G 0,STATUS,2,lab"},
    });
}

// A false in the last field turns the watchdog off. The Clrwdt line drops out and the rest stays
// as it was, so the number-first 256 case shrinks to no lines.
TEST(EqualityTests, WithoutTheWatchdogNoClrwdtIsWritten) {
    expect_condition_lines({
        {EQ, N, B, "256", nullptr, "", false},
        {EQ, B, N, nullptr, "0", "Mov@ff L;T@G 1,STATUS,2,lab", false},
        {NE, I, I, nullptr, nullptr, "Clrw;Btf@sc L,Lb;Addlw 1;Btf@sc R,Rb;Sublw 1;T@G 0,STATUS,2,lab", false},
        {EQ, W, W, nullptr, nullptr,
         "Mov@fw RH;Subwf@W LH;T@G 0,STATUS,2,lc;Mov@fw R;Subwf@W L;T@G 1,STATUS,2,lab;lc R@B", false},
    });
}

// A word compared with itself under a second name at the same address: the
// left names stand for both operands in all four compare lines.
TEST(EqualityTests, WordsAtOneAddressUseTheLeftNames) {
    ConditionFixture f;
    // The alias needs its high byte declared too, one address above the low byte.
    f.add("WZ", WORD, 0x22);
    f.add("WZH", BYTE, 0x23);
    test_eq_word_word(f.cx, {.left = "W0", .right = "WZ"}, "lab");
    std::vector<std::string> want =
        tab_lines("Clrwdt;Mov@fw W0H;Subwf@W W0H;T@G 0,STATUS,2,CP@LB2;Mov@fw W0;Subwf@W W0;T@G 1,STATUS,2,lab");
    // The label line is added outside tab_lines, so the expected text begins with the label
    // itself.
    want.push_back("CP@LB2 R@B");
    EXPECT_EQ(f.take(), want);
    // This compare also shows that take empties the output, since the "=" lines are not seen
    // again.
    test_ne_word_word(f.cx, {.left = "W0", .right = "WZ"}, "lab");
    EXPECT_EQ(f.take(),
              tab_lines("Clrwdt;Mov@fw W0H;Subwf@W W0H;T@G 0,STATUS,2,lab;Mov@fw W0;Subwf@W W0;T@G 0,STATUS,2,lab"));
}

// Only the "=" members with a local label count, one number each; the
// library members set their routine's request flag.
TEST(EqualityTests, LocalLabelsCountAndLibraryMembersRequestTheirRoutine) {
    ConditionFixture f;
    test_eq_byte_word(f.cx, {.left = "VX", .right = "W1"}, "lab");
    test_eq_word_byte(f.cx, {.left = "W0", .right = "VY"}, "lab");
    test_ne_word_byte(f.cx, {.left = "W0", .right = "VY"}, "lab");
    const std::vector<std::string> lines = f.take();
    // Each of the first two members writes seven lines with its label last, which puts the labels
    // at indexes 6 and 13. Numbering begins at 2, so two labels leave the counter at 3.
    EXPECT_EQ(lines[6], "CP@LB2 R@B");
    EXPECT_EQ(lines[13], "CP@LB3 R@B");
    EXPECT_EQ(f.cx.pass.labels.compare_counter, 3);
    // The three calls so far compare inline, so no routine has been requested yet.
    EXPECT_EQ(f.cx.pass.request.need_t_e, 0);
    test_eq_word_num(f.cx, {.left = "W0", .right = "1"}, "lab");
    EXPECT_EQ(f.cx.pass.request.need_t_e, 1);
    EXPECT_EQ(f.cx.pass.request.need_t_ne, 0);
    test_ne_num_word(f.cx, {.left = "1", .right = "W0"}, "lab");
    EXPECT_EQ(f.cx.pass.request.need_t_ne, 1);
}

}  // namespace
}  // namespace kivo::test
