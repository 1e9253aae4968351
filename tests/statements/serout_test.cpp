// SEROUT: exact lines of the pin, mode, pace and timeout loads, the channel
// bit, the items with and without timeout tests, request flags and refusals.
#include <gtest/gtest.h>

#include <string>

#include "compiler/statements/statements.h"
#include "tests/statements/serial_fixture.h"

namespace kivo::test {
namespace {

// The loads every case shares: data pin PORTB.0, flow pin PORTB.1, mode 84.
const std::string kData = "\tMovlw 6\n\tMov@wf GEN\n\tMovlw 1\n\tMov@wf GENH\n";
const std::string kFlow = "\tMovlw 6\n\tMov@wf GEN2\n\tMovlw 2\n\tMov@wf GEN2H\n";
const std::string kMode = "\tMovlw 84\n\tMov@wf PP5\n\tClr@F PP5H\n";
const std::string kNoPace = "\tClr@F GEN3\n\tClr@F GEN3H\n";
const std::string kLate = "\tT@G 0,STATUS,0,LATE\n";

struct Case {
    const char* operands;
    std::string lines;  // the whole output when there is no error
    const char* error;
};

const Case kCases[] = {
    {"PORTB.0\\PORTB.1, 84, 10, 500, LATE, [\"A\"]",
     kData + kFlow + kMode + "\tMovlw 10\n\tMov@wf GEN3\n\tClr@F GEN3H\n\tMovlw 244\n\tMov@wf PP7\n\tMovlw 1\n"
         "\tMov@wf PP7H\n\tBs@f BPFH,3\n\tMovlw 'A'\n\tF@C sro@t\n" + kLate + "\tClr@F BPFH\n", ""},
    {"PORTB.0, 84, [\"Hi\"]",
     kData + kMode + kNoPace + "\tBs@f BPFH,5\n\tMovlw 'H'\n\tF@C Serout\n\tMovlw 'i'\n\tF@C Serout\n\tClr@F BPFH\n", ""},
    // Equal characters are loaded again; a quote and a backslash are escaped.
    {"PORTB.0, 84, [\"AA'\\\"]",
     kData + kMode + kNoPace + "\tBs@f BPFH,5\n\tMovlw 'A'\n\tF@C Serout\n\tMovlw 'A'\n\tF@C Serout\n"
         "\tMovlw '\\''\n\tF@C Serout\n\tMovlw '\\\\'\n\tF@C Serout\n\tClr@F BPFH\n", ""},
    {"PORTB.0\\PORTB.1, 84, 5, [\"A\"]",
     kData + kFlow + kMode + "\tMovlw 5\n\tMov@wf GEN3\n\tClr@F GEN3H\n\tBs@f BPFH,4\n\tMovlw 'A'\n\tF@C sro@f\n"
         "\tClr@F BPFH\n", ""},
    {"PORTB.0\\PORTB.1, 84, 100, LATE, [\"A\"]",
     kData + kFlow + kMode + kNoPace + "\tMovlw 100\n\tMov@wf PP7\n\tClr@F PP7H\n\tBs@f BPFH,3\n\tMovlw 'A'\n"
         "\tF@C sro@t\n" + kLate + "\tClr@F BPFH\n", ""},
    // Mode as an expression; character items by kind, expressions into W.
    {"PORTB.0, WV+84, [INBYTE, 65, INBYTE+1, 65+1, WV]",
     kData + "\tMovlw 84\n\tAddwf@W WV\n\tMov@wf PP5\n\tMov@fw WVH\n\tSkpnc\n\tAddlw 1\n\tMov@wf PP5H\n" + kNoPace +
         "\tBs@f BPFH,5\n\tMov@fw INBYTE\n\tF@C Serout\n\tMovlw 65\n\tF@C Serout\n\tIncf@W INBYTE\n\tF@C Serout\n"
         "\tMovlw 66\n\tF@C Serout\n\tMov@fw WV\n\tF@C Serout\n\tClr@F BPFH\n", ""},
    // A plain BIT variable as the data pin; a byte variable as the mode.
    {"INBYTE.3, INBYTE, [BUF[1]]",
     "\tMovlw 39\n\tMov@wf GEN\n\tMovlw 8\n\tMov@wf GENH\n\tMov@fw INBYTE\n\tMov@wf PP5\n\tClr@F PP5H\n" + kNoPace +
         "\tBs@f BPFH,5\n\tMov@fw BUF#1\n\tF@C Serout\n\tClr@F BPFH\n", ""},
    // With a timeout: number routines and sends are tested, REP, STR, CLS and
    // the element loop of HEX STR are not.
    {"PORTB.0\\PORTB.1, 84, 1, LATE, [HEX INBYTE, REP \"-\"\\5, STR BUF\\4, DEC WV, @INBYTE, BIN4 INBYTE, "
     "HEX STR BUF\\2, CLS, INBYTE]",
     kData + kFlow + kMode + kNoPace + "\tMovlw 1\n\tMov@wf PP7\n\tClr@F PP7H\n\tBs@f BPFH,3\n"
         "\tClr@F PP2H\n\tMov@fw INBYTE\n\tMov@wf PP2\n\tF@C Out_Hex\n" + kLate +
         "\tMovlw 5\n\tMov@wf GEN4H\n\tMovlw 45\n\tF@C Rep\n"
         "\tMovlw 4\n\tMov@wf GEN4\n\tClr@F PP2H\n\tMovlw 42\n\tF@C sb@strout\n"
         "\tMov@fw WVH\n\tMov@wf PP2H\n\tMov@fw WV\n\tMov@wf PP2\n\tF@C o@dec2\n" + kLate +
         "\tMov@fw INBYTE\n\tMov@wf PP2\n\tF@C o@dec2b\n" + kLate +
         "\tMovlw 4\n\tMov@wf GEN4H\n\tBc@f BPF,3\n\tClr@F PP2H\n\tMov@fw INBYTE\n\tMov@wf PP2\n\tF@C Out_Binb\n" +
         kLate + "N@VAR7 = 50\n\tClr@F N@VAR7\nMv@lab2 R@B\n\tMov@fw N@VAR7\n\tAddlw BUF\n\tMovwf FSR\n"
         "\tMovfw INDF\n\tMov@wf PP2\n\tClr@F PP2H\n\tF@C Out_Hex\n\tIncf@F N@VAR7\n\tMov@fw N@VAR7\n\tSublw 2\n"
         "\tT@G 0,STATUS,2,Mv@lab2\n\tF@C Cls\n\tMov@fw INBYTE\n\tF@C sro@t\n" + kLate + "\tClr@F BPFH\n", ""},
    // The statement ends after ']': what follows is the next statement's.
    {"PORTB.0, 84, [\"A\"] : HIGH PORTB.0",
     kData + kMode + kNoPace + "\tBs@f BPFH,5\n\tMovlw 'A'\n\tF@C Serout\n\tClr@F BPFH\n", ""},
    // Refusals.
    {"PORTB.0, 84, 500, LATE, [\"A\"]", "", "TIMEOUT must be used in conjunction with a FLOW control pin"},
    {"PORTB.0, 84, 10*2, [\"A\"]", "", "Comma missing"},
    {"PORTB.0\\PORTB.1, 84, 100, NOPE, [\"A\"]", "", "Label 'NOPE' not found"},
    {"PORTB.0, 84, \"A\"]", "", "Comma missing"},
    {"PORTB.0, 84, 5, \"A\"]", "", "Comma missing"},  // the quoted "A" is read as a field
    {"PORTB.0, 84, (\"A\")", "", "'[' missing"},
    {"PORTB.0, 84, [\"A\"", "", "']' missing"},
    {"PORTB.0, 84, [\"A\" \"B\"]", "", "Comma missing"},
    {"INBYTE, 84, [\"A\"]", "", "Must be a PORT.BIT declaration for the DATA pin"},
    {"PORTB.0\\INBYTE, 84, [\"A\"]", "", "Must be a PORT.BIT declaration for the FLOW pin"},
    {"PORTB.0 84, [\"A\"]", "", "Comma missing"},
    {"PORTB.0, 84 [\"A\"]", "", "Comma missing"},
    {", 84, [\"A\"]", "", "Syntax Error"},
    {"PORTB.0\\, 84, [\"A\"]", "", "Syntax Error"},
    {"PORTB.0, , [\"A\"]", "", "Syntax Error"},
    // No AT item and no built-in function values in SEROUT.
    {"PORTB.0, 84, [AT 1,1]", "", " Variable ' AT ' not defined"},
    // An array name is no mode, pace or timeout (it would load nothing).
    {"PORTB.0, WA, [\"A\"]", "", "ARRAY variables not supported in SEROUT"},
    {"PORTB.0, BUF, [\"A\"]", "", "'[' missing"},
    {"PORTB.0\\PORTB.1, 84, BUF, LATE, [\"A\"]", "", "'[' missing"},
    {"PORTB.0, 84, [RANDOM]", "", " Variable ' RANDOM ' not defined"},
    {"PORTB.0, 84, [HEX RANDOM]", "", " Variable ' RANDOM ' not defined"},
};

TEST(Serout, LinesAndRefusals) {
    for (const Case& c : kCases) {
        SerialFixture f("SEROUT");
        f.set_line(c.operands);
        compile_serout(f.cx);
        EXPECT_EQ(f.error_text(), c.error) << c.operands;
        EXPECT_EQ(f.host.messages.size(), *c.error ? 1u : 0u) << c.operands;
        if (*c.error == '\0') {
            EXPECT_EQ(f.text(), c.lines) << c.operands;
        }
    }
}

// An item that uses the timeout's register PP7 as a temporary: the timeout
// is loaded again before every send of the item and after it.
TEST(Serout, TimeoutKeptFromItemTemporaries) {
    SerialFixture f("SEROUT");
    f.set_line("PORTB.0\\PORTB.1, 84, 100, LATE, [BUF[INBYTE+INBYTE+INBYTE], \"A\"]");
    compile_serout(f.cx);
    EXPECT_EQ(f.error_text(), "");
    const std::string reload = "\tMov@wf PP3\n\tMovlw 100\n\tMov@wf PP7\n\tClr@F PP7H\n\tMov@fw PP3\n";
    EXPECT_EQ(f.text(), kData + kFlow + kMode + kNoPace + "\tMovlw 100\n\tMov@wf PP7\n\tClr@F PP7H\n\tBs@f BPFH,3\n"
                            "\tMov@fw INBYTE\n\tAddwf@W INBYTE\n\tMov@wf PP7\n\tClr@F PP7H\n\tRlf@F PP7H\n"
                            "\tMov@fw INBYTE\n\tAddwf@W PP7\n\tAddlw BUF\n\tMovwf FSR\n\tMovfw INDF\n" + reload +
                            "\tF@C sro@t\n" + kLate + reload + "\tMovlw 'A'\n\tF@C sro@t\n" + kLate + "\tClr@F BPFH\n");
}

// An element of an array across banks puts its address into GEN3H, the
// pace's high byte: the pace is loaded again before the send.
TEST(Serout, PaceKeptFromArrayAccess) {
    SerialFixture f("SEROUT", "16F877");
    f.add_variable("BIG", BYTE_ARRAY, 120, 16);
    f.set_line("PORTB.0, 84, 7, [BIG[INBYTE]]");
    compile_serout(f.cx);
    EXPECT_EQ(f.error_text(), "");
    const std::string text = f.text();
    const std::string reload = "\tMov@wf PP3\n\tMovlw 7\n\tMov@wf GEN3\n\tClr@F GEN3H\n\tMov@fw PP3\n";
    EXPECT_NE(text.find("\tF@C get@array\n" + reload + "\tF@C Serout\n" + reload + "\tClr@F BPFH\n"),
              std::string::npos)
        << text;
}

TEST(Serout, EndsOnTheNextStatement) {
    SerialFixture f("SEROUT");
    f.set_line("PORTB.0, 84, [\"A\"] : HIGH PORTB.0");
    compile_serout(f.cx);
    EXPECT_EQ(f.cx.line_buf.substr(static_cast<std::size_t>(f.cx.line_pos)), " : HIGH PORTB.0");
}

TEST(Serout, RequestFlags) {
    struct FlagCase {
        const char* operands;
        bool serout, sro_f, sro_t;
    };
    const FlagCase cases[] = {
        {"PORTB.0, 84, [\"A\"]", true, false, false},
        {"PORTB.0\\PORTB.1, 84, [\"A\"]", true, true, false},
        {"PORTB.0\\PORTB.1, 84, 9, LATE, [\"A\"]", true, true, true},
        {"PORTB.0, 84, 9, LATE, [\"A\"]", true, false, false},  // refused, the data pin was accepted
        {"INBYTE, 84, [\"A\"]", false, false, false},
    };
    for (const FlagCase& c : cases) {
        SerialFixture f("SEROUT");
        f.set_line(c.operands);
        compile_serout(f.cx);
        EXPECT_EQ(f.cx.pass.request.need_serout != 0, c.serout) << c.operands;
        EXPECT_EQ(f.cx.pass.request.need_sro_f != 0, c.sro_f) << c.operands;
        EXPECT_EQ(f.cx.pass.request.need_sro_t != 0, c.sro_t) << c.operands;
    }
}

}  // namespace
}  // namespace kivo::test
