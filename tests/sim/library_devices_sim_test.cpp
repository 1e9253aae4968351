// Every device with a description file: its include file and the fullest
// library file (interrupts, CONFIG, context macros, computed jump, EEPROM data)
// assemble with gpasm, and a table lookup through s@o runs where gpsim knows the device.
#include <gtest/gtest.h>

#include "tests/support/assembly_context.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

// Builds one program around the generated library for each listed PIC device and checks that it
// assembles. A fresh AssemblyContext per device takes the interrupt and configuration settings,
// loads the device description, and then gets the macro requests and EEPROM data before
// run_assembly receives the body. Where the simulated flag is set, the program also runs and its
// table lookup is checked.
struct DeviceCase {
    const char* device;
    bool simulated;  // gpsim models it
};

TEST(LibraryDevicesSim, FullestLibraryAssemblesForEveryDevice) {
    const DeviceCase cases[] = {{"16F84", true},   {"16F84A", false}, {"16F870", false}, {"16F871", true},
                                {"16F872", false}, {"16F873", true},  {"16F874", true},  {"16F876", true},
                                {"16F877", true},  {"16F876A", true}, {"16F877A", true}};
    for (const DeviceCase& c : cases) {
        AssemblyContext a(c.device);
        CompileContext& cx = a.cx;
        cx.interrupts_used = true;
        cx.pass.interrupt_label = "Isr";
        cx.pass.config_given = true;
        cx.pass.config_line = "\t__CONFIG XT_OSC&WDT_OFF&PWRTE_ON ";
        cx.pass.watchdog_on = false;
        ASSERT_TRUE(a.load_device()) << c.device;
        cx.pass.request.need_consave = 1;
        cx.pass.request.need_s_o = 1;
        cx.pass.request.need_eeprom_data = 1;
        cx.edata_table[0] = 7;
        cx.edata_table[1] = 255;
        cx.edata_count = 2;
        // V is placed relative to the device's first general register, so one body fits them all.
        // W holds 2 at s@o 4, which picks the third of the four retlw entries, so 30 comes back in
        // W and is stored in V. The body never enables interrupts, so Isr only has to assemble.
        const std::vector<std::string> body = {
            "V Equ " + std::to_string(cx.device.info.first_gpr + 40),
            "\tMov@LF 0x80, Option_Reg",
            "\tF@C Look",
            "\tMov@wf V",
            "Stop\tF@G Stop",
            "Look\tmovlw high Look",
            "\tmovwf PCLATH",
            "\tmovlw 2",
            "\ts@o 4",
            "\tretlw 10",
            "\tretlw 20",
            "\tretlw 30",
            "\tretlw 40",
            "Isr\tConsave",
            "\tConres",
        };
        // With no cycles and nothing to read, a device that gpsim does not model is only
        // assembled.
        const SimRun run = run_assembly(cx, body, c.simulated ? 300 : 0, c.simulated ? std::vector<std::string>{"V"}
                                                                                      : std::vector<std::string>{});
        if (c.simulated) expect_values(run, {{"V", 30}}, c.device);
        EXPECT_TRUE(a.host.messages.empty()) << c.device << ": " << (a.host.messages.empty() ? "" : a.host.messages[0]);
        EXPECT_TRUE(run.ok) << c.device << ": " << run.failure;
    }
}

}  // namespace
}  // namespace kivo::test
