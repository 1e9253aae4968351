/*
 * Checks the helpers that statements share for loading a value, storing a result, calling a
 * runtime routine and reading a pin. Each test puts operand text or a destination into one compile
 * context, calls a helper and compares the assembler lines, the message or the operand left
 * behind. The context lasts for a whole test, so rows that compare lines clear the list first.
 * Together the tables fix which register holds which byte between the steps of a statement.
 */
#include "compiler/statements/conventions.h"

#include <gtest/gtest.h>

#include "compiler/core/dim.h"
#include "compiler/statements/statements.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

// Deriving from both bases gives the TEST_F bodies direct access to cx, set_line and output.
// GoogleTest builds a new object for each test, but all rows inside a test share it.
struct ConventionsTest : ::testing::Test, test::ExpressionFixture {
    ConventionsTest()
    {
        load_device();
        dim("VA", BYTE);
        dim("WA", WORD);
        dim("FL", BYTE);
    }
    // Clears the line list before the call, so the result holds only what this loader wrote. The
    // loader's return value goes into loaded, since the function already returns the lines.
    Lines run(const std::string& line, bool (*load)(CompileContext&))
    {
        set_line(line);
        cx.asmlist.clear();
        loaded = load(cx);
        return output();
    }
    bool loaded = false;
};

// The two wrappers give both loaders the signature run() takes. The word loader is tied to PP1,
// with PP1H as its high byte.
bool into_wreg(CompileContext& cx) { return load_operand_to_wreg(cx); }
bool into_pp1(CompileContext& cx) { return load_operand_to_word(cx, "PP1"); }

TEST_F(ConventionsTest, OneValueOperand)
{
    struct Case {
        const char* line;
        bool word;
        Lines lines;
    };
    // W holds one byte, so WA loaded to W gives just its low byte. As a word, 300 becomes 44 in
    // PP1 and 1 in PP1H, while a byte or a bit clears PP1H. A bit is built in W: it starts at 0,
    // and Movlw 1 is skipped when the bit is clear.
    const Case cases[] = {
        {"0", false, {"\tClrw"}},
        {"100", false, {"\tMovlw 100"}},
        {"VA", false, {"\tMov@fw VA"}},
        {"WA", false, {"\tMov@fw WA"}},
        {"FL.2", false, {"\tClrw", "\tBtf@sc FL,2", "\tMovlw 1"}},
        {"VA + 1", false, {"\tIncf@W VA"}},
        {"300", true, {"\tMovlw 44", "\tMov@wf PP1", "\tMovlw 1", "\tMov@wf PP1H"}},
        {"VA", true, {"\tMov@fw VA", "\tMov@wf PP1", "\tClr@F PP1H"}},
        {"WA", true, {"\tMov@fw WAH", "\tMov@wf PP1H", "\tMov@fw WA", "\tMov@wf PP1"}},
        {"FL.2", true, {"\tClrw", "\tBtf@sc FL,2", "\tMovlw 1", "\tMov@wf PP1", "\tClr@F PP1H"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.line, c.word ? into_pp1 : into_wreg), c.lines) << c.line;
        EXPECT_TRUE(loaded) << c.line;
        EXPECT_TRUE(host.messages.empty()) << c.line << ": " << error_text();
    }
    // A missing operand must fail without writing a line, or a half-built load would stay in the
    // program.
    EXPECT_TRUE(run("", into_wreg).empty());
    EXPECT_FALSE(loaded);
    EXPECT_EQ(error_text(), "Syntax Error");
}

// An array element as a 16-bit value is a byte whose high byte is cleared, never
// left with what the register held before.
TEST_F(ConventionsTest, ArrayElementAsAWordClearsTheHighByte)
{
    declare_byte_array(cx, "AR", 4);
    const Lines lines = run("AR[VA]", into_pp1);
    EXPECT_TRUE(loaded) << error_text();
    // The size is unsigned, so size() - 2 would wrap around on a shorter list. The lines before
    // the last two belong to the element access and are left open.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "\tMov@wf PP1");
    EXPECT_EQ(lines.back(), "\tClr@F PP1H");
}

TEST_F(ConventionsTest, ResultIntoTheDestination)
{
    struct Case {
        int kind;
        const char* name;
        int bit;
        Lines lines;
    };
    // WORD clears its high byte because W brings only eight bits. For WREG, BYTE_ARRAY and IN_W no
    // line is written and the result stays in W.
    const Case cases[] = {
        {BYTE, "VA", 0, {"\tMov@wf VA"}},
        {WORD, "WA", 0, {"\tMov@wf WA", "\tClr@F WAH"}},
        {BIT, "FL", 5, {"\tWreg_Bit FL,5"}},
        {WREG, "NONE", 0, {}},
        {BYTE_ARRAY, "PP7", 0, {}},
        {IN_W, "NONE", 0, {}},
    };
    for (const auto& c : cases) {
        cx.asmlist.clear();
        store_wreg_result(cx, c.kind, c.name, c.bit);
        EXPECT_EQ(output(), c.lines) << c.kind;
    }
    cx.asmlist.clear();
    // The low byte arrives in W and must be stored first, because loading PP0H overwrites W.
    store_wreg_and_high_result(cx, "PP0", WORD, "WA", 0);
    EXPECT_EQ(output(), (Lines{"\tMov@wf WA", "\tMov@fw PP0H", "\tMov@wf WAH"}));
}

TEST_F(ConventionsTest, RuntimeCallSetsItsFlag)
{
    // The flag is passed in by the caller, and the call also sets need_f_c, which goes with the
    // F@C in the written line.
    call_runtime(cx, cx.pass.request.need_t_gl, "t@gl");
    EXPECT_EQ(cx.pass.request.need_t_gl, 1);
    EXPECT_EQ(cx.pass.request.need_f_c, 1);
    EXPECT_EQ(output(), (Lines{"\tF@C t@gl"}));
}

TEST_F(ConventionsTest, PinOperands)
{
    // Address and mask are kept as text, ready to stand in an instruction. Bit 7 gives the mask 1
    // << 7 = 128, and PORTB lies at address 6.
    PinRef pin;
    set_line("PORTB.7");
    ASSERT_TRUE(read_pin_operand(cx, "DATA", pin));
    EXPECT_EQ(pin.address, "6");
    EXPECT_EQ(pin.mask, "128");
    load_pin_to_registers(cx, pin, "GEN");
    EXPECT_EQ(output(), (Lines{"\tMovlw 6", "\tMov@wf GEN", "\tMovlw 128", "\tMov@wf GENH"}));

    set_line("PORTA.0");
    ASSERT_TRUE(read_pin_operand(cx, "CLOCK", pin));
    EXPECT_EQ(pin.mask, "1");

    set_line("VA");
    EXPECT_FALSE(read_pin_operand(cx, "CLOCK", pin));
    EXPECT_EQ(error_text(), "Must be a PORT.BIT declaration for the CLOCK pin");
}

TEST_F(ConventionsTest, CheckPortBit)
{
    struct Case {
        const char* line;
        bool ok;
        const char* message;
    };
    // The rows show which complaint wins. PORTD.9 is refused for its port although bit 9 is out of
    // range as well, while PORTB.9 gets the bit message. FL.2 is a valid bit of a RAM variable but
    // not a port.
    const Case cases[] = {
        {"PORTB.3", true, ""},
        {"PORTA.4", true, ""},
        {"VA", false, "Not a valid Port/Bit combination"},
        {"FL.2", false, "Unknown port Definition"},
        {"PORTC.1", false, " Variable ' PORTC ' not defined"},
        {"PORTB.9", false, "Invalid bit number"},
        {"PORTD.9", false, "Invalid Port for this device"},
        {"VA.9", false, "Bit value too large for this variable"},
        {"", false, "Not a valid Port/Bit combination"},
    };
    for (const auto& c : cases) {
        set_line(c.line);
        EXPECT_EQ(check_port_bit(cx), c.ok) << c.line;
        EXPECT_EQ(error_text(), c.message) << c.line;
        EXPECT_LE(host.messages.size(), 1u) << c.line;
    }
    // On success the operand stays in cx.current_operand, with the bit number in aux, and the
    // caller continues from there.
    set_line("PORTB.3");
    ASSERT_TRUE(check_port_bit(cx));
    EXPECT_EQ(cx.current_operand.asm_name, "PORTB");
    EXPECT_EQ(cx.current_operand.aux, 3);
    EXPECT_EQ(cx.current_operand.address, 6);
}

}  // namespace
}  // namespace kivo
