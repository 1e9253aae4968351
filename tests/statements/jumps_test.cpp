// GOTO, GOSUB, CALL, POKE, INC and DEC, compiled through the dispatcher on a
// 16F84 with bytes VA and VB, a word WA, a bit FB (bit 3 of BITS), a one-letter
// byte I, a constant LIMIT and the labels LOOP and SUBR.
#include <gtest/gtest.h>

#include "compiler/core/dispatcher.h"
#include "compiler/core/scanner.h"
#include "tests/statements/dispatched_statement_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

struct JumpsTest : ::testing::Test, test::DispatchedStatementFixture {
    JumpsTest() {
        load_device();
        for (const char* b : {"VA", "VB", "BITS", "I"}) dim(b, BYTE);
        dim("WA", WORD);
        add_variable("FB", BIT, cx.current_operand.address, 3, "BITS");
        add_variable("ARR", BYTE_ARRAY, cx.variables.next_free_address, 4);
        add_constant("LIMIT", 300);
        cx.labels.names = {"LOOP", "SUBR"};
    }
};

struct Case {
    const char* statement;
    Lines lines;
    const char* error;  // "" for none
};

void check(JumpsTest& t, const Case& c) {
    EXPECT_EQ(t.compile(c.statement), c.lines) << c.statement;
    EXPECT_EQ(t.error_text(), c.error) << c.statement;
}

TEST_F(JumpsTest, GotoGosubAndCall) {
    const Case cases[] = {
        {"GOTO LOOP", {"\tF@G LOOP"}, ""},
        {"GOSUB SUBR", {"\tF@C SUBR"}, ""},
        {"GOTO NOWHERE", {"\tF@G NOWHERE"}, "Label 'NOWHERE' not found"},
        {"GOSUB NOWHERE", {"\tF@C NOWHERE"}, "Label 'NOWHERE' not found"},
        // The blank after CALL belongs to the copied text; the target is not checked.
        {"CALL NOWHERE", {"\tF@C  NOWHERE"}, ""},
        {"CALL Sub1 : INC VA", {"\tF@C  SUB1 "}, ""},  // up to the ':', which stays for the line loop
        {"CALL X ' note", {"\tF@C  X "}, ""},
    };
    for (const Case& c : cases) check(*this, c);
    compile("GOTO LOOP");
    EXPECT_EQ(cx.pass.request.need_f_g, 1);
    compile("GOSUB SUBR");
    EXPECT_EQ(cx.pass.request.need_f_c, 1);
}

TEST_F(JumpsTest, CallTextLongerThanAWordIsRefused) {
    EXPECT_EQ(compile("CALL " + std::string(99, 'A')), Lines{"\tF@C  " + std::string(99, 'A')});
    EXPECT_EQ(error_text(), "");
    EXPECT_EQ(compile("CALL " + std::string(100, 'A')), Lines{});
    EXPECT_EQ(error_text(), "CALL text too long");
}

TEST_F(JumpsTest, PokeDirect) {
    cx.device.info.poke_mode = 2;
    const Case cases[] = {
        {"POKE 6, 7", {"\tMov@lf 7,6"}, ""},
        {"POKE $20, %101", {"\tMov@lf 5,32"}, ""},  // numbers reach the assembler in decimal
        {"POKE VA, VB", {"\tMov@fw VB", "\tMov@wf VA"}, ""},
        {"POKE I, 300", {"\tMov@lf 44,_I"}, ""},           // one-letter name; the value's low byte
        {"POKE 6, LIMIT", {"\tMov@lf 44,6"}, ""},          // a constant's value, not register 300
        {"POKE WA, \"A\"", {"\tMov@lf 65,WA"}, ""},
        {"POKE (6), 7", {}, "Braces not required for POKE"},
        {"POKE 6 7", {}, "Comma missing"},
        {"POKE 6,", {}, "Syntax Error"},
        {"POKE NOSUCH, 7", {}, " Variable ' NOSUCH ' not defined"},
        {"POKE 6, NOSUCH", {}, " Variable ' NOSUCH ' not defined"},
    };
    for (const Case& c : cases) check(*this, c);
}

TEST_F(JumpsTest, PokeIndirect) {
    cx.device.info.poke_mode = 1;
    const Case cases[] = {
        {"POKE 6, 7", {"\tMovlw 6", "\tMov@wf FSR", "\tMovlw 7", "\tMov@wf INDF"}, ""},
        // A variable as the address holds the address that is written.
        {"POKE VA, VB", {"\tMov@fw VA", "\tMov@wf FSR", "\tMov@fw VB", "\tMov@wf INDF"}, ""},
        {"POKE I, 0", {"\tMov@fw _I", "\tMov@wf FSR", "\tMovlw 0", "\tMov@wf INDF"}, ""},
        // Only the first word of a value is read; the rest is left to the line loop.
        {"POKE 6, VB + 1", {"\tMovlw 6", "\tMov@wf FSR", "\tMov@fw VB", "\tMov@wf INDF"}, ""},
    };
    for (const Case& c : cases) check(*this, c);
}

TEST_F(JumpsTest, IncAndDec) {
    const Case cases[] = {
        {"INC VA", {"\tIncf@F VA"}, ""},
        {"INCREMENT I", {"\tIncf@F _I"}, ""},
        {"DEC VA", {"\tDecf@F VA"}, ""},
        {"DECREMENT VA", {"\tDecf@F VA"}, ""},
        {"INC WA", {"\tIncf@F WA", "\tS@B WAH", "\tSkpnz", "\t Incf WAH,F"}, ""},
        {"DEC WA", {"\tMovlw 1", "\tSubwf@F WA", "\tMovlw 0", "\tSkpc", "\tAddlw 1", "\tSubwf@F WAH"}, ""},
        {"INC FB",
         {"\tClrdc", "\tBtf@ss BITS,3", "\tSetdc", "\tS@B BITS", "\tSkpndc", "\tBsf BITS,3", "\tSkpdc", "\tBcf BITS,3"},
         ""},
        {"INC LIMIT", {}, "Cannot increment a numeric constant"},
        {"DEC 5", {}, "Cannot decrement a numeric constant"},
        {"INC ARR", {}, "ARRAY variables not supported in INC"},
        {"DEC ARR", {}, "ARRAY variables not supported in DEC"},
        {"INC", {}, "Syntax Error"},
        {"DEC NOSUCH", {}, " Variable ' NOSUCH ' not defined"},
    };
    for (const Case& c : cases) check(*this, c);
}

TEST_F(JumpsTest, SourceCommentWithRemarks) {
    cx.pass.remarks_on = true;
    cx.line_loop.comment_pending = true;
    compile("GOTO LOOP : INC VA");
    ASSERT_EQ(skip_spaces(cx), ':');
    ++cx.line_pos;
    read_word(cx);
    cx.command_word = cx.word_buf;
    compile_statement(cx);
    const Lines out = output();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0][0], ';');
    EXPECT_EQ(out[1], "\tF@G LOOP");
    EXPECT_EQ(out[2], "\tIncf@F VA");
}

}  // namespace
}  // namespace kivo
