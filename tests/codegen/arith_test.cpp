/*
 * Tests the steps that lead from two operands and a result to generated code: kinds become
 * two-letter codes, three codes join into a key, and the operator number with the key selects the
 * generator. Constants are split into bytes on the way. The last test covers combinations that
 * must end in one message and no code.
 */
#include "compiler/codegen/arith_dispatch.h"

#include <gtest/gtest.h>

#include "compiler/codegen/gen_add.h"
#include "tests/codegen/codegen_fixture.h"

namespace kivo {
namespace {

// The text of the only message, between the line text and "! ***".
std::string only_message(const test::CodegenFixture& f) {
    // Another count gives a text that matches no expected message, so the failed comparison shows
    // how many there were.
    if (f.host.messages.size() != 1) return "<" + std::to_string(f.host.messages.size()) + " messages>";
    const std::string& m = f.host.messages.front();
    const auto start = m.find("\t*** ");
    const auto end = m.rfind("! ***");
    // The opening mark is 5 characters long. In "X\t*** Bad! ***" start is 1 and end is 9, so 3
    // characters from position 6 are taken: "Bad".
    return (start == std::string::npos || end == std::string::npos) ? m : m.substr(start + 5, end - start - 5);
}

TEST(Arith, KeyTableOrderAndIndex) {
    EXPECT_EQ(maths_key_of_index(0), "BTBTWR");
    EXPECT_EQ(maths_key_of_index(3), "BTBTWD");
    EXPECT_EQ(maths_key_of_index(4), "BTNMWR");
    EXPECT_EQ(maths_key_of_index(63), "WDWDWD");
    // The result code changes fastest, then the right one, then the left one, so index 4 is the
    // first with a new right code. The round trip also proves that the 64 keys differ.
    for (int n = 0; n < 64; ++n) EXPECT_EQ(maths_key_index(maths_key_of_index(n)), n);
    // In turn: W as left operand, a constant as result, a key too short, an empty one, one too
    // long and one in lower case.
    for (const char* bad : {"WRNMBT", "BTBTNM", "BTBT", "", "BTBTWDX", "btbtwr"}) {
        EXPECT_EQ(maths_key_index(bad), -1) << bad;
    }
}

TEST(Arith, KindCodes) {
    test::CodegenFixture f;
    struct Case { int kind; const char* code; };
    const Case cases[] = {
        {BYTE, "BT"}, {BYTE_ARRAY, "BT"}, {WORD, "WD"}, {WORD_ARRAY, "WD"},
        {BIT, "BI"}, {NUMBER, "NM"}, {WREG, "WR"},
    };
    for (const auto& c : cases) EXPECT_EQ(get_kind_code(f.cx, c.kind), c.code) << c.kind;
    // Makes BI the last code found, whatever the order of the table above, as the next check
    // relies on it.
    get_kind_code(f.cx, BIT);
    EXPECT_EQ(get_kind_code(f.cx, IN_W), "BI");  // no code of its own: the last one again
}

TEST(Arith, SplitConstant) {
    test::CodegenFixture f;
    struct Case { const char* text; int low; int high; };
    // The value equals high * 256 + low, with low in 0 to 255: 300 = 1 * 256 + 44. The high part
    // is not cut to a byte (70000 = 273 * 256 + 112) and rounds down for negatives (-1 = -1 * 256
    // + 255). Text that is no number counts as 0.
    const Case cases[] = {{"300", 44, 1}, {"70000", 112, 273}, {"-1", 255, -1}, {"0", 0, 0}, {"x", 0, 0}};
    for (const auto& c : cases) {
        split_constant(f.cx, c.text);
        EXPECT_EQ(f.cx.maths.const_low, c.low) << c.text;
        EXPECT_EQ(f.cx.maths.const_high, c.high) << c.text;
        EXPECT_EQ(f.cx.maths.const_low_text, std::to_string(c.low));
        EXPECT_EQ(f.cx.maths.const_high_text, std::to_string(c.high));
    }
}

TEST(Arith, CallIntegerMathsJoinsTheCodesAndDispatches) {
    test::CodegenFixture f;
    f.cx.maths.op1 = {"VX", BYTE, 0};
    f.cx.maths.op2 = {"5", NUMBER, 0};
    f.cx.maths.result = {"RB", BYTE, 0};
    f.cx.expr.left_code = "BT";
    f.cx.expr.right_code = "NM";
    f.cx.expr.result_code = "BT";
    f.cx.maths.operator_number = 0;
    call_integer_maths(f.cx);
    EXPECT_EQ(f.cx.maths.key, "BTNMBT");
    EXPECT_EQ(f.take(), test::tab_lines("Movlw 5;Addwf@W VX;Mov@wf RB"));
    // Only the operator changes, so the same key must now reach subtraction. The constant is again
    // loaded into W first, because Subwf takes W away from the file register: VX - 5.
    f.cx.maths.operator_number = 1;
    call_integer_maths(f.cx);
    EXPECT_EQ(f.take(), test::tab_lines("Movlw 5;Subwf@W VX;Mov@wf RB"));
}

TEST(Arith, RefusalsAndUnknownKeysAreReported) {
    struct Case { int op; const char* key; const char* message; };
    const Case cases[] = {
        // A key with no member: W as an operand, a constant as the result.
        {0, "WRNMBT", "Operand types not supported in this expression"},
        {1, "BTBTNM", "Operand types not supported in this expression"},
        {12, "BTBTBT", "Unknown operator in expression"},
        {-1, "BTBTBT", "Unknown operator in expression"},
        // BIT operands the families cannot take.
        {2, "BTBIBT", "This BIT type expression not supported in DIVIDE"},
        {3, "BIBTBT", "This BIT type expression not supported in MODULUS"},
        {3, "BTBIWD", "This BIT type expression not supported in MODULUS"},
        {5, "BINMWR", "This BIT type expression not supported in MULTIPLY HIGH"},
        {10, "BTBIBT", "This BIT type expression not supported in SHIFT LEFT"},
        {11, "BIBIBI", "This BIT type expression not supported in SHIFT RIGHT"},
    };
    for (const auto& c : cases) {
        // A new fixture for each case, since only_message accepts exactly one message.
        test::CodegenFixture f;
        f.cx.current_file = "T.BAS";
        f.run(c.op, c.key, "VX", 1, "VY", 2, "RB", 3);
        // A refusal must come before the first line is written, or half an expression would stay
        // in the output.
        EXPECT_TRUE(f.take().empty()) << c.op << " " << c.key;
        EXPECT_EQ(only_message(f), c.message) << c.op << " " << c.key;
    }
}

}  // namespace
}  // namespace kivo
