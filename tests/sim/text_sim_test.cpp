// Text output run on the simulated chip. RSOUT: gpsim's usart module listens
// on the RSOUT pin and prints what it receives, so the characters of every
// item form (numbers with and without digit counts, REP, STR, AT, CLS) are
// checked as they leave the pin. PRINT: there is no LCD module, so the
// program stops at the LCD routine's sender right after each transfer (EN
// just fell) and the port shows the data lines and RS the display took.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/kivoc_program.h"
#include "tests/support/program_text.h"
#include "tests/support/sim_tools.h"

namespace kivo::test {
namespace {

// Compiles and assembles `source`; false (with the reason) when no HEX file came out.
bool build(const KivocProgram& p, std::string& failure) {
    if (p.compiled()) return true;
    failure = "not compiled: " + p.output() + p.text("prog.err");
    return false;
}

// What the usart on PORTB.0 received while the program ran for `cycles`.
std::string received(const std::string& source, int xtal, long cycles, std::string& failure,
                     const std::string& device = "16f84") {
    const KivocProgram p(source);
    if (!build(p, failure)) return {};
    const std::string script = "module library libgpsim_modules.so.0\n"
                               "p" + device + ".frequency = " + std::to_string(xtal * 1000000) + "\n"
                               "module load usart U1\nU1.rxbaud = 9600\nU1.console = true\n"
                               "node n1\nattach n1 portb0 U1.RXPIN\n"
                               "break c " + std::to_string(cycles) + "\nrun\nquit\n";
    const CapturedRun sim = p.simulate(device, script);
    const std::string start = "running...\n";
    const std::size_t from = sim.out.find(start);
    const std::size_t to = sim.out.find("cycle break:");
    if (from == std::string::npos || to == std::string::npos || to < from) {
        failure = "simulator output:\n" + sim.out + sim.err;
        return {};
    }
    return sim.out.substr(from + start.size(), to - from - start.size());
}

struct SerialCase {
    const char* what;
    std::vector<std::string> lines;  // after the declarations
    std::string expect;              // as the usart prints it (<FE> for a byte it cannot show)
};

TEST(TextSim, RsoutSendsEveryItemForm) {
    const std::vector<std::string> head = {"DECLARE RSOUT_MODE TRUE", "DIM X AS BYTE", "DIM N AS BYTE",
                                           "DIM W1 AS WORD", "DIM BUF[4] AS BYTE"};
    const SerialCase cases[] = {
        {"text and decimal", {"RSOUT \"HI\", DEC 123"}, "HI123"},
        {"decimal edges", {"W1 = 65535", "RSOUT DEC 0, \",\", DEC 5, \",\", DEC W1, \",\", DEC 100"}, "0,5,65535,100"},
        {"decimal digit counts", {"W1 = 12345", "RSOUT DEC3 5, \",\", DEC3 W1, \",\", DEC0 7, \",\", DEC5 42, \",\", DEC 9"},
         "005,345,00007,00042,9"},
        {"hexadecimal", {"RSOUT HEX 26, \",\", HEX2 26, \",\", HEX1 26, \",\", HEX3 $ABC, \",\", HEX $BEEF"},
         "001A,1A,A,ABC,BEEF"},
        {"binary", {"RSOUT BIN 5, \",\", BIN 0, \",\", BIN4 5, \",\", BIN0 5, \",\", BIN2 6"},
         "101,0,0101,0000000000000101,10"},
        {"@ numbers", {"X = 200", "W1 = 1234", "RSOUT @X, \",\", @W1, \",\", @ X + 1"}, "200,1234,201"},
        {"characters", {"X = 65", "RSOUT X, X + 1, 67, 324"}, "ABCD"},
        {"repeat", {"N = 0", "RSOUT REP \"*\"\\3, \"|\", REP \"-\"\\N, \"|\", REP 66\\2"}, "***||BB"},
        {"arrays", {"BUF[0] = \"A\"", "BUF[1] = \"B\"", "BUF[2] = 0", "BUF[3] = \"C\"",
                    "RSOUT STR BUF, \",\", STR BUF\\1, \",\", HEX STR BUF\\3"},
         "AB,A,004100420000"},
        // The macro hands its value back in PP2 and W; the character goes out from W.
        {"user macros as values",
         {"DIM A AS BYTE", "DIM B AS BYTE", "MACRO_PARAMS ON", "ADDM MACRO P1, P2", "    BYTE_WREG P1",
          "    #IF PRM_2 == NUM8", "    @ addlw P2", "    #ELSE", "    @ addwf P2,W", "    #ENDIF",
          "    RETURN_WREG", "ENDM", "A = 60 : B = 5", "RSOUT {ADDM A, B}, \",\", DEC {ADDM A, 100}, \".\""},
         "A,160."},
        // Without MACRO_PARAMS the item takes what the body leaves: the
        // character in W, the number in PP2.
        {"user macros as values without MACRO_PARAMS",
         {"LETTER MACRO", "    @ movlw 'K'", "ENDM", "NUMBER MACRO", "    @ movlw 42", "    @ movwf PP2",
          "    @ clrf PP2H", "ENDM", "RSOUT {LETTER}, DEC {NUMBER}"},
         "K42"},
        {"quoted text keeps its case, colons and quotes", {"RSOUT \"T: a\", \"'x\" : RSOUT \"!\" ' note"},
         "T: a'x!"},
        {"backslashes in quoted text", {"RSOUT \"a\\b\\\\\""}, "a\\b\\\\"},
        {"array elements", {"BUF[0] = \"A\"", "BUF[2] = 67", "N = 2", "RSOUT BUF[0], BUF[N], DEC BUF[N], @BUF[N]"},
         "AC6767"},
        {"cursor and clear on the serial pin", {"X = 3", "RSOUT AT 2, 1, CLS, AT X, 2"}, "<FE><C0><FE><01><FE><95>"},
    };
    for (const SerialCase& c : cases) {
        std::vector<std::string> lines = head;
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        lines.push_back("END");
        std::string failure;
        EXPECT_EQ(received(program_text(lines), 4, 600000, failure), c.expect) << c.what << "\n" << failure;
    }
}

TEST(TextSim, RsoutAtTwentyMegahertzAndAPace) {
    std::string failure;
    const std::string source = program_text({"DECLARE XTAL 20", "DECLARE RSOUT_MODE 0", "DECLARE RSOUT_PACE 500",
                                        "RSOUT \"OK\", DEC 4321", "END"});
    EXPECT_EQ(received(source, 20, 3000000, failure), "OK4321") << failure;
}

// A string in program memory, as the words after a label hold it, read
// through the program-memory read of the 16F877.
TEST(TextSim, VstrSendsAProgramMemoryString) {
    std::string failure;
    const std::string source = program_text({"DEVICE 16F877", "DECLARE RSOUT_MODE TRUE", "GOTO START", "MSG:",
                                        "@ dw 72, 105, 0, 88", "START:", "RSOUT VSTR MSG, \"!\"", "END"});
    EXPECT_EQ(received(source, 4, 400000, failure, "16f877"), "Hi!") << failure;
}

// On the 16F877 the padding places CROSS over the end of bank 0 into bank 1
// (sent through get@array by mb@strout) and HIGHB in bank 2 (sb@strout with IRP).
TEST(TextSim, StrAcrossBanksAndAboveAddress255) {
    std::string failure;
    const std::string source = program_text(
        {"DEVICE 16F877", "DECLARE RSOUT_MODE TRUE", "DIM PAD[64] AS BYTE", "DIM CROSS[10] AS BYTE",
         "DIM PAD1[80] AS BYTE", "DIM PAD2[10] AS BYTE", "DIM HIGHB[4] AS BYTE", "DIM I AS BYTE",
         "FOR I = 0 TO 9", "CROSS[I] = \"a\" + I", "NEXT", "CROSS[7] = 0", "HIGHB[0] = \"X\"",
         "HIGHB[1] = \"Y\"", "HIGHB[2] = 0", "RSOUT STR CROSS, \",\", STR HIGHB, \",\", DEC STR CROSS\\3", "END"});
    EXPECT_EQ(received(source, 4, 400000, failure, "16f877"), "abcdefg,XY,979899") << failure;
}

// The (data, RS) pairs that the display took: the program stops at
// `stop_label` + `offset` and `reads` gives the data port, the RS port and their masks.
struct LcdWiring {
    std::string device;
    std::string stop_label;
    int offset;
    std::string data_port;
    int data_shift;
    int data_mask;
    std::string rs_port;
    int rs_bit;
};

std::vector<std::pair<int, int>> lcd_transfers(const std::string& source, const LcdWiring& w, int count,
                                               std::string& failure) {
    const KivocProgram p(source);
    if (!build(p, failure)) return {};
    const int at = p.label(w.stop_label);
    if (at < 0) {
        failure = "no label " + w.stop_label;
        return {};
    }
    std::string script = "break e " + std::to_string(at + w.offset) + "\n";
    for (int i = 0; i < count; ++i) script += "run\n" + w.data_port + "\n" + w.rs_port + "\n";
    script += "quit\n";
    const CapturedRun sim = p.simulate(w.device, script);
    // Each read prints "<port> = 0x<hex>".
    std::vector<int> values;
    std::istringstream in(sim.out);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t eq = line.find(" = 0x");
        if (eq == std::string::npos) continue;
        const std::string name = line.substr(line.rfind(' ', eq - 1) + 1, eq - line.rfind(' ', eq - 1) - 1);
        if (name == w.data_port || name == w.rs_port) values.push_back(std::stoi(line.substr(eq + 5), nullptr, 16));
    }
    if (values.size() != static_cast<std::size_t>(2 * count)) {
        failure = "simulator output:\n" + sim.out + sim.err;
        return {};
    }
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back((values[2 * i] >> w.data_shift) & w.data_mask, (values[2 * i + 1] >> w.rs_bit) & 1);
    return out;
}

using Transfers = std::vector<std::pair<int, int>>;

// A byte as the 4-bit bus carries it: high nibble, then low nibble.
void nibbles(Transfers& t, int byte, int rs) {
    t.emplace_back(byte >> 4, rs);
    t.emplace_back(byte & 15, rs);
}

TEST(TextSim, PrintOnTheFourBitBus) {
    // Default wiring: data PORTB.4-7, RS PORTB.3, EN PORTB.2; the sender's
    // "swapf" after EN falls is pr@lp + 8.
    const LcdWiring w{"16f84", "pr@lp", 8, "portb", 4, 15, "portb", 3};
    Transfers want = {{3, 0}, {3, 0}, {3, 0}, {2, 0}};  // initialisation nibbles
    for (int command : {40, 12, 6}) nibbles(want, command, 0);
    nibbles(want, 'A', 1);
    nibbles(want, 196, 0);  // CURSOR 2, 5: 254 is not sent, 196 goes as a command
    nibbles(want, 'b', 1);
    nibbles(want, 1, 0);    // CLS
    nibbles(want, 148, 0);  // CURSOR ROW, COL at run time: line 3, column 1
    nibbles(want, 231, 0);  // PRINT AT 4, 20
    nibbles(want, '7', 1);
    nibbles(want, 254, 0);  // 254 after 254 is the command 254
    std::string failure;
    const std::string source = program_text({"DIM ROW AS BYTE", "DIM COL AS BYTE", "ROW = 3", "COL = 1", "PRINT \"A\"",
                                        "CURSOR 2, 5", "PRINT \"b\"", "CLS", "CURSOR ROW, COL",
                                        "PRINT AT 4, 20, DEC 7", "PRINT 254, 254", "END"});
    EXPECT_EQ(lcd_transfers(source, w, static_cast<int>(want.size()), failure), want) << failure;
}

TEST(TextSim, PrintOnTheEightBitBus) {
    // Data PORTD, RS PORTC.0, EN PORTC.1, one line; "movlw 50" after EN falls is pr@lp + 5.
    const LcdWiring w{"16f877", "pr@lp", 5, "portd", 0, 255, "portc", 0};
    const Transfers want = {{51, 0}, {51, 0}, {51, 0}, {48, 0}, {12, 0}, {6, 0}, {'O', 1}, {'K', 1}, {128, 0}};
    std::string failure;
    const std::string source = program_text({"DEVICE 16F877", "DECLARE LCD_DTPIN PORTD.0", "DECLARE LCD_RSPIN PORTC.0",
                                        "DECLARE LCD_ENPIN PORTC.1", "DECLARE LCD_INTERFACE 8",
                                        "DECLARE LCD_LINES 1", "PRINT \"OK\", AT 1, 1", "END"});
    EXPECT_EQ(lcd_transfers(source, w, static_cast<int>(want.size()), failure), want) << failure;
}

// SEROUT with a pace above 255 and STR of an array that crosses into bank 1
// (sent by mb@strout through get@array, which takes the array's base in GEN3H,
// the register that also holds the pace's high byte): every character arrives,
// and the pace's high byte is still 1 afterwards.
TEST(TextSim, SeroutPaceSurvivesStrAcrossBanks) {
    std::string failure;
    const std::string source = program_text(
        {"DEVICE 16F877", "DIM PAD[64] AS BYTE", "DIM CROSS[10] AS BYTE", "CROSS[0] = \"a\"",
         "CROSS[1] = \"b\"", "CROSS[2] = \"c\"", "CROSS[3] = 0", "HIGH PORTB.0", "DELAYMS 2",
         "SEROUT PORTB.0, 84, 257, [STR CROSS]", "STOP"});
    const KivocProgram p(source);
    ASSERT_TRUE(build(p, failure)) << failure;
    const int gen3h = p.equate("GEN3H");
    ASSERT_GE(gen3h, 0);
    const std::string script = "module library libgpsim_modules.so.0\n"
                               "p16f877.frequency = 4000000\n"
                               "module load usart U1\nU1.rxbaud = 9600\nU1.console = true\n"
                               "node n1\nattach n1 portb0 U1.RXPIN\n"
                               "break c 1200000\nrun\n" + ram_read(gen3h) + "quit\n";
    const CapturedRun sim = p.simulate("16f877", script);
    EXPECT_NE(sim.out.find("abc"), std::string::npos) << sim.out;
    EXPECT_NE(sim.out.find("] = $01"), std::string::npos) << sim.out;
}

}  // namespace
}  // namespace kivo::test
