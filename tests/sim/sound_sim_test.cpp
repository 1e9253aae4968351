// RANDOM, SIN, COS, FREQOUT and SOUND on the simulated 16F84 at 4 MHz.
// RANDOM, SIN and COS leave values in RAM. For FREQOUT and SOUND gpsim logs
// every write to PORTB with its cycle count: the time the statement takes
// (a flag set after it), the tone found in the pulse-density output of
// FREQOUT, and the cycles between the pin changes of SOUND.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/kivoc_program.h"
#include "tests/support/program_text.h"
#include "tests/support/sim_harness.h"
#include "tests/support/sim_tools.h"

namespace kivo::test {
namespace {

std::string program(const std::vector<std::string>& lines) { return program_text(lines) + "END\r\n"; }

TEST(SoundSim, RandomWalksTheShiftRegisterSequence) {
    std::vector<std::string> lines = {"DIM S AS WORD", "DIM Z AS BYTE", "DIM O AS BYTE"};
    for (int i = 1; i <= 8; ++i) lines.push_back("DIM R" + std::to_string(i) + " AS WORD");
    lines.push_back("S = 1");
    for (int i = 1; i <= 8; ++i) {
        lines.push_back("S = RANDOM");
        lines.push_back("R" + std::to_string(i) + " = S");
    }
    lines.insert(lines.end(), {"Z = 0", "Z = RANDOM", "O = 1", "O = RANDOM"});
    SimCase c{"first values after state 1; states 0 and 1 both give 2", program(lines), 5000, {}};
    const int expected[] = {2, 5, 11, 23, 47, 94, 189, 378};
    for (int i = 1; i <= 8; ++i) {
        c.expect.push_back({"R" + std::to_string(i), expected[i - 1] & 255});
        c.expect.push_back({"R" + std::to_string(i) + "H", expected[i - 1] >> 8});
    }
    c.expect.push_back({"Z", 2});
    c.expect.push_back({"O", 2});
    expect_sim_case(c);
}

TEST(SoundSim, SineAndCosineOfByteAngles) {
    struct Angle {
        const char* function;
        int angle;
        int value;  // two's complement
    };
    const Angle angles[] = {{"SIN", 0, 0},   {"SIN", 1, 3},     {"SIN", 64, 127},  {"SIN", 127, 3},
                            {"SIN", 128, 0}, {"SIN", 192, 129}, {"SIN", 255, 253}, {"SIN", 32, 90},
                            {"COS", 0, 127}, {"COS", 64, 0},    {"COS", 128, 129}, {"COS", 160, 166}};
    std::vector<std::string> lines = {"DIM A AS BYTE"};
    SimCase c{"SIN and COS", "", 5000, {}};
    int n = 0;
    for (const Angle& a : angles) {
        const std::string v = "V" + std::to_string(n++);
        lines.push_back("DIM " + v + " AS BYTE");
        lines.push_back("A = " + std::to_string(a.angle));
        lines.push_back(v + " = " + a.function + " A");
        c.expect.push_back({v, a.value});
    }
    c.program = program(lines);
    expect_sim_case(c);
}

// One write to PORTB: its cycle and the value written.
struct PortWrite {
    long cycle;
    int value;
};

struct LoggedRun {
    bool ok = false;
    int done = -1;  // the flag D after the run
    std::vector<PortWrite> writes;
};

// Compiles `lines` (D = 0 first, D = 1 after them), runs `cycles` with the
// PORTB writes logged.
LoggedRun run_logged(const std::vector<std::string>& lines, long cycles) {
    LoggedRun out;
    std::string source = "DIM D AS BYTE\r\nD = 0\r\n";
    for (const std::string& l : lines) source += l + "\r\n";
    source += "D = 1\r\nDone:\r\nGOTO Done\r\n";
    const KivocProgram compiled(source);
    if (!compiled.compiled()) {
        ADD_FAILURE() << "compile failed:\n" << compiled.output();
        return out;
    }
    const int done = compiled.equate("D");
    if (done < 0) {
        ADD_FAILURE() << "no Equ line for D";
        return out;
    }
    const CapturedRun run = compiled.simulate(
        "16f84", "log on w.log\nlog w portb\nbreak c " + std::to_string(cycles) + "\nrun\n" + ram_read(done) + "quit\n");
    if (run.exit_status != 0) {
        ADD_FAILURE() << "gpsim failed:\n" << run.text();
        return out;
    }
    out.done = ram_value(run.text(), done);
    if (out.done < 0) {
        ADD_FAILURE() << "no value of D:\n" << run.text();
        return out;
    }
    // "0x...8D p16f84 0x00A7 ..." starts an instruction; "Wrote: 0x0001 to portb(0x0006)" follows it.
    std::istringstream log(compiled.text("w.log"));
    std::string line;
    std::smatch m;
    long cycle = 0;
    const std::regex instruction(R"(^0x([0-9A-Fa-f]+) )");
    const std::regex port_write(R"(Wrote: 0x([0-9A-Fa-f]+) to portb)");
    while (std::getline(log, line)) {
        if (std::regex_search(line, m, instruction))
            cycle = std::stol(m[1], nullptr, 16);
        else if (std::regex_search(line, m, port_write))
            out.writes.push_back({cycle, std::stoi(m[1], nullptr, 16)});
    }
    out.ok = true;
    return out;
}

// The strength of frequency f (Hz) in the pin-0 level sampled at every port
// write (one per pass of the tone loop), with `mhz` the crystal.
double tone_power(const std::vector<PortWrite>& writes, double f, int mhz = 4) {
    double re = 0, im = 0, mean = 0;
    for (const PortWrite& w : writes) mean += w.value & 1;
    mean /= static_cast<double>(writes.size());
    for (const PortWrite& w : writes) {
        const double t = static_cast<double>(w.cycle) * 4 / (mhz * 1e6);  // four clocks a cycle
        const double x = (w.value & 1) - mean;
        re += x * std::cos(2 * M_PI * f * t);
        im += x * std::sin(2 * M_PI * f * t);
    }
    return re * re + im * im;
}

// The strongest frequency between lo and hi, in steps of 1 Hz.
int strongest_tone(const std::vector<PortWrite>& writes, int lo, int hi, int mhz = 4) {
    int best = lo;
    double best_power = -1;
    for (int f = lo; f <= hi; ++f) {
        const double p = tone_power(writes, f, mhz);
        if (p > best_power) {
            best_power = p;
            best = f;
        }
    }
    return best;
}

// 100 ms at 4 MHz is 100 * 13 passes of 76 cycles (98.8 ms).
TEST(SoundSim, FreqoutPlaysTheToneForItsTime) {
    const long play = 100L * 13 * 76;
    const LoggedRun early = run_logged({"FREQOUT PORTB.0, 100, 1000"}, play * 97 / 100);
    ASSERT_TRUE(early.ok);
    EXPECT_EQ(early.done, 0);
    const LoggedRun run = run_logged({"FREQOUT PORTB.0, 100, 1000"}, play * 103 / 100);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.done, 1);
    // One write per pass, 76 cycles apart.
    ASSERT_GT(run.writes.size(), 1200u);
    EXPECT_EQ(run.writes[1].cycle - run.writes[0].cycle, 76);
    EXPECT_NEAR(strongest_tone(run.writes, 300, 3000), 1000, 12);
}

// The step is scaled by 5 at 4 MHz, by 2 at 10 MHz and not at 20 MHz; K
// passes of 76 cycles make a millisecond (32 at 10 MHz, 65 at 20 MHz).
TEST(SoundSim, FreqoutToneAndTimeByCrystal) {
    struct Case {
        int mhz;
        long passes_per_ms;
    };
    for (const Case c : {Case{10, 32}, Case{20, 65}}) {
        const std::vector<std::string> lines = {"DECLARE XTAL " + std::to_string(c.mhz), "FREQOUT PORTB.0, 50, 1500"};
        const long play = 50L * c.passes_per_ms * 76;
        const LoggedRun early = run_logged(lines, play * 97 / 100);
        ASSERT_TRUE(early.ok);
        EXPECT_EQ(early.done, 0) << c.mhz;
        const LoggedRun run = run_logged(lines, play * 103 / 100);
        ASSERT_TRUE(run.ok);
        EXPECT_EQ(run.done, 1) << c.mhz;
        EXPECT_NEAR(strongest_tone(run.writes, 500, 4000, c.mhz), 1500, 25) << c.mhz;
    }
}

TEST(SoundSim, FreqoutTwoTonesBothSound) {
    const LoggedRun run = run_logged({"FREQOUT PORTB.0, 100, 697, 1209"}, 100L * 13 * 76 * 103 / 100);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.done, 1);
    EXPECT_NEAR(strongest_tone(run.writes, 600, 800), 697, 12);
    EXPECT_NEAR(strongest_tone(run.writes, 1100, 1300), 1209, 12);
    // Both stand well above a frequency that is not played.
    const double quiet = tone_power(run.writes, 950);
    EXPECT_GT(tone_power(run.writes, 697), 10 * quiet);
    EXPECT_GT(tone_power(run.writes, 1209), 10 * quiet);
}

// Key 5 is 770 Hz + 1336 Hz for 50 ms (50 * 13 passes of 76 cycles), then
// 20 ms of pause.
TEST(SoundSim, DtmfoutSendsTheKeysTonesThenPauses) {
    const long play = 50L * 13 * 76 + 20L * 1000;
    const LoggedRun early = run_logged({"DTMFOUT PORTB.0, 50, 20, [5]"}, play * 97 / 100);
    ASSERT_TRUE(early.ok);
    EXPECT_EQ(early.done, 0);
    const LoggedRun run = run_logged({"DTMFOUT PORTB.0, 50, 20, [5]"}, play * 103 / 100);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.done, 1);
    EXPECT_NEAR(strongest_tone(run.writes, 650, 900), 770, 20);
    EXPECT_NEAR(strongest_tone(run.writes, 1250, 1550), 1336, 20);
}

// A pass is 51 cycles at 4 MHz; note 120 changes the pin every 8 passes and
// a unit of duration is 240 passes.
TEST(SoundSim, SoundTogglesThePinEveryFewPasses) {
    const long play = 10L * 240 * 51;
    const LoggedRun early = run_logged({"SOUND PORTB.0, [120, 10]"}, play * 97 / 100);
    ASSERT_TRUE(early.ok);
    EXPECT_EQ(early.done, 0);
    const LoggedRun run = run_logged({"SOUND PORTB.0, [120, 10]"}, play * 103 / 100);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.done, 1);
    ASSERT_GE(run.writes.size(), 290u);
    ASSERT_LE(run.writes.size(), 310u);
    for (std::size_t i = 1; i < run.writes.size(); ++i) {
        EXPECT_EQ(run.writes[i].cycle - run.writes[i - 1].cycle, 8 * 51) << i;
        EXPECT_EQ(run.writes[i].value ^ run.writes[i - 1].value, 1) << i;
    }
}

// From 8 MHz up a pass waits in dl@us to stay about 50 us long: note 120
// changes the pin every 8 passes, about 400 us, at the same pace throughout.
TEST(SoundSim, SoundPassTimeByCrystal) {
    for (int mhz : {8, 20}) {
        const LoggedRun run =
            run_logged({"DECLARE XTAL " + std::to_string(mhz), "SOUND PORTB.0, [120, 2]"}, 2L * 240 * 60 * mhz);
        ASSERT_TRUE(run.ok);
        EXPECT_EQ(run.done, 1) << mhz;
        ASSERT_GE(run.writes.size(), 50u) << mhz;
        const long interval = run.writes[1].cycle - run.writes[0].cycle;
        EXPECT_NEAR(interval * 4.0 / mhz, 400.0, 40.0) << mhz;
        for (std::size_t i = 2; i < run.writes.size(); ++i)
            EXPECT_EQ(run.writes[i].cycle - run.writes[i - 1].cycle, interval) << mhz << " MHz, change " << i;
    }
}

TEST(SoundSim, SoundNoteZeroKeepsThePinStill) {
    const LoggedRun run = run_logged({"LOW PORTB.0", "SOUND PORTB.0, [0, 2]"}, 2L * 240 * 51 * 103 / 100);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.done, 1);
    for (std::size_t i = 1; i < run.writes.size(); ++i) EXPECT_EQ(run.writes[i].value, run.writes[0].value) << i;
}

}  // namespace
}  // namespace kivo::test
