// SHOUT, SHIN, BUSOUT and BUSIN on the simulated chip, talking to gpsim's
// logic modules: a 74595 shift register whose outputs feed PORTD, a 74165
// loaded from PORTD, and a 24C02 EEPROM on the two-wire bus with pull-ups.
// Each program is compiled with kivoc, run in gpsim with the modules wired
// to its pins, and its variables are read back from RAM.
//
// gpsim's EEPROM model does not answer a repeated start (a random read
// straight after the address bytes gets no acknowledge); the reads here end
// the address phase with a stop and then read from the current address.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/kivoc_program.h"
#include "tests/support/sim_tools.h"

namespace kivo::test {
namespace {

struct ModuleCase {
    const char* what;
    std::string program;                        // BASIC, lines separated by "\n"
    std::map<std::string, int> expect;          // BASIC variable -> value
};

// Compiles and runs `program` on the 16F877 with `wiring` before the run;
// returns the RAM bytes of the variables named in `names`, or a failure text
// under the key "!".
std::map<std::string, int> run_with_modules(const std::string& program, const std::string& wiring, long cycles,
                                            const std::vector<std::string>& names) {
    std::map<std::string, int> out;
    std::string source;
    for (char c : "DEVICE 16F877\n" + program + "\nDone:\nGOTO Done\n") {
        if (c == '\n') source += "\r\n";
        else source += c;
    }
    const KivocProgram compiled(source);
    if (!compiled.compiled()) {
        out["!"] = 1;
        ADD_FAILURE() << "compile failed:\n" << compiled.output();
        return out;
    }
    std::string script = "module library libgpsim_modules.so.0\n" + wiring;
    script += "break c " + std::to_string(cycles) + "\nrun\n";
    std::vector<std::pair<std::string, int>> addresses;
    for (const std::string& name : names) {
        // "NAME+k": the k-th byte after NAME (an array element).
        const auto plus = name.find('+');
        const int base = compiled.equate(name.substr(0, plus));
        const int offset = plus == std::string::npos ? 0 : std::stoi(name.substr(plus + 1));
        if (base < 0) {
            ADD_FAILURE() << "no Equ line for " << name;
            out["!"] = 1;
            return out;
        }
        addresses.emplace_back(name, base + offset);
        script += ram_read(base + offset);
    }
    const CapturedRun run = compiled.simulate("16f877", script + "quit\n");
    if (run.exit_status != 0) {
        ADD_FAILURE() << "gpsim failed:\n" << run.text();
        out["!"] = 1;
        return out;
    }
    const std::string sim = run.text();
    for (const auto& [name, address] : addresses) {
        const int value = ram_value(sim, address);
        if (value < 0) {
            ADD_FAILURE() << "no value for " << name << " in:\n" << sim;
            out["!"] = 1;
            return out;
        }
        out[name] = value;
    }
    return out;
}

void expect_case(const ModuleCase& c, const std::string& wiring, long cycles) {
    std::vector<std::string> names;
    for (const auto& [name, value] : c.expect) names.push_back(name);
    const auto got = run_with_modules(c.program, wiring, cycles, names);
    if (got.count("!")) {
        ADD_FAILURE() << c.what;
        return;
    }
    for (const auto& [name, value] : c.expect) EXPECT_EQ(got.at(name), value) << c.what << ": " << name;
}

// 74595: data PORTB.0, shift clock PORTB.1, latch PORTB.2, reset (high)
// PORTB.3, output enable (low) PORTB.4; Q0..Q7 drive PORTD0..7.
const char* k595Wiring =
    "module load TTL595 U2\n"
    "node nds\nnode nsck\nnode nrck\nnode nmr\nnode noe\n"
    "attach nds portb0 U2.Ds\nattach nsck portb1 U2.SCK\nattach nrck portb2 U2.RCK\n"
    "attach nmr portb3 U2.MR\nattach noe portb4 U2.OE\n"
    "node q0\nnode q1\nnode q2\nnode q3\nnode q4\nnode q5\nnode q6\nnode q7\n"
    "attach q0 U2.Q0 portd0\nattach q1 U2.Q1 portd1\nattach q2 U2.Q2 portd2\nattach q3 U2.Q3 portd3\n"
    "attach q4 U2.Q4 portd4\nattach q5 U2.Q5 portd5\nattach q6 U2.Q6 portd6\nattach q7 U2.Q7 portd7\n";

// The program sends, latches the register and reads PORTD into R.
std::string shout_program(const std::string& head, const std::string& shout) {
    return "DIM V AS BYTE\nDIM WV AS WORD\nDIM R AS BYTE\n" + head +
           "HIGH PORTB.3\nLOW PORTB.4\nLOW PORTB.2\nV = $A6\nWV = $0ABC\n" + shout +
           "\nHIGH PORTB.2\nLOW PORTB.2\nR = PORTD";
}

TEST(BusSim, ShoutIntoA595) {
    const ModuleCase cases[] = {
        {"MSBFIRST byte", shout_program("", "SHOUT PORTB.0, PORTB.1, MSBFIRST, [V]"), {{"R", 0xA6}}},
        {"LSBFIRST byte", shout_program("", "SHOUT PORTB.0, PORTB.1, LSBFIRST, [V]"), {{"R", 0x65}}},
        {"clock idling high", shout_program("", "SHOUT PORTB.0, PORTB.1, MSBFIRST_H, [V]"), {{"R", 0xA6}}},
        {"mode constant 1", shout_program("", "SHOUT PORTB.0, PORTB.1, 1, [V]"), {{"R", 0xA6}}},
        // 12 bits most significant first: the register keeps the last 8, bits 7..0.
        {"12 bits MSBFIRST", shout_program("", "SHOUT PORTB.0, PORTB.1, MSBFIRST, [WV\\12]"), {{"R", 0xBC}}},
        // 12 bits least significant first: the last 8 sent are bits 4..11, bit 4 at Q7.
        {"12 bits LSBFIRST", shout_program("", "SHOUT PORTB.0, PORTB.1, LSBFIRST, [WV\\12]"), {{"R", 0xD5}}},
        // A clock delay waits through dlus@w, which counts in PP0:PP0H: the
        // value being shifted must survive every pulse.
        {"12 bits with SHIFT_DELAYUS",
         shout_program("DECLARE SHIFT_DELAYUS 10\n", "SHOUT PORTB.0, PORTB.1, MSBFIRST, [WV\\12]"), {{"R", 0xBC}}},
        {"two items, the second wins", shout_program("", "SHOUT PORTB.0, PORTB.1, MSBFIRST, [V, $3C]"),
         {{"R", 0x3C}}},
    };
    for (const ModuleCase& c : cases) expect_case(c, k595Wiring, 20000);
}

// 74165: serial out Q7 to PORTB.0, clock PORTB.1, load (low) PORTB.2, clock
// enable (low) PORTB.3, serial in PORTB.4 (low); D0..D7 from PORTD = $C5.
const char* k165Wiring =
    "module load TTL165 U3\n"
    "node nq7\nnode ncp\nnode npl\nnode nce\nnode nds\n"
    "attach nq7 portb0 U3.Q7\nattach ncp portb1 U3.CP\nattach npl portb2 U3.PL\n"
    "attach nce portb3 U3.CE\nattach nds portb4 U3.Ds\n"
    "node d0\nnode d1\nnode d2\nnode d3\nnode d4\nnode d5\nnode d6\nnode d7\n"
    "attach d0 U3.D0 portd0\nattach d1 U3.D1 portd1\nattach d2 U3.D2 portd2\nattach d3 U3.D3 portd3\n"
    "attach d4 U3.D4 portd4\nattach d5 U3.D5 portd5\nattach d6 U3.D6 portd6\nattach d7 U3.D7 portd7\n";

std::string shin_program(const std::string& shin) {
    return "DIM R AS BYTE\nDIM WV AS WORD\nLOW PORTD\nPORTD = $C5\nLOW PORTB.3\nLOW PORTB.4\nLOW PORTB.1\n"
           "LOW PORTB.2\nHIGH PORTB.2\n" + shin;
}

TEST(BusSim, ShinFromA165) {
    const ModuleCase cases[] = {
        {"MSBPRE", shin_program("SHIN PORTB.0, PORTB.1, MSBPRE, [R]"), {{"R", 0xC5}}},
        {"LSBPRE", shin_program("SHIN PORTB.0, PORTB.1, LSBPRE, [R]"), {{"R", 0xA3}}},
        // Sampled after each pulse: the first bit seen is D6, the serial input 0 last.
        {"MSBPOST", shin_program("SHIN PORTB.0, PORTB.1, MSBPOST, [R]"), {{"R", 0x8A}}},
        {"4 bits MSBPRE", shin_program("SHIN PORTB.0, PORTB.1, MSBPRE, [R\\4]"), {{"R", 0x0C}}},
        {"4 bits LSBPRE", shin_program("SHIN PORTB.0, PORTB.1, LSBPRE, [R\\4]"), {{"R", 0x03}}},
        {"16 bits into a word", shin_program("SHIN PORTB.0, PORTB.1, MSBPRE, [WV\\16]"), {{"WV", 0x00}, {"WVH", 0xC5}}},
    };
    for (const ModuleCase& c : cases) expect_case(c, k165Wiring, 20000);
}

// 24C02 on the default bus pins PORTA.0 (SDA) and PORTA.1 (SCL), each
// pulled up.
const char* kEepromWiring =
    "module load I2C-EEPROM2k U4\nmodule load pullup R1\nmodule load pullup R2\n"
    "node nsda\nnode nscl\nattach nsda porta0 U4.SDA R1.pin\nattach nscl porta1 U4.SCL R2.pin\n";

TEST(BusSim, BusoutThenBusinOfAnEeprom) {
    const std::string write = "DIM R AS BYTE\nDIM S AS BYTE\nDIM WV AS WORD\nDIM BUF[2] AS BYTE\n"
                              "ADCON1 = 7\nBUSOUT $A0, 5, [$5A, $3C]\nPAUSE 20\n";
    const ModuleCase cases[] = {
        {"two bytes written, read back one by one",
         write + "BUSOUT $A0, [5]\nBUSIN $A0, [R, S]", {{"R", 0x5A}, {"S", 0x3C}}},
        {"read back as a word, high byte first", write + "BUSOUT $A0, [5]\nBUSIN $A0, [WV]",
         {{"WVH", 0x5A}, {"WV", 0x3C}}},
        {"read back into array elements", write + "BUSOUT $A0, [5]\nBUSIN $A0, [BUF[0], BUF[1]]",
         {{"BUF", 0x5A}, {"BUF+1", 0x3C}}},
        // The array closes the list, so its last byte ends the transfer and
        // the next transfer starts from an idle bus.
        {"read back with STR, then again", write + "BUSOUT $A0, [5]\nBUSIN $A0, [STR BUF]\n"
                                                   "BUSOUT $A0, [6]\nBUSIN $A0, [R]",
         {{"BUF", 0x5A}, {"BUF+1", 0x3C}, {"R", 0x3C}}},
        {"a text written", "DIM R AS BYTE\nDIM S AS BYTE\nADCON1 = 7\nBUSOUT $A0, 9, [\"Hi\"]\nPAUSE 20\n"
                           "BUSOUT $A0, [9]\nBUSIN $A0, [R, S]", {{"R", 'H'}, {"S", 'i'}}},
    };
    for (const ModuleCase& c : cases) expect_case(c, kEepromWiring, 200000);
}

// BUS_DELAYMS 100 waits 100 ms after the control byte and after the address
// byte (not after the last byte): R is set only after about 200000 cycles.
TEST(BusSim, LongBusDelayIsKept) {
    const std::string program = "DECLARE BUS_DELAYMS 100\nDIM R AS BYTE\nADCON1 = 7\nBUSOUT $A0, 5, [$11]\nR = 1";
    expect_case({"before the two waits have passed", program, {{"R", 0}}}, kEepromWiring, 190000);
    expect_case({"after the two waits", program, {{"R", 1}}}, kEepromWiring, 215000);
}

}  // namespace
}  // namespace kivo::test
