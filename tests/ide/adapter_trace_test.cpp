// The adapter primitives, write by write, and the frames they make.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "ide/programmer/adapter.h"
#include "ide/programmer/pic_protocol.h"
#include "tests/ide/sim_adapter.h"

namespace kivo::test {
namespace {

// Records port writes, status reads, sleeps and settle loops as one trace:
// "C0" a data-register write, "R" a status read, "S1" a 1 ms sleep, "B60000" a settle loop.
class TracePort : public ParallelPort {
public:
    std::vector<std::string> trace;
    std::deque<std::uint8_t> statuses;   // values the status reads return, then 0x80

    void write_data(std::uint8_t value) override {
        char text[4];
        std::snprintf(text, sizeof text, "%02X", value);
        trace.push_back(text);
    }
    std::uint8_t read_status() override {
        trace.push_back("R");
        // Bit 7 set means a 0 from the device, so an exhausted queue goes on supplying zeros.
        if (statuses.empty()) return 0x80;
        std::uint8_t s = statuses.front();
        statuses.pop_front();
        return s;
    }
};

// The clock observer writes into port.trace, so waits and port writes keep their true order in one
// trace. It captures this, so a bench must not be copied or moved.
struct TraceBench {
    SimulatedClock clock;
    TracePort port;
    ProgrammingAdapter adapter{clock};
    TraceBench() {
        adapter.set_port(&port);
        clock.observer = [this](bool is_sleep, int amount) {
            port.trace.push_back((is_sleep ? "S" : "B") + std::to_string(amount));
        };
    }
    // Hands over the trace and clears it, so each check covers just the calls since the one
    // before.
    std::string take() {
        std::string s;
        for (const std::string& t : port.trace) s += (s.empty() ? "" : " ") + t;
        port.trace.clear();
        return s;
    }
};

std::string repeat(const std::string& group, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (s.empty() ? "" : " ") + group;
    return s;
}

TEST(AdapterTrace, ResetLinesShiftAndPowerUpWriteExactly) {
    TraceBench b;
    b.adapter.reset_lines();
    // Each of the 16 bits takes three writes: the data on D0, then D2 up and down as the clock. C2
    // C0 at the end pulses D1 to latch the word.
    EXPECT_EQ(b.take(), "C0 " + repeat("C0 C4 C0", 16) + " C2 C0 S1");
    EXPECT_EQ(b.adapter.lpt_data_shadow, 0xC0);
    EXPECT_EQ(b.adapter.adapter_word, 0);

    // Bit 15 first; D0 keeps the last bit after the latch pulse.
    b.adapter.adapter_word = 0x8001;
    b.adapter.shift_out_word();
    EXPECT_EQ(b.take(), "C1 C5 C1 " + repeat("C0 C4 C0", 14) + " C1 C5 C1 C3 C1");

    b.adapter.power_up();
    // The second bit shifted is the one that is set, which is bit 14: a zero, a one, then 14
    // zeros. One settle loop runs before the shift and one after the latch.
    EXPECT_EQ(b.take(), "C0 B60000 C0 C4 C0 C1 C5 C1 " + repeat("C0 C4 C0", 14) + " C2 C0 B60000");
    EXPECT_EQ(b.adapter.adapter_word, kAdapterVpp);
}

TEST(AdapterTrace, ReadDataBitSamplesBeforeOneClockPulse) {
    TraceBench b;
    b.adapter.reset_lines();
    b.take();
    b.port.statuses = {0x5A};
    EXPECT_EQ(b.adapter.read_data_bit(), 0x5A);
    // The status is read ahead of both shifts. The first word has four zeros and then a one at bit
    // 11, which raises the device clock; the second is all zeros and lowers it. E0 A0 sets D5 and
    // drops D6, and B0 A0 pulses D4 before the read.
    EXPECT_EQ(b.take(), "E0 A0 B0 A0 R " + repeat("A0 A4 A0", 4) + " A1 A5 A1 " + repeat("A0 A4 A0", 11) +
                            " A2 A0 " + repeat("A0 A4 A0", 16) + " A2 A0");
    // D5 stays high and D6 low until the next reset.
    EXPECT_EQ(b.adapter.lpt_data_shadow, 0xA0);
}

// The data bits of each command or frame bit, read from the latched adapter
// outputs: every bit is three shifts (data, clock high, clock low).
std::string latched_bits(const std::vector<std::uint16_t>& latched) {
    std::string bits;
    // Only whole groups of three are decoded: seven words would give two bits. The write count
    // checked in the test below catches what is left over.
    for (std::size_t i = 0; i + 2 < latched.size(); i += 3) {
        EXPECT_EQ(latched[i] & kAdapterClock, 0);
        EXPECT_EQ(latched[i + 1], latched[i] | kAdapterClock);
        EXPECT_EQ(latched[i + 2], latched[i]);
        EXPECT_EQ(latched[i] & ~(kAdapterData | kAdapterVpp), 0);
        bits += (latched[i] & kAdapterData) ? '1' : '0';
    }
    return bits;
}

// 0x06 is 000110 in binary and leaves as 011000. A frame puts a 0 before and after its 14 value
// bits, so 0xFFFF goes out as 0, fourteen ones and 0, and its upper two bits are lost.
TEST(AdapterTrace, CommandsAndFramesAreClockedLeastSignificantBitFirst) {
    struct Case {
        const char* what;
        bool frame;
        int value;
        const char* bits;
    } cases[] = {
        {"Increment Address", false, 0x06, "011000"},
        {"Read Data from Data Memory", false, 0x05, "101000"},
        {"End Programming", false, 0x0E, "011100"},
        {"frame 0x2ABC: start bit, 14 value bits, stop bit", true, 0x2ABC, "0001111010101010"},
        {"frame keeps the low 14 bits only", true, 0xFFFF, "0111111111111110"},
    };
    for (const Case& c : cases) {
        SimulatedClock clock;
        SimulatedAdapter port;
        ProgrammingAdapter adapter(clock);
        adapter.set_port(&port);
        adapter.power_up();
        // Recording starts after power-up, so that its shifts are not decoded as bits.
        port.record = true;
        port.write_count = 0;
        if (c.frame)
            adapter.send_data_frame(c.value);
        else
            adapter.send_command(c.value);
        EXPECT_EQ(latched_bits(port.latched), c.bits) << c.what;
        // One shift is 16 bits of three writes plus two for the latch, 50 in all, and each bit
        // takes three shifts. A six-bit command thus costs 900 writes and a 16-bit frame 2400.
        EXPECT_EQ(port.write_count, 50 * 3 * static_cast<long long>(std::string(c.bits).size())) << c.what;
        for (std::uint16_t w : port.latched) EXPECT_TRUE(w & kAdapterVpp) << c.what;
    }
}

// Fifteen samples are read and the first is the start bit. If it were kept, a first sample of 1
// before 0x1555 would move the value up one place and give 0x2AAB.
TEST(AdapterTrace, ReadDataWordDropsTheFirstSample) {
    // Status bit 7 set means the device presents 0.
    auto samples_for = [](int first, int value) {
        std::deque<std::uint8_t> s{static_cast<std::uint8_t>(first ? 0x00 : 0x80)};
        for (int bit = 0; bit < 14; ++bit) s.push_back((value >> bit) & 1 ? 0x00 : 0x80);
        return s;
    };
    struct Case {
        const char* what;
        std::deque<std::uint8_t> samples;
        int expected;
    } cases[] = {
        {"device presenting all ones", std::deque<std::uint8_t>(15, 0x00), 0x3FFF},
        {"device presenting all zeros", std::deque<std::uint8_t>(15, 0xFF), 0},
        {"other status bits ignored", std::deque<std::uint8_t>(15, 0x7F), 0x3FFF},
        {"first sample 1 dropped", samples_for(1, 0x1555), 0x1555},
        {"first sample 0 dropped", samples_for(0, 0x2AAA), 0x2AAA},
    };
    for (Case& c : cases) {
        TraceBench b;
        b.port.statuses = c.samples;
        EXPECT_EQ(b.adapter.read_data_word(), c.expected) << c.what;
        std::string t = b.take();
        int reads = 0;
        for (std::size_t p = t.find('R'); p != std::string::npos; p = t.find('R', p + 1)) ++reads;
        EXPECT_EQ(reads, 15) << c.what;
    }
}

TEST(AdapterTrace, SimulatedDeviceReadsBackThroughTheStatusLine) {
    SimulatedClock clock;
    SimulatedPic pic(pic16f84_model(), clock);
    pic.program[0] = 0x2ABC;
    SimulatedAdapter port;
    port.device = &pic;
    ProgrammingAdapter adapter(clock);
    adapter.set_port(&port);
    adapter.reset_lines();
    adapter.power_up();
    EXPECT_EQ(pic.programming_mode_entries, 1);

    adapter.send_command(kCmdReadProgramData);
    int rises = pic.clock_rises;
    EXPECT_EQ(adapter.read_data_word(), 0x2ABC);
    // Sixteen clock rises go with fifteen samples, so one pulse has no read. The device's frame is
    // then complete, and the next command starts in step.
    EXPECT_EQ(pic.clock_rises - rises, 16);
    adapter.send_command(kCmdIncrementAddress);
    adapter.send_command(kCmdReadProgramData);
    // Address 1 was not written here and still holds the blank word 0x3FFF.
    EXPECT_EQ(adapter.read_data_word(), 0x3FFF);

    // Without a device the line follows the adapter's own data output, low while reading.
    port.device = nullptr;
    adapter.send_command(kCmdReadProgramData);
    EXPECT_EQ(adapter.read_data_word(), 0);
}

}  // namespace
}  // namespace kivo::test
