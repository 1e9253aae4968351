// Serial lines on the simulated chip, through gpsim's usart module: what
// SEROUT and RSOUT send is received and printed by the module's receiver;
// what SERIN and RSIN receive is sent by its transmitter ("U1.tx = <code>",
// queued) and read back from RAM. At 4 and 20 MHz, 9600 and 2400 baud.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/kivoc_program.h"
#include "tests/support/sim_tools.h"

namespace kivo::test {
namespace {

struct SerialRun {
    std::string failure;               // empty when compiled, assembled and ran
    std::string received;              // what the usart receiver printed
    std::map<std::string, int> equates;  // upper-case names, from the .asm file
    std::vector<int> ram;              // bank 0, addresses 0 .. 127
};

// Compiles `program` for the 16F84, loads the usart module at `baud` with its
// receiver on PORTB.0 and its transmitter on PORTB.1, runs 5000 cycles, sends
// `send` (one character code each), runs to `cycles` and dumps RAM.
SerialRun run_serial(const std::string& program, int mhz, int baud, const std::vector<int>& send, long cycles,
                     const std::string& extra_script = "") {
    SerialRun run;
    const KivocProgram compiled("DEVICE 16F84\r\nDECLARE XTAL " + std::to_string(mhz) + "\r\n" + program);
    const std::string errors = compiled.text("prog.err");
    if (!compiled.compiled() || !errors.empty()) {
        run.failure = "compile: " + compiled.output() + errors;
        return run;
    }
    add_equates(compiled.text("prog.asm"), run.equates);
    std::string script = "p16f84.frequency = " + std::to_string(mhz * 1000000) +
                         "\nmodule library libgpsim_modules.so.0\nmodule load usart U1\n"
                         "U1.rxbaud = " + std::to_string(baud) + "\nU1.txbaud = " + std::to_string(baud) +
                         "\nU1.console = true\nnode n1\nattach n1 portb0 U1.RXPIN\n"
                         "node n2\nattach n2 portb1 U1.TXPIN\n" + extra_script + "break c 5000\nrun\n";
    for (int c : send) script += "U1.tx = " + std::to_string(c) + "\n";
    script += "break c " + std::to_string(cycles) + "\nrun\ndump\nquit\n";
    const CapturedRun sim = compiled.simulate("16f84", script);
    const std::string& out = sim.out;
    run.received = usart_received(out);
    run.ram.assign(128, -1);
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon != 4 || line.size() < 54) continue;
        const int base = std::stoi(line.substr(0, 4), nullptr, 16);
        if (base >= 128) continue;
        for (int i = 0; i < 16; ++i) {
            const std::string byte = line.substr(7 + 3 * i, 2);
            if (byte != "--") run.ram[base + i] = std::stoi(byte, nullptr, 16);
        }
    }
    if (run.ram[0x0c] < 0) run.failure = "no RAM dump:\n" + out;
    return run;
}

int ram(const SerialRun& run, const std::string& name, int offset = 0) {
    const auto it = run.equates.find(name);
    return it == run.equates.end() ? -1 : run.ram[it->second + offset];
}

// The mode word's bit time for a baud rate: one bit minus the routines' 20 µs.
int bit_time(int baud) { return 1000000 / baud - 20; }

struct Rate {
    int mhz, baud;
};
const Rate kRates[] = {{4, 9600}, {4, 2400}, {20, 9600}, {20, 2400}};

std::string where(const Rate& r) { return std::to_string(r.mhz) + " MHz " + std::to_string(r.baud) + " baud"; }

TEST(SerialSim, SeroutSendsTextNumbersAndCharacters) {
    for (const Rate& r : kRates) {
        const std::string t = std::to_string(bit_time(r.baud));
        const std::string program = "DIM V AS WORD\r\nV = 1234\r\nHIGH PORTB.0\r\nDELAYMS 2\r\n"
                                    "SEROUT PORTB.0, " + t + ", [\"Hi\", 65, \"AA\", DEC V, HEX 171]\r\n"
                                    "SEROUT PORTB.0, " + t + ", 1, [\"!\", 63]\r\nSTOP\r\n";
        const SerialRun run = run_serial(program, r.mhz, r.baud, {}, r.mhz * 80000L);
        ASSERT_EQ(run.failure, "") << where(r);
        EXPECT_EQ(run.received, "HiAAA123400AB!?") << where(r);
    }
}

TEST(SerialSim, SeroutOpenDriveAndParity) {
    // Open true drive: the 1 level releases the pin, which the line's
    // receiver reads as high. Parity: 7 data bits and an even parity bit, so
    // 'A' (two 1 bits) arrives unchanged.
    const std::string program = "OPTION_REG = 127\r\nHIGH PORTB.0\r\nDELAYMS 2\r\nSEROUT PORTB.0, 32852, [\"OK\"]\r\n"
                                "SEROUT PORTB.0, 8276, [\"A\"]\r\nSTOP\r\n";
    const SerialRun run = run_serial(program, 4, 9600, {}, 80000);
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(run.received, "OKA");
}

TEST(SerialSim, SeroutLeavesOtherPinsOfThePortAlone) {
    const std::string program = "HIGH PORTB.0\r\nHIGH PORTB.7\r\nDELAYMS 2\r\nSEROUT PORTB.0, 84, [\"Z\"]\r\n"
                                "DIM TRISCOPY AS BYTE\r\nTRISCOPY = TRISB\r\nSTOP\r\n";
    const SerialRun run = run_serial(program, 4, 9600, {}, 40000);
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(run.received, "Z");
    EXPECT_EQ(ram(run, "TRISCOPY"), 0x7e);  // PORTB.0 and PORTB.7 still outputs
}

// The flow pin PORTB.2 is wired to PORTB.3, which the program drives: low
// lets SEROUT send, high holds it until the timeout sends it to its label.
const char* const kFlowWire = "node n3\nattach n3 portb2 portb3\n";

TEST(SerialSim, SeroutFlowPinAndTimeout) {
    const std::string program =
        "DIM FLAG AS BYTE\r\nFLAG = 0\r\nHIGH PORTB.0\r\nLOW PORTB.3\r\nDELAYMS 2\r\n"
        "SEROUT PORTB.0\\PORTB.2, 84, [\"ok\"]\r\n"
        "SEROUT PORTB.0\\PORTB.2, 84, 5, LATE, [\"go\", DEC 42]\r\nFLAG = 1\r\n"
        "HIGH PORTB.3\r\nSEROUT PORTB.0\\PORTB.2, 84, 3, LATE, [\"no\"]\r\nFLAG = 2\r\nSTOP\r\n"
        "LATE: FLAG = FLAG + 16\r\nSTOP\r\n";
    const SerialRun run = run_serial(program, 4, 9600, {}, 60000, kFlowWire);
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(run.received, "okgo42");
    EXPECT_EQ(ram(run, "FLAG"), 17);
}

TEST(SerialSim, SerinFlowPin) {
    // srin@f drives the flow pin low while it receives and high afterwards;
    // with a timeout and nothing sent the flow pin is switched back all the same.
    const std::string program =
        "DIM INA AS BYTE\r\nDIM FLAG AS BYTE\r\nDIM LEVEL AS BYTE\r\nFLAG = 0\r\n"
        "SERIN PORTB.1\\PORTB.2, 84, [INA]\r\nLEVEL = PORTB & 4\r\n"
        "SERIN PORTB.1\\PORTB.2, 84, 3, LATE, [INA]\r\nFLAG = 1\r\nSTOP\r\n"
        "LATE: FLAG = FLAG + 16\r\nLEVEL = LEVEL + (PORTB & 4)\r\nSTOP\r\n";
    const SerialRun run = run_serial(program, 4, 9600, {'f'}, 40000);
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(ram(run, "INA"), 'f');
    EXPECT_EQ(ram(run, "FLAG"), 16);
    EXPECT_EQ(ram(run, "LEVEL"), 8);  // high (4) after each of the two
}

TEST(SerialSim, RsoutSendsAtTheDeclaredRate) {
    for (const Rate& r : kRates) {
        const std::string program = "DECLARE SERIAL_BAUD " + std::to_string(r.baud) +
                                    "\r\nDECLARE RSOUT_MODE TRUE\r\nHIGH PORTB.0\r\nDELAYMS 2\r\n"
                                    "RSOUT \"Ok\", 49\r\nSTOP\r\n";
        const SerialRun run = run_serial(program, r.mhz, r.baud, {}, r.mhz * 40000L);
        ASSERT_EQ(run.failure, "") << where(r);
        EXPECT_EQ(run.received, "Ok1") << where(r);
    }
}

TEST(SerialSim, SerinReceivesIntoVariablesArraysAndWaits) {
    for (const Rate& r : kRates) {
        const std::string t = std::to_string(bit_time(r.baud));
        const std::string program = "DIM INA AS BYTE\r\nDIM INW AS WORD\r\nDIM BUF[3] AS BYTE\r\nDIM IDX AS BYTE\r\n"
                                    "INW = 4660\r\nIDX = 1\r\n"
                                    "SERIN PORTB.1, " + t + ", [WAIT(\"OK\"), INA, INW, BUF[IDX], STR BUF\\1]\r\nSTOP\r\n";
        // 'X' and a first 'O' followed by 'X' are not the awaited text.
        const SerialRun run = run_serial(program, r.mhz, r.baud, {'X', 'O', 'X', 'O', 'K', 'a', 'b', 'c', 'd'},
                                         r.mhz * 250000L * (9600 / r.baud) / 4 + 5000);
        ASSERT_EQ(run.failure, "") << where(r);
        EXPECT_EQ(ram(run, "INA"), 'a') << where(r);
        EXPECT_EQ(ram(run, "INW"), 'b') << where(r);
        EXPECT_EQ(ram(run, "INWH"), 0) << where(r);
        EXPECT_EQ(ram(run, "BUF", 1), 'c') << where(r);
        EXPECT_EQ(ram(run, "BUF"), 'd') << where(r);
    }
}

TEST(SerialSim, SerinTimeoutAndParity) {
    // The first SERIN gets nothing and leaves through its timeout label. The
    // second takes seven data bits and an even parity bit: 'A' (two 1 bits)
    // with a parity bit of 0 is stored; 'C' (three 1 bits) with a parity bit
    // of 0 is a parity error, which jumps before the store.
    const std::string program = "DIM INA AS BYTE\r\nDIM INB AS BYTE\r\nDIM FLAG AS BYTE\r\nFLAG = 0\r\n"
                                "SERIN PORTB.1, 84, 3, LATE, [INA]\r\nFLAG = 9\r\nLATE: FLAG = FLAG + 1\r\n"
                                "SERIN PORTB.1, 8276, BAD, [INA, INB]\r\nSTOP\r\nBAD: FLAG = FLAG + 16\r\nSTOP\r\n";
    const SerialRun run = run_serial(program, 4, 9600, {'A', 'C'}, 60000);
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(ram(run, "FLAG"), 17);
    EXPECT_EQ(ram(run, "INA"), 'A');
    EXPECT_EQ(ram(run, "INB"), 0);
}

TEST(SerialSim, RsinReceivesAtTheDeclaredRate) {
    for (const Rate& r : kRates) {
        const std::string program = "DECLARE SERIAL_BAUD " + std::to_string(r.baud) +
                                    "\r\nDIM INA AS BYTE\r\nDIM INB AS BYTE\r\nDIM BUF[2] AS BYTE\r\n"
                                    "INA = RSIN\r\nRSIN WAIT(\"Q\"), INB, STR BUF\r\nSTOP\r\n";
        const SerialRun run = run_serial(program, r.mhz, r.baud, {'z', 'x', 'Q', 'y', '1', '2'},
                                         r.mhz * 250000L * (9600 / r.baud) / 4 + 5000);
        ASSERT_EQ(run.failure, "") << where(r);
        EXPECT_EQ(ram(run, "INA"), 'z') << where(r);
        EXPECT_EQ(ram(run, "INB"), 'y') << where(r);
        EXPECT_EQ(ram(run, "BUF"), '1') << where(r);
        EXPECT_EQ(ram(run, "BUF", 1), '2') << where(r);
    }
}

TEST(SerialSim, RsinTimeoutLabel) {
    const std::string program = "DECLARE RSIN_TIMEOUT 2\r\nDIM INA AS BYTE\r\nDIM FLAG AS BYTE\r\nFLAG = 0\r\n"
                                "INA = RSIN, {LATE}\r\nFLAG = 9\r\nLATE: FLAG = FLAG + 1\r\n"
                                "RSIN {LATE2}, INA\r\nSTOP\r\nLATE2: FLAG = FLAG + 16\r\nSTOP\r\n";
    const SerialRun run = run_serial(program, 4, 9600, {}, 30000);
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(ram(run, "FLAG"), 17);
}

}  // namespace
}  // namespace kivo::test
