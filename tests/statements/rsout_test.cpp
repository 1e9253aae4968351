// RSOUT: the items on the serial channel, the cursor and clear commands sent
// on the pin, and the LCD words that are plain names here.
#include <gtest/gtest.h>

#include "tests/statements/text_statement_fixture.h"

namespace kivo {
namespace {

using test::Lines;
using test::TextCase;

// Compiles whole RSOUT statements and compares lines and error text together. check passes the
// statement to compile from the text fixture and then reads error_text, which belongs to the
// statement just compiled. Refused statements are compared line by line too, because the output
// written before the error and the closing Clr@F BPFH remain.
struct RsoutTest : ::testing::Test, test::TextStatementFixture {
    void check(const TextCase& c) {
        EXPECT_EQ(compile(c.statement), c.lines) << c.statement;
        EXPECT_EQ(error_text(), c.error) << c.statement;
    }
};

TEST_F(RsoutTest, Items) {
    // AT 2, 1 has constant operands and becomes the single value 192 for curs. AT ROW, 3 is known
    // only at run time, so the row goes to GEN and the column to W for Cursor.
    const TextCase cases[] = {
        {"RSOUT \"OK\", 13, 10", {"\tBs@f BPFH,6", "\tMovlw 'O'", "\tF@C Rsout", "\tMovlw 'K'", "\tF@C Rsout",
                                  "\tMovlw 13", "\tF@C Rsout", "\tMovlw 10", "\tF@C Rsout", "\tClr@F BPFH"}, ""},
        {"RSOUT AT 2, 1, \"x\"", {"\tBs@f BPFH,6", "\tMovlw 192", "\tF@C curs", "\tMovlw 'x'", "\tF@C Rsout",
                                  "\tClr@F BPFH"}, ""},
        {"RSOUT AT ROW, 3", {"\tBs@f BPFH,6", "\tMov@fw ROW", "\tMov@wf GEN", "\tMovlw 3", "\tF@C Cursor",
                             "\tClr@F BPFH"}, ""},
        {"RSOUT DEC W1", {"\tBs@f BPFH,6", "\tMov@fw W1H", "\tMov@wf PP2H", "\tMov@fw W1", "\tMov@wf PP2",
                          "\tF@C o@dec2", "\tClr@F BPFH"}, ""},
        {"RSOUT STR BUF", {"\tBs@f BPFH,6", "\tMovlw 10", "\tMov@wf GEN4", "\tClr@F PP2H", "\tMovlw 40",
                           "\tF@C sb@strout", "\tClr@F BPFH"}, ""},
        {"RSOUT CLS", {"\tBs@f BPFH,6", "\tF@C Cls", "\tClr@F BPFH"}, ""},
        // No refused words: INVERSE and XOR are read as operand names.
        {"RSOUT XOR", {"\tBs@f BPFH,6", "\tClr@F BPFH"}, " Variable ' XOR ' not defined"},
        {"RSOUT INVERSE", {"\tBs@f BPFH,6", "\tClr@F BPFH"}, " Variable ' INVERSE ' not defined"},
        {"RSOUT X Y", {"\tBs@f BPFH,6", "\tMov@fw _X", "\tF@C Rsout", "\tClr@F BPFH"}, "Comma missing"},
    };
    for (const TextCase& c : cases) check(c);
}

TEST_F(RsoutTest, RequestFlags) {
    compile("RSOUT \"A\"");
    EXPECT_EQ(cx.pass.request.need_rsout, 1);
    // need_print has to stay 0 after each statement here, even where CLS and AT ask for LCD
    // routines.
    EXPECT_EQ(cx.pass.request.need_print, 0);
    compile("RSOUT CLS");
    EXPECT_EQ(cx.pass.request.need_lcd_cls, 1);
    EXPECT_EQ(cx.pass.request.need_print, 0);
    compile("RSOUT AT 1, 1");
    EXPECT_EQ(cx.pass.request.need_lcd_crs, 1);
    EXPECT_EQ(cx.pass.request.need_print, 0);
}

TEST_F(RsoutTest, NoPortCheck) {
    // One port is enough: the item compiles as usual.
    cx.device.info.port_count = 1;
    check({"RSOUT 65", {"\tBs@f BPFH,6", "\tMovlw 65", "\tF@C Rsout", "\tClr@F BPFH"}, ""});
}

}  // namespace
}  // namespace kivo
