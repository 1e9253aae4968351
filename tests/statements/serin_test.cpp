// SERIN: exact lines of the routine choice, the timeout and parity-error
// tests after every receive call, WAIT, STR, destinations by kind, request
// flags and refusals.
#include <gtest/gtest.h>

#include <string>

#include "compiler/statements/statements.h"
#include "tests/statements/serial_fixture.h"

namespace kivo::test {
namespace {

// Data pin PORTB.1, flow pin PORTB.2, mode 84.
const std::string kData = "\tMovlw 6\n\tMov@wf GEN\n\tMovlw 2\n\tMov@wf GENH\n";
// A pin is passed as register number and mask: PORTB is register 6, and bit 2 gives 1 << 2 = 4.
const std::string kFlow = "\tMovlw 6\n\tMov@wf GEN2\n\tMovlw 4\n\tMov@wf GEN2H\n";
// The mode is a 16-bit value; 84 fits the low byte, so the high byte is cleared.
const std::string kMode = "\tMovlw 84\n\tMov@wf PP5\n\tClr@F PP5H\n";
// Follows a receive call when both labels are given. The timeout comes first: a clear carry leads
// to LATE, then a set bit 0 in PP4 leads to BAD.
const std::string kTests = "\tT@G 0,STATUS,0,LATE\n\tT@G 1,PP4,0,BAD\n";
// One receive with a parity label and no timeout, as repeated for each byte in the case with many
// destinations.
const std::string kBad = "\tF@C Serin\n\tT@G 1,PP4,0,BAD\n";

// lines is the whole output of an accepted statement. When error is not empty, lines stays empty
// and is not compared.
struct Case {
    const char* operands;
    std::string lines;
    const char* error;
};

// Flow pin and timeout choose the routine: Serin, srin@f, Srin@t or Srin@ft. A label directly
// after the mode is the parity label, one after a timeout is the timeout label. A timeout of 500
// is 1 * 256 + 244, so GEN3 gets 244 and GEN3H 1. In INBYTE+2 the carry is rotated into GEN3H: 255
// + 2 = 257 gives 1 and 1. Two STR items share the temporary N@VAR7 and its one definition, but
// each needs its own label, Mv@lab2 and then Mv@lab3; STR without a count takes the array's 4
// elements.
const Case kCases[] = {
    {"PORTB.1, 84, [INBYTE]", kData + kMode + "\tF@C Serin\n\tMov@wf INBYTE\n", ""},
    {"PORTB.1\\PORTB.2, 84, [INBYTE]", kData + kFlow + kMode + "\tF@C srin@f\n\tMov@wf INBYTE\n", ""},
    {"PORTB.1\\PORTB.2, 84, 9, LATE, [INBYTE]",
     kData + kFlow + kMode + "\tMovlw 9\n\tMov@wf GEN3\n\tClr@F GEN3H\n\tF@C Srin@ft\n\tT@G 0,STATUS,0,LATE\n"
         "\tMov@wf INBYTE\n", ""},
    // A timeout needs no flow pin.
    {"PORTB.1, 84, 500, LATE, [INBYTE]",
     kData + kMode + "\tMovlw 244\n\tMov@wf GEN3\n\tMovlw 1\n\tMov@wf GEN3H\n\tF@C Srin@t\n\tT@G 0,STATUS,0,LATE\n"
         "\tMov@wf INBYTE\n", ""},
    {"PORTB.1, 84, BAD, 1000, LATE, [WAIT(\"OK\"), INBYTE]",
     kData + kMode + "\tMovlw 232\n\tMov@wf GEN3\n\tMovlw 3\n\tMov@wf GEN3H\nMv@lab2 R@B\n\tF@C Srin@t\n" + kTests +
         "\tSublw 'O'\n\tT@G 0,STATUS,2,Mv@lab2\n\tF@C Srin@t\n" + kTests +
         "\tSublw 'K'\n\tT@G 0,STATUS,2,Mv@lab2\n\tF@C Srin@t\n" + kTests + "\tMov@wf INBYTE\n", ""},
    // A timeout written as an expression.
    {"PORTB.1, 84, INBYTE+2, LATE, [INBYTE]",
     kData + kMode + "\tMovlw 2\n\tAddwf@W INBYTE\n\tMov@wf GEN3\n\tClr@F GEN3H\n\tRlf@F GEN3H\n\tF@C Srin@t\n"
         "\tT@G 0,STATUS,0,LATE\n\tMov@wf INBYTE\n", ""},
    // Destinations by kind, and STR with and without a count.
    {"PORTB.1, 84, BAD, [WV, INBYTE.2, 12, BUF[1], BUF[INBYTE], WA, STR BUF, STR BUF\\2]",
     kData + kMode + kBad + "\tMov@wf WV\n\tClr@F WVH\n" + kBad + "\tWreg_Bit INBYTE,2\n" + kBad + "\tMov@wf 12\n" +
         kBad + "\tMov@fw PP1\n\tMov@wf BUF#1\n" + kBad +
         "\tMov@fw INBYTE\n\tAddlw BUF\n\tMovwf FSR\n\tMov@fw PP1\n\tMovwf INDF\n" + kBad + "\tMov@wf WA\n\tClr@F WAH\n"
         "N@VAR7 = 50\n\tClr@F N@VAR7\nMv@lab2 R@B\n\tSetc\n" + kBad +
         "\tMov@fw N@VAR7\n\tAddlw BUF\n\tMovwf FSR\n\tMov@fw PP1\n\tMovwf INDF\n\tIncf@F N@VAR7\n\tMov@fw N@VAR7\n"
         "\tSublw 4\n\tT@G 0,STATUS,2,Mv@lab2\n\tClr@F N@VAR7\nMv@lab3 R@B\n\tSetc\n" + kBad +
         "\tMov@fw N@VAR7\n\tAddlw BUF\n\tMovwf FSR\n\tMov@fw PP1\n\tMovwf INDF\n\tIncf@F N@VAR7\n\tMov@fw N@VAR7\n"
         "\tSublw 2\n\tT@G 0,STATUS,2,Mv@lab3\n", ""},
    {"PORTB.1, 84, [WAIT(\"\")]", kData + kMode + "Mv@lab2 R@B\n", ""},
    {"PORTB.1, 84, [WAIT(\"a'\\\")]",
     kData + kMode + "Mv@lab2 R@B\n\tF@C Serin\n\tSublw 'a'\n\tT@G 0,STATUS,2,Mv@lab2\n\tF@C Serin\n\tSublw '\\''\n"
         "\tT@G 0,STATUS,2,Mv@lab2\n\tF@C Serin\n\tSublw '\\\\'\n\tT@G 0,STATUS,2,Mv@lab2\n", ""},
    // Refusals.
    {"PORTB.1, 84, [STR WA]", "", "Must be a BYTE ARRAY variable for STR directive"},
    {"PORTB.1, 84, [STR BUF\\INBYTE]", "", "Must be a constant value for STR length"},
    {"PORTB.1, 84, [STR BUF\\9]", "", "STR length larger than the array"},
    {"PORTB.1, 84, [STR]", "", "Syntax Error"},
    {"PORTB.1, 84, [STR BUF\\]", "", "Syntax Error"},
    {"PORTB.1, 84, [WAIT \"A\"]", "", "Syntax Error"},
    {"PORTB.1, 84, [WAIT(A)]", "", "Syntax Error"},
    {"PORTB.1, 84, [WAIT(\"A\"]", "", "Syntax Error"},
    {"PORTB.1, 84, []", "", "Syntax Error"},
    {"PORTB.1, 84, [INBYTE", "", "']' missing"},
    {"PORTB.1, 84, [INBYTE INBYTE]", "", "Comma missing"},
    {"PORTB.1, 84, 9, NOPE, [INBYTE]", "", "Label 'NOPE' not found"},
    {"PORTB.1, 84, 9 LATE, [INBYTE]", "", "Comma missing"},
    {"PORTB.1, 84, 9, LATE [INBYTE]", "", "Comma missing"},
    {"PORTB.1, 84, 9, LATE, INBYTE]", "", "'[' missing"},
    {"PORTB.1, 84, BAD [INBYTE]", "", "Comma missing"},
    {"WV, 84, [INBYTE]", "", "Must be a PORT.BIT declaration for the DATA pin"},
    {"PORTB.1\\12, 84, [INBYTE]", "", "Must be a PORT.BIT declaration for the FLOW pin"},
    {"PORTB.1, [INBYTE]", "", "Syntax Error"},
};

TEST(Serin, LinesAndRefusals) {
    for (const Case& c : kCases) {
        // A new fixture for each case: label numbers and temporaries start over, which is why the
        // expected text can begin at Mv@lab2 and N@VAR7 each time.
        SerialFixture f("SERIN");
        f.set_line(c.operands);
        compile_serin(f.cx);
        EXPECT_EQ(f.error_text(), c.error) << c.operands;
        // One message for a refusal and none otherwise, so a second error reported after the first
        // would fail here.
        EXPECT_EQ(f.host.messages.size(), *c.error ? 1u : 0u) << c.operands;
        if (*c.error == '\0') {
            EXPECT_EQ(f.text(), c.lines) << c.operands;
        }
    }
}

TEST(Serin, RequestFlags) {
    struct FlagCase {
        const char* operands;
        // The expected state of the four routine requests, in the order plain, flow, timeout, and
        // flow with timeout.
        bool serin, srin_f, srin_t, srin_ft;
    };
    // need_serin goes with every accepted data pin, whichever routine is called. A flow pin adds
    // need_srin_f, even when a timeout follows; the timeout then adds need_srin_ft in place of
    // need_srin_t. The last case is refused at the data pin, before anything is requested.
    const FlagCase cases[] = {
        {"PORTB.1, 84, [INBYTE]", true, false, false, false},
        {"PORTB.1\\PORTB.2, 84, [INBYTE]", true, true, false, false},
        {"PORTB.1, 84, 9, LATE, [INBYTE]", true, false, true, false},
        {"PORTB.1\\PORTB.2, 84, 9, LATE, [INBYTE]", true, true, false, true},
        {"INBYTE, 84, [INBYTE]", false, false, false, false},
    };
    for (const FlagCase& c : cases) {
        SerialFixture f("SERIN");
        f.set_line(c.operands);
        compile_serin(f.cx);
        // Refers into the fixture of this round, so it must not be kept beyond the loop body.
        const RequestFlags& r = f.cx.pass.request;
        EXPECT_EQ(r.need_serin != 0, c.serin) << c.operands;
        EXPECT_EQ(r.need_srin_f != 0, c.srin_f) << c.operands;
        EXPECT_EQ(r.need_srin_t != 0, c.srin_t) << c.operands;
        EXPECT_EQ(r.need_srin_ft != 0, c.srin_ft) << c.operands;
    }
}

}  // namespace
}  // namespace kivo::test
