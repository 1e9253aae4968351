// RANDOM, SIN, COS, DIG, PEEK and INKEY through compile_function, into every
// kind of destination, on a 16F84 with bytes VA, VB and BITS, a word WA, a bit
// FB (bit 3 of BITS), a word array WARR and a constant LIMIT.
#include <gtest/gtest.h>

#include "compiler/statements/functions.h"
#include "compiler/statements/statements.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

struct BuiltinTest : ::testing::Test, test::ExpressionFixture {
    BuiltinTest() {
        load_device();
        for (const char* b : {"VA", "VB", "BITS"}) dim(b, BYTE);
        dim("WA", WORD);
        add_variable("FB", BIT, 0, 3, "BITS");
        add_variable("WARR", WORD_ARRAY, cx.variables.next_free_address, 4);
        add_constant("LIMIT", 300);
    }

    // The function text (keyword first) into the destination triple.
    Lines call(const std::string& text, int dkind, const std::string& dname, int dbit = 0) {
        set_line(text);
        cx.asmlist.clear();
        cx.pass.request = RequestFlags{};
        cx.current_operand.type = NUMBER;
        const std::string word = cx.line_buf.substr(0, cx.line_buf.find(' '));
        EXPECT_TRUE(compile_function(cx, word, dkind, dname, dbit)) << text;
        EXPECT_EQ(cx.current_operand.type, NUMBER) << text;  // the caller's kind is kept
        return output();
    }
};

struct Case {
    const char* text;
    int dkind;
    const char* dname;
    int dbit;
    Lines lines;
    const char* error;
};

TEST_F(BuiltinTest, Lines) {
    const Case cases[] = {
        // RANDOM: the destination is the seed
        {"RANDOM", BYTE, "VA", 0, {"\tMov@fw VA", "\tMov@wf PP0", "\tClr@F PP0H", "\tF@C Rndm", "\tMov@wf VA"}, ""},
        {"RANDOM", WORD, "WA", 0,
         {"\tMov@fw WAH", "\tMov@wf PP0H", "\tMov@fw WA", "\tMov@wf PP0", "\tF@C Rndm", "\tMov@wf WA",
          "\tMov@fw PP0H", "\tMov@wf WAH"},
         ""},
        {"RANDOM", BIT, "BITS", 3,
         {"\tMov@fw BITS", "\tMov@wf PP0", "\tClr@F PP0H", "\tF@C Rndm", "\tWreg_Bit BITS,3"},
         ""},
        {"RANDOM", BYTE_ARRAY, "PP7", 0, {"\tMov@fw PP7", "\tMov@wf PP0", "\tClr@F PP0H", "\tF@C Rndm", "\tMov@wf PP7"}, ""},
        {"RANDOM", WREG, "NONE", 0, {"\tF@C Rndm"}, ""},
        // SIN and COS: the angle into W
        {"SIN VA", BYTE, "VB", 0, {"\tMov@fw VA", "\tF@C Sin", "\tMov@wf VB"}, ""},
        {"SIN 0", WORD, "WA", 0, {"\tClrw", "\tF@C Sin", "\tMov@wf WA", "\tClr@F WAH"}, ""},
        {"COS WA", WREG, "NONE", 0, {"\tMov@fw WA", "\tF@C cos"}, ""},
        {"COS FB", BYTE, "VA", 0, {"\tClrw", "\tBtf@sc BITS,3", "\tMovlw 1", "\tF@C cos", "\tMov@wf VA"}, ""},
        {"SIN", BYTE, "VA", 0, {}, "Syntax Error"},
        // DIG: the value into PP0, PP0H, the position into W
        {"DIG LIMIT, 2", BYTE, "VA", 0,
         {"\tMovlw 44", "\tMov@wf PP0", "\tMovlw 1", "\tMov@wf PP0H", "\tMovlw 2", "\tF@C Dig", "\tMov@wf VA"}, ""},
        {"DIG VA, VB", WREG, "NONE", 0, {"\tMov@fw VA", "\tMov@wf PP0", "\tClr@F PP0H", "\tMov@fw VB", "\tF@C Dig"}, ""},
        {"DIG FB, 0", BYTE, "VA", 0,
         {"\tClrw", "\tBtf@sc BITS,3", "\tMovlw 1", "\tMov@wf PP0", "\tClr@F PP0H", "\tClrw", "\tF@C Dig",
          "\tMov@wf VA"}, ""},
        {"DIG VA 2", BYTE, "VB", 0, {"\tMov@fw VA", "\tMov@wf PP0", "\tClr@F PP0H"}, "Comma missing"},
        {"DIG WARR, 1", BYTE, "VB", 0, {}, "ARRAY variables not supported in DIG"},
        {"DIG VA, WARR", BYTE, "VB", 0, {"\tMov@fw VA", "\tMov@wf PP0", "\tClr@F PP0H"}, "ARRAY variables not supported in DIG"},
        {"DIG", BYTE, "VB", 0, {}, "Syntax Error"},
        // PEEK: a register's byte, no call
        {"PEEK 6", BYTE, "VA", 0, {"\tMov@fw 6", "\tMov@wf VA"}, ""},
        {"PEEK WA", WORD, "WA", 0, {"\tMov@fw WA", "\tMov@wf WA", "\tClr@F WAH"}, ""},
        {"PEEK VA", WREG, "NONE", 0, {"\tMov@fw VA"}, ""},
        {"PEEK", BYTE, "VA", 0, {}, "Syntax Error"},
        // INKEY
        {"INKEY", BYTE, "VA", 0, {"\tF@C Inkey", "\tMov@wf VA"}, ""},
        {"INKEY", WORD, "WA", 0, {"\tF@C Inkey", "\tMov@wf WA", "\tClr@F WAH"}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(c.text, c.dkind, c.dname, c.dbit), c.lines) << c.text << " into " << c.dname;
        EXPECT_EQ(error_text(), c.error) << c.text;
    }
}

// The request flags are set before the operands are read; PEEK has none, and
// INKEY needs two ports.
TEST_F(BuiltinTest, RequestFlags) {
    call("RANDOM", BYTE, "VA");
    EXPECT_EQ(cx.pass.request.need_rndm, 1);
    call("SIN", BYTE, "VA");
    EXPECT_EQ(cx.pass.request.need_sin, 1);
    call("COS", BYTE, "VA");
    EXPECT_EQ(cx.pass.request.need_cos, 1);
    EXPECT_EQ(cx.pass.request.need_sin, 0);
    call("DIG", BYTE, "VA");
    EXPECT_EQ(cx.pass.request.need_dig, 1);
    call("INKEY", BYTE, "VA");
    EXPECT_EQ(cx.pass.request.need_inkey, 1);
    cx.device.info.port_count = 1;
    EXPECT_EQ(call("INKEY", BYTE, "VA"), Lines{});
    EXPECT_EQ(error_text(), "Not Enough pins for a KEYPAD on this device");
    EXPECT_EQ(cx.pass.request.need_inkey, 0);
}

// A function leaves line_pos on what follows it, blanks skipped. (The angle
// of SIN and the position of DIG would take "+ 1" into their expression.)
TEST_F(BuiltinTest, StopsAtWhatFollows) {
    for (const char* text : {"RANDOM  + 1", "PEEK VA  + 1", "INKEY  + 1", "SIN VA  , 1", "DIG VA, 2  , 1"}) {
        call(text, BYTE, "VB");
        EXPECT_EQ(cx.line_buf[cx.line_pos], text[std::string(text).size() - 3]) << text;
    }
}

}  // namespace
}  // namespace kivo
