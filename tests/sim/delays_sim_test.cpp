// Delays, jumps and register statements run on the simulated chip. The delay
// cases count instruction cycles between two BASIC labels: the program is
// compiled with kivoc and assembled, the labels' addresses are read from the
// listing's symbol table, and gpsim stops at each label ("break e") and
// prints its cycle counter.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/cycle_count.h"
#include "tests/support/kivoc_program.h"
#include "tests/support/program_text.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {


struct TimingCase {
    const char* what;
    int xtal;
    std::vector<std::string> setup;  // statements before the first label
    std::vector<std::string> timed;  // one statement per span
    std::vector<long> low, high;     // bounds of each span, in cycles
};

// Each timed statement is followed by a NOP, so that a statement without code
// ("PAUSEUS 0") still ends at a label of its own; its cycle is taken off.

TEST(DelaysSim, CycleCounts) {
    const TimingCase cases[] = {
        // dl@us: n cycles for a "movlw n" and the call at 4 MHz; a variable
        // load is one cycle like the movlw. Below 24 the fixed cost shows.
        {"dl@us at 4 MHz", 4, {"DIM V AS BYTE", "DIM U AS BYTE", "V = 20", "U = 25"},
         {"PAUSEUS 100", "PAUSEUS V", "PAUSEUS U", "PAUSEUS 255"}, {100, 22, 25, 255}, {100, 22, 25, 255}},
        {"an array element as the count", 4, {"DIM AR[3] AS BYTE", "AR[1] = 100"}, {"PAUSEUS AR[1]"}, {100}, {100}},
        {"inline delays", 4, {}, {"PAUSEUS 23", "PAUSEUS 1", "PAUSEUS 6", "PAUSEUS 0"}, {23, 1, 6, 0}, {23, 1, 6, 0}},
        {"inline at 10 MHz", 10, {}, {"PAUSEUS 7"}, {17}, {17}},
        {"inline at 20 MHz", 20, {}, {"PAUSEUS 2"}, {10}, {10}},
        {"inline at 12 MHz", 12, {}, {"PAUSEUS 1", "PAUSEUS 2", "PAUSEUS 5"}, {3, 6, 15}, {3, 6, 15}},
        // 10 MHz: 11 us is 27 cycles (10.8 us), 12 us 30 cycles.
        {"dl@us at 10 MHz", 10, {}, {"PAUSEUS 11", "PAUSEUS 12"}, {27, 30}, {27, 30}},
        // 20 MHz, dlus@w: 4999 and 5134 cycles from the movlw of the low byte,
        // plus the two lines that load PP0H.
        {"dlus@w at 20 MHz", 20, {}, {"PAUSEUS 1000", "PAUSEUS 1026"}, {5001, 5136}, {5001, 5136}},
        {"dl@us at 12 MHz", 12, {"DIM V AS BYTE", "DIM U AS BYTE", "V = 8", "U = 7"},
         {"PAUSEUS 100", "PAUSEUS V", "PAUSEUS U", "PAUSEUS 1000"}, {300, 24, 21, 3001}, {300, 24, 21, 3001}},
        {"dl@us at 16 MHz", 16, {"DIM V AS BYTE", "V = 3"}, {"PAUSEUS 100", "PAUSEUS 5", "PAUSEUS V", "PAUSEUS 1000"},
         {400, 20, 18, 4001}, {400, 20, 18, 4001}},
        // 8 MHz, dlus@w: n - 0.5 us is 1199 cycles, and the PP0H load.
        {"dlus@w at 8 MHz", 8, {}, {"PAUSEUS 600"}, {1201}, {1201}},
        // PAUSE: about 1000 us per millisecond and a few cycles more.
        {"PAUSE at 4 MHz", 4, {"DIM W1 AS WORD", "W1 = 300"}, {"PAUSE 1", "PAUSE 10", "PAUSE 0", "PAUSE W1"},
         {1000, 10000, 1, 300000}, {1030, 10040, 30, 300400}},
        {"PAUSE at 20 MHz", 20, {}, {"PAUSE 2"}, {10000}, {10060}},
    };
    for (const TimingCase& c : cases) {
        std::vector<std::string> lines = {"DECLARE XTAL " + std::to_string(c.xtal)};
        lines.insert(lines.end(), c.setup.begin(), c.setup.end());
        std::vector<std::string> labels;
        for (std::size_t i = 0; i < c.timed.size(); ++i) {
            labels.push_back("T" + std::to_string(i));
            lines.push_back(labels.back() + ":");
            lines.push_back(c.timed[i]);
            lines.push_back("NOP");
        }
        labels.push_back("T" + std::to_string(c.timed.size()));
        lines.push_back(labels.back() + ":");
        lines.push_back("END");
        std::string failure;
        const std::vector<long> spans = cycles_between(program_text(lines), labels, failure);
        ASSERT_EQ(spans.size(), c.timed.size()) << c.what << ": " << failure;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const long span = spans[i] - 1;
            EXPECT_GE(span, c.low[i]) << c.what << ": " << c.timed[i];
            EXPECT_LE(span, c.high[i]) << c.what << ": " << c.timed[i];
        }
    }
}

TEST(DelaysSim, JumpsAndRegisterStatements) {
    const SimCase cases[] = {
        {"GOSUB and RETURN, GOTO forward and back",
         program_text({"DIM A AS BYTE", "DIM B AS BYTE", "GOTO MAIN", "ADD5:", "A = A + 5", "RETURN", "MAIN:",
                  "GOSUB ADD5", "GOSUB ADD5", "B = B + 1", "IF B < 3 THEN GOTO MAIN", "END"}),
         5000, {{"A", 30}, {"B", 3}}},
        {"INC and DEC wrap",
         program_text({"DIM A AS BYTE", "DIM B AS BYTE", "DIM W1 AS WORD", "DIM W2 AS WORD", "DIM W3 AS WORD",
                  "DIM F1 AS BIT", "DIM F0 AS BIT", "A = 255", "B = 0", "W1 = 255", "W2 = 256", "W3 = 0", "F1 = 1",
                  "F0 = 0", "INC A", "DEC B", "INCREMENT W1", "DECREMENT W2", "DEC W3", "INC F1", "DEC F0", "END"}),
         2000,
         {{"A", 0}, {"B", 255}, {"W1", 0}, {"W1H", 1}, {"W2", 255}, {"W2H", 0}, {"W3", 255}, {"W3H", 255}}},
        {"INC and DEC of bits",
         program_text({"DIM F1 AS BIT", "DIM F0 AS BIT", "DIM A AS BYTE", "DIM B AS BYTE", "F1 = 1", "F0 = 0",
                  "INC F1", "DEC F0", "A = F1", "B = F0", "INC F1", "A = A + F1 * 2", "END"}),
         2000, {{"A", 2}, {"B", 1}}},
        {"POKE through FSR on the 16F84, PEEK back",
         program_text({"DIM A AS BYTE", "DIM B AS BYTE", "DIM X AS BYTE", "TRISB = 0", "POKE 6, 165", "X = PEEK 6",
                  "A = 6", "B = 90", "POKE A, B", "B = PEEK PORTB", "END"}),
         2000, {{"X", 165}, {"B", 90}, {"PORTB", 90}}},
        {"POKE directly on the 16F877",
         program_text({"DEVICE 16F877", "DIM A AS BYTE", "DIM X AS BYTE", "TRISB = 0", "POKE PORTB, 77", "X = PEEK 6",
                  "A = 12", "POKE TRISC, 0", "POKE PORTC, A", "END"}),
         2000, {{"X", 77}, {"PORTB", 77}, {"PORTC", 12}}},
        {"DIG", program_text({"DIM D AS BYTE", "DIM E AS BYTE", "DIM W1 AS WORD", "W1 = 40321", "D = DIG 12345, 2",
                         "E = DIG W1, 4", "END"}),
         20000, {{"D", 3}, {"E", 4}}},
    };
    for (const SimCase& c : cases) expect_sim_case(c);
}

}  // namespace
}  // namespace kivo::test
