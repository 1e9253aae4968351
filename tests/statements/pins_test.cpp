// The pin statements and SWAP: exact lines, request flags and refusals, on
// the 16F84 (PORTA, PORTB), the 16F877 (PORTA .. PORTE) and a one-port device.
#include <gtest/gtest.h>

#include "compiler/statements/statements.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo::test {
namespace {

using StatementFn = void (*)(CompileContext&);

// Each row names a device, a keyword and an operand line, and the tests compare the compiled
// assembler text or the error message with it. The keyword is kept apart from the compile function
// because HIGH and SET share one function, as do LOW and CLEAR, and messages such as the array
// refusal must quote the word the program used.
struct PinCase {
    const char* device;   // "" for a one-port device with GPIO at 5
    const char* keyword;  // command_word
    StatementFn compile;
    const char* operands;
    const char* lines;    // tab_lines notation
    const char* error;    // "" when none
};

// A TOGGLE mask is 1 shifted by the bit number, so PORTB.3 gives 8; the Bc@f that follows clears
// the same bit in the direction register 128 above the port, 6 + 128 = 134. PIN.2 is an ordinary
// variable and gets no direction line. OUTPUT passes the inverted mask, 255 - 8 = 247 for bit 3,
// while INPUT passes the plain one, 128 for bit 7; both put the port address in FSR first, since W
// must hold the mask at the call. HIGH and LOW clear the direction bits before writing the port.
const PinCase kCases[] = {
    // TOGGLE
    {"16F84", "TOGGLE", compile_toggle, "PORTA.0", "Movlw 1;Xorwf@F PORTA;Bc@f 133,0", ""},
    {"16F84", "TOGGLE", compile_toggle, "PORTB.3", "Movlw 8;Xorwf@F PORTB;Bc@f 134,3", ""},
    {"16F877", "TOGGLE", compile_toggle, "PORTD.1", "Movlw 2;Xorwf@F PORTD;Bc@f 136,1", ""},
    {"16F84", "TOGGLE", compile_toggle, "5", "Movlw 5;F@C t@gl", ""},
    {"16F84", "TOGGLE", compile_toggle, "0", "Clrw;F@C t@gl", ""},
    {"16F84", "TOGGLE", compile_toggle, "$0B", "Movlw 11;F@C t@gl", ""},
    {"16F84", "TOGGLE", compile_toggle, "PIN", "Mov@fw PIN;F@C t@gl", ""},
    {"16F84", "TOGGLE", compile_toggle, "WV", "Mov@fw WV;F@C t@gl", ""},
    {"16F84", "TOGGLE", compile_toggle, "PIN.2", "Movlw 4;Xorwf@F PIN", ""},
    {"16F84", "TOGGLE", compile_toggle, "ARR", "", "ARRAY variables not supported in TOGGLE"},
    {"16F84", "TOGGLE", compile_toggle, "", "", "Syntax Error"},
    {"16F84", "TOGGLE", compile_toggle, "NOPE.1", "", " Variable ' NOPE ' not defined"},
    {"", "TOGGLE", compile_toggle, "GPIO.1", "Movlw 2;Xorwf@F GPIO;Bc@f 133,1", ""},
    {"16F877", "TOGGLE", compile_toggle, "GPIO.1", "", " Variable ' GPIO ' not defined"},
    // INPUT and OUTPUT
    {"16F84", "OUTPUT", compile_output, "PORTB.0", "Movlw 6;Mov@wf FSR;Movlw 254;F@C o@bi", ""},
    {"16F84", "OUTPUT", compile_output, "PORTB.3", "Movlw 6;Mov@wf FSR;Movlw 247;F@C o@bi", ""},
    {"16F84", "INPUT", compile_input, "PORTA.7", "Movlw 5;Mov@wf FSR;Movlw 128;F@C i@bi", ""},
    {"16F877", "INPUT", compile_input, "PORTE.2", "Movlw 9;Mov@wf FSR;Movlw 4;F@C i@bi", ""},
    {"16F84", "INPUT", compile_input, "PIN", "", "Must be a PORT.BIT declaration for the INPUT pin"},
    {"16F84", "OUTPUT", compile_output, "WV", "", "Must be a PORT.BIT declaration for the OUTPUT pin"},
    {"16F84", "OUTPUT", compile_output, "PIN.1", "", "Unknown port Definition"},
    {"16F84", "INPUT", compile_input, "", "", "Syntax Error"},
    // HIGH, SET, LOW, CLEAR
    {"16F84", "HIGH", compile_high, "PORTB.3", "Bc@f TRISB,3;Bs@f PORTB,3", ""},
    {"16F84", "LOW", compile_low, "PORTB.3", "Bc@f TRISB,3;Bc@f PORTB,3", ""},
    {"16F84", "LOW", compile_low, "PORTB", "Clr@f TRISB;Clr@F PORTB", ""},
    {"16F84", "SET", compile_high, "PORTA", "Clr@f TRISA;Movlw 255;Mov@wf PORTA", ""},
    {"16F877", "HIGH", compile_high, "PORTE.1", "Bc@f TRISE,1;Bs@f PORTE,1", ""},
    {"16F877", "CLEAR", compile_low, "PORTD", "Clr@f TRISD;Clr@F PORTD", ""},
    {"", "SET", compile_high, "GPIO.2", "Bc@f TRISIO,2;Bs@f GPIO,2", ""},
    {"16F84", "HIGH", compile_high, "WV", "Movlw 255;Mov@wf WV;Movlw 255;Mov@wf WVH", ""},
    {"16F84", "LOW", compile_low, "WV", "Clr@F WV;Clr@F WVH", ""},
    {"16F84", "HIGH", compile_high, "PIN", "Movlw 255;Mov@wf PIN", ""},
    {"16F84", "CLEAR", compile_low, "PIN.4", "Bc@f PIN,4", ""},
    {"16F84", "HIGH", compile_high, "6", "Movlw 255;Mov@wf 6", ""},
    {"16F84", "HIGH", compile_high, "EEDATA", "", "Unknown port Definition"},
    {"16F84", "SET", compile_high, "ARR", "", "ARRAY variables not supported in SET"},
    {"16F84", "LOW", compile_low, "", "", "Syntax Error"},
    // SWAP
    {"16F84", "SWAP", compile_swap, "PIN, CNT", "Mov@fw PIN;Subwf@W CNT;Addwf@F PIN;Subwf@F CNT", ""},
    {"16F84", "SWAP", compile_swap, "PIN,WV", "Mov@fw PIN;Subwf@W WV;Addwf@F PIN;Subwf@F WV;Clr@F WVH", ""},
    {"16F84", "SWAP", compile_swap, "WV , PIN", "Mov@fw PIN;Subwf@W WV;Addwf@F PIN;Subwf@F WV;Clr@F WVH", ""},
    {"16F84", "SWAP", compile_swap, "12, PIN", "Mov@fw 12;Subwf@W PIN;Addwf@F 12;Subwf@F PIN", ""},
    {"16F84", "SWAP", compile_swap, "PIN.1, PORTB.2",
     "Clrdc;Btf@sc PIN,1;Setdc;Btf@sc PORTB,2;Bsf PIN,1;Btf@ss PORTB,2;Bcf PIN,1;"
     "Skpndc;Bsf PORTB,2;Skpdc;Bcf PORTB,2", ""},
    {"16F84", "SWAP", compile_swap, "PIN.1, TRISB.2",
     "Clrdc;Btf@sc PIN,1;Setdc;Clrc;Btf@sc TRISB,2;Setc;Skpndc;Bsf TRISB,2;Skpdc;Bcf TRISB,2;"
     "S@B PIN;Skpnc;Bsf PIN,1;Skpc;Bcf PIN,1", ""},
    {"16F84", "SWAP", compile_swap, "PORTB.0, WV",
     "Clrw;Btf@sc PORTB,0;Movlw 1;Xorwf@F WV;Xorwf@W WV;Xorwf@F WV;Clr@F WVH;Wreg_Bit PORTB,0", ""},
    {"16F84", "SWAP", compile_swap, "PIN CNT", "", "Comma missing"},
    {"16F84", "SWAP", compile_swap, "PIN,", "", "Syntax Error"},
    {"16F84", "SWAP", compile_swap, "ARR, PIN", "", "ARRAY variables not supported in SWAP"},
    {"16F84", "SWAP", compile_swap, "PIN, ARR", "", "ARRAY variables not supported in SWAP"},
};

// A fixture with the device's registers and the program's variables PIN and
// CNT (bytes), WV (a word) and ARR (a byte array).
struct PinFixture : ExpressionFixture {
    // An empty device name selects the one-port device, the only one in these rows on which GPIO
    // is defined.
    explicit PinFixture(const std::string& device) {
        if (device.empty())
            load_one_port_device();
        else
            load_device(device);
        dim("PIN", BYTE);
        dim("CNT", BYTE);
        dim("WV", WORD);
        // ARR starts at the next free address, and nothing here moves that address past its four
        // bytes. A variable added after it would overlap the array, so it stays last.
        add_variable("ARR", BYTE_ARRAY, cx.variables.next_free_address, 4);
    }
};

// The byte form of SWAP needs no temporary. With PIN = 3 and CNT = 10, W becomes 10 - 3 = 7, PIN
// becomes 3 + 7 = 10 and CNT becomes 10 - 7 = 3; wrapping at 256 keeps this right when the
// difference is negative. Between a byte and a word only the low bytes are exchanged and the
// word's high byte is cleared, with the same lines in either operand order. Two bits go through
// the DC flag, and through carry as well in the TRISB row.
TEST(PinStatements, LinesAndRefusals) {
    for (const PinCase& c : kCases) {
        PinFixture f(c.device);
        // The keyword has to be in place before compiling, because the refusal messages are built
        // with it.
        f.cx.command_word = c.keyword;
        f.set_line(c.operands);
        c.compile(f.cx);
        const std::string what = std::string(c.device) + " " + c.keyword + " " + c.operands;
        EXPECT_EQ(f.error_text(), c.error) << what;
        if (*c.error == '\0') {
            EXPECT_EQ(f.output(), tab_lines(c.lines)) << what;
        }
    }
}

TEST(PinStatements, RequestFlags) {
    struct Case {
        const char* keyword;
        StatementFn compile;
        const char* operands;
        // The expected flags show when a request is made, not just whether a call is emitted:
        // TOGGLE PORTA.0 compiles inline yet sets need_t_gl, and the refused ARR row still sets
        // need_s_o but not need_t_gl.
        bool s_o, t_gl, i_bi, o_bi;
    };
    const Case cases[] = {
        {"TOGGLE", compile_toggle, "PORTA.0", true, true, false, false},
        {"TOGGLE", compile_toggle, "7", true, true, false, false},
        {"TOGGLE", compile_toggle, "ARR", true, false, false, false},
        {"INPUT", compile_input, "PORTB.1", false, false, true, false},
        {"INPUT", compile_input, "PIN", false, false, true, false},  // set on entry
        {"OUTPUT", compile_output, "PORTB.1", false, false, false, true},
        {"HIGH", compile_high, "PORTB.1", false, false, false, false},
        {"SWAP", compile_swap, "PIN, CNT", false, false, false, false},
    };
    for (const Case& c : cases) {
        PinFixture f("16F84");
        f.cx.command_word = c.keyword;
        f.set_line(c.operands);
        c.compile(f.cx);
        const RequestFlags& r = f.cx.pass.request;
        // The expected bool is promoted to 0 or 1 for the comparison, so a set flag has to be
        // exactly 1, not merely nonzero.
        EXPECT_EQ(r.need_s_o, c.s_o) << c.keyword << " " << c.operands;
        EXPECT_EQ(r.need_t_gl, c.t_gl) << c.keyword << " " << c.operands;
        EXPECT_EQ(r.need_i_bi, c.i_bi) << c.keyword << " " << c.operands;
        EXPECT_EQ(r.need_o_bi, c.o_bi) << c.keyword << " " << c.operands;
    }
}

// SWAP keeps its first operand in slot 0 of the condition operands.
TEST(PinStatements, SwapKeepsItsFirstOperand) {
    PinFixture f("16F84");
    // Parsing WV comes after PORTB.5 and could overwrite its description. The kind, bit and name
    // are therefore read from slot 0 only once the whole statement has compiled.
    f.set_line("PORTB.5, WV");
    compile_swap(f.cx);
    EXPECT_EQ(f.cx.conditions.operands[0].kind, BIT);
    EXPECT_EQ(f.cx.conditions.operands[0].bit, 5);
    EXPECT_EQ(f.cx.conditions.operands[0].name, "PORTB");
}

}  // namespace
}  // namespace kivo::test
