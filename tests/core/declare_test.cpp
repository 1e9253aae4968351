/*
 * Feeds single source lines to compile_declare, compile_remarks and compile_define and checks what
 * each leaves behind: the settings in cx.pass, the assembler lines, the messages and the line
 * position. DeclFixture::line must come before each compile call, since it sets the current line
 * and puts line_pos just after the keyword. An option that has been accepted is marked as taken
 * for the pass, which decides whether a later DECLARE of it changes the setting or becomes a
 * #Define line. Tests of that rule therefore keep one fixture across several lines, while the
 * value tables build a new one for each case.
 */
#include "compiler/core/declare.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/core/declarations_fixture.h"

namespace kivo {
namespace {

using test::DeclFixture;
using Lines = std::vector<std::string>;

// Two fields are changed first, so the checks prove that assigning a fresh pass state restores the
// defaults and clears the taken flags. The reference `s` stays valid because the assignment
// overwrites the same object in place.
TEST(DeclareSettings, DefaultsAfterTheReset) {
    DeclFixture f;
    DeclareSettings& s = f.cx.pass.declare_settings;
    s.xtal = 20;
    s.mark_taken(DeclareOption::XTAL);
    f.cx.pass = {};
    EXPECT_EQ(s.xtal, 4);
    EXPECT_TRUE(s.bootloader);
    EXPECT_EQ(s.rsout_port, "PORTB");
    EXPECT_EQ(s.rsout_bit, 0);
    EXPECT_EQ(s.rsin_port, "PORTB");
    EXPECT_EQ(s.rsin_bit, 1);
    EXPECT_EQ(s.serial_baud, 9600);
    EXPECT_EQ(s.rsout_mode, 1);
    EXPECT_EQ(s.rsin_mode, 0);
    EXPECT_EQ(s.rsout_pace, 0);
    EXPECT_EQ(s.rsin_timeout, 1000);
    // The bus pins hold a mask rather than a bit number: 1 is bit 0 and 2 is bit 1.
    EXPECT_EQ(s.sda_port, "PortA");
    EXPECT_EQ(s.sda_mask, 1);
    EXPECT_EQ(s.scl_port, "PortA");
    EXPECT_EQ(s.scl_mask, 2);
    EXPECT_EQ(s.bus_delayms, 0);
    EXPECT_FALSE(s.slow_bus);
    EXPECT_FALSE(s.internal_bus);
    EXPECT_EQ(s.lcd_dt_port, "PORTB");
    EXPECT_EQ(s.lcd_dt_bit, 4);
    EXPECT_EQ(s.lcd_rs_port, "PORTB");
    EXPECT_EQ(s.lcd_rs_bit, 3);
    EXPECT_EQ(s.lcd_en_port, "PORTB");
    EXPECT_EQ(s.lcd_en_bit, 2);
    EXPECT_EQ(s.lcd_interface, 4);
    EXPECT_EQ(s.lcd_lines, 2);
    EXPECT_EQ(s.lcd_type, 0);
    EXPECT_EQ(s.keypad_port, "PORTB");
    EXPECT_EQ(s.shift_delayus, 0);
    EXPECT_EQ(s.adin_tad, 3);
    EXPECT_EQ(s.adin_stime, 50);
    EXPECT_EQ(s.adin_res, 0);
    for (bool taken : s.option_declared) EXPECT_FALSE(taken);
}

// One DECLARE statement each, on a fresh 16F84; `check` looks at the setting.
TEST(Declare, OptionValues) {
    using S = const DeclareSettings&;
    // A refused value is checked against the default (4 for XTAL, 9600 for SERIAL_BAUD), so such a
    // row shows that the old setting survives the error.
    struct Case {
        const char* source;
        std::function<bool(S)> check;
        const char* message;  // "" when none
    };
    // Numbers may be decimal, hex, binary or a quoted character: $14 is 20, %1010 is 10 and "A" is
    // 65. Words are specific to the option: TRUE sets RSOUT_MODE to 0 but leaves SLOW_BUS off. Not
    // every unknown value gives a message: RSOUT_MODE 2 silently keeps 1, while ADIN_TAD SLOW
    // silently changes the default 3 to 0. KEYPAD_PORT has separate messages for an undefined
    // name, a defined name that is not a port, and a number.
    const Case cases[] = {
        {"DECLARE XTAL 20", [](S s) { return s.xtal == 20; }, ""},
        {"declare xtal $14", [](S s) { return s.xtal == 20; }, ""},
        {"DECLARE XTAL", [](S s) { return s.xtal == 4; }, "Syntax Error"},
        {"DECLARE XTAL = 20", [](S s) { return s.xtal == 4; }, "Syntax Error"},
        {"DECLARE XTAL 0", [](S s) { return s.xtal == 4; }, "Invalid XTAL value 0. Minimum value is 1"},
        {"DECLARE XTAL 3", [](S s) { return s.xtal == 4; },
         "Invalid XTAL value 3. Supported crystals: 4, 8, 10, 12, 16 and 20 (MHz)"},
        {"DECLARE XTAL 32", [](S s) { return s.xtal == 4; },
         "Invalid XTAL value 32. Supported crystals: 4, 8, 10, 12, 16 and 20 (MHz)"},
        {"DECLARE XTAL 12", [](S s) { return s.xtal == 12; }, ""},
        {"DECLARE XTAL 70000", [](S s) { return s.xtal == 4; }, "Number larger than 16-bits (0 to 65535)"},
        {"DECLARE SERIAL_BAUD 2400", [](S s) { return s.serial_baud == 2400; }, ""},
        {"DECLARE SERIAL_BAUD 0", [](S s) { return s.serial_baud == 9600; },
         "Invalid SERIAL_BAUD value 0. Minimum value is 1"},
        {"DECLARE BOOTLOADER OFF", [](S s) { return !s.bootloader; }, ""},
        {"DECLARE BOOTLOADER FALSE", [](S s) { return !s.bootloader; }, ""},
        {"DECLARE BOOTLOADER 0", [](S s) { return !s.bootloader; }, ""},
        {"DECLARE BOOTLOADER MAYBE", [](S s) { return s.bootloader; }, ""},
        {"DECLARE SLOW_BUS ON", [](S s) { return s.slow_bus; }, ""},
        {"DECLARE SLOW_BUS TRUE", [](S s) { return !s.slow_bus; }, ""},
        {"DECLARE INTERNAL_BUS 1", [](S s) { return s.internal_bus; }, ""},
        {"DECLARE RSOUT_MODE TRUE", [](S s) { return s.rsout_mode == 0; }, ""},
        {"DECLARE RSOUT_MODE 2", [](S s) { return s.rsout_mode == 1; }, ""},
        {"DECLARE RSIN_MODE INVERTED", [](S s) { return s.rsin_mode == 1; }, ""},
        {"DECLARE RSOUT_PACE 100", [](S s) { return s.rsout_pace == 100; }, ""},
        {"DECLARE RSIN_TIMEOUT %1010", [](S s) { return s.rsin_timeout == 10; }, ""},
        {"DECLARE BUS_DELAYMS 5", [](S s) { return s.bus_delayms == 5; }, ""},
        {"DECLARE SHIFT_DELAYUS \"A\"", [](S s) { return s.shift_delayus == 65; }, ""},
        {"DECLARE ADIN_STIME 20", [](S s) { return s.adin_stime == 20; }, ""},
        {"DECLARE ADIN_RES 8", [](S s) { return s.adin_res == 8; }, ""},
        {"DECLARE ADIN_TAD FRC", [](S s) { return s.adin_tad == 3; }, ""},
        {"DECLARE ADIN_TAD 32_FOSC", [](S s) { return s.adin_tad == 2; }, ""},
        {"DECLARE ADIN_TAD 8_FOSC", [](S s) { return s.adin_tad == 1; }, ""},
        {"DECLARE ADIN_TAD 2_FOSC", [](S s) { return s.adin_tad == 0; }, ""},
        {"DECLARE ADIN_TAD 5", [](S s) { return s.adin_tad == 5; }, ""},
        {"DECLARE ADIN_TAD SLOW", [](S s) { return s.adin_tad == 0; }, ""},
        {"DECLARE LCD_INTERFACE 8", [](S s) { return s.lcd_interface == 8; }, ""},
        {"DECLARE LCD_INTERFACE 6", [](S s) { return s.lcd_interface == 4; }, "Invalid LCD interface type"},
        {"DECLARE LCD_LINES 4", [](S s) { return s.lcd_lines == 4; }, ""},
        {"DECLARE LCD_LINES 3", [](S s) { return s.lcd_lines == 2; }, "Invalid number of Lines. 1, 2 or 4"},
        {"DECLARE KEYPAD_PORT PORTA", [](S s) { return s.keypad_port == "PORTA"; }, ""},
        {"DECLARE KEYPAD_PORT PORTC", [](S s) { return s.keypad_port == "PORTB"; }, " Variable ' PORTC ' not defined"},
        {"DECLARE KEYPAD_PORT TRISB", [](S s) { return s.keypad_port == "PORTB"; }, "Unknown port Definition"},
        {"DECLARE KEYPAD_PORT 6", [](S s) { return s.keypad_port == "PORTB"; }, "Not a valid Port declaration"},
        {"DECLARE KEYPAD_PORT NOPE", [](S s) { return s.keypad_port == "PORTB"; }, " Variable ' NOPE ' not defined"},
        {"DECLARE KEYPAD_PORT", [](S s) { return s.keypad_port == "PORTB"; }, "Syntax Error"},
    };
    for (const Case& c : cases) {
        // A new fixture per case keeps the option free; a second DECLARE XTAL in the same pass
        // could come out as a define instead.
        DeclFixture f;
        f.line(c.source);
        compile_declare(f.cx);
        EXPECT_TRUE(c.check(f.cx.pass.declare_settings)) << c.source;
        // A recognised option changes only the settings, even when its value is refused, so no
        // assembler line may appear.
        EXPECT_TRUE(f.take_lines().empty()) << c.source;
        if (*c.message) {
            // only_message also expects exactly one message, so an extra follow-up error fails the
            // case.
            EXPECT_EQ(f.only_message(), c.message) << c.source;
        } else {
            // front() is reached only when the expectation fails, that is when messages is not
            // empty, because the streamed text is evaluated only on failure.
            EXPECT_TRUE(f.host.messages.empty()) << c.source << ": " << f.host.messages.front();
        }
    }
}

TEST(Declare, PinOptions) {
    using S = const DeclareSettings&;
    struct Case {
        const char* source;
        std::function<bool(S)> check;
        const char* message;
    };
    // The serial and LCD pins keep the port name and a bit number. SDA and SCL keep the port's
    // register address as text and a bit mask: PORTB.2 becomes "6" and 1 << 2 = 4, PORTA.0 becomes
    // "5" and 1. Bits run from 0 to 7, so PORTB.8 is refused and the bit ends as 0.
    const Case cases[] = {
        {"DECLARE RSOUT_PIN PORTB.7", [](S s) { return s.rsout_port == "PORTB" && s.rsout_bit == 7; }, ""},
        {"DECLARE RSIN_PIN PORTA.2", [](S s) { return s.rsin_port == "PORTA" && s.rsin_bit == 2; }, ""},
        {"DECLARE LCD_DTPIN PORTA.0", [](S s) { return s.lcd_dt_port == "PORTA" && s.lcd_dt_bit == 0; }, ""},
        {"DECLARE LCD_RSPIN PORTB.5", [](S s) { return s.lcd_rs_port == "PORTB" && s.lcd_rs_bit == 5; }, ""},
        {"DECLARE LCD_ENPIN PORTB.6", [](S s) { return s.lcd_en_port == "PORTB" && s.lcd_en_bit == 6; }, ""},
        {"DECLARE SDA_PIN PORTB.2", [](S s) { return s.sda_port == "6" && s.sda_mask == 4; }, ""},
        {"DECLARE SCL_PIN PORTA.0", [](S s) { return s.scl_port == "5" && s.scl_mask == 1; }, ""},
        {"DECLARE RSOUT_PIN PORTB.8", [](S s) { return s.rsout_port == "PORTB" && s.rsout_bit == 0; },
         "Invalid bit number"},
        {"DECLARE RSOUT_PIN", [](S s) { return s.rsout_bit == 0; }, "Syntax Error"},
    };
    for (const Case& c : cases) {
        DeclFixture f;
        f.line(c.source);
        compile_declare(f.cx);
        EXPECT_TRUE(c.check(f.cx.pass.declare_settings)) << c.source;
        if (*c.message) {
            EXPECT_EQ(f.only_message(), c.message) << c.source;
        } else {
            EXPECT_TRUE(f.host.messages.empty()) << c.source << ": " << f.host.messages.front();
        }
    }
}

// Only the first DECLARE of an option in a pass changes it; later ones, and
// unknown options, go to the assembler as a define of the text as typed.
TEST(Declare, PassThroughAsDefine) {
    // The sources are compiled in order in one context; `lines` is all the output they give
    // together, and `xtal` the setting after the last one.
    struct Case {
        Lines sources;
        Lines lines;
        int xtal;
    };
    // The define text keeps its typed case and stops at a colon, with the space before the colon
    // kept. Whether a failed DECLARE uses up the option depends on the failure: after XTAL 0 the
    // next XTAL 10 still applies, but after XTAL 70000 it becomes a define and xtal stays 4.
    // RSOUT_MODE 2 changes nothing, yet it also takes the option.
    const Case cases[] = {
        {{"DECLARE XTAL 20", "Declare Xtal 8"}, {"\t#Define Xtal 8"}, 20},
        {{"DECLARE FOO_BAR 1"}, {"\t#Define FOO_BAR 1"}, 4},
        {{"DECLARE Something"}, {"\t#Define Something"}, 4},
        {{"DECLARE FOO 1 : X = 2"}, {"\t#Define FOO 1 "}, 4},
        {{"DECLARE"}, {"\t#Define "}, 4},
        {{"DECLARE RSOUT_MODE 2", "DECLARE RSOUT_MODE 0"}, {"\t#Define RSOUT_MODE 0"}, 4},
        {{"DECLARE xtal"}, {}, 4},
        {{"DECLARE XTAL", "DECLARE XTAL 8"}, {}, 8},            // a missing value leaves it free
        {{"DECLARE XTAL 0", "DECLARE XTAL 10"}, {}, 10},        // so does a refused 0
        {{"DECLARE XTAL 70000", "DECLARE XTAL 10"}, {"\t#Define XTAL 10"}, 4},
    };
    for (const Case& c : cases) {
        DeclFixture f;
        for (const std::string& s : c.sources) {
            f.line(s);
            compile_declare(f.cx);
        }
        EXPECT_EQ(f.take_lines(), c.lines) << c.sources.back();
        EXPECT_EQ(f.cx.pass.declare_settings.xtal, c.xtal) << c.sources.back();
    }
}

TEST(Declare, KeypadPortTheDeviceLacks) {
    DeclFixture f;
    // Set after the fixture has loaded the 16F84, so the refusal comes from the port count. A name
    // the device does not define gives the "not defined" message instead.
    f.cx.device.info.port_count = 1;  // as on a GPIO-only device
    f.line("DECLARE KEYPAD_PORT PORTB");
    compile_declare(f.cx);
    EXPECT_EQ(f.only_message(), "Invalid Port for this device");
    EXPECT_EQ(f.cx.pass.declare_settings.keypad_port, "PORTB");
    // The refusal must not mark the option, so that a later DECLARE with a valid port can still
    // set it.
    EXPECT_FALSE(f.cx.pass.declare_settings.taken(DeclareOption::KEYPAD_PORT));
}

// Both lines share one context. Had the refused 3 taken the option, the second line would come out
// as a #Define and lcd_lines would stay 2.
TEST(Declare, RefusedLcdValueLeavesTheOptionFree) {
    DeclFixture f;
    f.line("DECLARE LCD_LINES 3");
    compile_declare(f.cx);
    f.line("DECLARE LCD_LINES 4");
    compile_declare(f.cx);
    EXPECT_EQ(f.cx.pass.declare_settings.lcd_lines, 4);
    EXPECT_TRUE(f.take_lines().empty());
}

TEST(Declare, ColonEndsTheValue) {
    DeclFixture f;
    f.line("DECLARE XTAL 20 : DIM A");
    compile_declare(f.cx);
    EXPECT_EQ(f.cx.pass.declare_settings.xtal, 20);
    // "20" fills indexes 13 and 14, so 15 is the space before the colon. The colon itself is left
    // unread, and DIM A is still there to be compiled as the next statement.
    EXPECT_EQ(f.cx.line_pos, 15);
}

TEST(Remarks, SwitchesTheSourceComments) {
    struct Case {
        bool before;
        const char* source;
        bool after;
        const char* message;
    };
    // The ON, 1, OFF and 0 rows start from the opposite state, so each must really switch the
    // flag. MAYBE leaves it on without changing it, and a missing word is a syntax error that
    // keeps the old state.
    const Case cases[] = {
        {false, "REMARKS ON", true, ""}, {false, "REMARKS 1", true, ""},  {true, "REMARKS OFF", false, ""},
        {true, "REMARKS 0", false, ""},  {true, "REMARKS MAYBE", true, ""}, {false, "REMARKS", false, "Syntax Error"},
    };
    for (const Case& c : cases) {
        DeclFixture f;
        f.cx.pass.remarks_on = c.before;
        f.line(c.source);
        compile_remarks(f.cx);
        EXPECT_EQ(f.cx.pass.remarks_on, c.after) << c.source;
        EXPECT_TRUE(f.take_lines().empty()) << c.source;
        if (*c.message) {
            EXPECT_EQ(f.only_message(), c.message) << c.source;
        }
    }
}

// Unlike DECLARE, neither a colon nor a quote ends the text, and trailing spaces are kept. The
// fixture upper-cases line_buf, so mixed case in the output shows that the text was taken from a
// copy of the line as typed.
TEST(Define, CopiesTheWholeLineAsTyped) {
    for (int pass : {1, 2}) {
        DeclFixture f;
        // Overrides the pass 2 that the fixture's constructor sets.
        f.cx.pass_number = pass;
        f.line("Define LED_ON 1 : X = 2 ' a comment  ");
        compile_define(f.cx);
        EXPECT_EQ(f.take_lines(), pass == 2 ? Lines{"\t#Define LED_ON 1 : X = 2 ' a comment  "} : Lines{});
        // Both passes must use up the line. In pass 1 nothing is emitted, but the text after the
        // colon still must not be left to compile as a statement.
        EXPECT_EQ(f.cx.line_pos, f.cx.line_len);
    }
}

}  // namespace
}  // namespace kivo
