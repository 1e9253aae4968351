// Constant data on the simulated chip: READ walking the DATA table in order
// (bytes, words, bits, strings, a table longer than 256 bytes) and RESTORE
// moving it; EDATA bytes in the library file's EEPROM section, in the HEX
// file and in the simulated data EEPROM after load; STR filling byte arrays
// from texts, values and other arrays, inside one bank and across a bank gap.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/kivoc_program.h"
#include "tests/support/sim_harness.h"
#include "tests/support/sim_tools.h"

namespace kivo::test {
namespace {

std::string lines(std::initializer_list<std::string> body) {
    std::string text;
    for (const std::string& l : body) text += l + "\n";
    return text + "END\n";
}

// The simulated data EEPROM after the HEX file is loaded (gpsim "dump e").
std::vector<int> eeprom_after_load(const KivocProgram& p, const std::string& device) {
    return eeprom_dump(p.simulate(device, "dump e\nquit\n").text());
}

TEST(DataSim, ReadAndRestoreWalkTheTable) {
    const SimCase cases[] = {
        {"bytes, a word low byte first, a bit, string characters, then RESTORE",
         lines({"DIM A AS BYTE", "DIM B AS BYTE", "DIM C AS BYTE", "DIM D AS BYTE", "DIM E AS BYTE",
                "DIM W1 AS WORD", "DIM FL AS BYTE", "DIM P AS BYTE", "SYMBOL LIMIT = 77",
                "DATA 5, 300, \"Hi\"", "DATA LIMIT, 1",
                "FL = 0", "READ A", "READ W1", "READ B", "READ C", "READ D", "READ FL.6",
                "RESTORE", "READ E", "P = 2", "RESTORE P", "READ P"}),
         5000,
         {{"A", 5}, {"W1", 44}, {"W1H", 1}, {"B", 'H'}, {"C", 'i'}, {"D", 77}, {"FL", 64}, {"E", 5}, {"P", 1}}},
        {"RESTORE by a word, a constant and an expression",
         lines({"DIM A AS BYTE", "DIM B AS BYTE", "DIM C AS BYTE", "DIM W1 AS WORD",
                "GOTO START", "DATA 10, 20, 30, 40, 50", "START:",
                "W1 = 3", "RESTORE W1", "READ A", "RESTORE 1", "READ B", "RESTORE W1 + 1", "READ C"}),
         5000,
         {{"A", 40}, {"B", 20}, {"C", 50}}},
        // PAD fills bank 0, so the read pointer lies in bank 1; the bytes must
        // still reach the variables in bank 0.
        {"a read pointer outside bank 0 on the 16F877",
         "DEVICE 16F877\n" + lines({"DIM A AS BYTE", "DIM B AS BYTE", "DIM PAD[68] AS BYTE", "DATA 11, 22",
                                     "READ A", "READ B"}),
         3000,
         {{"A", 11}, {"B", 22}}},
        {"READ in a loop sums the table",
         lines({"DIM I AS BYTE", "DIM V AS BYTE", "DIM S AS WORD", "DATA 1, 2, 3", "DATA 4, 250",
                "S = 0", "FOR I = 1 TO 5", "  READ V", "  S = S + V", "NEXT"}),
         20000,
         {{"S", 260 & 255}, {"SH", 1}}},
    };
    for (const SimCase& c : cases) expect_sim_case(c);
}

// Five strings of 60 characters make a table of 300 bytes, so its reads cross
// a 256-word boundary of program memory: the pointer's high byte and the
// carry of the low sum both reach PCLATH.
TEST(DataSim, ATableLongerThan256Bytes) {
    std::initializer_list<std::string> body = {
        "DIM A AS BYTE", "DIM B AS BYTE", "DIM C AS BYTE", "DIM W1 AS WORD",
        "DATA \"" + std::string(59, 'a') + "b\"",
        "DATA \"" + std::string(59, 'c') + "d\"",
        "DATA \"" + std::string(59, 'e') + "f\"",
        "DATA \"" + std::string(59, 'g') + "h\"",
        "DATA \"" + std::string(59, 'i') + "j\", 99",
        "RESTORE 239", "READ A", "W1 = 299", "RESTORE W1", "READ B", "READ C"};
    expect_sim_case({"300-byte table", lines(body), 5000, {{"A", 'h'}, {"B", 'j'}, {"C", 99}}});
}

TEST(DataSim, EdataReachesTheEeprom) {
    struct Case {
        const char* device;
        std::string program;
        std::vector<int> bytes;
    };
    const Case cases[] = {
        {"16f84", lines({"SYMBOL LIMIT = 100", "EDATA 300, \"AB\"", "EDATA 9, LIMIT, 0, 255"}),
         {1, 44, 'A', 'B', 9, 100, 0, 255}},
        {"16f877", "DEVICE 16F877\n" + lines({"EDATA \"k\", 65535, 7"}), {'k', 255, 255, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        const KivocProgram p(c.program);
        ASSERT_TRUE(p.compiled()) << p.output();
        const std::string mvp_text = p.text("prog.mvp"), hex_text = p.text("prog.hex");
        // The library file's EEPROM section.
        std::string section = "\tOrg 8448\r\n";
        for (int b : c.bytes) section += "\tDE " + std::to_string(b) + "\r\n";
        EXPECT_NE(mvp_text.find(section), std::string::npos) << mvp_text;
        // The HEX file: the bytes at byte address 0x4200, one per word.
        char record[16];
        std::snprintf(record, sizeof record, ":%02X420000", static_cast<unsigned>(c.bytes.size() * 2));
        EXPECT_NE(hex_text.find(record), std::string::npos) << hex_text;
        // The simulated EEPROM after load.
        const std::vector<int> eeprom = eeprom_after_load(p, c.device);
        ASSERT_GE(eeprom.size(), c.bytes.size()) << "no EEPROM dump";
        for (std::size_t i = 0; i < c.bytes.size(); ++i) EXPECT_EQ(eeprom[i], c.bytes[i]) << "EEPROM byte " << i;
    }
}

TEST(DataSim, StrFillsArrays) {
    const SimCase cases[] = {
        {"texts and values, then a copy and a counted copy",
         lines({"DIM T[6] AS BYTE", "DIM U[6] AS BYTE", "DIM V[8] AS BYTE", "DIM A AS BYTE", "DIM W1 AS WORD",
                "DIM FB AS BIT", "A = 200", "W1 = 513", "FB = 1",
                "STR T = \"aab\", A, W1, FB", "STR U = STR T", "V[4] = 77", "V[5] = 78", "STR V = STR U\\4"}),
         5000,
         {{"T#0", 'a'}, {"T#1", 'a'}, {"T#2", 'b'}, {"T#3", 200}, {"T#4", 1}, {"T#5", 1},
          {"U#0", 'a'}, {"U#2", 'b'}, {"U#5", 1}, {"V#0", 'a'}, {"V#3", 200}, {"V#4", 77}, {"V#5", 78}}},
        {"across a bank gap on the 16F877, through get@array and put@array",
         "DEVICE 16F877\n" +
             lines({"DIM PAD[60] AS BYTE", "DIM G[10] AS BYTE", "DIM H[10] AS BYTE", "DIM K AS BYTE",
                    "STR G = \"0123456\", 7, 8, 9", "STR H = STR G", "K = H[9]"}),
         10000,
         {{"G#0", '0'}, {"G#6", '6'}, {"G#9", 9}, {"H#0", '0'}, {"H#5", '5'}, {"H#9", 9}, {"K", 9}}},
    };
    for (const SimCase& c : cases) expect_element_case(c);
}

}  // namespace
}  // namespace kivo::test

namespace kivo::test {
namespace {

// A program whose last statement is DATA (no END) still closes its table:
// the jump over it finds its label and the program assembles.
TEST(DataSim, ProgramEndingWithData) {
    const KivocProgram c("DIM A AS BYTE\nA = 1\nDATA 1, 2, 3\n");
    EXPECT_TRUE(c.compiled()) << c.output();
    EXPECT_NE(c.text("prog.asm").find("Dat@end"), std::string::npos);
}

}  // namespace
}  // namespace kivo::test
