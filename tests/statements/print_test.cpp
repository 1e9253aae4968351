// PRINT's frame on the LCD channel, and CLS and CURSOR with their constant
// and run-time cursor forms.
#include <gtest/gtest.h>

#include "compiler/statements/lcd_commands.h"
#include "tests/statements/text_statement_fixture.h"

namespace kivo {
namespace {

using test::Lines;
using test::TextCase;

struct PrintTest : ::testing::Test, test::TextStatementFixture {
    void check(const TextCase& c) {
        EXPECT_EQ(compile(c.statement), c.lines) << c.statement;
        EXPECT_EQ(error_text(), c.error) << c.statement;
    }
};

TEST_F(PrintTest, FrameAndRequest) {
    check({"PRINT \"A\"", {"\tBs@f BPFH,7", "\tMovlw 'A'", "\tF@C Print", "\tClr@F BPFH"}, ""});
    EXPECT_EQ(cx.pass.request.need_print, 1);
    EXPECT_EQ(cx.pass.request.need_rsout, 0);
    // An error inside the items still closes the channel.
    check({"PRINT X, STR X", {"\tBs@f BPFH,7", "\tMov@fw _X", "\tF@C Print", "\tClr@F BPFH"},
           "Must be a BYTE array variable for STR directive"});
}

TEST_F(PrintTest, DeviceWithOnePortIsRefusedWithoutAnyLine) {
    cx.device.info.port_count = 1;
    check({"PRINT \"A\"", {}, "Not Enough Pins for an LCD on this Device"});
    EXPECT_EQ(cx.pass.request.need_print, 0);
}

TEST_F(PrintTest, Cursor) {
    const TextCase cases[] = {
        {"CURSOR 1, 1", {"\tMovlw 128", "\tF@C LCD_crs", "\tClr@F BPFH"}, ""},
        {"CURSOR 3, 1", {"\tMovlw 148", "\tF@C LCD_crs", "\tClr@F BPFH"}, ""},
        {"CURSOR 4, 20", {"\tMovlw 231", "\tF@C LCD_crs", "\tClr@F BPFH"}, ""},
        // Column 0 counts as column 1, as the run-time routine counts it.
        {"CURSOR 2, 0", {"\tMovlw 192", "\tF@C LCD_crs", "\tClr@F BPFH"}, ""},
        {"CURSOR 2, COL", {"\tMovlw 2", "\tMov@wf GEN", "\tMov@fw COL", "\tF@C Lcd_Cur", "\tClr@F BPFH"}, ""},
        {"CURSOR ROW, 5", {"\tMov@fw ROW", "\tMov@wf GEN", "\tMovlw 5", "\tF@C Lcd_Cur", "\tClr@F BPFH"}, ""},
        {"CURSOR W1, FLAG", {"\tMov@fw W1", "\tMov@wf GEN", "\tClrw", "\tBtf@sc FLAGS,2", "\tMovlw 1",
                             "\tF@C Lcd_Cur", "\tClr@F BPFH"}, ""},
        // A line without a base in the table, and a column that is an
        // expression beginning with a constant, go through the run-time routine.
        {"CURSOR 5, 1", {"\tMovlw 5", "\tMov@wf GEN", "\tMovlw 1", "\tF@C Lcd_Cur", "\tClr@F BPFH"}, ""},
        {"CURSOR 1", {"\tClr@F BPFH"}, "Comma missing"},
        {"CURSOR", {"\tClr@F BPFH"}, "Syntax Error"},
        {"CURSOR 1,", {"\tClr@F BPFH"}, "Syntax Error"},
        {"CURSOR NOPE, 1", {"\tClr@F BPFH"}, " Variable ' NOPE ' not defined"},
    };
    for (const TextCase& c : cases) check(c);
    compile("CURSOR 1, 1");
    EXPECT_EQ(cx.pass.request.need_print, 1);
    EXPECT_EQ(cx.pass.request.need_lcd_crs, 1);
    EXPECT_EQ(cx.pass.request.need_lcd_cur, 0);
    compile("CURSOR ROW, COL");
    EXPECT_EQ(cx.pass.request.need_lcd_cur, 1);
    EXPECT_EQ(cx.pass.request.need_lcd_crs, 0);
}

TEST_F(PrintTest, CursorExpressions) {
    // The line as an expression into GEN: the constant form is not tried.
    Lines lines = compile("CURSOR ROW + 1, 5");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()), (Lines{"\tMovlw 5", "\tF@C Lcd_Cur", "\tClr@F BPFH"}));
    EXPECT_EQ(error_text(), "");
    lines = compile("CURSOR 1, 2 + 3");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 2), (Lines{"\tMovlw 1", "\tMov@wf GEN"}));
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"\tF@C Lcd_Cur", "\tClr@F BPFH"}));
    EXPECT_EQ(error_text(), "");
}

TEST(CursorCommand, LineBasesAndColumns) {
    EXPECT_EQ(const_cursor_command(1, 1), 128);
    EXPECT_EQ(const_cursor_command(2, 5), 196);
    EXPECT_EQ(const_cursor_command(3, 1), 148);
    EXPECT_EQ(const_cursor_command(4, 20), 231);
    EXPECT_EQ(const_cursor_command(1, 0), 128);
    EXPECT_EQ(const_cursor_command(0, 1), -1);
    EXPECT_EQ(const_cursor_command(5, 1), -1);
}

TEST_F(PrintTest, ClearScreen) {
    check({"CLS", {"\tF@C Lcd_Cls", "\tClr@F BPFH"}, ""});
    EXPECT_EQ(cx.pass.request.need_print, 1);
    EXPECT_EQ(cx.pass.request.need_lcd_cls, 1);
}

}  // namespace
}  // namespace kivo
