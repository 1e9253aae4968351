// EWRITE, EREAD, ADIN, CWRITE, CREAD and INKEY on the simulated chip: bytes
// and words written into the data EEPROM of the 16F84 (bank-0 registers) and
// the 16F877 (bank-2 and bank-3 registers) and read back, the 16F877's
// converter reading RA0 held at 0 V or at the supply by a stimulus, program
// words written into the 16F877's flash and read back (a byte item with
// upper bits 0), and a keypad with no key or with keys pressed (gpsim
// switches between row and column pins).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/kivoc_program.h"
#include "tests/support/program_text.h"
#include "tests/support/sim_harness.h"
#include "tests/support/sim_tools.h"

namespace kivo::test {
namespace {

std::string program(const std::string& device, const std::vector<std::string>& lines) {
    return "DEVICE " + device + "\r\n" + program_text(lines) + "END\r\n";
}

const std::vector<std::string> kEepromProgram = {
    "DIM A AS BYTE", "DIM B AS BYTE", "DIM C AS BYTE", "DIM D AS BYTE", "DIM E AS BYTE", "DIM WV AS WORD",
    "DIM WL AS WORD", "DIM ADR AS BYTE",
    // bytes at 0, 1, 2; a word at 3 and 4 (high byte first); a text at 5 and 6
    "EWRITE 0, [17, 34, 51, $1234, \"ab\"]",
    // a variable address and a word variable item: 9 and 10
    "ADR = 9", "WL = $BEEF", "EWRITE ADR, [WL]",
    "A = EREAD 0", "B = EREAD 2", "WV = EREAD 3", "C = EREAD 5", "D = EREAD 6", "E = EREAD 10",
    "WL = EREAD ADR"};

const std::vector<SimExpect> kEepromExpect = {{"A", 17},      {"B", 51},    {"WV", 0x34}, {"WVH", 0x12},
                                              {"C", 'a'},     {"D", 'b'},   {"E", 0xEF},  {"WL", 0xEF},
                                              {"WLH", 0xBE}};

TEST(MemorySim, EepromWriteThenRead) {
    for (const char* device : {"16F84", "16F877"}) {
        const SimCase c{device, program(device, kEepromProgram), 400000, kEepromExpect};
        expect_sim_case(c);
    }
}

// Compiles `program` with kivoc and runs it on `device` for `cycles` after
// the gpsim commands `setup` (stimuli, nodes); returns the RAM bytes of the
// names in `reads` (from the program's "Equ" lines) and, for a read "ee<n>",
// the data EEPROM byte n as gpsim's eeData shows it. A value not found is -1.
std::map<std::string, int> run_on_chip(const std::string& device, const std::string& program, const std::string& setup,
                                       long cycles, const std::vector<std::string>& reads) {
    std::map<std::string, int> out;
    const KivocProgram compiled(program);
    if (!compiled.compiled()) {
        ADD_FAILURE() << "compile failed:\n" << compiled.output();
        return out;
    }
    std::string script = setup + "break c " + std::to_string(cycles) + "\nrun\n";
    struct Read {
        std::string name;
        bool eeprom;
        int address;
    };
    std::vector<Read> planned;
    for (const std::string& name : reads) {
        if (name.rfind("ee", 0) == 0) {
            const int n = std::stoi(name.substr(2));
            script += eeprom_read(n);
            planned.push_back({name, true, n});
            continue;
        }
        const int address = compiled.equate(name);
        if (address < 0) {
            ADD_FAILURE() << "no Equ line for " << name;
            return out;
        }
        script += ram_read(address);
        planned.push_back({name, false, address});
    }
    const CapturedRun run = compiled.simulate(device, script + "quit\n");
    if (run.exit_status != 0) {
        ADD_FAILURE() << "gpsim failed:\n" << run.text();
        return out;
    }
    const std::string sim = run.text();
    for (const Read& r : planned) out[r.name] = r.eeprom ? eeprom_value(sim, r.address) : ram_value(sim, r.address);
    return out;
}

void expect_read(const std::map<std::string, int>& got, const std::map<std::string, int>& expect, const std::string& what) {
    for (const auto& [name, value] : expect) {
        const auto it = got.find(name);
        EXPECT_EQ(it == got.end() ? -2 : it->second, value) << what << ": " << name;
    }
}

std::vector<std::string> names_of(const std::map<std::string, int>& expect) {
    std::vector<std::string> names;
    for (const auto& [name, value] : expect) names.push_back(name);
    return names;
}

// The bytes as they stand in the data EEPROM after EWRITE: items one after
// the other, a word and a constant above 255 high byte first, a text one byte
// per character, nothing past the list (gpsim starts the EEPROM at 0), a
// list from a variable address.
TEST(MemorySim, EepromBytesInTheChip) {
    const std::map<std::string, int> expect = {{"ee0", 17},   {"ee1", 34},  {"ee2", 0x12}, {"ee3", 0x34},
                                               {"ee4", 'O'},  {"ee5", 'k'}, {"ee6", 0xBE}, {"ee7", 0xEF},
                                               {"ee8", 0}, {"ee20", 5},  {"ee21", 6}};
    for (const char* device : {"16f84", "16f877"}) {
        const std::string text = program(device, {"DIM WL AS WORD", "DIM ADR AS BYTE", "WL = $BEEF", "ADR = 20",
                                                  "EWRITE 0, [17, 34, $1234, \"Ok\", WL]", "EWRITE ADR, [5, 6]"});
        expect_read(run_on_chip(device, text, "", 400000, names_of(expect)), expect, device);
    }
}

// EWRITE in a program whose timer interrupt keeps firing: the bytes are
// written, the handler goes on running, and interrupts are enabled again after
// each unlock sequence.
TEST(MemorySim, EepromWriteWithInterruptsRunning) {
    const std::map<std::string, int> expect = {{"ee0", 17}, {"ee1", 34}, {"ee2", 51}, {"GON", 1}};
    const std::string text = program("16f84", {"ON_INTERRUPT ISR", "DIM TICKS AS BYTE", "DIM GON AS BYTE",
                                               "TICKS = 0", "OPTION_REG = $88", "INTCON = $A0",
                                               "EWRITE 0, [17, 34, 51]", "GON = INTCON.7", "STOP", "ISR:",
                                               "CONTEXT SAVE", "TICKS = TICKS + 1", "INTCON.2 = 0",
                                               "CONTEXT RESTORE", "RETFIE"});
    std::vector<std::string> reads = names_of(expect);
    reads.push_back("TICKS");
    const auto got = run_on_chip("16f84", text, "", 400000, reads);
    expect_read(got, expect, "16f84");
    EXPECT_GT(got.count("TICKS") ? got.at("TICKS") : 0, 0);
}

// ADIN on the 16F877 with RA0 at 0 V or at the supply: 0 or full scale,
// right-justified over ADRESH:ADRESL at 10 bits, the upper eight bits of a
// left-justified result at 8 bits; the channel from a constant or a variable.
TEST(MemorySim, AdinReadsRa0) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool high;
        std::map<std::string, int> expect;
    };
    const Case cases[] = {
        {"10 bits, full scale", {"ADCON1 = $80", "W1 = ADIN 0"}, true, {{"W1", 0xFF}, {"W1H", 0x03}}},
        {"10 bits, zero", {"W1 = $FFFF", "ADCON1 = $80", "W1 = ADIN 0"}, false, {{"W1", 0}, {"W1H", 0}}},
        {"8 bits of a left-justified result into a word",
         {"DECLARE ADIN_RES 8", "W1 = $FFFF", "ADCON1 = 0", "W1 = ADIN 0"}, true, {{"W1", 0xFF}, {"W1H", 0}}},
        // A byte takes the low result byte: ADRESL, whose bits 7-6 hold the two
        // lowest bits of a left-justified 10-bit result.
        {"channel from a variable into a byte", {"ADCON1 = 0", "CH = 0", "BV = ADIN CH"}, true, {{"BV", 0xC0}}},
        {"low byte of the default 10 bits into a byte", {"ADCON1 = $80", "BV = 99", "BV = ADIN 0"}, false, {{"BV", 0}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = {"DIM W1 AS WORD", "DIM BV AS BYTE", "DIM CH AS BYTE"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        const std::string setup = std::string("stimulus asynchronous_stimulus\ninitial_state ") +
                                  (c.high ? "1" : "0") + "\nstart_cycle 0\n{ 10, " + (c.high ? "1" : "0") +
                                  " }\nname vin\nend\nnode na\nattach na porta0 vin\n";
        expect_read(run_on_chip("16f877", program("16F877", lines), setup, 20000, names_of(c.expect)), c.expect, c.what);
    }
}

TEST(MemorySim, FlashWriteThenRead) {
    const SimCase c{"CWRITE then CREAD on the 16F877",
                    program("16F877", {"DIM W1 AS WORD", "DIM W2 AS WORD", "DIM W3 AS WORD", "DIM ADR AS WORD",
                                       "W1 = $2ABC", "CWRITE $1800, [$1234, W1, 7]", "ADR = $1801",
                                       "W2 = CREAD $1800", "W3 = CREAD ADR", "W1 = CREAD ADR + 1"}),
                    400000,
                    {{"W2", 0x34}, {"W2H", 0x12}, {"W3", 0xBC}, {"W3H", 0x2A}, {"W1", 7}, {"W1H", 0}}};
    expect_sim_case(c);
}

TEST(MemorySim, InkeyWithoutAKey) {
    const SimCase c{"INKEY with the PORTB pull-ups and no key", program("16F84", {"DIM K AS BYTE", "K = INKEY"}),
                    5000, {{"K", 16}, {"TRISB", 0xF0}}};
    expect_sim_case(c);
}

// Keys as gpsim switches between a row pin (PORTB bits 0-3) and a column pin
// (bits 4-7): the code is 4 * row + column, and of two keys the lower code.
TEST(MemorySim, InkeyWithKeysPressed) {
    struct Key {
        int row, column;
    };
    struct Case {
        const char* what;
        std::vector<Key> keys;
        int code;
    };
    const Case cases[] = {
        {"row 1, column 2", {{1, 2}}, 6},
        {"row 0, column 0", {{0, 0}}, 0},
        {"row 3, column 3", {{3, 3}}, 15},
        {"two keys: the lower code", {{2, 1}, {0, 3}}, 3},
    };
    for (const Case& c : cases) {
        std::string setup = "module library libgpsim_modules.so.0\n";
        int n = 0;
        for (const Key& k : c.keys) {
            const std::string sw = "sw" + std::to_string(n), row = "r" + std::to_string(n),
                              col = "c" + std::to_string(n);
            setup += "module load switch " + sw + "\nnode " + row + "\nnode " + col + "\nattach " + row + " portb" +
                     std::to_string(k.row) + " " + sw + ".A\nattach " + col + " portb" + std::to_string(4 + k.column) +
                     " " + sw + ".B\n" + sw + ".state = true\n";
            ++n;
        }
        expect_read(run_on_chip("16f84", program("16F84", {"DIM KEY AS BYTE", "KEY = INKEY"}), setup, 5000, {"KEY"}),
                    {{"KEY", c.code}}, c.what);
    }
}

}  // namespace
}  // namespace kivo::test
