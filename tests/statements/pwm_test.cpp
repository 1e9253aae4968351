// PWM and HPWM: exact lines by operand kind, request flags and refusals.
#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/statements/statements.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo::test {
namespace {

// Runs compile_hpwm and compile_pwm on operand text and compares the instruction lines they write.
// A test builds a fixture, may change the device's CCP module count, puts the operands in with
// set_line and calls the statement function. Error text, output and request flags are then read
// back from the same context, so a fixture serves one statement. The tests cover operand kinds,
// channels refused for want of a module, and a duty that must survive the cycles expression.
struct PwmFixture : ExpressionFixture {
    PwmFixture() {
        load_device("16F84");
        dim("WV", WORD);
        dim("BV", BYTE);
        dim("FL", BYTE);
        add_variable("WARR", WORD_ARRAY, cx.variables.next_free_address, 4);
        // Four words take 8 bytes. The caller hands add_variable its address, so the cursor is
        // moved here to keep later storage off WARR.
        cx.variables.next_free_address += 8;
        add_constant("CH", 2);
    }
};

using StatementFn = void (*)(CompileContext&);

// In lines, ';' separates the instructions and tab_lines gives each its leading tab. An empty
// error means the statement is accepted; otherwise lines is not compared.
struct PwmCase {
    const char* keyword;
    StatementFn compile;
    const char* operands;
    const char* lines;
    const char* error;
};

// HPWM loads its second operand into GEN, its third into PP1 and PP1H, and the channel into W:
// 1000 is 3 * 256 + 232, hence 232 and 3. PWM puts the duty in PP1, the cycles in PP0 and PP0H,
// the port's register number in FSR and the pin's mask in W: PORTA.3 gives 5 and 1 << 3 = 8. W is
// filled last because the other loads pass through it.
const PwmCase kCases[] = {
    {"HPWM", compile_hpwm, "1, 128, 1000",
     "Movlw 128;Mov@wf GEN;Movlw 232;Mov@wf PP1;Movlw 3;Mov@wf PP1H;Movlw 1;F@C H@PWM", ""},
    {"HPWM", compile_hpwm, "0, 10, 2000", "Movlw 10;Mov@wf GEN;Movlw 208;Mov@wf PP1;Movlw 7;Mov@wf PP1H;Clrw;F@C H@PWM", ""},
    {"HPWM", compile_hpwm, "7, 300, 2000", "Movlw 300;Mov@wf GEN;Movlw 208;Mov@wf PP1;Movlw 7;Mov@wf PP1H;Movlw 7;F@C H@PWM", ""},
    {"HPWM", compile_hpwm, "CH, WV, WV",
     "Mov@fw WV;Mov@wf GEN;Mov@fw WVH;Mov@wf PP1H;Mov@fw WV;Mov@wf PP1;Movlw 2;F@C H@PWM", ""},
    {"HPWM", compile_hpwm, "BV, 1, 1000", "", "Must be a constant value for the HPWM channel"},
    {"HPWM", compile_hpwm, "1, WARR, 1000", "", "ARRAY variables not supported in HPWM"},
    {"HPWM", compile_hpwm, "1, 10, WARR", "", "ARRAY variables not supported in HPWM"},
    {"HPWM", compile_hpwm, "1 10, 1000", "", "Comma missing"},
    {"HPWM", compile_hpwm, "1, 10 1000", "", "Comma missing"},
    {"HPWM", compile_hpwm, "1, 10,", "", "Syntax Error"},
    {"HPWM", compile_hpwm, "", "", "Syntax Error"},
    {"PWM", compile_pwm, "PORTB.0, 128, 0", "Movlw 128;Mov@wf PP1;Clr@F PP0;Clr@F PP0H;Movlw 6;Mov@wf FSR;Movlw 1;F@C PWM", ""},
    {"PWM", compile_pwm, "PORTA.3, FL.1, BV",
     "Clrw;Btf@sc FL,1;Movlw 1;Mov@wf PP1;Mov@fw BV;Mov@wf PP0;Clr@F PP0H;Movlw 5;Mov@wf FSR;Movlw 8;F@C PWM", ""},
    {"PWM", compile_pwm, "PORTB.7, WV, WV",
     "Mov@fw WV;Mov@wf PP1;Mov@fw WVH;Mov@wf PP0H;Mov@fw WV;Mov@wf PP0;Movlw 6;Mov@wf FSR;Movlw 128;F@C PWM", ""},
    {"PWM", compile_pwm, "BV, 1, 1", "", "Must be a PORT.BIT declaration for the PWM pin"},
    {"PWM", compile_pwm, "PORTB.0, WARR, 1", "", "ARRAY variables not supported in PWM"},
    {"PWM", compile_pwm, "PORTB.0 1, 1", "", "Comma missing"},
    {"PWM", compile_pwm, "PORTB.0, 1", "", "Comma missing"},
};

TEST(PwmStatements, LinesAndRefusals) {
    for (const PwmCase& c : kCases) {
        PwmFixture f;
        f.cx.device.info.ccp_modules = 2;  // the 16F84 has none: HPWM as on a 16F877
        f.cx.command_word = c.keyword;
        f.set_line(c.operands);
        c.compile(f.cx);
        EXPECT_EQ(f.error_text(), c.error) << c.keyword << " " << c.operands;
        if (*c.error == '\0') {
            EXPECT_EQ(f.output(), tab_lines(c.lines)) << c.keyword << " " << c.operands;
        }
        const bool hpwm = c.compile == compile_hpwm;
        // The flags are compared for refused cases as well: a statement that fails on its operands
        // has still asked for its own routine, and not for the other one.
        EXPECT_EQ(f.cx.pass.request.need_h_pwm, hpwm ? 1 : 0) << c.operands;
        EXPECT_EQ(f.cx.pass.request.need_pwm, hpwm ? 0 : 1) << c.operands;
    }
}

// A channel whose module the device lacks is refused at the statement.
TEST(PwmStatements, ChannelWithoutItsModuleIsRefused) {
    const struct { int modules; const char* operands; const char* error; } cases[] = {
        {0, "1, 128, 1000", "HPWM needs a CCP module: the 16F84 has none"},
        {1, "2, 128, 1000", "HPWM channel 2 needs CCP module 2: the 16F84 has CCP1 only (channel 1)"},
        {1, "0, 128, 1000", "HPWM channel 0 needs CCP module 2: the 16F84 has CCP1 only (channel 1)"},
        {1, "1, 128, 1000", ""},
    };
    for (const auto& c : cases) {
        PwmFixture f;
        // Set after the constructor has loaded the device, so the count changes while the messages
        // still name the 16F84.
        f.cx.device.info.ccp_modules = c.modules;
        f.set_line(c.operands);
        compile_hpwm(f.cx);
        EXPECT_EQ(f.error_text(), c.error) << c.operands;
    }
}

// A product or quotient as the cycles uses PP1 on the way: the duty waits in
// a temporary around the expression and is put back before the call.
TEST(PwmStatements, DutyKeptAcrossTheCyclesExpression) {
    PwmFixture f;
    f.set_line("PORTB.0, 128, WV * WV");
    compile_pwm(f.cx);
    ASSERT_EQ(f.error_text(), "");
    const std::vector<std::string> out = f.output();
    // Stops the test on short output, which keeps begin() + 2 and end() - 6 below within range.
    ASSERT_GE(out.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + 2), tab_lines("Movlw 128;Mov@wf PP1"));
    // The number of the temporary is not fixed here: the first store to a name starting with N@VAR
    // is taken as the save, and its operand is reused below.
    const auto save = std::find_if(out.begin(), out.end(),
                                   [](const std::string& l) { return l.rfind("\tMov@wf N@VAR", 0) == 0; });
    ASSERT_NE(save, out.end());
    const std::string temp = save->substr(std::string("\tMov@wf ").size());
    EXPECT_EQ(*(save - 1), "\tMov@fw PP1");
    EXPECT_NE(std::find(save, out.end(), "\tF@C m@py"), out.end());
    // The duty goes back through W, so the restore has to come before W receives the pin mask for
    // the call.
    EXPECT_EQ(std::vector<std::string>(out.end() - 6, out.end()),
              tab_lines("Mov@fw " + temp + ";Mov@wf PP1;Movlw 6;Mov@wf FSR;Movlw 1;F@C PWM"));
}

}  // namespace
}  // namespace kivo::test
