// RSIN as a value and as a statement, and the counted byte-array input loop
// that RSIN, SERIN, SHIN and BUSIN share: exact lines, flags and refusals.
#include <gtest/gtest.h>

#include <string>

#include "compiler/statements/functions.h"
#include "compiler/statements/rsin.h"
#include "compiler/statements/statements.h"
#include "tests/statements/serial_fixture.h"

namespace kivo::test {
namespace {

// Compiles RSIN lines in a fresh SerialFixture and checks both the text written and the place
// where reading stopped. The value form goes through compile_function, which stores the received
// byte in a destination given by the caller; the statement form goes through compile_rsin, which
// reads its destinations from the line. What remains of line_buf from line_pos on is compared too,
// since the caller continues there. The last test calls emit_array_input_loop directly, to reach
// combinations of tests and counts without a statement around them.
struct FunctionCase {
    const char* line;   // from the keyword on
    // Destination of the received byte. The bit number shows up only for BIT, as in Wreg_Bit
    // INBYTE,5; WREG with the name NONE leaves the byte in W and adds no store.
    int dkind;
    const char* dname;
    int dbit;
    std::string lines;
    const char* rest;   // what is left for the caller
    const char* error;
};

TEST(RsinFunction, LinesAndRefusals) {
    const FunctionCase cases[] = {
        {"RSIN", BYTE, "INBYTE", 0, "\tF@C rsin\n\tMov@wf INBYTE\n", "", ""},
        {"RSIN, {LATE}", BYTE, "INBYTE", 0, "\tF@C rsin2\n\tT@G 0,STATUS,0,LATE\n\tMov@wf INBYTE\n", "", ""},
        {"RSIN , { LATE }", WORD, "WV", 0, "\tF@C rsin2\n\tT@G 0,STATUS,0,LATE\n\tMov@wf WV\n\tClr@F WVH\n", "", ""},
        // Without braces the plain form; the rest is the caller's.
        {"RSIN, LATE", BYTE, "INBYTE", 0, "\tF@C rsin\n\tMov@wf INBYTE\n", ", LATE", ""},
        {"RSIN", BIT, "INBYTE", 5, "\tF@C rsin\n\tWreg_Bit INBYTE,5\n", "", ""},
        {"RSIN", WREG, "NONE", 0, "\tF@C rsin\n", "", ""},
        {"RSIN, {NOPE}", BYTE, "INBYTE", 0, "", "", "Label 'NOPE' not found"},
        {"RSIN, {}", BYTE, "INBYTE", 0, "", "", "Syntax Error"},
        {"RSIN, {LATE", BYTE, "INBYTE", 0, "", "", "'}' missing"},
    };
    for (const FunctionCase& c : cases) {
        SerialFixture f("LET");
        f.set_line(c.line);
        // A marker for the operand the caller is working on: it must still be there after the
        // call, in refused cases too.
        f.cx.current_operand.type = WORD_ARRAY;
        // The result is true for refused lines as well, so it does not tell success; that is read
        // from the error text.
        EXPECT_TRUE(compile_function(f.cx, "RSIN", c.dkind, c.dname, c.dbit)) << c.line;
        EXPECT_EQ(f.error_text(), c.error) << c.line;
        EXPECT_EQ(f.cx.current_operand.type, WORD_ARRAY) << c.line;
        if (*c.error != '\0') continue;
        EXPECT_EQ(f.text(), c.lines) << c.line;
        // For "RSIN, LATE" the rest is ", LATE": the comma is taken only when a brace follows it.
        EXPECT_EQ(f.cx.line_buf.substr(static_cast<std::size_t>(f.cx.line_pos)), c.rest) << c.line;
    }
}

// The two forms exclude each other: a timeout label asks for rsin2 alone, its absence for rsin
// alone.
TEST(RsinFunction, RequestFlags) {
    SerialFixture plain("LET");
    plain.set_line("RSIN");
    compile_function(plain.cx, "RSIN", BYTE, "INBYTE", 0);
    EXPECT_TRUE(plain.cx.pass.request.need_rsin && !plain.cx.pass.request.need_rsin2);
    SerialFixture timed("LET");
    timed.set_line("RSIN, {LATE}");
    compile_function(timed.cx, "RSIN", BYTE, "INBYTE", 0);
    EXPECT_TRUE(!timed.cx.pass.request.need_rsin && timed.cx.pass.request.need_rsin2);
}

struct StatementCase {
    const char* operands;
    std::string lines;
    // Compared as set_line stored it, in upper case outside quotes: "' note" comes back as "'
    // NOTE".
    const char* rest;
    const char* error;
};

// One receive with timeout: a clear carry (STATUS bit 0) after the call leads to LATE.
const std::string kRsin2 = "\tF@C Rsin2\n\tT@G 0,STATUS,0,LATE\n";

TEST(Rsin, LinesAndRefusals) {
    // WAIT goes back to its label on any mismatch, so after a wrong 'B' it looks for 'A' again; an
    // empty string leaves just the label. STR stores at BUF plus the index and repeats until the
    // index equals the count, which may not exceed the array's 4 elements.
    const StatementCase cases[] = {
        {"INBYTE", "\tF@C Rsin\n\tMov@wf INBYTE\n", "", ""},
        {"{LATE}, INBYTE, WV", kRsin2 + "\tMov@wf INBYTE\n" + kRsin2 + "\tMov@wf WV\n\tClr@F WVH\n", "", ""},
        // A statement after ':' is the next one's.
        {"INBYTE : HIGH PORTB.0", "\tF@C Rsin\n\tMov@wf INBYTE\n", ": HIGH PORTB.0", ""},
        {"INBYTE ' note", "\tF@C Rsin\n\tMov@wf INBYTE\n", "' NOTE", ""},
        {"INBYTE,", "\tF@C Rsin\n\tMov@wf INBYTE\n", "", ""},
        {"WAIT(\"AB\"), INBYTE",
         "Mv@lab2 R@B\n\tF@C Rsin\n\tSublw 'A'\n\tT@G 0,STATUS,2,Mv@lab2\n\tF@C Rsin\n\tSublw 'B'\n"
         "\tT@G 0,STATUS,2,Mv@lab2\n\tF@C Rsin\n\tMov@wf INBYTE\n", "", ""},
        {"{LATE}, WAIT(\"\")", "Mv@lab2 R@B\n", "", ""},
        {"{LATE}, STR BUF\\4",
         "N@VAR7 = 50\n\tClr@F N@VAR7\nMv@lab2 R@B\n\tSetc\n" + kRsin2 +
         "\tMov@fw N@VAR7\n\tAddlw BUF\n\tMovwf FSR\n\tMov@fw PP1\n\tMovwf INDF\n\tIncf@F N@VAR7\n\tMov@fw N@VAR7\n"
         "\tSublw 4\n\tT@G 0,STATUS,2,Mv@lab2\n", "", ""},
        {"STR BUF\\1",
         "N@VAR7 = 50\n\tClr@F N@VAR7\nMv@lab2 R@B\n\tSetc\n\tF@C Rsin\n"
         "\tMov@fw N@VAR7\n\tAddlw BUF\n\tMovwf FSR\n\tMov@fw PP1\n\tMovwf INDF\n\tIncf@F N@VAR7\n\tMov@fw N@VAR7\n"
         "\tSublw 1\n\tT@G 0,STATUS,2,Mv@lab2\n", "", ""},
        {"12, BUF[2], INBYTE.1",
         "\tF@C Rsin\n\tMov@wf 12\n\tF@C Rsin\n\tMov@fw PP1\n\tMov@wf BUF#2\n\tF@C Rsin\n\tWreg_Bit INBYTE,1\n", "", ""},
        {"{NOPE}, INBYTE", "", "", "Label 'NOPE' not found"},
        {"{}, INBYTE", "", "", "Syntax Error"},
        {"{LATE INBYTE", "", "", "'}' missing"},
        {"{LATE} INBYTE", "", "", "Comma missing"},
        {"INBYTE WV", "", "", "Comma missing"},
        {"STR WV", "", "", "Must be a BYTE ARRAY variable for STR directive"},
        {"STR BUF\\WV", "", "", "Must be a constant value for STR length"},
        {"STR BUF\\5", "", "", "STR length larger than the array"},
        {"WAIT(\"A\" INBYTE", "", "", "Syntax Error"},
        {"", "", "", "Syntax Error"},
    };
    for (const StatementCase& c : cases) {
        SerialFixture f("RSIN");
        f.set_line(c.operands);
        compile_rsin(f.cx);
        EXPECT_EQ(f.error_text(), c.error) << c.operands;
        // A refusal gives exactly one message, so reading has to stop at the first error.
        EXPECT_EQ(f.host.messages.size(), *c.error ? 1u : 0u) << c.operands;
        if (*c.error != '\0') continue;
        EXPECT_EQ(f.text(), c.lines) << c.operands;
        EXPECT_EQ(f.cx.line_buf.substr(static_cast<std::size_t>(f.cx.line_pos)), c.rest) << c.operands;
    }
}

TEST(ArrayInputLoop, TestsAndCounts) {
    SerialFixture f("SHIN");
    f.set_line("");
    // With count 3 the bytes go to BUF + 0, + 1 and + 2; the index is raised before the compare,
    // so Sublw 3 gives zero after the third. The timeout test stands before the error test, and
    // both before the store.
    emit_array_input_loop(f.cx, "BUF", "sh@in", "PP0", true, "LATE", 1, "BAD", 3);
    EXPECT_EQ(f.text(), "N@VAR7 = 50\n\tClr@F N@VAR7\nMv@lab2 R@B\n\tSetc\n\tF@C sh@in\n\tT@G 0,STATUS,0,LATE\n"
                        "\tT@G 1,PP4,0,BAD\n\tMov@fw N@VAR7\n\tAddlw BUF\n\tMovwf FSR\n\tMov@fw PP0\n\tMovwf INDF\n"
                        "\tIncf@F N@VAR7\n\tMov@fw N@VAR7\n\tSublw 3\n\tT@G 0,STATUS,2,Mv@lab2\n");
    // The temporary is given back: the next loop takes the same one.
    f.cx.asmlist.clear();
    emit_array_input_loop(f.cx, "BUF", "b@sin", "PP2", false, "", 0, "NONE", 2);
    EXPECT_NE(f.text().find("\tClr@F N@VAR7\n"), std::string::npos);
    // Without a timeout the loop must not test the carry.
    EXPECT_EQ(f.text().find("T@G 0,STATUS,0"), std::string::npos);
    // A count of 0 would run 256 times: nothing is written.
    f.cx.asmlist.clear();
    // The index would be 1 at its first compare and equal 0 only after wrapping.
    emit_array_input_loop(f.cx, "BUF", "b@sin", "PP2", false, "", 0, "NONE", 0);
    EXPECT_EQ(f.text(), "");
}

}  // namespace
}  // namespace kivo::test
