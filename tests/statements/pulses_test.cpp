// PULSIN, RCIN and POT as value functions and PULSOUT as a statement: exact
// lines by pin, state, scale, period and destination kind, request flags and
// refusals, on the 16F84 and a one-port device.
#include <gtest/gtest.h>

#include "compiler/statements/pulses.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo::test {
namespace {

// Compiles the pulse and timing operations on a port pin and compares the emitted lines, which
// share one pattern: the parameter goes to PP0 or PP2, the port address to FSR, the bit mask to W,
// and then the run-time routine is called. The value functions add lines that move the result to
// the requested destination, while PULSOUT can add lines that prepare the pin. Declaration order
// here matters, because the row with FL.2 expects the address of FL to be 42.
struct PulseFixture : ExpressionFixture {
    explicit PulseFixture(bool one_port = false) {
        if (one_port)
            load_one_port_device();
        else
            load_device("16F84");
        dim("WV", WORD);
        dim("BV", BYTE);
        dim("FL", BYTE);
        add_variable("ARR", BYTE_ARRAY, cx.variables.next_free_address, 4);
        // The free address is moved on by hand after each array: 4 bytes for the four bytes of
        // ARR, then 8 for the four words of WARR. Without this the arrays would overlap.
        cx.variables.next_free_address += 4;
        add_variable("WARR", WORD_ARRAY, cx.variables.next_free_address, 4);
        cx.variables.next_free_address += 8;
        // K serves as a named state. Its value 7 is expected to be reduced to 1, like any other
        // nonzero constant in the table.
        add_constant("K", 7);
    }
};

using FunctionFn = void (*)(CompileContext&, int, const std::string&, int);

struct FunctionCase {
    FunctionFn compile;
    const char* operands;
    int dkind;
    const char* dname;
    int dbit;
    const char* lines;  // tab_lines notation
    const char* error;
};

// This is the part up to the call for PORTB.0 with state HIGH: state 1, port address 6, mask 1.
// The mask is loaded last because the earlier loads also pass through W. It stands alone for IN_W,
// where no line follows the call.
constexpr const char* kPulsinHigh = "Movlw 1;Mov@wf PP0;Movlw 6;Mov@wf FSR;Movlw 1;F@C p@in";

// PULSIN and RCIN leave a word in PP0 and PP0H; byte destinations take PP0 only, and WREG fetches
// it into W. POT returns a byte in W, so a word destination has its high byte cleared. A
// BYTE_ARRAY destination is stored to PP7 by PULSIN but gets no store from POT. A constant POT
// scale is cut to its low byte, 300 - 256 = 44, and a word variable gives only its low byte. The
// pin need not be a port: FL.2 gives mask 4.
const FunctionCase kFunctionCases[] = {
    // The destination kinds of PULSIN.
    {compile_pulsin_function, "PORTB.0, HIGH", WORD, "WV", 0,
     "Movlw 1;Mov@wf PP0;Movlw 6;Mov@wf FSR;Movlw 1;F@C p@in;Mov@fw PP0H;Mov@wf WVH;Mov@fw PP0;Mov@wf WV", ""},
    {compile_pulsin_function, "PORTB.0, HIGH", WORD_ARRAY, "PP7", 0,
     "Movlw 1;Mov@wf PP0;Movlw 6;Mov@wf FSR;Movlw 1;F@C p@in;Mov@fw PP0H;Mov@wf PP7H;Mov@fw PP0;Mov@wf PP7", ""},
    {compile_pulsin_function, "PORTB.0, HIGH", BYTE, "BV", 0, "Movlw 1;Mov@wf PP0;Movlw 6;Mov@wf FSR;Movlw 1;F@C p@in;Mov@fw PP0;Mov@wf BV", ""},
    {compile_pulsin_function, "PORTB.0, HIGH", BYTE_ARRAY, "PP7", 0, "Movlw 1;Mov@wf PP0;Movlw 6;Mov@wf FSR;Movlw 1;F@C p@in;Mov@fw PP0;Mov@wf PP7", ""},
    {compile_pulsin_function, "PORTB.0, HIGH", WREG, "NONE", 0, "Movlw 1;Mov@wf PP0;Movlw 6;Mov@wf FSR;Movlw 1;F@C p@in;Mov@fw PP0", ""},
    {compile_pulsin_function, "PORTB.0, HIGH", IN_W, "NONE", 0, kPulsinHigh, ""},
    // States and masks.
    {compile_pulsin_function, "PORTA.4, 5", IN_W, "", 0, "Movlw 1;Mov@wf PP0;Movlw 5;Mov@wf FSR;Movlw 16;F@C p@in", ""},
    {compile_pulsin_function, "PORTA.4, LOW", IN_W, "", 0, "Clr@F PP0;Movlw 5;Mov@wf FSR;Movlw 16;F@C p@in", ""},
    {compile_pulsin_function, "PORTB.7, K", IN_W, "", 0, "Movlw 1;Mov@wf PP0;Movlw 6;Mov@wf FSR;Movlw 128;F@C p@in", ""},
    {compile_pulsin_function, "FL.2, 1", IN_W, "", 0, "Movlw 1;Mov@wf PP0;Movlw 42;Mov@wf FSR;Movlw 4;F@C p@in", ""},
    {compile_rcin_function, "PORTA.4, 0", IN_W, "", 0, "Clr@F PP0;Movlw 5;Mov@wf FSR;Movlw 16;F@C crin", ""},
    {compile_rcin_function, "PORTB.1, HIGH", WORD, "WV", 0,
     "Movlw 1;Mov@wf PP0;Movlw 6;Mov@wf FSR;Movlw 2;F@C crin;Mov@fw PP0H;Mov@wf WVH;Mov@fw PP0;Mov@wf WV", ""},
    // Refusals.
    {compile_pulsin_function, "", IN_W, "", 0, "", "Syntax Error"},
    {compile_pulsin_function, "BV, 1", IN_W, "", 0, "", "Must be a PORT.BIT declaration for the PULSIN pin"},
    {compile_rcin_function, "WV, 1", IN_W, "", 0, "", "Must be a PORT.BIT declaration for the RCIN pin"},
    {compile_pulsin_function, "PORTB.0 1", IN_W, "", 0, "", "Comma missing"},
    {compile_pulsin_function, "PORTB.0,", IN_W, "", 0, "", "Syntax Error"},
    {compile_pulsin_function, "PORTB.0, BV", IN_W, "", 0, "", "Must be a CONSTANT declaration for the STATE"},
    // POT: scales and destinations.
    {compile_pot_function, "PORTB.1, 300", BYTE, "BV", 0, "Movlw 44;Mov@wf PP2;Movlw 6;Mov@wf FSR;Movlw 2;F@C pot;Mov@wf BV", ""},
    {compile_pot_function, "PORTB.1, 0", WORD, "WV", 0, "Clr@F PP2;Movlw 6;Mov@wf FSR;Movlw 2;F@C pot;Mov@wf WV;Clr@F WVH", ""},
    {compile_pot_function, "PORTB.1, WV", IN_W, "", 0, "Mov@fw WV;Mov@wf PP2;Movlw 6;Mov@wf FSR;Movlw 2;F@C pot", ""},
    {compile_pot_function, "PORTB.1, BV", BIT, "FL", 3, "Mov@fw BV;Mov@wf PP2;Movlw 6;Mov@wf FSR;Movlw 2;F@C pot;Wreg_Bit FL,3", ""},
    {compile_pot_function, "PORTB.1, 100", BYTE_ARRAY, "PP7", 0, "Movlw 100;Mov@wf PP2;Movlw 6;Mov@wf FSR;Movlw 2;F@C pot", ""},
    {compile_pot_function, "PORTB.1", IN_W, "", 0, "", "Comma missing"},
    {compile_pot_function, "PORTB.1,", IN_W, "", 0, "", "Syntax Error"},
    {compile_pot_function, "BV, 10", IN_W, "", 0, "", "Must be a PORT.BIT declaration for the POT pin"},
};

TEST(PulseFunctions, LinesAndRefusals) {
    for (const FunctionCase& c : kFunctionCases) {
        PulseFixture f;
        f.set_line(c.operands);
        c.compile(f.cx, c.dkind, c.dname, c.dbit);
        EXPECT_EQ(f.error_text(), c.error) << c.operands;
        if (*c.error == '\0') {
            EXPECT_EQ(f.output(), tab_lines(c.lines)) << c.operands << " -> " << c.dname;
        }
    }
}

TEST(PulseFunctions, RequestFlagsAndLinePosition) {
    // One fixture runs all three functions, so the flags must accumulate: a later call may not
    // clear what an earlier one requested.
    PulseFixture f;
    f.cx.current_operand.type = WORD;
    f.set_line("PORTB.0, HIGH");
    compile_pulsin_function(f.cx, IN_W, "", 0);
    f.set_line("PORTB.0, LOW");
    compile_rcin_function(f.cx, IN_W, "", 0);
    f.set_line("PORTB.0, 5");
    compile_pot_function(f.cx, IN_W, "", 0);
    EXPECT_EQ(f.cx.pass.request.need_p_in, 1);
    EXPECT_EQ(f.cx.pass.request.need_crin, 1);
    EXPECT_EQ(f.cx.pass.request.need_pot, 1);
    // The position is compared with the line set last, so this shows that POT consumed its
    // operands to the end of the line.
    EXPECT_EQ(f.cx.line_pos, f.cx.line_len);
}

struct PulsoutCase {
    bool one_port;
    const char* operands;
    const char* lines;
    const char* error;
};

// The period is a word in PP0 and PP0H: 1000 is 3 * 256 + 232, and a byte variable has PP0H
// cleared. A third operand of HIGH or LOW first makes the pin an output and sets it to the
// opposite level, so that the pulse starts from the idle state: HIGH clears PORTB,2 and LOW sets
// PORTA,0. FAST gives the same lines as no third operand, but a comma with nothing after it is
// refused.
const PulsoutCase kPulsoutCases[] = {
    {false, "PORTB.2, 0", "Clr@F PP0;Clr@F PP0H;Movlw 6;Mov@wf FSR;Movlw 4;F@C p@out", ""},
    {false, "PORTB.2, 1000", "Movlw 232;Mov@wf PP0;Movlw 3;Mov@wf PP0H;Movlw 6;Mov@wf FSR;Movlw 4;F@C p@out", ""},
    {false, "PORTB.2, BV", "Mov@fw BV;Mov@wf PP0;Clr@F PP0H;Movlw 6;Mov@wf FSR;Movlw 4;F@C p@out", ""},
    {false, "PORTB.2, WV", "Mov@fw WVH;Mov@wf PP0H;Mov@fw WV;Mov@wf PP0;Movlw 6;Mov@wf FSR;Movlw 4;F@C p@out", ""},
    {false, "PORTB.2, 100, HIGH",
     "Movlw 100;Mov@wf PP0;Clr@F PP0H;Bc@f TRISB,2;Bc@f PORTB,2;Movlw 6;Mov@wf FSR;Movlw 4;F@C p@out", ""},
    {false, "PORTA.0, 100, LOW",
     "Movlw 100;Mov@wf PP0;Clr@F PP0H;Bc@f TRISA,0;Bs@f PORTA,0;Movlw 5;Mov@wf FSR;Movlw 1;F@C p@out", ""},
    {false, "PORTB.2, 100, FAST", "Movlw 100;Mov@wf PP0;Clr@F PP0H;Movlw 6;Mov@wf FSR;Movlw 4;F@C p@out", ""},
    {true, "GPIO.1, 100, HIGH",
     "Movlw 100;Mov@wf PP0;Clr@F PP0H;Bc@f TRISIO,1;Bc@f GPIO,1;Movlw 5;Mov@wf FSR;Movlw 2;F@C p@out", ""},
    {false, "PORTB.2, 100,", "", "Syntax Error"},
    {false, "PORTB.2,", "", "Syntax Error"},
    {false, "PORTB.2 100", "", "Comma missing"},
    {false, "BV, 100", "", "Must be a PORT.BIT declaration for the PULSOUT pin"},
};

TEST(Pulsout, LinesAndRefusals) {
    for (const PulsoutCase& c : kPulsoutCases) {
        PulseFixture f(c.one_port);
        f.cx.command_word = "PULSOUT";
        f.set_line(c.operands);
        compile_pulsout(f.cx);
        EXPECT_EQ(f.error_text(), c.error) << c.operands;
        if (*c.error == '\0') {
            EXPECT_EQ(f.output(), tab_lines(c.lines)) << c.operands;
        }
        // This check sits outside the success branch because the routine is requested even when
        // the statement is refused.
        EXPECT_EQ(f.cx.pass.request.need_p_out, 1) << c.operands;
    }
}

}  // namespace
}  // namespace kivo::test
