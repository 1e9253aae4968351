// The pulse statements and functions on the simulated chip. PULSOUT, PWM and SERVO
// are timed with breakpoints in their routines; HPWM's timer-2 and CCP
// registers are read back on the 16F877; PULSIN, RCIN, COUNTER and POT read
// gpsim's pulse generator wired to PORTB.0 (gpsim has no capacitor, so POT is
// seen only at its two ends).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/kivoc_program.h"
#include "tests/support/sim_tools.h"

namespace kivo::test {
namespace {

struct PulseRun {
    bool ok = false;
    std::string sim;  // what gpsim printed
};

// Compiles `program` (a DEVICE line first when not the 16F84; an endless loop
// is added) and runs it in gpsim with the script that `script_for` builds
// from the compiled program (its listing and Equ lines).
template <typename ScriptFor>
PulseRun run_program(const std::string& device, const std::string& program, ScriptFor script_for) {
    PulseRun out;
    std::string source;
    for (char c : program + "\nDone:\nGOTO Done\n") {
        if (c == '\n') source += "\r\n";
        else source += c;
    }
    const KivocProgram compiled(source);
    if (!compiled.compiled()) {
        ADD_FAILURE() << "compile failed:\n" << compiled.output();
        return out;
    }
    const CapturedRun run = compiled.simulate(device, script_for(compiled) + "quit\n");
    if (run.exit_status != 0) {
        ADD_FAILURE() << "gpsim failed:\n" << run.text();
        return out;
    }
    out.sim = run.text();
    out.ok = true;
    return out;
}

// A label's address from the listing's symbol table.
int label_address(const KivocProgram& p, const std::string& label) {
    const int address = p.label(label);
    if (address < 0) {
        ADD_FAILURE() << "no label " << label;
        return 0;
    }
    return address;
}

// A variable's RAM address from the "Equ" lines.
int variable_address(const KivocProgram& p, const std::string& name) {
    const int address = p.equate(name);
    if (address < 0) {
        ADD_FAILURE() << "no Equ line for " << name;
        return 0;
    }
    return address;
}

// The values that the script's "cycles" and "portb" commands printed, in order.
std::vector<long> printed_cycles(const std::string& sim) {
    std::vector<long> out;
    static const std::regex line("(?:^|> )(\\d+) = 0x[0-9A-Fa-f]+");
    for (auto it = std::sregex_iterator(sim.begin(), sim.end(), line); it != std::sregex_iterator(); ++it)
        out.push_back(std::stol((*it)[1]));
    return out;
}
std::vector<int> printed_portb(const std::string& sim) {
    std::vector<int> out;
    static const std::regex line("portb = 0x([0-9A-Fa-f]+)");
    for (auto it = std::sregex_iterator(sim.begin(), sim.end(), line); it != std::sregex_iterator(); ++it)
        out.push_back(std::stoi((*it)[1], nullptr, 16));
    return out;
}

// The pin is inverted by the "xorwf INDF,f" 11 words after p@out (its "bz"
// is two words) and back by the one 8 words later.
TEST(PulsesSim, PulsoutHoldsThePinForTenCyclesACount) {
    struct Case {
        const char* device;
        const char* statement;
        long width;
        int pin_during, pin_after;  // PORTB's bit 4
    };
    const Case cases[] = {
        {"16f877", "PULSOUT PORTB.4, 100, HIGH", 100, 1, 0},
        {"16f84", "PULSOUT PORTB.4, 1, HIGH", 1, 1, 0},
        {"16f84", "HIGH PORTB.4\nPULSOUT PORTB.4, 300, LOW", 300, 0, 1},
        {"16f84", "DIM WV AS WORD\nWV = 1234\nPULSOUT PORTB.4, WV", 1234, 1, 0},  // no level: the pin is inverted
    };
    for (const Case& c : cases) {
        const std::string device_line = std::string(c.device) == "16f877" ? "DEVICE 16F877\n" : "";
        const PulseRun run = run_program(c.device, device_line + c.statement, [](const KivocProgram& r) {
            const int entry = label_address(r, "p@out");
            char script[160];
            std::snprintf(script, sizeof script, "break e 0x%x\nrun\ncycles\nportb\nbreak e 0x%x\nrun\ncycles\nportb\n",
                          entry + 11, entry + 19);
            return std::string(script) + "break c 2000000\nrun\nportb\n";
        });
        if (!run.ok) continue;
        const auto cycles = printed_cycles(run.sim);
        const auto portb = printed_portb(run.sim);
        ASSERT_EQ(cycles.size(), 2u) << c.statement << "\n" << run.sim;
        ASSERT_EQ(portb.size(), 3u) << c.statement << "\n" << run.sim;
        EXPECT_EQ(cycles[1] - cycles[0], 10 * c.width) << c.statement;
        EXPECT_EQ((portb[0] >> 4) & 1, c.pin_after) << c.statement << ": before the pulse";
        EXPECT_EQ((portb[1] >> 4) & 1, c.pin_during) << c.statement << ": during the pulse";
        EXPECT_EQ((portb[2] >> 4) & 1, c.pin_after) << c.statement << ": after the pulse";
    }
}

// PWM's loop runs 256 passes of 17 cycles a cycle (the last pass one cycle
// shorter): timed from the loop's first line, 12 words after pwm, to the
// "movfw GEN" after it, 27 words after pwm. The pin is an input afterwards.
TEST(PulsesSim, PwmRunsItsCyclesAndReleasesThePin) {
    struct Case {
        const char* statement;
        long cycles;
    };
    for (const Case& c : {Case{"PWM PORTB.1, 128, 2", 2}, Case{"PWM PORTB.1, 0, 1", 1}, Case{"PWM PORTB.1, 255, 3", 3}}) {
        const PulseRun run = run_program("16f84", std::string("LOW PORTB.1\n") + c.statement, [](const KivocProgram& r) {
            const int entry = label_address(r, "pwm");
            char script[200];
            std::snprintf(script, sizeof script, "break e 0x%x\nrun\ncycles\nclear 0\nbreak e 0x%x\nrun\ncycles\n",
                          entry + 12,
                          entry + 27);
            return std::string(script) + "break c 100000\nrun\ntrisb\n";
        });
        if (!run.ok) continue;
        const auto cycles = printed_cycles(run.sim);
        ASSERT_EQ(cycles.size(), 2u) << c.statement << "\n" << run.sim;
        EXPECT_EQ(cycles[1] - cycles[0], 4352 * c.cycles - 1) << c.statement;
        EXPECT_NE(run.sim.find("trisb = 0xff"), std::string::npos) << c.statement << "\n" << run.sim;
    }
    // No cycles: the routine returns at once and the pin stays an output.
    const PulseRun run = run_program("16f84", "LOW PORTB.1\nPWM PORTB.1, 128, 0",
                                     [](const KivocProgram&) { return std::string("break c 10000\nrun\ntrisb\n"); });
    if (run.ok) {
        EXPECT_NE(run.sim.find("trisb = 0xfd"), std::string::npos) << run.sim;
    }
}

// SERVO's pulse, timed by breakpoints on the writes to PORTB: high from the
// "bsf" to the "bcf", the width in microseconds of the crystal's cycles.
TEST(PulsesSim, ServoPulseWidth) {
    struct Case {
        int xtal;
        const char* statement;
        long cycles;  // the nominal width in instruction cycles
        long slack;   // what the delay routine may add or take
    };
    const Case cases[] = {
        {4, "SERVO PORTB.3, 1500", 1500, 15},
        {20, "SERVO PORTB.3, 1000", 5000, 50},
        {4, "DIM WV AS WORD\nWV = 2000\nSERVO PORTB.3, WV", 2000, 20},
        {4, "SERVO PORTB.3, 200", 200, 20},
    };
    for (const Case& c : cases) {
        const std::string program = "DECLARE XTAL " + std::to_string(c.xtal) + "\n" + c.statement;
        const PulseRun run = run_program("16f84", program, [](const KivocProgram&) {
            return std::string("break w portb\nrun\ncycles\nportb\nrun\ncycles\nportb\n");
        });
        if (!run.ok) continue;
        const auto cycles = printed_cycles(run.sim);
        const auto portb = printed_portb(run.sim);
        ASSERT_EQ(cycles.size(), 2u) << c.statement << "\n" << run.sim;
        ASSERT_EQ(portb.size(), 2u) << c.statement << "\n" << run.sim;
        EXPECT_EQ(portb[0] & 8, 8) << c.statement;
        EXPECT_EQ(portb[1] & 8, 0) << c.statement;
        EXPECT_NEAR(cycles[1] - cycles[0], c.cycles, c.slack) << c.statement;
    }
}

// 16F877 register addresses.
constexpr int kT2con = 0x12, kPr2 = 0x92, kCcpr1l = 0x15, kCcp1con = 0x17, kCcpr2l = 0x1B, kCcp2con = 0x1D,
              kTrisc = 0x87;

TEST(PulsesSim, HpwmSetsTimerTwoAndTheModule) {
    struct Case {
        int xtal;
        const char* statement;
        std::map<int, int> expect;
    };
    const Case cases[] = {
        // 4 MHz, 1000 Hz: prescaler 4, period 250, duty 128 of 256 = 125 of 250 (CCPR1L 125, low bits 0).
        {4, "HPWM 1, 128, 1000", {{kT2con, 5}, {kPr2, 249}, {kCcpr1l, 125}, {kCcp1con, 12}, {kTrisc, 0xFB}}},
        // Another channel takes the second module and its pin, port C's pin 1.
        {4, "HPWM 2, 128, 1000", {{kT2con, 5}, {kPr2, 249}, {kCcpr2l, 125}, {kCcp2con, 12}, {kTrisc, 0xFD}}},
        {4, "HPWM 0, 64, 1000", {{kT2con, 5}, {kPr2, 249}, {kCcpr2l, 62}, {kCcp2con, 12 + 32}, {kTrisc, 0xFD}}},
        // Prescaler 16 below K1 / 4 Hz: 62500 / 300 = 208. Duty 255 multiplies by 65535:
        // 208 * 65535 = $CFFF30, so CCPR1L 255 (beyond the period: always high), low bits 0.
        {4, "HPWM 1, 255, 300", {{kT2con, 7}, {kPr2, 207}, {kCcpr1l, 255}, {kCcp1con, 12}}},
        // Prescaler 1: 1000000 / 20000 = 50; 50 * 65535 = $31FFCE.
        {4, "HPWM 1, 255, 20000", {{kT2con, 4}, {kPr2, 49}, {kCcpr1l, 255}, {kCcp1con, 12 + 48}}},
        // 20 MHz, 5000 Hz: 5000000 / 4 / 5000 = 250; duty 51: 250 * 51 = 12750 = 49 * 256 + 206.
        {20, "HPWM 1, 51, 5000", {{kT2con, 5}, {kPr2, 249}, {kCcpr1l, 49}, {kCcp1con, 12 + 32 + 16}}},
    };
    for (const Case& c : cases) {
        const std::string program =
            "DEVICE 16F877\nDECLARE XTAL " + std::to_string(c.xtal) + "\n" + c.statement;
        const PulseRun run = run_program("16f877", program, [&c](const KivocProgram&) {
            std::string script = "break c 200000\nrun\n";
            for (const auto& [address, value] : c.expect) script += "ramData[" + std::to_string(address) + "]\n";
            return script;
        });
        if (!run.ok) continue;
        for (const auto& [address, value] : c.expect)
            EXPECT_EQ(ram_value(run.sim, address), value) << c.statement << " at " << c.xtal << " MHz, register "
                                                          << address << "\n" << run.sim;
    }
}

// The devices with one CCP module run channel 1; a channel they lack, or HPWM
// on a device without modules, is a compile error at the statement. gpsim
// models the 16F871 only: the 16F870 and 16F872 share its program memory,
// RAM and CCP1 registers, so their HEX files run on its model.
TEST(PulsesSim, HpwmOnTheDevicesWithOneModuleOrNone) {
    for (const char* device : {"16F870", "16F871", "16F872"}) {
        const PulseRun run = run_program("16f871", std::string("DEVICE ") + device +
                                                                        "\nHPWM 1, 128, 1000",
                                         [](const KivocProgram&) {
                                             return "break c 200000\nrun\nramData[" + std::to_string(kPr2) +
                                                    "]\nramData[" + std::to_string(kCcpr1l) + "]\nramData[" +
                                                    std::to_string(kCcp1con) + "]\n";
                                         });
        if (!run.ok) continue;
        EXPECT_EQ(ram_value(run.sim, kPr2), 249) << device;
        EXPECT_EQ(ram_value(run.sim, kCcpr1l), 125) << device;
        EXPECT_EQ(ram_value(run.sim, kCcp1con), 12) << device;
    }
    const struct { const char* program; const char* error; } refused[] = {
        {"DEVICE 16F870\r\nDIM A\r\nHPWM 2, 128, 1000\r\n",
         "Error at Line [3]\tIn file [prog.bas]\tHPWM 2, 128, 1000\t"
         "*** HPWM channel 2 needs CCP module 2: the 16F870 has CCP1 only (channel 1)! ***"},
        {"DEVICE 16F84\r\nHPWM 1, 128, 1000\r\n",
         "Error at Line [2]\tIn file [prog.bas]\tHPWM 1, 128, 1000\t"
         "*** HPWM needs a CCP module: the 16F84 has none! ***"},
    };
    for (const auto& c : refused) {
        const KivocProgram compiled(c.program);
        EXPECT_FALSE(compiled.compiled());
        EXPECT_NE(compiled.output().find(c.error), std::string::npos) << compiled.output();
    }
}

// The signal itself: sampled every 100 cycles over one 1000-cycle period at
// 4 MHz and 1000 Hz, half high for duty 128, on CCP1's pin RC2 or CCP2's RC1.
TEST(PulsesSim, HpwmSignalOnTheModulesPin) {
    struct Case {
        const char* statement;
        int pin_mask, other_mask;
    };
    for (const Case& c : {Case{"HPWM 1, 128, 1000", 4, 2}, Case{"HPWM 2, 128, 1000", 2, 4}}) {
        const PulseRun run = run_program("16f877", std::string("DEVICE 16F877\n") + c.statement, [](const KivocProgram&) {
            std::string script;
            for (long at = 100000; at < 101000; at += 100) script += "break c " + std::to_string(at) + "\nrun\nportc\n";
            return script;
        });
        if (!run.ok) continue;
        int high = 0, other = 0, samples = 0;
        static const std::regex line("portc = 0x([0-9A-Fa-f]+)");
        for (auto it = std::sregex_iterator(run.sim.begin(), run.sim.end(), line); it != std::sregex_iterator(); ++it) {
            const int v = std::stoi((*it)[1], nullptr, 16);
            ++samples;
            high += (v & c.pin_mask) != 0;
            other += (v & c.other_mask) != 0;
        }
        EXPECT_EQ(samples, 10) << c.statement << "\n" << run.sim;
        EXPECT_GE(high, 4) << c.statement;
        EXPECT_LE(high, 6) << c.statement;
        EXPECT_EQ(other, 0) << c.statement;
    }
}

// gpsim's pulse generator on PORTB.0: high from cycle `set` to `clear`
// within every `period` cycles.
std::string pulse_wiring(long set, long clear, long period) {
    return "module library libgpsim_modules.so.0\nmodule load pulsegen PG\nPG.initial = 0\nPG.set = " +
           std::to_string(set) + "\nPG.clear = " + std::to_string(clear) + "\nPG.period = " + std::to_string(period) +
           "\nnode npg\nattach npg portb0 PG.pin\n";
}

TEST(PulsesSim, PulseInputsMeasureThePulseGenerator) {
    struct Case {
        const char* what;
        std::string program;  // leaves its result in the word R
        long set, clear, period;
        int low, high;  // the result's range (one pass of sampling either way)
    };
    const Case cases[] = {
        // 500 cycles high: 50 passes of 10 cycles.
        {"PULSIN high", "R = PULSIN PORTB.0, HIGH", 1000, 1500, 3000, 49, 51},
        // 2500 cycles low between the pulses.
        {"PULSIN low", "R = PULSIN PORTB.0, 0", 1000, 1500, 3000, 249, 251},
        // RCIN times at once. The generator drives the pin from its first event on
        // (before it the pin floats high): high from cycle 10 to 20010, or low
        // from 20 to 40010; the call comes a few dozen cycles after the start.
        {"RCIN high from the call", "R = RCIN PORTB.0, HIGH", 10, 20010, 40000, 1990, 2000},
        {"RCIN low from the call", "R = RCIN PORTB.0, LOW", 10, 20, 40000, 3985, 4000},
        // No generator event during the run: the pin floats high, so PULSIN HIGH's
        // first wait (for the pin to leave the level) times out and gives 0.
        {"PULSIN time-out", "R = PULSIN PORTB.0, HIGH", 5000000, 5000001, 6000000, 0, 0},
        // COUNTER, 100 ms at 4 MHz with a rising edge every 1000 cycles.
        {"COUNTER", "R = COUNTER PORTB.0, 100", 200, 700, 1000, 99, 101},
        // 128 ms at 4 MHz is 6400 passes, whose low byte is 0; and 0 ms counts nothing.
        {"COUNTER for 128 ms", "R = COUNTER PORTB.0, 128", 200, 700, 1000, 127, 129},
        {"COUNTER for 0 ms", "R = 1000\nR = COUNTER PORTB.0, 0", 200, 700, 1000, 0, 0},
        // POT without a capacitor: a pin held low reads low at the first step
        // (0); a pin that floats high reads high at every step, and the sum of
        // 255 a step overflows (255).
        {"POT held low", "R = POT PORTB.0, 255", 10, 20, 4000000, 0, 0},
        {"POT floating high", "R = POT PORTB.0, 255", 5000000, 5000001, 6000000, 255, 255},
        {"COUNTER at 20 MHz", "DECLARE XTAL 20\nR = COUNTER PORTB.0, 10", 200, 700, 1000, 49, 51},
    };
    for (const Case& c : cases) {
        const std::string program = "DIM R AS WORD\nDIM FIN AS BYTE\nFIN = 0\n" + c.program + "\nFIN = 1";
        const std::string wiring = pulse_wiring(c.set, c.clear, c.period);
        int r_address = 0, done_address = 0;
        const PulseRun run = run_program("16f84", program, [&](const KivocProgram& r) {
            r_address = variable_address(r, "_R");
            done_address = variable_address(r, "FIN");
            return wiring + "break c 3000000\nrun\nramData[" + std::to_string(r_address) + "]\nramData[" +
                   std::to_string(r_address + 1) + "]\nramData[" + std::to_string(done_address) + "]\n";
        });
        if (!run.ok) continue;
        EXPECT_EQ(ram_value(run.sim, done_address), 1) << c.what << "\n" << run.sim;
        const int value = ram_value(run.sim, r_address) + 256 * ram_value(run.sim, r_address + 1);
        EXPECT_GE(value, c.low) << c.what;
        EXPECT_LE(value, c.high) << c.what;
    }
}

}  // namespace
}  // namespace kivo::test
