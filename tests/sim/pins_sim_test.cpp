// The pin statements and SWAP on the simulated 16F84 and 16F877: port and
// direction registers and RAM after HIGH, LOW, TOGGLE (a PORT.BIT, constant
// and variable pin numbers), INPUT, OUTPUT and SWAP of bytes, words and bits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/assembly_context.h"
#include "tests/support/program_text.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

// No DEVICE line is added, so these programs run on the compiler's default chip, whose registers
// the tests below expect to be those of a 16F84.
std::string program(const std::vector<std::string>& lines) { return program_text(lines) + "END\r\n"; }

std::string on_16f877(const std::vector<std::string>& lines) {
    // DEVICE goes in ahead of the caller's declarations and pin statements, so the ports and pin
    // numbers in them are those of the 16F877.
    std::vector<std::string> all = {"DEVICE 16F877"};
    all.insert(all.end(), lines.begin(), lines.end());
    return program(all);
}

// TRISA after reset as the simulator shows it (the unimplemented sixth bit reads 1).
constexpr int kTrisAReset = 63;

TEST(PinsSim, HighLowAndDirections16F84) {
    // Each case is a program of its own and counts from the reset state, where TRISB is 255:
    // driving pins 3 and 5 alone leaves 255 - 8 - 32. Cases that begin with LOW PORTB clear all of
    // TRISB first; the INPUT and OUTPUT case then takes it through 64, 65, 1, 129 and back to 1.
    // B@VR1 holds the BIT variables in order of declaration, so FL set and FM cleared read 1.
    const SimCase cases[] = {
        {"a whole port, then single pins", program({"LOW PORTB", "HIGH PORTB.3", "HIGH PORTB.0", "LOW PORTB.3"}), 2000,
         {{"PORTB", 1}, {"TRISB", 0}}},
        {"HIGH of a port", program({"HIGH PORTB"}), 2000, {{"PORTB", 255}, {"TRISB", 0}}},
        {"HIGH of one pin leaves the other directions", program({"HIGH PORTB.3", "LOW PORTB.5"}), 2000,
         {{"TRISB", 255 - 8 - 32}}},
        {"PORTA pins", program({"LOW PORTA", "HIGH PORTA.2", "SET PORTA.0", "CLEAR PORTA.0"}), 2000,
         {{"PORTA", 4}, {"TRISA", 0}}},
        {"INPUT and OUTPUT change one direction bit",
         program({"LOW PORTB", "INPUT PORTB.6", "INPUT PORTB.0", "OUTPUT PORTB.6", "INPUT PORTB.7", "OUTPUT PORTB.7"}),
         3000, {{"TRISB", 1}, {"PORTB", 0}}},
        {"OUTPUT from reset", program({"OUTPUT PORTB.2", "OUTPUT PORTA.1"}), 2000, {{"TRISB", 255 - 4}, {"TRISA", kTrisAReset - 2}}},
        {"HIGH and LOW of variables",
         program({"DIM B AS BYTE", "DIM C AS BYTE", "DIM W AS WORD", "DIM V AS WORD", "DIM FL AS BIT", "DIM FM AS BIT",
                  "C = 77", "V = 1000", "HIGH B", "LOW C", "HIGH W", "LOW V", "SET FL", "FM = 1", "CLEAR FM"}),
         2000, {{"B", 255}, {"C", 0}, {"W", 255}, {"WH", 255}, {"V", 0}, {"VH", 0}, {"B@VR1", 1}}},
    };
    for (const SimCase& c : cases) expect_sim_case(c);
}

TEST(PinsSim, Toggle16F84) {
    // Only the low four bits of a pin number count: 17 is 1 (PORTB.1, value 2), the word 257 is
    // also 1, and $0F0C is 12 (PORTA.4, value 16). A pin toggled twice, such as 0 or 11, ends
    // where it began. NX checks that flipping bits of FL leaves the other variable alone: FL goes
    // from 1 to 0, then to 64.
    const SimCase cases[] = {
        {"PORT.BIT pins", program({"LOW PORTB", "TOGGLE PORTB.2", "TOGGLE PORTB.7", "TOGGLE PORTB.2"}), 2000,
         {{"PORTB", 128}, {"TRISB", 0}}},
        {"a PORT.BIT toggle makes the pin an output", program({"TOGGLE PORTB.4", "TOGGLE PORTA.3"}), 2000,
         {{"TRISB", 255 - 16}, {"TRISA", kTrisAReset - 8}}},
        // 0 to 7 are PORTB, 8 to 15 PORTA; bits 4 to 7 of the number are ignored.
        {"constant pin numbers",
         program({"LOW PORTB", "LOW PORTA", "TOGGLE 5", "TOGGLE 0", "TOGGLE 0", "TOGGLE 10", "TOGGLE 17", "TOGGLE 11",
                  "TOGGLE 11", "TOGGLE 8"}),
         3000, {{"PORTB", 32 + 2}, {"PORTA", 4 + 1}}},
        {"a constant pin number makes the pin an output", program({"TOGGLE 6", "TOGGLE 9"}), 2000,
         {{"TRISB", 255 - 64}, {"TRISA", kTrisAReset - 2}}},
        {"pin numbers in a byte and a word",
         program({"DIM P AS BYTE", "DIM WP AS WORD", "LOW PORTB", "LOW PORTA", "P = 3", "TOGGLE P", "WP = 257",
                  "TOGGLE WP", "P = 9", "TOGGLE P", "WP = $0F0C", "TOGGLE WP"}),
         3000, {{"PORTB", 8 + 2}, {"PORTA", 2 + 16}}},
        {"a variable's bit is only flipped",
         program({"DIM FL AS BYTE", "DIM NX AS BYTE", "FL = 1", "NX = 255", "TOGGLE FL.0", "TOGGLE FL.6"}), 2000,
         {{"FL", 64}, {"NX", 255}}},
    };
    for (const SimCase& c : cases) expect_sim_case(c);
}

TEST(PinsSim, Swap16F84) {
    // Between sizes, the narrower side takes the low part and the wider one is zero-extended: C =
    // 7 and W3 = $1299 become $99 and $0007. A bit takes bit 0 of the other side, not whether it
    // is nonzero, so WC = $0400 leaves F3 at 0 while WC becomes 1. In that case only F2 ends set,
    // from the 5 in $0305, hence B@VR1 = 2. Swapping Y.2 with itself must keep it set.
    const SimCase cases[] = {
        {"bytes and words",
         program({"DIM A AS BYTE", "DIM B AS BYTE", "DIM W1 AS WORD", "DIM W2 AS WORD", "A = 5", "B = 200",
                  "W1 = $1234", "W2 = $ABCD", "SWAP A, B", "SWAP W1, W2"}),
         2000, {{"A", 200}, {"B", 5}, {"W1", 0xCD}, {"W1H", 0xAB}, {"W2", 0x34}, {"W2H", 0x12}}},
        {"a byte and a word, both ways",
         program({"DIM C AS BYTE", "DIM D AS BYTE", "DIM W3 AS WORD", "DIM W4 AS WORD", "C = 7", "W3 = $1299",
                  "SWAP C, W3", "W4 = $0102", "D = 9", "SWAP W4, D"}),
         2000, {{"C", 0x99}, {"W3", 7}, {"W3H", 0}, {"W4", 9}, {"W4H", 0}, {"D", 2}}},
        {"a bit and a byte or word",
         program({"DIM E AS BYTE", "DIM WB AS WORD", "DIM WC AS WORD", "DIM F1 AS BIT", "DIM F2 AS BIT",
                  "DIM F3 AS BIT", "F1 = 1", "E = 6", "SWAP F1, E", "F2 = 0", "WB = $0305", "SWAP F2, WB",
                  "F3 = 1", "WC = $0400", "SWAP WC, F3"}),
         2000, {{"E", 1}, {"WB", 0}, {"WBH", 0}, {"WC", 1}, {"WCH", 0}, {"B@VR1", 2}}},
        {"bits of one bank",
         program({"DIM X AS BYTE", "DIM Y AS BYTE", "DIM G1 AS BIT", "DIM G2 AS BIT", "X = 1", "SWAP X.0, X.7",
                  "Y = %00000100", "SWAP Y.2, Y.2", "G1 = 1", "G2 = 0", "SWAP G1, G2", "LOW PORTB",
                  "HIGH PORTB.4", "SWAP Y.0, PORTB.4"}),
         2000, {{"X", 128}, {"Y", 5}, {"B@VR1", 2}, {"PORTB", 0}}},
        {"bits in two banks",
         program({"DIM G AS BYTE", "LOW PORTB", "G = 4", "SWAP G.2, TRISB.5", "SWAP TRISB.1, G.7"}), 2000,
         {{"G", 0}, {"TRISB", 32}}},
    };
    for (const SimCase& c : cases) expect_sim_case(c);
}

// The 16F877 has five ports; pin numbers 8 to 15 are PORTC.
TEST(PinsSim, Pins16F877) {
    // In the TOGGLE case pin 9 sets PORTC.1 and pin 25, which is 9 in its low four bits, clears it
    // again, leaving 128 from pin 15 and 4 from $010A (pin 10). PORTE has three pins, so its
    // direction bits start at 7. In the SWAP case W1 is $4433 by the time A is exchanged with it,
    // so A gets $33.
    const SimCase cases[] = {
        {"HIGH, LOW, INPUT and OUTPUT",
         on_16f877({"LOW PORTD", "HIGH PORTD.6", "HIGH PORTB", "LOW PORTB.1", "INPUT PORTD.0", "OUTPUT PORTD.0",
                    "INPUT PORTC.3"}),
         3000, {{"PORTD", 64}, {"TRISD", 0}, {"PORTB", 253}, {"TRISB", 0}, {"TRISC", 255}}},
        {"TOGGLE of pins and pin numbers",
         on_16f877({"DIM P AS BYTE", "DIM WP AS WORD", "LOW PORTB", "LOW PORTC", "LOW PORTD", "TOGGLE PORTD.3",
                    "TOGGLE 4", "TOGGLE 9", "P = 15", "TOGGLE P", "WP = $010A", "TOGGLE WP", "TOGGLE 25"}),
         4000, {{"PORTD", 8}, {"PORTB", 16}, {"PORTC", 128 + 4}, {"TRISC", 0}}},
        {"TOGGLE from reset makes the pins outputs", on_16f877({"TOGGLE 12", "TOGGLE PORTE.1"}), 2000,
         {{"TRISC", 255 - 16}, {"TRISE", 7 - 2}}},
        {"SWAP of bytes, words and bits in two banks",
         on_16f877({"DIM A AS BYTE", "DIM W1 AS WORD", "DIM W2 AS WORD", "DIM FL AS BIT", "A = 17", "W1 = $2211",
                    "W2 = $4433", "SWAP W1, W2", "SWAP A, W1", "FL = 1", "LOW PORTB", "SWAP FL, TRISB.6"}),
         3000, {{"A", 0x33}, {"W1", 17}, {"W1H", 0}, {"W2", 0x11}, {"W2H", 0x22}, {"B@VR1", 0}, {"TRISB", 64}}},
    };
    for (const SimCase& c : cases) expect_sim_case(c);
}

// The routines no statement of this group calls directly: n@gt and i@pp0 on
// the edges of 16 bits, c@bt with a lookup kind byte, and b@hi and b@lo,
// which drive a pin and make it an output, leaving FSR at the TRIS register.
TEST(PinsSim, RoutinesCalledDirectly) {
    AssemblyContext a("16F84");
    CompileContext& cx = a.cx;
    ASSERT_TRUE(a.load_device());
    RequestFlags& r = cx.pass.request;
    // These flags ask for the library routines directly, in place of the statements that would
    // otherwise set them.
    r.need_n_gt = r.need_c_bt = r.need_s_o = r.need_b_hi = r.need_b_lo = 1;

    std::vector<std::string> body;
    int result = 40;  // results from RAM address 40 on
    // Appends code that saves PP0 and PP0H to the next two RAM addresses. The counter runs on
    // across calls, so the five word cases fill 40 to 49 in order; a sixth would overwrite 50 and
    // 51, which are used below.
    auto store_pp0 = [&] {
        body.push_back("\tMov@fw PP0");
        body.push_back("\tMov@wf " + std::to_string(result++));
        body.push_back("\tMov@fw PP0H");
        body.push_back("\tMov@wf " + std::to_string(result++));
    };
    struct WordCase {
        const char* routine;
        int value;
    };
    // n@gt negates the word in PP0: 1 gives 65535, while 0 and 32768 give themselves. i@pp0 adds
    // one: 255 carries into the high byte and 65535 wraps to 0.
    for (const WordCase& c : {WordCase{"n@gt", 1}, WordCase{"n@gt", 0}, WordCase{"n@gt", 32768},
                              WordCase{"i@pp0", 255}, WordCase{"i@pp0", 65535}}) {
        body.push_back("\tMov@LF " + std::to_string(c.value & 255) + ",PP0");
        body.push_back("\tMov@LF " + std::to_string(c.value >> 8) + ",PP0H");
        body.push_back(std::string("\tF@C ") + c.routine);
        store_pp0();
    }
    // c@bt turns the low three bits of 133, which are 5, into the mask 32. For the pin routines
    // FSR holds PORTB's address, 6, and W the pin's mask. They return with FSR at 134, the address
    // of TRISB, so it is loaded again before each call. Pin 1 is driven high first so that b@lo
    // has a set bit to clear. The closing jump to itself keeps execution from running on past the
    // test code.
    for (const char* line : {"\tMov@LF 133,PP4", "\tF@C c@bt", "\tMov@wf 50",
                             "\tClr@F PORTB", "\tMov@LF 255,TRISB",
                             "\tMov@LF 6,FSR", "\tmovlw 4", "\tF@C b@hi", "\tMov@fw FSR", "\tMov@wf 51",
                             "\tMov@LF 6,FSR", "\tmovlw 2", "\tF@C b@hi",
                             "\tMov@LF 6,FSR", "\tmovlw 2", "\tF@C b@lo", "\tMov@fw FSR", "\tMov@wf 52",
                             "Stop@ R@B", "\tF@G Stop@"})
        body.push_back(line);
    // An "@" name reads the RAM address after it, low byte before high: 44 and 45 hold 0 and 128,
    // which is 32768.
    const std::vector<SimExpect> expect = {
        {"@40", 255}, {"@41", 255}, {"@42", 0},   {"@43", 0},   {"@44", 0},  {"@45", 128},
        {"@46", 0},   {"@47", 1},   {"@48", 0},   {"@49", 0},   {"@50", 32}, {"@51", 134},
        {"@52", 134}, {"TRISB", 255 - 4 - 2},    {"PORTB", 4},
    };
    a.expect_run(body, 20000, expect, "pin routines");
}

}  // namespace
}  // namespace kivo::test
