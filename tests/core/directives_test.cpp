/*
 * Checks how single directives such as CONFIG, DEVICE, CONTEXT and ORG change the compile context,
 * and how the closing report counts variables. The single-statement tests build a DeclFixture, put
 * one source line into the scanner with line(), call one compile function directly, and then
 * compare context fields, emitted lines and messages. Since no whole program runs there, a test
 * first sets up whatever earlier lines would have supplied: symbols, labels or the pass number.
 * State carries over between calls on one fixture, and the tests with several statements depend on
 * that. The last test runs a whole compile instead.
 */
#include "compiler/core/directives.h"
#include "compiler/whole_compiler.h"

#include <gtest/gtest.h>

#include "compiler/core/compile_driver.h"
#include "compiler/core/declare.h"
#include "compiler/core/dim.h"
#include "compiler/core/labels.h"
#include "compiler/core/variable_table.h"
#include "tests/core/declarations_fixture.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using test::DeclFixture;
using Lines = std::vector<std::string>;

// Puts the fuse names into the symbol table as BYTE entries, because compile_config refuses a name
// it cannot find with "Invalid Fuse setting". The type is handed over through current_operand, so
// it is set again before each declaration.
void add_fuses(DeclFixture& f) {
    for (const char* fuse : {"XT_OSC", "WDT_OFF", "PWRTE_ON", "F"}) {
        f.cx.current_operand.type = BYTE;
        declare_symbol(f.cx, fuse);
    }
}

TEST(Config, LinesAndMessages) {
    struct Case {
        const char* source;
        const char* config_line;
        bool watchdog_on;
        const char* message;
    };
    // A refused statement still leaves the part built so far in config_line. An unknown name after
    // a comma leaves the joining "&" at the end, while a trailing comma with nothing behind it
    // adds none. The watchdog flag falls only when WDT_OFF is really accepted: in "XT_OSC WDT_OFF"
    // the missing comma stops the scan first, so it stays on.
    const Case cases[] = {
        {"CONFIG XT_OSC, WDT_OFF", "\t__CONFIG XT_OSC&WDT_OFF ", false, ""},
        {"CONFIG XT_OSC,WDT_OFF,PWRTE_ON", "\t__CONFIG XT_OSC&WDT_OFF&PWRTE_ON ", false, ""},
        {"CONFIG XT_OSC", "\t__CONFIG XT_OSC ", true, ""},
        {"CONFIG XT_OSC,", "\t__CONFIG XT_OSC ", true, ""},
        {"CONFIG XT_OSC ' the crystal", "\t__CONFIG XT_OSC ", true, ""},
        {"CONFIG NOPE", "\t__CONFIG ", true, "Invalid Fuse setting [ NOPE ]"},
        {"CONFIG XT_OSC, NOPE", "\t__CONFIG XT_OSC&", true, "Invalid Fuse setting [ NOPE ]"},
        {"CONFIG XT_OSC WDT_OFF", "\t__CONFIG XT_OSC ", true, "Comma missing"},
        {"CONFIG XT_OSC F", "\t__CONFIG XT_OSC ", true, "Comma missing"},
    };
    for (const Case& c : cases) {
        DeclFixture f;
        add_fuses(f);
        f.line(c.source);
        compile_config(f.cx);
        EXPECT_TRUE(f.cx.pass.config_given) << c.source;
        EXPECT_EQ(f.cx.pass.config_line, c.config_line) << c.source;
        EXPECT_EQ(f.cx.pass.watchdog_on, c.watchdog_on) << c.source;
        if (*c.message) {
            EXPECT_EQ(f.only_message(), c.message) << c.source;
        } else {
            // The streamed text is evaluated only when the check fails, so front() is not reached
            // on an empty list.
            EXPECT_TRUE(f.host.messages.empty()) << c.source << ": " << f.host.messages.front();
        }
        EXPECT_TRUE(f.take_lines().empty()) << c.source;  // REMARKS are off
    }
}

// No add_fuses here: the names have to come from the table the fixture sets up for the given
// device.
TEST(Config, TakesTheFusesOfTheDeviceFile) {
    for (const char* device : {"16F84", "16F877"}) {
        DeclFixture f(device);
        f.line("CONFIG XT_OSC, WDT_OFF, PWRTE_ON");
        compile_config(f.cx);
        EXPECT_TRUE(f.host.messages.empty()) << device << ": " << f.host.messages.front();
        EXPECT_EQ(f.cx.pass.config_line, "\t__CONFIG XT_OSC&WDT_OFF&PWRTE_ON ");
    }
}

// A second CONFIG replaces the stored line instead of adding to it, so XT_OSC is gone afterwards.
// The scan stops on the colon itself, which lets the caller go on with the next statement of the
// line.
TEST(Config, LastConfigCountsAndColonIsLeftToTheLineLoop) {
    DeclFixture f;
    add_fuses(f);
    f.line("CONFIG XT_OSC");
    compile_config(f.cx);
    f.line("CONFIG PWRTE_ON : DIM A");
    compile_config(f.cx);
    EXPECT_EQ(f.cx.pass.config_line, "\t__CONFIG PWRTE_ON ");
    EXPECT_EQ(f.cx.line_buf[static_cast<std::size_t>(f.cx.line_pos)], ':');
}

// The remark is the source text behind a semicolon, with its upper and lower case kept as typed.
TEST(Config, WritesTheSourceCommentWithRemarksOn) {
    DeclFixture f;
    add_fuses(f);
    f.cx.pass.remarks_on = true;
    f.line("Config XT_OSC");
    compile_config(f.cx);
    EXPECT_EQ(f.take_lines(), (Lines{";Config XT_OSC"}));
}

TEST(Device, LoadsTheDeviceAndRestartsTheTable) {
    DeclFixture f;
    f.line("DIM EARLY");
    compile_dim(f.cx);
    f.line("DEVICE 16F877 : DIM LATE");
    compile_device(f.cx);
    EXPECT_TRUE(f.host.message_boxes.empty());
    EXPECT_EQ(f.cx.device.name, "16F877");
    EXPECT_TRUE(f.cx.device_known);
    EXPECT_FALSE(f.cx.device_is_default);
    EXPECT_TRUE(f.cx.pass.device_declared);
    EXPECT_EQ(f.cx.device.info.ram_size, 336);
    EXPECT_NE(f.entry("TRISC"), nullptr);
    EXPECT_EQ(f.entry("EARLY"), nullptr);  // declarations before DEVICE are gone
    // EARLY had taken one byte. If the count survived the restart, that byte would be charged to
    // the 16F877.
    EXPECT_EQ(f.cx.pass.variables.bytes_allocated, 0);     // and take no RAM of the new device
    EXPECT_EQ(f.cx.variables.next_free_address, 59);
    // The source line is back in the scanner, so the statement after it compiles.
    EXPECT_EQ(f.cx.line_buf, "DEVICE 16F877 : DIM LATE");
    EXPECT_EQ(f.cx.command_word, "DEVICE");
    // "DEVICE 16F877" is 6 + 1 + 6 = 13 characters, so position 13 is the blank just after the
    // name, ahead of the colon.
    EXPECT_EQ(f.cx.line_pos, 13);
}

// A later DEVICE in the same pass is ignored and the first one stays loaded, since device_declared
// is already set.
TEST(Device, OnlyTheFirstDeviceOfAPassCounts) {
    DeclFixture f;
    f.line("DEVICE 16F877");
    compile_device(f.cx);
    f.line("DEVICE 16F84");
    compile_device(f.cx);
    EXPECT_EQ(f.cx.device.name, "16F877");
    EXPECT_EQ(f.cx.device.info.ram_size, 336);
    EXPECT_FALSE(f.cx.device_is_default);
    // The next pass takes a DEVICE again.
    f.cx.pass = {};
    // The flag belongs to the pass state, so replacing that state clears it.
    EXPECT_FALSE(f.cx.pass.device_declared);
}

// A failed load must not restart the table: EARLY keeps its entry and its one byte, and the port
// names stay. The failure is told through a message box, not through the message list, and
// device_known drops to false.
TEST(Device, UnknownDeviceLeavesTheTableAndClearsDeviceKnown) {
    DeclFixture f;
    f.line("DIM EARLY");
    compile_dim(f.cx);
    f.line("DEVICE 16F999");
    compile_device(f.cx);
    EXPECT_NE(f.entry("EARLY"), nullptr);
    EXPECT_EQ(f.cx.pass.variables.bytes_allocated, 1);
    EXPECT_EQ(f.host.message_boxes, (std::vector<std::string>{"Unrecognised PIC type."}));
    EXPECT_FALSE(f.cx.device_known);
    EXPECT_NE(f.entry("PORTB"), nullptr);
    EXPECT_EQ(f.cx.line_buf, "DEVICE 16F999");
}

// A missing name goes to the message list as an ordinary error, and the default device stays in
// place.
TEST(Device, WithoutANameIsASyntaxError) {
    DeclFixture f;
    f.line("DEVICE");
    compile_device(f.cx);
    EXPECT_EQ(f.only_message(), "Syntax Error");
    EXPECT_EQ(f.cx.device.name, "16F84");
}

// Both settings are made before DEVICE restarts the table, so they have to be put into the new
// one. The save bytes move the first free address from 59 to 63, four bytes in bank 0. WSAVE3 lies
// at 416 = 3 * 128 + 32, in bank 3.
TEST(Device, InterruptsGetTheirSaveBytesAndXtalItsSetting) {
    DeclFixture f("16F84", /*interrupts=*/true);
    f.line("DECLARE XTAL 20");
    compile_declare(f.cx);
    f.line("DEVICE 16F877");
    compile_device(f.cx);
    // Stops the test here on a missing entry, because the next check dereferences the pointer.
    ASSERT_NE(f.entry("WSAVE3"), nullptr);
    EXPECT_EQ(f.entry("WSAVE3")->address, 416);
    EXPECT_EQ(f.cx.variables.next_free_address, 63);
    EXPECT_EQ(f.entry("XTAL")->asm_name, "20");
}

// The byte that held F1 went away with the old table. F2 must therefore open a new byte at 59, the
// first free address after DEVICE, and start again at bit 0 rather than take bit 1 of the lost
// byte.
TEST(Device, BitsAfterDeviceGetANewBitByte) {
    DeclFixture f;
    f.line("DIM F1 AS BIT");
    compile_dim(f.cx);
    f.line("DEVICE 16F877");
    compile_device(f.cx);
    // Drops the output so far, so that the comparison below sees nothing but the lines for F2.
    f.take_lines();
    f.line("DIM F2 AS BIT");
    compile_dim(f.cx);
    EXPECT_EQ(f.take_lines(), (Lines{"B@VR2\t\tEqu 59", "\t\t#Define F2 B@VR2,0"}));
}

TEST(OnInterrupt, SetsTheHandlerInBothPasses) {
    for (int pass : {1, 2}) {
        DeclFixture f;
        // The label is recorded as pass 1 would do it, and the pass under test is set afterwards.
        // Without the label, pass 2 would answer "Label 'ISR' not found".
        f.cx.pass_number = 1;
        add_label(f.cx, "ISR");
        f.cx.pass_number = pass;
        for (const char* s : {"ON_INTERRUPT GOTO ISR", "ON_INTERRUPT ISR"}) {
            // Cleared for each form, so that the second statement has to set the flag by itself.
            f.cx.interrupts_used = false;
            f.line(s);
            compile_on_interrupt(f.cx);
            EXPECT_TRUE(f.host.messages.empty()) << s;
            EXPECT_EQ(f.cx.pass.interrupt_label, "ISR") << s;
            EXPECT_TRUE(f.cx.interrupts_used) << s;
        }
    }
}

TEST(OnInterrupt, Messages) {
    struct Case {
        int pass;
        const char* source;
        const char* message;  // "" when none
    };
    // In pass 1 an unknown handler is no error, because its label may still follow further down;
    // the name is stored all the same. Pass 2 knows every label and reports it.
    const Case cases[] = {
        {2, "ON_INTERRUPT HANDLER", "Label 'HANDLER' not found"},
        {1, "ON_INTERRUPT HANDLER", ""},
        {2, "ON_INTERRUPT", "Syntax Error"},
        {2, "ON_INTERRUPT GOTO", "Syntax Error"},
    };
    for (const Case& c : cases) {
        DeclFixture f;
        f.cx.pass_number = c.pass;
        f.line(c.source);
        compile_on_interrupt(f.cx);
        if (*c.message) {
            EXPECT_EQ(f.only_message(), c.message) << c.source;
        } else {
            EXPECT_TRUE(f.host.messages.empty()) << c.source;
            EXPECT_EQ(f.cx.pass.interrupt_label, "HANDLER");
        }
    }
}

TEST(Context, EmitsOnlyWithAnInterruptHandler) {
    struct Case {
        bool interrupts;
        const char* source;
        Lines lines;
        const char* message;
        bool consave;
    };
    // need_consave is set as soon as a word follows CONTEXT, even a wrong one and even without
    // interrupts. The word itself is judged only when interrupts are used, so KEEP passes quietly
    // without them. A missing word is reported in both cases and sets no request.
    const Case cases[] = {
        {true, "CONTEXT SAVE", {"\tConsave"}, "", true},
        {true, "CONTEXT RESTORE", {"\tConres"}, "", true},
        {true, "CONTEXT KEEP", {}, "Syntax Error", true},
        {true, "CONTEXT", {}, "SAVE or RESTORE expected after CONTEXT", false},
        {false, "CONTEXT SAVE", {}, "", true},
        {false, "CONTEXT KEEP", {}, "", true},
        {false, "CONTEXT", {}, "SAVE or RESTORE expected after CONTEXT", false},
    };
    for (const Case& c : cases) {
        DeclFixture f;
        f.cx.interrupts_used = c.interrupts;
        f.line(c.source);
        compile_context(f.cx);
        EXPECT_EQ(f.take_lines(), c.lines) << c.source;
        EXPECT_EQ(f.cx.pass.request.need_consave, c.consave ? 1 : 0) << c.source;
        if (*c.message) {
            EXPECT_EQ(f.only_message(), c.message) << c.source;
        } else {
            EXPECT_TRUE(f.host.messages.empty()) << c.source;
        }
    }
}

// The operand is worked out before it is written: $10 is hexadecimal and gives 16, %11 is binary
// and gives 3, and 2 * $100 gives 512.
TEST(Org, EmitsTheValueInDecimal) {
    const std::pair<const char*, const char*> cases[] = {
        {"ORG 4", "\tOrg 4"}, {"ORG $10", "\tOrg 16"}, {"ORG 2 * $100", "\tOrg 512"}, {"ORG %11", "\tOrg 3"}};
    for (const auto& [source, line] : cases) {
        DeclFixture f;
        f.line(source);
        compile_org(f.cx);
        EXPECT_EQ(f.take_lines(), (Lines{line})) << source;
        EXPECT_TRUE(f.host.messages.empty()) << source;
    }
    DeclFixture f;
    f.line("ORG 4 : GOTO START");
    compile_org(f.cx);
    EXPECT_EQ(f.cx.line_buf[static_cast<std::size_t>(f.cx.line_pos)], ':');
}

TEST(SetOsccal, RequestsTheCallByProgramSize) {
    struct Case {
        int osccal, program_size;
        int want_3ff, want_7ff;
        const char* message;
    };
    // Sizes of 1024 and below ask for the 3FF call, 2048 and above for the 7FF call. A size
    // between them, such as 1500, sets neither request and gives no message. Without an oscillator
    // the statement is refused before the size matters.
    const Case cases[] = {
        {0, 1024, 0, 0, "No on-board oscillator on this device"},
        {1, 1024, 1, 0, ""},
        {1, 512, 1, 0, ""},
        {1, 1500, 0, 0, ""},
        {1, 2048, 0, 1, ""},
        {1, 8192, 0, 1, ""},
    };
    for (const Case& c : cases) {
        DeclFixture f;
        f.cx.device.info.osccal_present = c.osccal;
        f.cx.device.info.program_size = c.program_size;
        f.line("SET_OSCCAL");
        compile_set_osccal(f.cx);
        EXPECT_EQ(f.cx.pass.request.need_osccal_3ff, c.want_3ff) << c.program_size;
        EXPECT_EQ(f.cx.pass.request.need_osccal_7ff, c.want_7ff) << c.program_size;
        if (*c.message) {
            EXPECT_EQ(f.only_message(), c.message);
        } else {
            EXPECT_TRUE(f.host.messages.empty());
        }
    }
}

TEST(CheckPortName, PortsOfEachPortCount) {
    const char* ports[] = {"GPIO", "PORTA", "PORTB", "PORTC", "PORTD", "PORTE"};
    // Accepted ports per port count, in the order of `ports`.
    const std::pair<int, const char*> counts[] = {
        {1, "100000"}, {2, "011000"}, {3, "011100"}, {4, "011110"}, {5, "011111"}};
    for (const auto& [count, accepted] : counts) {
        for (int i = 0; i < 6; ++i) {
            DeclFixture f;
            f.cx.device.info.port_count = count;
            // The digit at index i belongs to ports[i]. For a count of 2, "011000" accepts PORTA
            // and PORTB; GPIO is accepted for a count of 1 alone.
            const bool want = accepted[i] == '1';
            EXPECT_EQ(check_port_name(f.cx, ports[i]), want) << ports[i] << " with " << count;
            if (!want) {
                EXPECT_EQ(f.only_message(), "Invalid Port for this device") << ports[i] << " " << count;
            }
        }
    }
    // Names outside the known set get a different message from ports that the device lacks. The
    // comparison heeds case, so "portb" is unknown although PORTB is a port name.
    for (const char* name : {"PORTF", "portb", "TRISB", ""}) {
        DeclFixture f;
        EXPECT_FALSE(check_port_name(f.cx, name));
        EXPECT_EQ(f.only_message(), "Unknown port Definition") << name;
    }
}

// The report after a whole compile (the assembler's results stand in files).

std::vector<std::string> compile_and_report(const std::string& program) {
    test::TempDir dir{"kivo decl"};
    test::RecordingHost host;
    CompileContext cx{host, whole_compiler()};
    cx.files.install_dir = KIVO_INSTALL_DIR;
    cx.files.source_file_name = dir.write("prog.bas", program);
    // No assembler is run: the host answers with success and supplies an empty error file and a
    // small hex file under the program's base name.
    host.assembler_result = true;
    host.assembler_writes = {{dir.file("prog.err"), ""}, {dir.file("prog.hex"), ":0400000005280000CE\n:00000001FF\n"}};
    run_compile(cx);
    return host.messages;
}

TEST(VariablesUsedLine, DefaultAndNamedDevice) {
    struct Case {
        const char* program;
        const char* line;
    };
    // A program without declarations already counts 26, as the 16F873 case shows. A, B and a
    // two-byte WORD make 30; so do two bits sharing one byte plus a table of three. With
    // interrupts on the 16F877, A adds 1 and the save bytes 4 + 3, which gives 34.
    const Case cases[] = {
        {"DIM A, B\r\nDIM WV AS WORD\r\n", "\t30 Variables used in the DEFAULT 16F84 from a possible 68"},
        {"DIM F1 AS BIT, F2 AS BIT, TAB[3]\r\n", "\t30 Variables used in the DEFAULT 16F84 from a possible 68"},
        {"DEVICE 16F877\r\nDIM A, B, C\r\n", "\t29 Variables used in the 16F877 from a possible 336"},
        {"Device 16f873\r\n", "\t26 Variables used in the 16F873 from a possible 192"},
        // The interrupt save bytes count: four in bank 0 and one in each further bank.
        {"DEVICE 16F877\r\nON_INTERRUPT ISR\r\nDIM A\r\nISR:\r\n",
         "\t34 Variables used in the 16F877 from a possible 336"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> messages = compile_and_report(c.program);
        // The report is the second message, so the count is asserted before index 1 is read.
        ASSERT_EQ(messages.size(), 2u) << c.program << (messages.empty() ? "" : messages[0]);
        EXPECT_EQ(messages[1], c.line) << c.program;
    }
}

}  // namespace
}  // namespace kivo
