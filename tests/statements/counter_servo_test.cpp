// COUNTER as a value function and SERVO as a statement: exact lines by
// period, width and destination kind, request flags and refusals.
#include <gtest/gtest.h>

#include "compiler/statements/counter_servo.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo::test {
namespace {

// one_port selects the device whose port is GPIO with TRISIO as its direction register; otherwise
// the 16F84 with PORTA and PORTB is used.
struct CounterFixture : ExpressionFixture {
    explicit CounterFixture(bool one_port = false) {
        if (one_port)
            load_one_port_device();
        else
            load_device("16F84");
        dim("NV", WORD);
        dim("PV", WORD);
        dim("BV", BYTE);
        dim("FL", BYTE);
        add_variable("WARR", WORD_ARRAY, cx.variables.next_free_address, 4);
        // Four words take eight bytes, so the next free address moves past the array.
        cx.variables.next_free_address += 8;
    }
};

struct CounterCase {
    const char* operands;
    int dkind;
    const char* dname;
    int dbit;
    const char* lines;
    const char* error;
};

// Before the call the period is in PP1 and PP1H, the port's address in FSR and the bit mask in W:
// PORTA.2 gives address 5 and mask 4. The period 1000 is 3 * 256 + 232, hence 232 in PP1 and 3 in
// PP1H. The count comes back with its low byte in W and its high byte in PP1H, which only the WORD
// destination stores. The mask is loaded last because every earlier step uses W.
const CounterCase kCounterCases[] = {
    {"PORTB.0, 100", WORD, "NV", 0,
     "Movlw 100;Mov@wf PP1;Clr@F PP1H;Movlw 6;Mov@wf FSR;Movlw 1;F@C count;Mov@wf NV;Mov@fw PP1H;Mov@wf NVH", ""},
    {"PORTA.2, PV", BYTE, "BV", 0,
     "Mov@fw PVH;Mov@wf PP1H;Mov@fw PV;Mov@wf PP1;Movlw 5;Mov@wf FSR;Movlw 4;F@C count;Mov@wf BV", ""},
    {"PORTB.7, BV", BIT, "FL", 2,
     "Mov@fw BV;Mov@wf PP1;Clr@F PP1H;Movlw 6;Mov@wf FSR;Movlw 128;F@C count;Wreg_Bit FL,2", ""},
    {"PORTB.0, 1000", WREG, "NONE", 0, "Movlw 232;Mov@wf PP1;Movlw 3;Mov@wf PP1H;Movlw 6;Mov@wf FSR;Movlw 1;F@C count", ""},
    {"BV, 100", WORD, "NV", 0, "", "Must be a PORT.BIT declaration for the COUNT pin"},
    {"", WORD, "NV", 0, "", "Syntax Error"},
    {"PORTB.0 100", WORD, "NV", 0, "", "Comma missing"},
    {"PORTB.0,", WORD, "NV", 0, "", "Syntax Error"},
    {"PORTB.0, WARR", WORD, "NV", 0, "", "ARRAY variables not supported in COUNTER"},
};

TEST(Counter, LinesAndRefusals) {
    for (const CounterCase& c : kCounterCases) {
        CounterFixture f;
        f.set_line(c.operands);
        compile_counter_function(f.cx, c.dkind, c.dname, c.dbit);
        EXPECT_EQ(f.error_text(), c.error) << c.operands;
        if (*c.error == '\0') {
            EXPECT_EQ(f.output(), tab_lines(c.lines)) << c.operands;
        }
        // Refused rows are checked as well: the request is set even when the operands turn out to
        // be wrong.
        EXPECT_EQ(f.cx.pass.request.need_count, 1) << c.operands;
    }
}

struct ServoCase {
    bool one_port;
    int xtal;
    const char* operands;
    const char* lines;
    const char* error;
};

// A byte width goes in W to dl@us. A wider one puts its high byte in PP0H and its low byte in W
// for dlus@w: 1500 is 5 * 256 + 220 and 800 is 3 * 256 + 32. The pin is made an output, set high,
// held for the delay and then cleared.
const ServoCase kServoCases[] = {
    {false, 4, "PORTB.3, 1500", "Bc@f TRISB,3;Bs@f PORTB,3;Movlw 5;Mov@wf PP0H;Movlw 220;F@C dlus@w;Bc@f PORTB,3", ""},
    // Small constants still call the routine at every crystal.
    {false, 4, "PORTB.3, 10", "Bc@f TRISB,3;Bs@f PORTB,3;Movlw 10;F@C dl@us;Bc@f PORTB,3", ""},
    {false, 20, "PORTB.3, 10", "Bc@f TRISB,3;Bs@f PORTB,3;Movlw 10;F@C dl@us;Bc@f PORTB,3", ""},
    {false, 4, "PORTA.1, BV", "Bc@f TRISA,1;Bs@f PORTA,1;Mov@fw BV;F@C dl@us;Bc@f PORTA,1", ""},
    {false, 4, "PORTA.1, PV",
     "Bc@f TRISA,1;Bs@f PORTA,1;Mov@fw PVH;Mov@wf PP0H;Mov@fw PV;F@C dlus@w;Bc@f PORTA,1", ""},
    {true, 4, "GPIO.1, 800", "Bc@f TRISIO,1;Bs@f GPIO,1;Movlw 3;Mov@wf PP0H;Movlw 32;F@C dlus@w;Bc@f GPIO,1", ""},
    // A bit of a RAM variable has no direction register.
    {false, 4, "FL.1, 10", "Bs@f FL,1;Movlw 10;F@C dl@us;Bc@f FL,1", ""},
    {false, 4, "BV, 10", "", "Must be a PORT.BIT declaration for the SERVO pin"},
    {false, 4, "PORTB.3 10", "", "Comma missing"},
    {false, 4, "PORTB.3, WARR", "", "ARRAY variables not supported in SERVO"},
};

TEST(Servo, LinesAndRefusals) {
    for (const ServoCase& c : kServoCases) {
        CounterFixture f(c.one_port);
        f.cx.pass.declare_settings.xtal = c.xtal;
        // The operand line does not contain the statement's name, so it is set by hand.
        f.cx.command_word = "SERVO";
        f.set_line(c.operands);
        compile_servo(f.cx);
        EXPECT_EQ(f.error_text(), c.error) << c.operands;
        if (*c.error == '\0') {
            EXPECT_EQ(f.output(), tab_lines(c.lines)) << c.operands;
        }
        // One flag covers both delay routines, dl@us and dlus@w, and it is set for refused rows
        // too.
        EXPECT_EQ(f.cx.pass.request.need_dl_us, 1) << c.operands;
    }
}

// A missing width ends the statement after the direction and pin-high lines.
TEST(Servo, MissingWidthKeepsTheLinesBefore) {
    // The comma is present, so the statement gets past the comma check and fails on the width. By
    // then the direction and pin-high lines are written, and neither the delay nor the final Bc@f
    // follows.
    CounterFixture f;
    f.set_line("PORTB.3,");
    compile_servo(f.cx);
    EXPECT_EQ(f.error_text(), "Syntax Error");
    EXPECT_EQ(f.output(), tab_lines("Bc@f TRISB,3;Bs@f PORTB,3"));
}

}  // namespace
}  // namespace kivo::test
