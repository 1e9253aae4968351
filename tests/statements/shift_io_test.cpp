// SHIN and SHOUT: exact lines per item form (modes, bit counts, kinds), the
// request flags and every refusal, on the 16F84 (PORTB at 6).
#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/statements/statements.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo::test {
namespace {

using StatementFn = void (*)(CompileContext&);

// The error field decides how a row is read. With an empty error, the test puts the two pins in
// front of operands and compares the output with the pin head plus lines. With an error text,
// operands is the whole statement line and lines is not compared.
struct ShiftCase {
    // SHIN and SHOUT rows share one table and one test body because the statement is called
    // directly through this pointer.
    StatementFn compile;
    const char* operands;
    const char* lines;  // after the head, tab_lines notation
    const char* error;  // "" when none
};

// The head of "PORTB.0, PORTB.1, <mode>": data pin GEN:GENH, clock GEN2:GEN2H.
const char* kPins = "Movlw 6;Mov@wf GEN;Movlw 1;Mov@wf GENH;Movlw 6;Mov@wf GEN2;Movlw 2;Mov@wf GEN2H;";

// The mode number goes to GPR: MSBPRE is 0, written as a clear, and LSBPOST_H is 7. No count, or
// \8, calls the eight-bit entry; another count is loaded into W last, because moving the data
// bytes also uses W. SHOUT of 300 sends 44, while 300\10 also puts 1 in PP0H, as 300 = 1 * 256 +
// 44. A byte value with \12 clears PP0H instead, so no old high bits go out. Refusal texts must
// match to the letter: BYTE ARRAY for SHIN, BYTE array for SHOUT.
const ShiftCase kCases[] = {
    // SHIN: the example, modes, counts and destination kinds
    {compile_shin, "MSBPRE, [VAL, CNT\\16]",
     "Clr@F GPR;F@C Sh@in8;Mov@fw PP0;Mov@wf VAL;Movlw 16;F@C Sh@in;Mov@fw PP0H;Mov@wf CNTH;Mov@fw PP0;Mov@wf CNT", ""},
    {compile_shin, "LSBPRE_L, [VAL]", "Movlw 1;Mov@wf GPR;F@C Sh@in8;Mov@fw PP0;Mov@wf VAL", ""},
    {compile_shin, "MSBPOST, [VAL]", "Movlw 2;Mov@wf GPR;F@C Sh@in8;Mov@fw PP0;Mov@wf VAL", ""},
    {compile_shin, "LSBPOST_L, [VAL]", "Movlw 3;Mov@wf GPR;F@C Sh@in8;Mov@fw PP0;Mov@wf VAL", ""},
    {compile_shin, "MSBPRE_H, [VAL]", "Movlw 4;Mov@wf GPR;F@C Sh@in8;Mov@fw PP0;Mov@wf VAL", ""},
    {compile_shin, "LSBPOST_H, [VAL]", "Movlw 7;Mov@wf GPR;F@C Sh@in8;Mov@fw PP0;Mov@wf VAL", ""},
    {compile_shin, "5, [VAL]", "Movlw 5;Mov@wf GPR;F@C Sh@in8;Mov@fw PP0;Mov@wf VAL", ""},
    {compile_shin, "MODE6, [VAL]", "Movlw 6;Mov@wf GPR;F@C Sh@in8;Mov@fw PP0;Mov@wf VAL", ""},
    {compile_shin, "MSBPRE, [VAL\\4]", "Clr@F GPR;Movlw 4;F@C Sh@in;Mov@fw PP0;Mov@wf VAL", ""},
    {compile_shin, "MSBPRE, [VAL\\8]", "Clr@F GPR;F@C Sh@in8;Mov@fw PP0;Mov@wf VAL", ""},
    {compile_shin, "MSBPRE, [VAL\\0]", "Clr@F GPR;Clrw;F@C Sh@in;Mov@fw PP0;Mov@wf VAL", ""},
    {compile_shin, "MSBPRE, [VAL\\12]", "Clr@F GPR;Movlw 12;F@C Sh@in;Mov@fw PP0;Mov@wf VAL", ""},
    {compile_shin, "MSBPRE, [CNT]", "Clr@F GPR;F@C Sh@in8;Mov@fw PP0;Mov@wf CNT;Clr@F CNTH", ""},
    {compile_shin, "MSBPRE, [FLAGS.3]", "Clr@F GPR;F@C Sh@in8;Byte_Bit PP0,FLAGS,3", ""},
    {compile_shin, "MSBPRE, [20]", "Clr@F GPR;F@C Sh@in8;Mov@fw PP0;Mov@wf 20", ""},
    {compile_shin, "MSBPRE, [WARR]", "Clr@F GPR;F@C Sh@in8", ""},
    {compile_shin, "MSBPRE, [BUF[2]\\4, VAL]",
     "Clr@F GPR;Movlw 4;F@C Sh@in;Mov@fw PP0;Mov@wf BUF#2;F@C Sh@in8;Mov@fw PP0;Mov@wf VAL", ""},
    {compile_shin, "MSBPRE , [ VAL , VAL ]", "Clr@F GPR;F@C Sh@in8;Mov@fw PP0;Mov@wf VAL;F@C Sh@in8;Mov@fw PP0;Mov@wf VAL", ""},
    // SHOUT: modes and value kinds
    {compile_shout, "MSBFIRST, [CNT\\16]", "Movlw 1;Mov@wf GPR;Mov@fw CNTH;Mov@wf PP0H;Mov@fw CNT;Mov@wf PP0;Movlw 16;F@C Sh@ot", ""},
    {compile_shout, "MSBFIRST, [CNT]", "Movlw 1;Mov@wf GPR;Mov@fw CNT;Mov@wf PP0;F@C Sh@ot8", ""},
    {compile_shout, "LSBFIRST_L, [VAL]", "Clr@F GPR;Mov@fw VAL;Mov@wf PP0;F@C Sh@ot8", ""},
    {compile_shout, "LSBFIRST_H, [VAL]", "Movlw 4;Mov@wf GPR;Mov@fw VAL;Mov@wf PP0;F@C Sh@ot8", ""},
    {compile_shout, "MSBFIRST_H, [VAL\\12]", "Movlw 5;Mov@wf GPR;Mov@fw VAL;Mov@wf PP0;Clr@F PP0H;Movlw 12;F@C Sh@ot", ""},
    {compile_shout, "6, [VAL]", "Movlw 6;Mov@wf GPR;Mov@fw VAL;Mov@wf PP0;F@C Sh@ot8", ""},
    {compile_shout, "LSBFIRST, [300]", "Clr@F GPR;Movlw 44;Mov@wf PP0;F@C Sh@ot8", ""},
    {compile_shout, "LSBFIRST, [300\\10]", "Clr@F GPR;Movlw 44;Mov@wf PP0;Movlw 1;Mov@wf PP0H;Movlw 10;F@C Sh@ot", ""},
    {compile_shout, "LSBFIRST, [0]", "Clr@F GPR;Clr@F PP0;F@C Sh@ot8", ""},
    {compile_shout, "LSBFIRST, [BUF[1]\\12]", "Clr@F GPR;Mov@fw BUF#1;Mov@wf PP0;Clr@F PP0H;Movlw 12;F@C Sh@ot", ""},
    {compile_shout, "LSBFIRST, [VAL + 1]", "Clr@F GPR;Incf@W VAL;Mov@wf PP0;F@C Sh@ot8", ""},
    // refusals
    {compile_shin, "", "", "Syntax Error"},
    {compile_shin, "VAL, PORTB.1, MSBPRE, [VAL]", "", "Must be a PORT.BIT declaration for the DATA pin"},
    {compile_shin, "PORTB.0, CNT, MSBPRE, [VAL]", "", "Must be a PORT.BIT declaration for the CLOCK pin"},
    {compile_shin, "PORTB.0 PORTB.1, MSBPRE, [VAL]", "", "Comma missing"},
    {compile_shin, "PORTB.0, PORTB.1, , [VAL]", "", "Syntax Error"},
    {compile_shin, "PORTB.0, PORTB.1, LSBFIRST, [VAL]", "", "Must be a CONSTANT declaration for the MODE"},
    {compile_shout, "PORTB.0, PORTB.1, MSBPRE, [VAL]", "", "Must be a CONSTANT declaration for the MODE"},
    {compile_shin, "PORTB.0, PORTB.1, MSBPRE VAL", "", "Comma missing"},
    {compile_shin, "PORTB.0, PORTB.1, MSBPRE, VAL", "", "'[' missing"},
    {compile_shin, "PORTB.0, PORTB.1, MSBPRE, [ ]", "", "Syntax Error"},
    {compile_shout, "PORTB.0, PORTB.1, MSBFIRST, [ ]", "", "Syntax Error"},
    {compile_shin, "PORTB.0, PORTB.1, MSBPRE, [VAL", "", "']' missing"},
    {compile_shin, "PORTB.0, PORTB.1, MSBPRE, [VAL,", "", "']' missing"},
    {compile_shin, "PORTB.0, PORTB.1, MSBPRE, [VAL CNT]", "", "Comma missing"},
    {compile_shin, "PORTB.0, PORTB.1, MSBPRE, [VAL\\CNT]", "", "Must be a CONSTANT declaration for the amount of shifts"},
    {compile_shout, "PORTB.0, PORTB.1, MSBFIRST, [VAL\\]", "", "Syntax Error"},
    {compile_shin, "PORTB.0, PORTB.1, MSBPRE, [STR VAL]", "", "Must be a BYTE ARRAY variable for STR directive"},
    {compile_shout, "PORTB.0, PORTB.1, MSBFIRST, [STR VAL]", "", "Must be a BYTE array variable for STR directive"},
    {compile_shin, "PORTB.0, PORTB.1, MSBPRE, [STR BUF\\VAL]", "", "Must be a constant value for STR length"},
    {compile_shout, "PORTB.0, PORTB.1, MSBFIRST, [STR]", "", "Syntax Error"},
};

// Declares the names the table rows use. The sizes matter: VAL is a byte and CNT a word, which is
// why a 16-bit transfer of CNT touches CNTH and one of VAL does not.
struct ShiftFixture : ExpressionFixture {
    ShiftFixture() {
        load_device("16F84");
        dim("VAL", BYTE);
        dim("CNT", WORD);
        dim("FLAGS", BYTE);
        // The array is entered at the current free address, which is not advanced until the loop
        // below, so BUF and BUF#0 start at the same place.
        add_variable("BUF", BYTE_ARRAY, cx.variables.next_free_address, 4);
        // A constant index compiles to one of these element names: BUF[2] in a row becomes BUF#2
        // in its expected line. The increment runs once per element and so reserves the array's
        // four bytes.
        for (int i = 0; i < 4; ++i) add_variable("BUF#" + std::to_string(i), BYTE, cx.variables.next_free_address++);
        add_variable("WARR", WORD_ARRAY, cx.variables.next_free_address, 2);
        // Two words take four bytes, so the next free address moves by 4 and not by the element
        // count of 2.
        cx.variables.next_free_address += 4;
        // Lets a row give the mode through a named constant; MODE6 must produce the same load of 6
        // that a plain number would.
        add_constant("MODE6", 6);
    }
};

TEST(ShiftStatements, LinesAndRefusals) {
    for (const ShiftCase& c : kCases) {
        // A new fixture per row keeps messages, output and request flags of one statement out of
        // the next, so rows can be added or reordered freely.
        ShiftFixture f;
        const bool with_pins = *c.error == '\0';
        // Refusal rows must spell out their pins, since several of them test a wrong pin or a
        // missing comma between the pins.
        const std::string operands = with_pins ? std::string("PORTB.0, PORTB.1, ") + c.operands : c.operands;
        f.set_line(operands);
        c.compile(f.cx);
        EXPECT_EQ(f.error_text(), c.error) << operands;
        // Output is compared for accepted rows only. The empty lines field of a refusal row
        // therefore does not claim that nothing was written before the error.
        if (with_pins) {
            EXPECT_EQ(f.output(), tab_lines(std::string(kPins) + c.lines)) << operands;
        }
    }
}

// Each statement must request its own library routine and leave the other's flag clear. Two
// fixtures are needed, because a flag set by the first compile could otherwise be seen in the
// second check.
TEST(ShiftStatements, RequestFlags) {
    ShiftFixture in;
    in.set_line("PORTB.0, PORTB.1, MSBPRE, [VAL]");
    compile_shin(in.cx);
    EXPECT_TRUE(in.cx.pass.request.need_sh_in);
    EXPECT_FALSE(in.cx.pass.request.need_sh_ot);
    ShiftFixture out;
    out.set_line("PORTB.0, PORTB.1, MSBFIRST, [VAL]");
    compile_shout(out.cx);
    EXPECT_TRUE(out.cx.pass.request.need_sh_ot);
    EXPECT_FALSE(out.cx.pass.request.need_sh_in);
}

// STR moves one 8-bit transfer per element: the whole array without a count,
// else the count given. The loop itself is the shared array loop's.
TEST(ShiftStatements, StrItemsCallTheEightBitEntry) {
    struct Case {
        StatementFn compile;
        const char* list;
        // The leading tab is part of the text, because the call is compared with whole output
        // lines.
        const char* call;
    };
    for (const Case& c : {Case{compile_shin, "MSBPRE, [STR BUF]", "\tF@C Sh@in8"},
                          Case{compile_shin, "MSBPRE, [STR BUF\\3]", "\tF@C Sh@in8"},
                          Case{compile_shout, "MSBFIRST, [STR BUF\\3, VAL]", "\tF@C Sh@ot8"}}) {
        ShiftFixture f;
        f.set_line(std::string("PORTB.0, PORTB.1, ") + c.list);
        c.compile(f.cx);
        EXPECT_EQ(f.error_text(), "") << c.list;
        const auto lines = f.output();
        // The check asks for at least one call and not an exact number, as the VAL item after the
        // array makes a call of its own.
        EXPECT_GE(std::count(lines.begin(), lines.end(), std::string(c.call)), 1) << c.list;
    }
}

// A STR count beyond the array moves the whole array and no more.
TEST(ShiftStatements, StrCountStopsAtTheArraysEnd) {
    for (StatementFn compile : {compile_shin, compile_shout}) {
        // The mode name has to follow the statement: SHIN refuses the FIRST names and SHOUT
        // refuses MSBPRE, as the refusal rows above show.
        const char* mode = compile == compile_shin ? "MSBPRE" : "MSBFIRST";
        // Both fixtures start from the same state, so names and labels numbered by counters come
        // out alike and the two outputs can be compared line by line.
        ShiftFixture whole, beyond;
        whole.set_line(std::string("PORTB.0, PORTB.1, ") + mode + ", [STR BUF]");
        // BUF has 4 elements, so a count of 9 is cut to 4 without an error. PRINT STR and the STR
        // copy differ here: they refuse a count beyond the array.
        beyond.set_line(std::string("PORTB.0, PORTB.1, ") + mode + ", [STR BUF\\9]");
        compile(whole.cx);
        compile(beyond.cx);
        EXPECT_EQ(beyond.error_text(), "") << mode;
        EXPECT_EQ(beyond.output(), whole.output()) << mode;
    }
}

}  // namespace
}  // namespace kivo::test
