// The text items as PRINT compiles them: every item form, its digit counts,
// the separators and the refusals, each as the exact lines between the
// channel line and "\tClr@F BPFH".
#include <gtest/gtest.h>

#include "tests/statements/text_statement_fixture.h"

namespace kivo {
namespace {

using test::Lines;
using test::TextCase;

// Runs whole PRINT statements, so a row has to list only the lines its items produce. The rows of
// a test share one fixture, which means that a statement must not be affected by the one before
// it, even if that one was refused.
struct TextItemsTest : ::testing::Test, test::TextStatementFixture {
    // Puts the channel line in front of the row's lines and the clear of BPFH after them. This
    // frame is expected for refused statements too: PRINT NOPE has no lines of its own but must
    // still write both. An item before the error also stays, as in PRINT X Y.
    void check(const TextCase& c) {
        Lines expected{"\tBs@f BPFH,7"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        expected.push_back("\tClr@F BPFH");
        EXPECT_EQ(compile(c.statement), expected) << c.statement;
        // Read after compile, because the text belongs to the statement just compiled.
        EXPECT_EQ(error_text(), c.error) << c.statement;
    }
};

TEST_F(TextItemsTest, QuotedTextAndCharacters) {
    // A plain number is sent as one byte, so 321 becomes 65 (321 - 256), and 0 is written as Clrw.
    // A trailing comma, a colon or a quote comment ends the list without an error, but two
    // operands without a comma are refused after the first has been compiled.
    const TextCase cases[] = {
        {"PRINT \"Hi\"", {"\tMovlw 'H'", "\tF@C Print", "\tMovlw 'i'", "\tF@C Print"}, ""},
        // A repeated character is not loaded again; the quote and the backslash are escaped.
        {"PRINT \"AA\"", {"\tMovlw 'A'", "\tF@C Print", "\tF@C Print"}, ""},
        {"PRINT \"It's\"", {"\tMovlw 'I'", "\tF@C Print", "\tMovlw 't'", "\tF@C Print", "\tMovlw '\\''",
                            "\tF@C Print", "\tMovlw 's'", "\tF@C Print"}, ""},
        {"PRINT \"a\\b\"", {"\tMovlw 'a'", "\tF@C Print", "\tMovlw '\\\\'", "\tF@C Print", "\tMovlw 'b'",
                            "\tF@C Print"}, ""},
        {"PRINT \"\"", {}, ""},
        {"PRINT \"ab", {"\tMovlw 'a'", "\tF@C Print", "\tMovlw 'b'", "\tF@C Print"}, ""},  // unclosed: to the end
        {"PRINT 321", {"\tMovlw 65", "\tF@C Print"}, ""},
        {"PRINT 254, 1", {"\tMovlw 254", "\tF@C Print", "\tMovlw 1", "\tF@C Print"}, ""},
        {"PRINT 0", {"\tClrw", "\tF@C Print"}, ""},
        {"PRINT X, W1", {"\tMov@fw _X", "\tF@C Print", "\tMov@fw W1", "\tF@C Print"}, ""},
        {"PRINT X,", {"\tMov@fw _X", "\tF@C Print"}, ""},
        {"PRINT X : X = 1", {"\tMov@fw _X", "\tF@C Print"}, ""},
        {"PRINT TOTAL ' note", {"\tMov@fw TOTAL", "\tF@C Print"}, ""},
        {"PRINT X TOTAL", {"\tMov@fw _X", "\tF@C Print"}, "Comma missing"},
        {"PRINT X Y", {"\tMov@fw _X", "\tF@C Print"}, "Comma missing"},
        {"PRINT NOPE", {}, " Variable ' NOPE ' not defined"},
    };
    for (const TextCase& c : cases) check(c);
}

TEST_F(TextItemsTest, NumbersWithAndWithoutDigitCounts) {
    // The value goes to PP2 and PP2H, for example 1000 as 232 and 3. DEC and BIN pass a digit
    // count in GEN4H and switch to the entries o@decb and Out_Binb; a count of 0 is accepted and
    // clears GEN4H. HEX has no such count: HEX1 and HEX4 each call an entry of their own, and HEX0
    // is refused. The @ form of a byte loads PP2 alone and calls o@dec2b, while a word or a
    // constant above 255, such as BIG with 300 = 256 + 44, takes the two-byte route through
    // o@dec2.
    const TextCase cases[] = {
        {"PRINT HEX 200", {"\tClr@F PP2H", "\tMovlw 200", "\tMov@wf PP2", "\tF@C Out_Hex"}, ""},
        {"PRINT DEC 1000", {"\tMovlw 232", "\tMov@wf PP2", "\tMovlw 3", "\tMov@wf PP2H", "\tF@C o@dec2"}, ""},
        {"PRINT DEC BIG", {"\tMovlw 44", "\tMov@wf PP2", "\tMovlw 1", "\tMov@wf PP2H", "\tF@C o@dec2"}, ""},
        {"PRINT DEC3 TOTAL", {"\tMovlw 3", "\tMov@wf GEN4H", "\tBc@f BPF,3", "\tClr@F PP2H", "\tMov@fw TOTAL",
                              "\tMov@wf PP2", "\tF@C o@decb"}, ""},
        // The second item does not inherit the count of the first.
        {"PRINT DEC3 X, DEC N", {"\tMovlw 3", "\tMov@wf GEN4H", "\tBc@f BPF,3", "\tClr@F PP2H", "\tMov@fw _X",
                                 "\tMov@wf PP2", "\tF@C o@decb", "\tClr@F PP2H", "\tMov@fw _N", "\tMov@wf PP2",
                                 "\tF@C o@dec2"}, ""},
        {"PRINT DEC10 X", {"\tMovlw 1", "\tMov@wf GEN4H", "\tBc@f BPF,3", "\tClr@F PP2H", "\tMov@fw _X",
                           "\tMov@wf PP2", "\tF@C o@decb"}, ""},
        {"PRINT DEC0 X", {"\tClr@F GEN4H", "\tBc@f BPF,3", "\tClr@F PP2H", "\tMov@fw _X", "\tMov@wf PP2",
                          "\tF@C o@decb"}, ""},
        {"PRINT BIN16 W1", {"\tMovlw 16", "\tMov@wf GEN4H", "\tBc@f BPF,3", "\tMov@fw W1H", "\tMov@wf PP2H",
                            "\tMov@fw W1", "\tMov@wf PP2", "\tF@C Out_Binb"}, ""},
        {"PRINT BIN0 X", {"\tClr@F GEN4H", "\tBc@f BPF,3", "\tClr@F PP2H", "\tMov@fw _X", "\tMov@wf PP2",
                          "\tF@C Out_Binb"}, ""},
        {"PRINT BIN X", {"\tClr@F PP2H", "\tMov@fw _X", "\tMov@wf PP2", "\tF@C Out_Bin2"}, ""},
        {"PRINT HEX4 W1", {"\tMov@fw W1H", "\tMov@wf PP2H", "\tMov@fw W1", "\tMov@wf PP2", "\tF@C Out_Hex4"}, ""},
        {"PRINT HEX1 0", {"\tClr@F PP2H", "\tClr@F PP2", "\tF@C Out_Hex1"}, ""},
        {"PRINT BIN17 X", {}, "Invalid BIN instruction"},
        {"PRINT HEX5 X", {}, "Invalid HEX instruction"},
        {"PRINT HEX0 X", {}, "Invalid HEX instruction"},
        {"PRINT DEC6 X", {}, "Invalid DEC instruction"},
        // A name that begins with a modifier's letters and goes on with digits is that modifier.
        {"PRINT STR1", {}, "Syntax Error"},
        {"PRINT HEXA", {}, " Variable ' HEXA ' not defined"},
        {"PRINT @X", {"\tMov@fw _X", "\tMov@wf PP2", "\tF@C o@dec2b"}, ""},
        {"PRINT @ 7", {"\tMovlw 7", "\tMov@wf PP2", "\tF@C o@dec2b"}, ""},
        {"PRINT @W1", {"\tMov@fw W1H", "\tMov@wf PP2H", "\tMov@fw W1", "\tMov@wf PP2", "\tF@C o@dec2"}, ""},
        {"PRINT @BIG", {"\tMovlw 44", "\tMov@wf PP2", "\tMovlw 1", "\tMov@wf PP2H", "\tF@C o@dec2"}, ""},
    };
    for (const TextCase& c : cases) check(c);
}

// The three number items must request their own routines as well as need_print, although no plain
// character is printed here.
TEST_F(TextItemsTest, NumberItemRequestFlags) {
    compile("PRINT HEX X, BIN X, DEC X");
    EXPECT_EQ(cx.pass.request.need_print, 1);
    EXPECT_EQ(cx.pass.request.need_out_hex, 1);
    EXPECT_EQ(cx.pass.request.need_out_bin, 1);
    EXPECT_EQ(cx.pass.request.need_o_dec, 1);
    compile("PRINT @X");
    EXPECT_EQ(cx.pass.request.need_o_dec, 1);
    // The flag set by the first statement has to be gone, which shows that requests start again
    // with each compile call. Flag checks must therefore directly follow the statement they are
    // about.
    EXPECT_EQ(cx.pass.request.need_out_hex, 0);
}

TEST_F(TextItemsTest, RepeatedCharacter) {
    // The count is stored in GEN4H first and the character loaded last, since both pass through W
    // and Rep takes the character there. A quoted star is its character code, 42. From a word
    // count only the low byte is used, and a character value of 0 is written as Movlw 0 and not as
    // Clrw.
    const TextCase cases[] = {
        {"PRINT REP \"*\"\\5", {"\tMovlw 5", "\tMov@wf GEN4H", "\tMovlw 42", "\tF@C Rep"}, ""},
        {"PRINT REP 0\\N", {"\tMov@fw _N", "\tMov@wf GEN4H", "\tMovlw 0", "\tF@C Rep"}, ""},
        {"PRINT REP X\\W1", {"\tMov@fw W1", "\tMov@wf GEN4H", "\tMov@fw _X", "\tF@C Rep"}, ""},
        {"PRINT REP \"*\" 5", {}, "Invalid REP instruction"},
        {"PRINT REP \"*\\5", {}, "Missing Quote"},
        {"PRINT REP \"*\"\\BUF", {}, "ARRAY variables not supported by REP"},
        {"PRINT REP \"*\"\\", {}, "Syntax Error"},
    };
    for (const TextCase& c : cases) check(c);
    // Compiled again because the last row above is a refusal and leaves no request of a successful
    // REP to check.
    compile("PRINT REP \"-\"\\3");
    EXPECT_EQ(cx.pass.request.need_rep, 1);
}

TEST_F(TextItemsTest, ByteArraysAsStrings) {
    // Without a count the array's full length of 10 goes to GEN4. A smaller count replaces it and
    // leaves the other lines as they are, while 11 is one too many and is refused.
    const TextCase cases[] = {
        {"PRINT STR BUF", {"\tMovlw 10", "\tMov@wf GEN4", "\tClr@F PP2H", "\tMovlw 40", "\tF@C sb@strout"}, ""},
        {"PRINT STR BUF\\3", {"\tMovlw 3", "\tMov@wf GEN4", "\tClr@F PP2H", "\tMovlw 40", "\tF@C sb@strout"}, ""},
        {"PRINT STR TOTAL", {}, "Must be a BYTE array variable for STR directive"},
        {"PRINT STR BUF\\N", {}, "Must be a constant value for STR length"},
        {"PRINT STR BUF\\11", {}, "STR length larger than the array"},
        {"PRINT STR", {}, "Syntax Error"},
    };
    for (const TextCase& c : cases) check(c);
    compile("PRINT STR BUF");
    EXPECT_EQ(cx.pass.request.need_sb_strout, 1);
    // The other string routine must not be requested along with this one.
    EXPECT_EQ(cx.pass.request.need_mb_strout, 0);
}

// After a number modifier the array is not sent as a string: a loop fetches one element at a time
// through FSR and INDF and converts it with the modifier's routine.
TEST_F(TextItemsTest, ArrayElementLoopAfterANumberModifier) {
    // Does not use check, which has no place for a declaration line that may or may not be there.
    Lines lines = compile("PRINT HEX STR BUF\\2");
    // The temporary's declaration line comes first when it is new.
    if (lines.size() > 1 && lines[1].rfind("N@VAR7 ", 0) == 0) lines.erase(lines.begin() + 1);
    // The counter N@VAR7 starts at 0 and is compared at the end of the loop. Sublw 2 gives zero
    // when it reaches 2, so elements 0 and 1 are printed. PP2H is cleared in each round because an
    // element is a single byte.
    const Lines expected{"\tBs@f BPFH,7", "\tClr@F N@VAR7", "Mv@lab2 R@B", "\tMov@fw N@VAR7", "\tAddlw BUF",
                         "\tMovwf FSR", "\tMovfw INDF", "\tMov@wf PP2", "\tClr@F PP2H", "\tF@C Out_Hex",
                         "\tIncf@F N@VAR7", "\tMov@fw N@VAR7", "\tSublw 2", "\tT@G 0,STATUS,2,Mv@lab2",
                         "\tClr@F BPFH"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(error_text(), "");
    // A count of 0 sends nothing, so no loop is written at all.
    check({"PRINT DEC STR BUF\\0", {}, ""});
}

TEST_F(TextItemsTest, CursorClearScreenAndRefusedWords) {
    // A constant position is worked out at compile time, with rows and columns counted from 1: AT
    // 1, 1 gives 128 and AT 2, 5 gives 128 + 64 + 4 = 196. With a variable row, the row goes to
    // GEN and the column to W, and Cursor does the sum at run time.
    const TextCase cases[] = {
        {"PRINT AT 1, 1, \"Hi\"", {"\tMovlw 128", "\tF@C LCD_crs", "\tMovlw 'H'", "\tF@C Print", "\tMovlw 'i'",
                                   "\tF@C Print"}, ""},
        {"PRINT AT 2, 5, DEC N", {"\tMovlw 196", "\tF@C LCD_crs", "\tClr@F PP2H", "\tMov@fw _N", "\tMov@wf PP2",
                                  "\tF@C o@dec2"}, ""},
        {"PRINT AT ROW, 3", {"\tMov@fw ROW", "\tMov@wf GEN", "\tMovlw 3", "\tF@C Cursor"}, ""},
        {"PRINT AT 1", {}, "Comma missing"},
        {"PRINT CLS, \"A\"", {"\tF@C Cls", "\tMovlw 'A'", "\tF@C Print"}, ""},
        {"PRINT FONT 1", {}, "Invalid LCD Type for the FONT modifier"},
        {"PRINT INVERSE 1", {}, "Invalid LCD Type for the INVERSE modifier"},
        {"PRINT XOR", {}, "Invalid LCD Type for the XOR modifier"},
        {"PRINT X, OR", {"\tMov@fw _X", "\tF@C Print"}, "Invalid LCD Type for the OR modifier"},
    };
    for (const TextCase& c : cases) check(c);
    compile("PRINT CLS");
    EXPECT_EQ(cx.pass.request.need_lcd_cls, 1);
    // Neither coordinate is constant here, so the run-time routine is requested and the one for
    // ready-made positions is not.
    compile("PRINT AT ROW, COL");
    EXPECT_EQ(cx.pass.request.need_lcd_cur, 1);
    EXPECT_EQ(cx.pass.request.need_lcd_crs, 0);
    // A name that only begins with a refused word is an ordinary operand.
    add_variable("FONTSIZE", BYTE, 30);
    // Letters after a refused word make it a different name, whereas digits after a modifier, as
    // in HEX5, are still read as part of the modifier.
    check({"PRINT FONTSIZE", {"\tMov@fw FONTSIZE", "\tF@C Print"}, ""});
}

TEST_F(TextItemsTest, ProgramMemoryString) {
    // This has to run first: the device as loaded must be refused, and the next line changes that
    // setting for the rest of the test.
    check({"PRINT VSTR MSG", {}, "Device not compatible with displaying CDATA strings"});
    cx.device.info.wrt_mask = 0;
    // The label's address is passed in two halves, the high one in GEN4H and the low one in W. W
    // is loaded last because the high half goes through it as well.
    check({"PRINT VSTR MSG", {"\tMovlw high MSG", "\tMov@wf GEN4H", "\tMovlw low MSG", "\tF@C c@strout"}, ""});
    EXPECT_EQ(cx.pass.request.need_c_strout, 1);
    // An unknown label reports an error, but the lines are still written with the name as given.
    check({"PRINT VSTR NOPE", {"\tMovlw high NOPE", "\tMov@wf GEN4H", "\tMovlw low NOPE", "\tF@C c@strout"},
           "Label 'NOPE' not found"});
}

}  // namespace
}  // namespace kivo
