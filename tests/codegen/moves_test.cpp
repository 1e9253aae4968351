/*
 * Pins the assembler text written when a value is copied between W, bytes, bits, words and
 * constants. Each table row wraps one move in a lambda, which is run on its own fixture and
 * compared line by line with the expected output. The remaining tests cover the parsing of
 * constant texts and the rule that the first pass emits nothing. Expected lines carry their
 * leading tab here, because they are compared directly with what the fixture returns.
 */
#include "compiler/codegen/moves.h"

#include <functional>
#include <gtest/gtest.h>

#include "compiler/core/variable_table.h"
#include "tests/codegen/codegen_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

TEST(Moves, EveryMoveWritesItsExactLines) {
    struct Case {
        const char* what;
        // The moves take different arguments, so a lambda binds them and leaves the context as the
        // one parameter.
        std::function<void(CompileContext&)> move;
        Lines lines;
    };
    // Word constants are split into a low byte reduced to 0..255 and a high part that is not
    // reduced: 70000 is 273 * 256 + 112, giving Movlw 112 and Movlw 273, and -1 gives 255 and -1.
    // A zero part becomes Clr@F. Where W carries data the order matters: a word going to W plus a
    // high byte copies the high byte first, so that the low byte is what remains in W, while the
    // reverse move stores W before reusing it.
    const Case cases[] = {
        {"wreg>byte", [](CompileContext& c) { move_wreg_to_byte(c, "VX"); }, {"\tMov@wf VX"}},
        {"wreg>bit", [](CompileContext& c) { move_wreg_to_bit(c, "FLAGS", 3); }, {"\tWreg_Bit FLAGS,3"}},
        {"wreg>word", [](CompileContext& c) { move_wreg_to_word(c, "W0"); }, {"\tMov@wf W0", "\tClr@F W0H"}},
        {"num0>wreg", [](CompileContext& c) { move_num_to_wreg(c, "0"); }, {"\tClrw"}},
        {"num00>wreg", [](CompileContext& c) { move_num_to_wreg(c, "00"); }, {"\tClrw"}},
        {"num>wreg unreduced", [](CompileContext& c) { move_num_to_wreg(c, "300"); }, {"\tMovlw 300"}},
        {"num0>byte", [](CompileContext& c) { move_num_to_byte(c, "0", "VX"); }, {"\tClr@F VX"}},
        {"num>byte", [](CompileContext& c) { move_num_to_byte(c, "7", "VX"); }, {"\tMovlw 7", "\tMov@wf VX"}},
        {"even>bit", [](CompileContext& c) { move_num_to_bit(c, "2", "FLAGS", 1); }, {"\tBc@f FLAGS,1"}},
        {"odd>bit", [](CompileContext& c) { move_num_to_bit(c, "3", "FLAGS", 1); }, {"\tBs@f FLAGS,1"}},
        {"num0>word", [](CompileContext& c) { move_num_to_word(c, "0", "W0"); }, {"\tClr@F W0", "\tClr@F W0H"}},
        {"256>word", [](CompileContext& c) { move_num_to_word(c, "256", "W0"); },
         {"\tClr@F W0", "\tMovlw 1", "\tMov@wf W0H"}},
        {"-1>word", [](CompileContext& c) { move_num_to_word(c, "-1", "W0"); },
         {"\tMovlw 255", "\tMov@wf W0", "\tMovlw -1", "\tMov@wf W0H"}},
        {"70000>word", [](CompileContext& c) { move_num_to_word(c, "70000", "W0"); },
         {"\tMovlw 112", "\tMov@wf W0", "\tMovlw 273", "\tMov@wf W0H"}},
        {"byte>wreg", [](CompileContext& c) { move_byte_to_wreg(c, "VX"); }, {"\tMov@fw VX"}},
        {"byte>byte", [](CompileContext& c) { move_byte_to_byte(c, "VX", "VY"); }, {"\tMov@fw VX", "\tMov@wf VY"}},
        {"byte>alias", [](CompileContext& c) { move_byte_to_byte(c, "VX", "VXA"); }, {"\tMov@ff VX"}},
        // A register written as a number is never taken for the destination that
        // the last lookup happened to leave behind.
        {"register number>byte", [](CompileContext& c) { resolve_operand(c, 1, "VY"); move_byte_to_byte(c, "6", "VY"); },
         {"\tMov@fw 6", "\tMov@wf VY"}},
        {"byte>bit", [](CompileContext& c) { move_byte_to_bit(c, "VX", "FLAGS", 2); }, {"\tByte_Bit VX,FLAGS,2"}},
        {"byte>word", [](CompileContext& c) { move_byte_to_word(c, "VX", "W0"); },
         {"\tMov@fw VX", "\tMov@wf W0", "\tClr@F W0H"}},
        {"own low byte>word", [](CompileContext& c) { move_byte_to_word(c, "W0", "W0"); },
         {"\tMov@fw W0", "\tMov@wf W0", "\tClr@F W0H"}},
        {"bit>wreg", [](CompileContext& c) { move_bit_to_wreg(c, "FLAGS", 5); },
         {"\tClrw", "\tBtf@sc FLAGS,5", "\tMovlw 1"}},
        {"bit>byte", [](CompileContext& c) { move_bit_to_byte(c, "FLAGS", 5, "VX"); },
         {"\tClrw", "\tBtf@sc FLAGS,5", "\tMovlw 1", "\tMov@wf VX"}},
        {"bit>bit", [](CompileContext& c) { move_bit_to_bit(c, "FLAGS", 5, "FAR", 0); },
         {"\tBit_Bit FLAGS,5,FAR,0"}},
        {"bit>word", [](CompileContext& c) { move_bit_to_word(c, "FLAGS", 5, "W0"); },
         {"\tClrw", "\tBtf@sc FLAGS,5", "\tMovlw 1", "\tMov@wf W0", "\tClr@F W0H"}},
        {"word>wreg", [](CompileContext& c) { move_word_to_wreg(c, "W0"); }, {"\tMov@fw W0"}},
        {"word>byte", [](CompileContext& c) { move_word_to_byte(c, "W0", "VX"); }, {"\tMov@fw W0", "\tMov@wf VX"}},
        {"word>bit", [](CompileContext& c) { move_word_to_bit(c, "W0", "FLAGS", 0); },
         {"\tByte_Bit W0,FLAGS,0"}},
        {"word>word", [](CompileContext& c) { move_word_to_word(c, "W0", "W1"); },
         {"\tMov@fw W0H", "\tMov@wf W1H", "\tMov@fw W0", "\tMov@wf W1"}},
        {"word>same word", [](CompileContext& c) { move_word_to_word(c, "W0", "W0"); }, {}},
        {"wreg+high>word", [](CompileContext& c) { move_wreg_and_high_to_word(c, "W0", "W1"); },
         {"\tMov@wf W1", "\tMov@fw W0H", "\tMov@wf W1H"}},
        {"word>wreg+high", [](CompileContext& c) { move_word_to_wreg_and_high(c, "W0", "W1"); },
         {"\tMov@fw W0H", "\tMov@wf W1H", "\tMov@fw W0"}},
    };
    // Each move gets a fresh context, so an operand lookup left by one row cannot change the lines
    // of the next.
    for (const auto& c : cases) {
        test::CodegenFixture f;
        c.move(f.cx);
        EXPECT_EQ(f.take(), c.lines) << c.what;
        // Even the odd inputs, such as 300 for W or 70000 for a word, must pass without a message.
        EXPECT_TRUE(f.host.messages.empty()) << c.what;
    }
}

TEST(Moves, NumberTextValueReadsTheLeadingDecimalNumber) {
    struct Case { const char* text; int value; };
    // Leading blanks and a sign are accepted and reading stops at the first other character, so "
    // 12abc" is 12. Text without a leading number, such as a symbol or nothing, counts as 0.
    // 4294967297 is 2^32 + 1, hence 1.
    const Case cases[] = {
        {"0", 0}, {"00", 0}, {"300", 300}, {"  12abc", 12}, {"-5", -5}, {"+7", 7},
        {"XTAL", 0}, {"", 0}, {"4294967297", 1},  // wraps to 32 bits
    };
    for (const auto& c : cases) EXPECT_EQ(number_text_value(c.text), c.value) << c.text;
}

// The same calls give lines in the table test, so the pass number alone must silence them.
TEST(Moves, PassOneWritesNothing) {
    test::CodegenFixture f;
    f.cx.pass_number = 1;
    move_word_to_word(f.cx, "W0", "W1");
    move_num_to_word(f.cx, "300", "W0");
    // Looks at the output list itself, so a line of any form would fail the test.
    EXPECT_TRUE(f.cx.asmlist.empty());
}

}  // namespace
}  // namespace kivo
