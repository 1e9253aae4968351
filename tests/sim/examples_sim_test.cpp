// The programs in examples/ on the simulated chip. Each is compiled with
// kivoc from a copy of the folder, as a user compiles it, and its HEX runs in
// gpsim with the parts its opening comment wires up: buttons and analog
// voltages as stimuli, gpsim's usart module as the terminal, its I2C EEPROM
// on the bus. The tests check what that comment promises: RAM, ports, EEPROM,
// the serial text, the sequence a pin or port is written with, cycle counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_capture.h"
#include "tests/support/sim_tools.h"
#include "tests/support/temp_dir.h"

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(KIVO_SOURCE_DIR) / "examples";

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string hex(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", static_cast<unsigned>(v));
    return buf;
}

// One example compiled in a folder of its own.
struct Example {
    std::string failure;                 // empty when it compiled and assembled cleanly
    std::string compiler_output;         // what kivoc printed
    std::string stem;                    // the file name without ".bas"
    std::string device;                  // as gpsim names it: "p16f84"
    std::map<std::string, int> equates;  // upper-case name -> value, from the Equ lines
    std::unique_ptr<TempDir> dir;

    // RAM address of a variable (a one-letter name may be given without its "_").
    int address(const std::string& name) const {
        for (const std::string& n : {upper(name), "_" + upper(name)})
            if (auto it = equates.find(n); it != equates.end()) return it->second;
        ADD_FAILURE() << "no Equ line for " << name;
        return 0;
    }
};

// Copies the .bas and .inc files of examples/ into a fresh folder and
// compiles `file` there with kivoc.
Example build(const std::string& file) {
    Example ex;
    ex.dir = std::make_unique<TempDir>("kivo example");
    for (const auto& entry : fs::directory_iterator(kExamples)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".bas" || ext == ".inc") fs::copy_file(entry.path(), fs::path(ex.dir->path()) / entry.path().filename());
    }
    const CapturedRun run = run_captured({KIVOC_PATH, file, "--install-dir", KIVO_INSTALL_DIR}, ex.dir->path());
    ex.compiler_output = run.out + run.err;
    const std::string stem = ex.stem = fs::path(file).stem().string();
    const std::string errors = read_file(ex.dir->file(stem + ".err"));
    if (run.exit_status != 0 || !errors.empty() || ex.compiler_output.find("Warning") != std::string::npos) {
        ex.failure = file + ": " + ex.compiler_output + errors;
        return ex;
    }
    const std::string asm_text = read_file(ex.dir->file(stem + ".asm"));
    add_equates(asm_text, ex.equates);
    add_equates(read_file(ex.dir->file(stem + ".mvp")), ex.equates);
    // The device from the library file's LIST line.
    const std::string library = read_file(ex.dir->file(stem + ".mvp"));
    const auto at = library.find("LIST");
    const auto p = library.find("P=", at);
    if (at == std::string::npos || p == std::string::npos) {
        ex.failure = file + ": no LIST line";
        return ex;
    }
    std::string device;
    for (std::size_t i = p + 2; i < library.size() && std::isalnum(static_cast<unsigned char>(library[i])); ++i)
        device += static_cast<char>(std::tolower(static_cast<unsigned char>(library[i])));
    ex.device = "p" + device;
    return ex;
}

// Runs the example's HEX in gpsim with `script` (at the clock `hz`) and
// returns what gpsim printed.
std::string simulate(const Example& ex, long hz, const std::string& script) {
    const CapturedRun sim = run_gpsim(ex.dir->path(), ex.device.substr(1), ex.stem + ".hex",
                                      ex.device + ".frequency = " + std::to_string(hz) +
                                          "\nmodule library libgpsim_modules.so.0\n" + script + "quit\n");
    return "\n" + sim.out + sim.err + "\n" + read_file(ex.dir->file("writes.log"));
}

// Script pieces.
std::string run_to(long cycle) { return "break c " + std::to_string(cycle) + "\nrun\n"; }
std::string read_ram(const Example& ex, const std::string& name, int offset = 0) {
    return ram_read(ex.address(name) + offset);
}

// Every value gpsim printed after `marker` (hexadecimal), in order. The
// marker must start a word.
std::vector<int> printed(const std::string& out, const std::string& marker) {
    std::vector<int> values;
    for (auto at = out.find(marker); at != std::string::npos; at = out.find(marker, at + 1)) {
        const char before = out[at - 1];
        if (std::isalnum(static_cast<unsigned char>(before)) || before == '_') continue;
        values.push_back(static_cast<int>(std::stol(out.substr(at + marker.size(), 8), nullptr, 16)));
    }
    return values;
}
std::vector<int> ram_values(const std::string& out, const Example& ex, const std::string& name, int offset = 0) {
    return printed(out, "ramData[$" + hex(ex.address(name) + offset) + "] = $");
}
int last_ram(const std::string& out, const Example& ex, const std::string& name, int offset = 0) {
    const auto v = ram_values(out, ex, name, offset);
    EXPECT_FALSE(v.empty()) << name << " not printed:\n" << out;
    return v.empty() ? -1 : v.back();
}
// A 16-bit variable: its low byte and the byte of its "H" name.
int last_word(const std::string& out, const Example& ex, const std::string& name) {
    return last_ram(out, ex, name) + 256 * last_ram(out, ex, name + "H");
}

// The writes to the register at `address` that gpsim logged: the cycle of
// the writing instruction and the value written.
struct Write {
    long cycle;
    int value;
};
std::vector<Write> writes(const std::string& out, int address) {
    std::vector<Write> found;
    char tail[32];
    std::snprintf(tail, sizeof tail, "(0x%04X) was", static_cast<unsigned>(address));
    std::istringstream in(out);
    std::string line;
    long cycle = -1;
    while (std::getline(in, line)) {
        if (line.rfind("0x", 0) == 0 && line.size() > 18 && line[18] == ' ') cycle = std::stol(line.substr(2, 16), nullptr, 16);
        const auto w = line.find("Wrote: 0x");
        if (w != std::string::npos && line.find(tail) != std::string::npos)
            found.push_back({cycle, static_cast<int>(std::stol(line.substr(w + 9, 4), nullptr, 16))});
    }
    return found;
}
// Logs every write to the registers at `addresses` while the chip runs,
// without stopping it; writes() finds them in what simulate() returns.
std::string log_writes(const std::vector<int>& addresses) {
    std::string s;
    for (int a : addresses) s += "log w 0x" + hex(a) + "\n";
    return s + "log on writes.log\n";
}
std::vector<int> values(const std::vector<Write>& w) {
    std::vector<int> v;
    for (const Write& x : w) v.push_back(x.value);
    return v;
}

// The characters of an asynchronous serial line (start bit, eight data bits
// least significant first, stop bit), read from the logged writes of its
// port: `bit` of the port, `cycles_per_bit` instruction cycles a bit, at
// true levels (idle 1) or inverted ones (idle 0).
std::string decode_serial(const std::vector<Write>& w, int bit, double cycles_per_bit, bool inverted) {
    auto level = [&](double cycle) {
        int v = 0;
        for (const Write& x : w)
            if (x.cycle <= cycle) v = (x.value >> bit) & 1;
        return inverted ? 1 - v : v;
    };
    std::string text;
    double after = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (w[i].cycle < after || (((w[i].value >> bit) & 1) ^ inverted) != 0) continue;
        if (level(w[i].cycle - 1) == 0) continue;  // not an edge from idle
        const double start = static_cast<double>(w[i].cycle);
        int c = 0;
        for (int k = 0; k < 8; ++k) c |= level(start + (k + 1.5) * cycles_per_bit) << k;
        text += static_cast<char>(c);
        after = start + 9.5 * cycles_per_bit;
    }
    return text;
}

#define BUILD_OR_FAIL(ex, file)        \
    const Example ex = build(file);    \
    ASSERT_EQ(ex.failure, "") << file

// Every example is in this list, and so has a test below.
const std::set<std::string> kTested = {
    "blink.bas",         "counter.bas",         "serial_count.bas",  "with_include.bas",
    "led_chaser.bas",    "button_counter.bas",  "serial_commands.bas", "eeprom_settings.bas",
    "adc_thresholds.bas", "seven_segment.bas",  "timer_seconds.bas", "word_loops.bas",
    "macro_pulses.bas",  "far_pages.bas",       "lcd_message.bas",   "i2c_eeprom.bas",
    "serial_pins.bas",
};

TEST(ExamplesSim, EveryExampleCompilesCleanlyAndHasATest) {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(kExamples)) {
        if (entry.path().extension() != ".bas") continue;
        const std::string name = entry.path().filename().string();
        found.insert(name);
        const Example ex = build(name);
        EXPECT_EQ(ex.failure, "");
        // Small enough to read in one sitting, with its comments.
        const std::string text = read_file(entry.path().string());
        const auto lines = std::count(text.begin(), text.end(), '\n');
        if (name != "counter.bas" && name != "blink.bas" && name != "with_include.bas" && name != "serial_count.bas") {
            EXPECT_GE(lines, 30) << name;
            EXPECT_LE(lines, 120) << name;
        }
    }
    EXPECT_EQ(found, kTested);
}

// What compiling leaves beside the sources stays out of git.
TEST(ExamplesSim, OutputsAreIgnoredByGit) {
    const std::string ignore = read_file((kExamples / ".gitignore").string());
    for (const char* pattern : {"*.asm", "*.mvp", "*.hex", "*.err", "*.lst", "*.cod"})
        EXPECT_NE(ignore.find(std::string(pattern) + "\n"), std::string::npos) << pattern;
}


// The first four examples: small programs of the first steps.
TEST(ExamplesSim, Blink) {
    BUILD_OR_FAIL(ex, "blink.bas");
    // PORTB counts up once every 100 ms; TOTAL takes away each new COUNT.
    const std::string out = simulate(ex, 4000000, run_to(350000) + "portb\n" + read_ram(ex, "COUNT") +
                                                      read_ram(ex, "TOTAL") + read_ram(ex, "TOTALH"));
    EXPECT_EQ(printed(out, "portb = 0x"), std::vector<int>{4}) << out;
    EXPECT_EQ(last_ram(out, ex, "COUNT"), 4);
    EXPECT_EQ(last_word(out, ex, "TOTAL"), 1000 - 1 - 2 - 3 - 4);
}

TEST(ExamplesSim, Counter) {
    BUILD_OR_FAIL(ex, "counter.bas");
    // A grows by STEP_SIZE, B by each new A: after n rounds A = 3n, B = 3n(n+1)/2.
    const std::string out = simulate(ex, 4000000, log_writes({ex.address("A"), ex.address("B")}) + run_to(300));
    std::vector<int> a = values(writes(out, ex.address("A"))), b = values(writes(out, ex.address("B")));
    ASSERT_GE(a.size(), 5u) << out;
    ASSERT_GE(b.size(), 5u) << out;
    a.resize(5);
    b.resize(5);
    EXPECT_EQ(a, (std::vector<int>{0, 3, 6, 9, 12}));
    EXPECT_EQ(b, (std::vector<int>{0, 3, 9, 18, 30}));
}

TEST(ExamplesSim, SerialCount) {
    BUILD_OR_FAIL(ex, "serial_count.bas");
    // RSOUT's default: PORTB.0, 9600 baud, inverted levels (idle low), which
    // gpsim's usart module cannot receive: the line is read from its writes.
    const std::string out =
        simulate(ex, 20000000, log_writes({6}) + run_to(5000000 / 9600 * 10 * 200) + read_ram(ex, "TOTAL") + "portb\n");
    EXPECT_EQ(last_ram(out, ex, "TOTAL"), 165);
    EXPECT_EQ(printed(out, "portb = 0x"), std::vector<int>{0x80});
    // PORTB.7 goes high in the pass with I = 8, after the line of I = 8.
    std::vector<Write> before_led;
    for (const Write& w : writes(out, 6)) {
        if (w.value & 0x80) break;
        before_led.push_back(w);
    }
    std::string expect;
    int total = 0;
    for (int i = 1; i <= 10; ++i) {
        total += 3 * i;
        expect += "I=" + std::to_string(i) + " TOTAL=" + std::to_string(total) + "\r\n";
    }
    EXPECT_EQ(decode_serial(writes(out, 6), 0, 5000000.0 / 9600, true), expect) << out;
    EXPECT_EQ(decode_serial(before_led, 0, 5000000.0 / 9600, true), expect.substr(0, expect.find("I=9")));
}

TEST(ExamplesSim, WithInclude) {
    BUILD_OR_FAIL(ex, "with_include.bas");
    // TOTAL adds N = 10, 9, 8 ...: after four rounds 34 and N is 6.
    const std::string out = simulate(ex, 4000000, log_writes({ex.address("N"), ex.address("TOTAL")}) + run_to(300));
    std::vector<int> n = values(writes(out, ex.address("N"))), total = values(writes(out, ex.address("TOTAL")));
    ASSERT_GE(n.size(), 5u) << out;
    ASSERT_GE(total.size(), 5u) << out;
    n.resize(5);
    total.resize(5);
    EXPECT_EQ(n, (std::vector<int>{10, 9, 8, 7, 6}));
    EXPECT_EQ(total, (std::vector<int>{0, 10, 19, 27, 34}));
}

TEST(ExamplesSim, LedChaser) {
    BUILD_OR_FAIL(ex, "led_chaser.bas");
    // Every write to PORTB, with its cycle: one lit bit walking up and down,
    // one step every 100 ms.
    const std::string out = simulate(ex, 4000000, log_writes({6}) + run_to(1550000) + read_ram(ex, "SWEEPS"));
    const std::vector<Write> w = writes(out, 6);
    const std::vector<int> expect = {1, 2, 4, 8, 16, 32, 64, 128, 64, 32, 16, 8, 4, 2, 1, 2};
    ASSERT_EQ(w.size(), expect.size()) << out;
    for (std::size_t i = 0; i < w.size(); ++i) {
        EXPECT_EQ(w[i].value, expect[i]) << "step " << i;
        if (i > 0) {
            EXPECT_GE(w[i].cycle - w[i - 1].cycle, 100000) << "step " << i;
            EXPECT_LE(w[i].cycle - w[i - 1].cycle, 100500) << "step " << i;
        }
    }
    EXPECT_EQ(last_ram(out, ex, "SWEEPS"), 1);  // read during the 16th step: one sweep done
}

TEST(ExamplesSim, ButtonCounter) {
    BUILD_OR_FAIL(ex, "button_counter.bas");
    // A press that bounces for 4 ms, a release that bounces, a 5 ms glitch,
    // then two clean presses.
    const std::string button =
        "stimulus asynchronous_stimulus\ninitial_state 1\nstart_cycle 0\n"
        "{ 100000, 0, 101000, 1, 102000, 0, 103500, 1, 104000, 0, 200000, 1, 201000, 0, 202000, 1,"
        " 300000, 0, 305000, 1, 400000, 0, 500000, 1, 600000, 0, 700000, 1 }\n"
        "name button\nend\nnode nb\nattach nb porta0 button\n";
    const std::string out = simulate(ex, 4000000, button + run_to(90000) + "portb\n" + run_to(150000) + "portb\n" +
                                                      run_to(380000) + "portb\n" + run_to(800000) + "portb\n" +
                                                      read_ram(ex, "COUNT"));
    EXPECT_EQ(printed(out, "portb = 0x"), (std::vector<int>{0, 1, 1, 3})) << out;
    EXPECT_EQ(last_ram(out, ex, "COUNT"), 3);
}

// gpsim's usart module as the terminal: its receiver on PORTC.6, its
// transmitter on PORTC.7.
const char* const kTerminalOnPortC =
    "module load usart U1\nU1.rxbaud = 9600\nU1.txbaud = 9600\nU1.console = true\n"
    "node n1\nattach n1 portc6 U1.RXPIN\nnode n2\nattach n2 portc7 U1.TXPIN\n";

TEST(ExamplesSim, SerialCommands) {
    BUILD_OR_FAIL(ex, "serial_commands.bas");
    // One command every 30 ms, each answered before the next arrives.
    std::string script = std::string(kTerminalOnPortC) + run_to(30000);
    long at = 30000;
    std::string led;
    for (char c : std::string("LUUXDSO")) {
        at += 30000;
        script += "U1.tx = " + std::to_string(static_cast<int>(c)) + "\n" + run_to(at) + "portb\n";
    }
    const std::string out = simulate(ex, 4000000, script + read_ram(ex, "LEVEL"));
    EXPECT_EQ(usart_received(out), "READY\r\nLED ON\r\nLEVEL=6\r\nLEVEL=7\r\n?\r\nLEVEL=6\r\nLEVEL=6\r\nLED OFF\r\n") << out;
    // PORTB.0 lit from the L to the O.
    EXPECT_EQ(printed(out, "portb = 0x"), (std::vector<int>{1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(last_ram(out, ex, "LEVEL"), 6);
}

TEST(ExamplesSim, SerialCommandsKeepLevelInRange) {
    BUILD_OR_FAIL(ex, "serial_commands.bas");
    std::string script = std::string(kTerminalOnPortC) + run_to(30000);
    long at = 30000;
    for (char c : std::string("UUUUUDDDDDDDDDDD")) {
        at += 30000;
        script += "U1.tx = " + std::to_string(static_cast<int>(c)) + "\n" + run_to(at);
    }
    const std::string out = simulate(ex, 4000000, script);
    std::string expect = "READY\r\n";
    for (int v : {6, 7, 8, 9, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0}) expect += "LEVEL=" + std::to_string(v) + "\r\n";
    EXPECT_EQ(usart_received(out), expect) << out;
}

TEST(ExamplesSim, SerialPins) {
    BUILD_OR_FAIL(ex, "serial_pins.bas");
    // Two characters 30 ms apart, then nothing for more than 500 ms, then one more.
    const std::string out = simulate(
        ex, 4000000,
        "module load usart U1\nU1.rxbaud = 9600\nU1.txbaud = 9600\nU1.console = true\n"
        "node n1\nattach n1 portb0 U1.RXPIN\nnode n2\nattach n2 portb1 U1.TXPIN\n" +
            run_to(30000) + "U1.tx = 65\n" + run_to(60000) + "U1.tx = 122\n" + run_to(700000) + "U1.tx = 49\n" +
            run_to(750000) + read_ram(ex, "KEYS"));
    EXPECT_EQ(usart_received(out), "HELLO\r\nGOT A = 65 = $41\r\nGOT z = 122 = $7A\r\nIDLE\r\nGOT 1 = 49 = $31\r\n") << out;
    EXPECT_EQ(last_ram(out, ex, "KEYS"), 3);
}

TEST(ExamplesSim, EepromSettings) {
    BUILD_OR_FAIL(ex, "eeprom_settings.bas");
    const std::string eeprom = "p16f84.eeData[0]\np16f84.eeData[1]\np16f84.eeData[2]\np16f84.eeData[3]\n";
    // A freshly programmed chip, started twice: the EEPROM keeps the count.
    const std::string out = simulate(ex, 4000000, run_to(100000) + "portb\n" + eeprom + read_ram(ex, "STARTS") +
                                                      read_ram(ex, "STARTSH") + "reset\n" + run_to(200000) + eeprom);
    EXPECT_EQ(printed(out, "portb = 0x"), std::vector<int>{7});
    EXPECT_EQ(last_word(out, ex, "STARTS"), 301);
    for (int a = 0; a < 4; ++a) {
        const std::vector<int> after_two = {7, 1, 46, 165};
        const std::vector<int> after_one = {7, 1, 45, 165};
        const auto v = printed(out, "eeData[$" + hex(a) + "] = $");
        ASSERT_EQ(v.size(), 2u) << out;
        EXPECT_EQ(v[0], after_one[a]) << "address " << a;
        EXPECT_EQ(v[1], after_two[a]) << "address " << a;
    }
}

TEST(ExamplesSim, EepromSettingsOnAnErasedChip) {
    BUILD_OR_FAIL(ex, "eeprom_settings.bas");
    std::string erase;
    for (int a = 0; a < 4; ++a) erase += "p16f84.eeData[" + std::to_string(a) + "] = 255\n";
    const std::string out = simulate(ex, 4000000, erase + run_to(150000) + "portb\n" +
                                                      "p16f84.eeData[0]\np16f84.eeData[1]\np16f84.eeData[2]\n"
                                                      "p16f84.eeData[3]\n");
    EXPECT_EQ(printed(out, "portb = 0x"), std::vector<int>{7});
    const std::vector<int> expect = {7, 1, 45, 165};
    for (int a = 0; a < 4; ++a)
        EXPECT_EQ(printed(out, "eeData[$" + hex(a) + "] = $"), std::vector<int>{expect[a]}) << "address " << a << out;
}

TEST(ExamplesSim, AdcThresholds) {
    BUILD_OR_FAIL(ex, "adc_thresholds.bas");
    // RA0 held at 1.0 V, 2.5 V, 4.5 V in turn, 50 ms each.
    const std::string out =
        simulate(ex, 4000000,
                 "module load pullup R1\nR1.voltage = 1.0\nnode na\nattach na porta0 R1.pin\n" + run_to(50000) +
                     "portb\n" + read_ram(ex, "AVERAGE") + read_ram(ex, "AVERAGEH") + "R1.voltage = 2.5\n" +
                     run_to(100000) + "portb\n" + read_ram(ex, "AVERAGE") + read_ram(ex, "AVERAGEH") +
                     "R1.voltage = 4.5\n" + run_to(150000) + "portb\n" + read_ram(ex, "AVERAGE") +
                     read_ram(ex, "AVERAGEH"));
    EXPECT_EQ(printed(out, "portb = 0x"), (std::vector<int>{1, 2, 4})) << out;
    const auto low = ram_values(out, ex, "AVERAGE"), high = ram_values(out, ex, "AVERAGEH");
    ASSERT_EQ(low.size(), 3u);
    ASSERT_EQ(high.size(), 3u);
    const int volts_x10[] = {10, 25, 45};
    for (int i = 0; i < 3; ++i) {
        const int expect = volts_x10[i] * 1023 / 50;
        EXPECT_NEAR(low[i] + 256 * high[i], expect, 3) << volts_x10[i] << " tenths of a volt";
    }
}

// Segment patterns of the digits, bit 0 segment a.
const int kSegments[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

TEST(ExamplesSim, SevenSegment) {
    BUILD_OR_FAIL(ex, "seven_segment.bas");
    // Every write to PORTA, PORTB and VALUE for 2.4 s: at each write to
    // PORTA the last pattern written to PORTB must be the digit it lights.
    const std::string out = simulate(ex, 4000000, log_writes({5, 6, ex.address("VALUE")}) + run_to(2400000));
    const std::vector<Write> porta = writes(out, 5), portb = writes(out, 6), value = writes(out, ex.address("VALUE"));
    EXPECT_EQ(values(value), (std::vector<int>{37, 38, 39})) << out;
    ASSERT_EQ(value.size(), 3u);
    // One step about every 1.08 s: 100 turns of two 5 ms digits and the
    // two divisions.
    EXPECT_NEAR(value[2].cycle - value[1].cycle, 1084000, 5000);
    auto last_before = [](const std::vector<Write>& w, long cycle) {
        int v = -1;
        for (const Write& x : w)
            if (x.cycle <= cycle) v = x.value;
        return v;
    };
    int lit = 0;
    for (std::size_t i = 0; i < porta.size(); ++i) {
        const int shown = last_before(value, porta[i].cycle);
        const int pattern = last_before(portb, porta[i].cycle);
        if (porta[i].value == 1) EXPECT_EQ(pattern, kSegments[shown / 10]) << "tens, write " << i;
        else if (porta[i].value == 2) EXPECT_EQ(pattern, kSegments[shown % 10]) << "units, write " << i;
        else EXPECT_EQ(porta[i].value, 0) << "write " << i;
        // Never both digits at once; between two lit digits a blank write.
        if (porta[i].value != 0) {
            ++lit;
            EXPECT_EQ(porta[i - 1].value, 0) << "write " << i;
        }
    }
    EXPECT_GT(lit, 400);
}

TEST(ExamplesSim, TimerSeconds) {
    BUILD_OR_FAIL(ex, "timer_seconds.bas");
    // The writes of SECONDS: cleared at the start, then one more every
    // 244 * 4096 cycles.
    const std::string out = simulate(ex, 4000000, log_writes({ex.address("SECONDS")}) + run_to(3100000) + "portb\n" +
                                                      read_ram(ex, "MINUTES"));
    const std::vector<Write> w = writes(out, ex.address("SECONDS"));
    ASSERT_EQ(w.size(), 4u) << out;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w[i].value, i);
    EXPECT_NEAR(w[1].cycle - w[0].cycle, 999424, 50);  // from the clear before the timer starts
    EXPECT_EQ(w[2].cycle - w[1].cycle, 999424);
    EXPECT_EQ(w[3].cycle - w[2].cycle, 999424);
    EXPECT_EQ(printed(out, "portb = 0x"), std::vector<int>{3});
    EXPECT_EQ(last_ram(out, ex, "MINUTES"), 0);
}

TEST(ExamplesSim, TimerSecondsCountsAMinute) {
    BUILD_OR_FAIL(ex, "timer_seconds.bas");
    // SECONDS set to 59 just after the start: the first second ends the minute.
    const std::string out =
        simulate(ex, 4000000, run_to(10000) + "ramData[0x" + hex(ex.address("SECONDS")) + "] = 59\n" + run_to(900000) +
                                  read_ram(ex, "SECONDS") + read_ram(ex, "MINUTES") + run_to(1100000) +
                                  read_ram(ex, "SECONDS") + read_ram(ex, "MINUTES") + "portb\n");
    EXPECT_EQ(ram_values(out, ex, "SECONDS"), (std::vector<int>{59, 0})) << out;
    EXPECT_EQ(ram_values(out, ex, "MINUTES"), (std::vector<int>{0, 1}));
    EXPECT_EQ(printed(out, "portb = 0x"), std::vector<int>{0});
}

TEST(ExamplesSim, WordLoops) {
    BUILD_OR_FAIL(ex, "word_loops.bas");
    std::string reads;
    for (const char* n : {"TABLE", "TRIANGLE", "QUOT", "REMAIN", "LOWPART", "HIGHPART"})
        reads += read_ram(ex, n) + read_ram(ex, std::string(n) + "H");
    const std::string out = simulate(ex, 4000000, log_writes({ex.address("DONE")}) + run_to(60000) + reads + read_ram(ex, "STEPS"));
    const std::vector<Write> done = writes(out, ex.address("DONE"));
    ASSERT_EQ(done.size(), 2u) << out;
    EXPECT_EQ(done[1].value, 1);
    EXPECT_NEAR(done[1].cycle, 41000, 2000);
    EXPECT_EQ(last_word(out, ex, "TABLE"), 6084);
    EXPECT_EQ(last_word(out, ex, "TRIANGLE"), 1540);
    EXPECT_EQ(last_ram(out, ex, "STEPS"), 60);
    EXPECT_EQ(last_word(out, ex, "QUOT"), 869);
    EXPECT_EQ(last_word(out, ex, "REMAIN"), 1);
    EXPECT_EQ(last_word(out, ex, "LOWPART"), 24464);
    EXPECT_EQ(last_word(out, ex, "HIGHPART"), 1);
}

TEST(ExamplesSim, MacroPulses) {
    BUILD_OR_FAIL(ex, "macro_pulses.bas");
    const std::string out = simulate(ex, 4000000, log_writes({6}) + run_to(5000) + read_ram(ex, "BURSTS"));
    // The rising and falling edges of PORTB.3, grouped into bursts.
    std::vector<std::vector<long>> rises;
    std::vector<long> highs;
    int level = 0;
    long last_rise = -100000;
    for (const Write& w : writes(out, 6)) {
        const int now = (w.value >> 3) & 1;
        if (now && !level) {
            if (w.cycle - last_rise > 100) rises.emplace_back();
            rises.back().push_back(w.cycle);
            last_rise = w.cycle;
        }
        if (!now && level) highs.push_back(w.cycle - last_rise);
        level = now;
    }
    ASSERT_EQ(rises.size(), 2u) << out;
    EXPECT_EQ(rises[0].size(), 5u);
    EXPECT_EQ(rises[1].size(), 3u);
    for (const auto& burst : rises)
        for (std::size_t i = 1; i < burst.size(); ++i) EXPECT_EQ(burst[i] - burst[i - 1], 6) << "pulse " << i;
    for (long h : highs) EXPECT_EQ(h, 2);
    EXPECT_EQ(highs.size(), 8u);
    EXPECT_GE(rises[1][0] - rises[0].back(), 1000);  // DELAYMS 1 between the bursts
    EXPECT_EQ(last_ram(out, ex, "BURSTS"), 2);
}

TEST(ExamplesSim, FarPages) {
    BUILD_OR_FAIL(ex, "far_pages.bas");
    const auto used = ex.compiler_output.find(" Words used");
    ASSERT_NE(used, std::string::npos) << ex.compiler_output;
    EXPECT_GT(std::stoi(ex.compiler_output.substr(ex.compiler_output.rfind(' ', used - 1))), 2048);
    const std::string out = simulate(ex, 4000000,
                                     "module load usart U1\nU1.rxbaud = 9600\nU1.console = true\n"
                                     "node n1\nattach n1 portc6 U1.RXPIN\n" +
                                         run_to(1500000) + "pclath\n" + read_ram(ex, "SQUARE"));
    const std::string text = usart_received(out);
    EXPECT_EQ(text.substr(0, 29), "LAMP CONTROLLER V1.0 - HELP\r\n") << out;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 18 + 12 + 1);
    std::string table;
    for (int n = 1; n <= 12; ++n) table += "N=" + std::to_string(n) + " SQUARE=" + std::to_string(n * n) + "\r\n";
    const auto from = text.find("N=1 ");
    ASSERT_NE(from, std::string::npos) << text;
    EXPECT_EQ(text.substr(from), table + "DONE\r\n");
    EXPECT_EQ(text.substr(from - 47, 47), "=============================================\r\n");
    // The idle loop at the end lies in page 1.
    EXPECT_EQ(printed(out, "pclath = 0x"), std::vector<int>{8});
    EXPECT_EQ(last_ram(out, ex, "SQUARE"), 144);
}

// What the LCD receives: at each fall of E (PORTB.2) the display takes RS
// (PORTB.3) and the four data bits (PORTB.4 to PORTB.7) as they stood.
struct LcdTransfer {
    long cycle;
    bool rs;
    int value;  // a nibble in the set-up phase, a byte after it
};
std::vector<LcdTransfer> lcd_transfers(const std::vector<Write>& w, std::size_t single_nibbles) {
    std::vector<LcdTransfer> nibbles, out;
    int before = 0;
    for (const Write& x : w) {
        if ((before & 4) && !(x.value & 4)) nibbles.push_back({x.cycle, (before & 8) != 0, before >> 4});
        before = x.value;
    }
    for (std::size_t i = 0; i < nibbles.size() && i < single_nibbles; ++i) out.push_back(nibbles[i]);
    for (std::size_t i = single_nibbles; i + 1 < nibbles.size(); i += 2) {
        EXPECT_EQ(nibbles[i].rs, nibbles[i + 1].rs) << "RS changed within a byte";
        out.push_back({nibbles[i].cycle, nibbles[i].rs, nibbles[i].value * 16 + nibbles[i + 1].value});
    }
    return out;
}

TEST(ExamplesSim, LcdMessage) {
    BUILD_OR_FAIL(ex, "lcd_message.bas");
    const std::string out = simulate(ex, 4000000, log_writes({6}) + run_to(700000));
    // Four single nibbles (3, 3, 3: 8-bit mode three times; 2: 4-bit mode), then bytes.
    const std::vector<LcdTransfer> t = lcd_transfers(writes(out, 6), 4);
    struct Expect {
        bool rs;
        int value;
    };
    std::vector<Expect> expect = {{false, 3}, {false, 3}, {false, 3}, {false, 2},
                                  {false, 0x28}, {false, 0x0C}, {false, 0x06}, {false, 0x01}};
    auto text = [&](const std::string& s) {
        for (char c : s) expect.push_back({true, static_cast<unsigned char>(c)});
    };
    text("HELLO, WORLD");
    expect.push_back({false, 192});
    text("COUNT:");
    for (const char* n : {"0  ", "1  ", "2  "}) {
        expect.push_back({false, 199});
        text(n);
    }
    ASSERT_EQ(t.size(), expect.size()) << out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].rs, expect[i].rs) << "transfer " << i;
        EXPECT_EQ(t[i].value, expect[i].value) << "transfer " << i;
        if (i == 0) continue;
        // The display's own times: 4.1 ms after the first 3, 100 us after
        // the second, 1.52 ms after a clear, 37 us after anything else.
        const long gap = t[i].cycle - t[i - 1].cycle;
        const long need = i == 1 ? 4100 : i == 2 ? 100 : (!t[i - 1].rs && t[i - 1].value <= 3 && i > 4) ? 1520 : 37;
        EXPECT_GE(gap, need) << "transfer " << i;
    }
    // The count goes up every 252 ms: the wait and the PRINT.
    EXPECT_NEAR(t[t.size() - 4].cycle - t[t.size() - 8].cycle, 252000, 1000);
}

TEST(ExamplesSim, I2cEeprom) {
    BUILD_OR_FAIL(ex, "i2c_eeprom.bas");
    std::string reads;
    for (int i = 0; i < 8; ++i) reads += read_ram(ex, "BACK", i);
    const std::string out =
        simulate(ex, 4000000,
                 "module load I2C-EEPROM2k U4\nmodule load pullup R1\nmodule load pullup R2\n"
                 "node nsda\nnode nscl\nattach nsda porta0 U4.SDA R1.pin\nattach nscl porta1 U4.SCL R2.pin\n" +
                     run_to(100000) + reads + read_ram(ex, "SUM") + read_ram(ex, "SUMH") + read_ram(ex, "CHECK") +
                     read_ram(ex, "CHECKH") + read_ram(ex, "GOOD") + "portb\n" +
                     "U4.eeData[16]\nU4.eeData[23]\nU4.eeData[32]\nU4.eeData[33]\n");
    const int digits[] = {3, 1, 4, 1, 5, 9, 2, 6};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(last_ram(out, ex, "BACK", i), digits[i]) << "BACK[" << i << "]\n" << out;
    EXPECT_EQ(last_word(out, ex, "SUM"), 31);
    EXPECT_EQ(last_word(out, ex, "CHECK"), 31);
    EXPECT_EQ(last_ram(out, ex, "GOOD"), 1);
    EXPECT_EQ(printed(out, "portb = 0x"), std::vector<int>{31});
    // In the EEPROM itself: the first and last byte of the page, and the
    // word high byte first.
    EXPECT_EQ(printed(out, "U4.eeData[$10] = $"), std::vector<int>{3});
    EXPECT_EQ(printed(out, "U4.eeData[$17] = $"), std::vector<int>{6});
    EXPECT_EQ(printed(out, "U4.eeData[$20] = $"), std::vector<int>{0});
    EXPECT_EQ(printed(out, "U4.eeData[$21] = $"), std::vector<int>{31});
}

}  // namespace
}  // namespace kivo::test
