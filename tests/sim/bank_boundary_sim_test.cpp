// WORD variables and byte arrays that DIM would place across the end of a RAM
// bank, on the simulated 16F877 and 16F876, with and without an interrupt
// handler (whose W save byte takes the first byte of banks 1 to 3). Byte
// variables fill RAM up to the last byte of bank 0, 1 or 2; then:
//   - a WORD goes to the first free byte of the next bank, and every kind of
//     statement that reads or writes it computes the right value;
//   - a four-element byte array below address 255 still crosses the gap (the
//     array routines map its elements), while one above 255 goes to bank 3
//     whole, so that base + index reaches its elements;
// and no byte of bank 0's shared area is written by mistake.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/kivoc_program.h"
#include "tests/support/program_text.h"
#include "tests/support/sim_tools.h"

namespace kivo::test {
namespace {

// The RAM banks of both devices: general-purpose bytes first..last.
struct Bank {
    int first, last;
};
constexpr Bank kBanks[] = {{0x20, 0x7F}, {0xA0, 0xEF}, {0x120, 0x16F}, {0x1A0, 0x1EF}};
constexpr int kSystemBytes = 27;
constexpr int kSavedBytes = 4;  // WSAVE, SSAVE, PSAVE, FSRSAVE in bank 0
constexpr int kShared = 0x70;   // bank 0's bytes that every bank also reaches

struct Layout {
    const char* device;
    int boundary;  // the end of bank 0, 1 or 2
    bool interrupts;
};

void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.device << " bank " << l.boundary << (l.interrupts ? " with interrupts" : "");
}

std::string layout_name(const ::testing::TestParamInfo<Layout>& info) {
    return std::string("P") + info.param.device + "_bank" + std::to_string(info.param.boundary) +
           (info.param.interrupts ? "_interrupts" : "");
}

int first_free(bool interrupts) { return kBanks[0].first + kSystemBytes + (interrupts ? kSavedBytes : 0); }

// The first byte a variable can take in `bank`: its first byte, or the next
// one when the handler's W save byte is there.
int bank_start(int bank, bool interrupts) {
    return kBanks[bank].first + (bank > 0 && interrupts ? 1 : 0);
}

// Byte variables P0, P1, ... that fill RAM from the first free byte up to
// (not including) `target`, in order across the gaps, after the `taken`
// bytes of the declarations that come first (none: Pn lies at first_free + n).
std::vector<std::string> padding(int target, bool interrupts, int taken) {
    std::vector<std::string> lines;
    int n = 0;
    for (int bank = 0; bank < 4; ++bank) {
        const int from = bank == 0 ? first_free(interrupts) + taken : bank_start(bank, interrupts);
        for (int a = from; a <= kBanks[bank].last && a < target; ++a) lines.push_back("DIM P" + std::to_string(n++));
    }
    return lines;
}

std::string pad_at(int address, bool interrupts) { return "P" + std::to_string(address - first_free(interrupts)); }

// A program: its head, the declarations `first` (of `taken` bytes), the
// padding up to `target`, the body and the handler.
std::string program(const Layout& l, int target, const std::vector<std::string>& body,
                    const std::vector<std::string>& first = {}, int taken = 0) {
    std::vector<std::string> lines = {std::string("DEVICE ") + l.device, "DECLARE RSOUT_MODE TRUE"};
    if (l.interrupts) lines.push_back("ON_INTERRUPT ISR");
    lines.insert(lines.end(), first.begin(), first.end());
    for (const std::string& p : padding(target, l.interrupts, taken)) lines.push_back(p);
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("STOP");
    if (l.interrupts) {
        lines.push_back("ISR:");
        lines.push_back("CONTEXT RESTORE");
    }
    lines.push_back("END");
    return program_text(lines);
}

struct Outcome {
    std::string compiler;               // what the compiler printed
    std::map<std::string, int> equates; // "NAME Equ n" and "Variable NAME=n" symbols, upper case
    std::map<std::string, int> ram;     // the bytes asked for, by name
    std::string serial;                 // what the usart on PORTB.0 received
    std::string failure;
};

std::map<std::string, int> symbols_of(const std::string& asm_text) {
    std::map<std::string, int> out;
    static const std::regex equ(R"(^([^\s;=]+)(?:\s+Equ\s+| = )(\d+)\s*$)");
    static const std::regex item(R"(([^\s,=]+#\d+)=(\d+))");
    std::istringstream in(asm_text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::smatch m;
        if (std::regex_match(line, m, equ)) out[m[1]] = std::stoi(m[2]);
        if (line.rfind("Variable ", 0) == 0)
            for (std::sregex_iterator i(line.begin(), line.end(), item), end; i != end; ++i)
                out[(*i)[1]] = std::stoi((*i)[2]);
    }
    return out;
}

// Compiles and runs `source` for `cycles` at 4 MHz with a 9600-baud usart on
// PORTB.0, then reads the RAM bytes of `reads` (names from the program).
Outcome run(const Layout& l, const std::string& source, long cycles, const std::vector<std::string>& reads) {
    Outcome o;
    const KivocProgram compiled(source);
    o.compiler = compiled.output();
    if (!compiled.compiled()) {
        o.failure = "not compiled: " + o.compiler + compiled.text("prog.err");
        return o;
    }
    o.equates = symbols_of(compiled.text("prog.asm"));
    std::string chip = l.device;
    for (char& c : chip) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string script = "module library libgpsim_modules.so.0\np" + chip + ".frequency = 4000000\n"
                         "module load usart U1\nU1.rxbaud = 9600\nU1.console = true\n"
                         "node n1\nattach n1 portb0 U1.RXPIN\nbreak c " + std::to_string(cycles) + "\nrun\n";
    for (const std::string& name : reads) {
        const auto it = o.equates.find(name);
        if (it == o.equates.end()) {
            o.failure = "no symbol " + name;
            return o;
        }
        script += ram_read(it->second);
    }
    const CapturedRun sim = compiled.simulate(chip, script + "quit\n");
    const std::size_t from = sim.out.find("running...\n");
    const std::size_t to = sim.out.find("cycle break:");
    if (from == std::string::npos || to == std::string::npos || to < from) {
        o.failure = "simulator output:\n" + sim.out + sim.err;
        return o;
    }
    o.serial = sim.out.substr(from + 11, to - from - 11);
    for (const std::string& name : reads) {
        const int value = ram_value(sim.out, o.equates.at(name));
        if (value < 0) {
            o.failure = "no value for " + name + ":\n" + sim.out;
            return o;
        }
        o.ram[name] = value;
    }
    return o;
}

class BankBoundarySim : public ::testing::TestWithParam<Layout> {};

// WV would have its low byte on the last byte of the bank. It is written and
// read by every kind of statement; the results land in variables after it.
TEST_P(BankBoundarySim, WordMovesToTheNextBankAndEveryStatementReachesBothBytes) {
    const Layout& l = GetParam();
    const int end = kBanks[l.boundary].last;
    const std::string shared = pad_at(kShared, l.interrupts);
    const std::vector<std::string> body = {
        "DIM WV AS WORD",
        "DIM WA AS WORD", "DIM WB AS WORD", "DIM WC AS WORD", "DIM WD AS WORD", "DIM WE AS WORD",
        "DIM WF AS WORD", "DIM WG AS WORD", "DIM WH AS WORD", "DIM WI AS WORD", "DIM WJ AS WORD",
        "DIM WK AS WORD", "DIM R1", "DIM R2", "DIM R3", "DIM R4", "DIM R5", "DIM CUP", "DIM CDN", "DIM CIX",
        "DIM ARR[4] AS BYTE", "DIM WL AS WORD", "DIM WM AS WORD",
        "MACRO_PARAMS ON", "TWIN MACRO P1", "    RETURN_WORD P1", "ENDM",
        shared + " = 77",
        // assignment, copies both ways, arithmetic into other words and in place
        "WV = 4660", "WA = WV", "WV = WA + 1", "WB = WV * 3", "WC = WV / 7", "WD = WV - 4000",
        "WE = WV & $0FF0", "WV = WV + 300", "WF = WV",
        // comparisons with constants and with a word
        "IF WV = 4961 THEN R1 = 1", "IF WV > 4000 THEN R2 = 1", "IF WV < 4962 THEN R3 = 1",
        "IF WV >= WA THEN R4 = 1", "R5 = 2", "IF WV <> 4961 THEN R5 = 1",
        // FOR with the word as its counter, up over 255 and down by a step
        "CUP = 0", "FOR WV = 250 TO 260", "CUP = CUP + 1", "NEXT", "WG = WV",
        "CDN = 0", "FOR WV = 1000 TO 100 STEP -300", "CDN = CDN + 1", "NEXT",
        // the word as an array index, and an element into the word
        "WV = 2", "ARR[WV] = 55", "CIX = ARR[WV]", "ARR[3] = 9", "WV = ARR[3] + 1000", "WH = WV",
        // EREAD and CREAD into the word (EEPROM first: a flash read leaves EEADRH set)
        "EWRITE 0, [$ABCD]", "WV = EREAD 0", "WI = WV",
        // the move statements and a macro's word result (the library macros
        // reach the high byte as the low byte's address + 1)
        "NUM_WORD 4321, WV", "WORD_WORD WV, WL", "WV = 0", "WV = TWIN WL", "WM = WV", "WV = 0",
        "CWRITE $1800, [$1234]", "WV = CREAD $1800", "WJ = WV",
        // text items
        "RSOUT DEC WV, \",\", HEX WV, \",\", @WV, \".\"",
        "WK = WV + WA + WB"};
    const std::vector<std::pair<std::string, int>> words = {
        {"WA", 4660}, {"WB", 4661 * 3}, {"WC", 4661 / 7}, {"WD", 661}, {"WE", 4661 & 0x0FF0}, {"WF", 4961},
        {"WH", 1009}, {"WI", 0xABCD}, {"WJ", 0x1234}, {"WL", 4321}, {"WM", 4321}, {"WK", (0x1234 + 4660 + 4661 * 3) & 0xFFFF}};
    const std::vector<std::pair<std::string, int>> bytes = {
        {"R1", 1}, {"R2", 1}, {"R3", 1}, {"R4", 1}, {"R5", 2}, {"CUP", 11}, {"CDN", 4}, {"CIX", 55}, {shared, 77}};
    std::vector<std::string> reads = {"WV", "WVH", "WG", "WGH"};
    for (const auto& [name, value] : words) {
        reads.push_back(name);
        reads.push_back(name + "H");
    }
    for (const auto& [name, value] : bytes) reads.push_back(name);

    const Outcome o = run(l, program(l, end, body), 800000, reads);
    ASSERT_TRUE(o.failure.empty()) << o.failure;
    EXPECT_EQ(o.equates.at("WV"), bank_start(l.boundary + 1, l.interrupts));
    EXPECT_EQ(o.equates.at("WVH"), o.equates.at("WV") + 1);
    EXPECT_EQ(o.compiler.find("Warning"), std::string::npos) << o.compiler;
    for (const auto& [name, value] : words) {
        EXPECT_EQ(o.ram.at(name) | o.ram.at(name + "H") << 8, value) << name;
    }
    for (const auto& [name, value] : bytes) EXPECT_EQ(o.ram.at(name), value) << name;
    EXPECT_EQ(o.ram.at("WV") | o.ram.at("WVH") << 8, 0x1234);
    EXPECT_EQ(o.ram.at("WG") | o.ram.at("WGH") << 8, 261);
    EXPECT_EQ(o.serial, "4660,1234,4660.");
}

// HA would have two elements at the end of the bank and two in the next.
// Elements are written and read with constant and variable indexes.
TEST_P(BankBoundarySim, ArrayAtTheEndOfABankReachesEveryElement) {
    const Layout& l = GetParam();
    const int end = kBanks[l.boundary].last;
    std::vector<std::string> body = {"DIM HA[4] AS BYTE", "DIM IDX", "DIM R0", "DIM R1", "DIM R2", "DIM R3", "DIM RS"};
    for (int i = 0; i < 4; ++i) body.push_back(pad_at(kShared + i, l.interrupts) + " = " + std::to_string(11 + i));
    for (const char* line : {"HA[0] = 65", "HA[1] = 66", "HA[2] = 30", "HA[3] = 64", "IDX = 2", "HA[IDX] = 67",
                             "IDX = 3", "HA[IDX] = HA[IDX] + 4", "IDX = 0", "R0 = HA[IDX]", "IDX = 1",
                             "R1 = HA[IDX]", "R2 = HA[2]", "R3 = HA[3]", "RS = 0", "FOR IDX = 0 TO 3",
                             "RS = RS + HA[IDX]", "NEXT", "RSOUT STR HA\\4"})
        body.push_back(line);
    std::map<std::string, int> expect = {{"HA#0", 65}, {"HA#1", 66}, {"HA#2", 67}, {"HA#3", 68}, {"R0", 65},
                                         {"R1", 66},   {"R2", 67},   {"R3", 68},   {"RS", 266 & 255}};
    for (int i = 0; i < 4; ++i) expect[pad_at(kShared + i, l.interrupts)] = 11 + i;
    std::vector<std::string> reads;
    for (const auto& [name, value] : expect) reads.push_back(name);

    const Outcome o = run(l, program(l, end - 1, body), 200000, reads);
    ASSERT_TRUE(o.failure.empty()) << o.failure;
    // Below address 255 the array keeps its place across the gap; above it,
    // the whole array moves to the start of bank 3.
    const int next = bank_start(l.boundary + 1, l.interrupts);
    const bool moved = end - 1 > 255;
    EXPECT_EQ(o.equates.at("HA#0"), moved ? next : end - 1);
    EXPECT_EQ(o.equates.at("HA#2"), moved ? next + 2 : next);
    EXPECT_EQ(o.compiler.find("Warning"), std::string::npos) << o.compiler;
    for (const auto& [name, value] : expect) EXPECT_EQ(o.ram.at(name), value) << name;
    EXPECT_EQ(o.serial, "ABCD");
}

// The expression compiler's word temporary (PP8) and a condition's (N@VAR7)
// made when the next free byte is the last of the bank, each in turn first.
TEST_P(BankBoundarySim, WordTemporariesMoveToTheNextBank) {
    const Layout& l = GetParam();
    const std::vector<std::string> expression = {"VX = VA + (VB + VC) + VD"};
    const std::vector<std::string> condition = {"IF VA + VB > VC + VD THEN R1 = 1", "IF VA + VB < VC + VD THEN R2 = 1"};
    for (const bool condition_first : {false, true}) {
        SCOPED_TRACE(condition_first ? "condition first" : "expression first");
        std::vector<std::string> body = {"VA = 1000", "VB = 2000", "VC = 30", "VD = 40", "R1 = 0", "R2 = 0"};
        for (const auto* part : condition_first ? std::vector{&condition, &expression} : std::vector{&expression, &condition})
            body.insert(body.end(), part->begin(), part->end());
        // The variables come first, so that the temporaries are the first names past the padding.
        const std::string source = program(l, kBanks[l.boundary].last, body,
                                           {"DIM VA AS WORD", "DIM VB AS WORD", "DIM VC AS WORD", "DIM VD AS WORD",
                                            "DIM VX AS WORD", "DIM R1", "DIM R2"},
                                           12);
        const Outcome o = run(l, source, 20000, {"VX", "VXH", "R1", "R2"});
        ASSERT_TRUE(o.failure.empty()) << o.failure;
        const std::string first = condition_first ? "N@VAR7" : "PP8";
        EXPECT_EQ(o.equates.at(first), bank_start(l.boundary + 1, l.interrupts));
        EXPECT_EQ(o.equates.at(first + "H"), o.equates.at(first) + 1);
        EXPECT_EQ(o.ram.at("VX") | o.ram.at("VXH") << 8, 3070);
        EXPECT_EQ(o.ram.at("R1"), 1);
        EXPECT_EQ(o.ram.at("R2"), 0);
    }
}

std::vector<Layout> layouts() {
    std::vector<Layout> out;
    for (const char* device : {"16F877", "16F876"})
        for (int boundary = 0; boundary < 3; ++boundary)
            for (bool interrupts : {false, true}) out.push_back({device, boundary, interrupts});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankBoundarySim, ::testing::ValuesIn(layouts()), layout_name);

}  // namespace
}  // namespace kivo::test
