// Program, verify, erase and blank-check sequences against the simulated devices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ide/programmer/pic_protocol.h"
#include "tests/ide/programmer_bench.h"

namespace kivo::test {
namespace {

// A short program with a gap (0x3FFF) and NOP words, a few EEPROM bytes and
// a configuration word (XT oscillator, watchdog off, power-up timer on).
ProgramImage fixture_image() {
    ProgramImage image;
    const std::vector<std::uint16_t> code = {
        0x2805, 0x0000, 0x0000, 0x0000, 0x0009, 0x1683, 0x0186, 0x1283, 0x3055, 0x0086, 0x3AFF,
        0x0086, 0x0064, 0x3FFF, 0x1C06, 0x280E, 0x3400, 0x34FF, 0x2000, 0x0008, 0x2810, 0x1FFE,
    };
    for (std::size_t i = 0; i < code.size(); ++i) image.program_image[i] = code[i];
    // The 22 words above give words_to_write 22 and words_used 21. The 0x3FFF at address 13 lies
    // inside that range, so the gap is part of what is written and compared.
    image.words_to_write = static_cast<int>(code.size());
    image.words_used = image.words_to_write - 1;
    const std::vector<std::uint8_t> edata = {0x00, 0x55, 0xAA, 0xFF, 0x80, 0x01, 0x7E};
    for (std::size_t i = 0; i < edata.size(); ++i) image.edata_table[i] = edata[i];
    // Seven bytes are set, yet the tests expect a cycle for each EEPROM cell of the device (64 on
    // the 16F84), so the count does not limit the data phase.
    image.edata_count = static_cast<int>(edata.size());
    image.config_word = 0x3FF1;
    return image;
}

// Counts cycles of one kind whether or not they were committed, so repeated attempts at the same
// cell add up; the comparison adds 1 or 0.
int cycles_of(const SimulatedPic& pic, CycleKind kind) {
    int n = 0;
    for (const CycleRecord& c : pic.cycles) n += c.kind == kind;
    return n;
}

// Code is compared up to words_to_write only, so a caller that cares about the words beyond must
// check them itself. EEPROM is compared over its whole size. The configuration word is a separate
// argument, as it is in program_device.
void expect_memories_hold(const SimulatedPic& pic, const ProgramImage& image, int config, const std::string& what) {
    for (int i = 0; i < image.words_to_write; ++i)
        EXPECT_EQ(pic.program[i], image.program_image[i]) << what << " code word " << i;
    for (int i = 0; i < pic.model.eeprom_size; ++i)
        EXPECT_EQ(pic.eeprom[i], image.edata_table[i]) << what << " EEPROM byte " << i;
    EXPECT_EQ(pic.config_word(), config) << what;
}

// The model sets how the simulated chip behaves and info is what the programmer is told about it;
// the two must agree unless a test wants a fault.
struct DeviceCase {
    PicModel model;
    DeviceProgrammingInfo info;
};

// The two devices take different paths: the 16F84 values have end_programming 1 and 10 ms delays,
// the 16F877 values have end_programming 0 and 8 ms delays.
std::vector<DeviceCase> both_devices() {
    return {{pic16f84_model(), f84_programming_info()}, {pic16f877_model(), f877_programming_info()}};
}

TEST(ProgramDevice, ProgramsAndVerifiesTheImageOnBothDevices) {
    for (const DeviceCase& d : both_devices()) {
        ProgrammerBench b(&d.model);
        // Old contents everywhere: every programmed cell must really be written.
        b.pic->program.assign(b.pic->program.size(), 0x1234);
        b.pic->eeprom.assign(b.pic->eeprom.size(), 0x00);
        ProgramImage image = fixture_image();

        EXPECT_EQ(b.programmer.program_device(d.info, image, image.config_word), SequenceResult::ok) << d.model.name;
        EXPECT_EQ(b.display.statuses, (std::vector<std::string>{"Checking", "Programming CODE memory",
                                                                "Programming DATA memory", "Programmed and Verified OK"}))
            << d.model.name;
        EXPECT_TRUE(b.display.status_visible);
        EXPECT_FALSE(b.display.gauge_visible);
        // One maximum per gauge phase, code and then data: 22 and 64 on the 16F84, 22 and 256 on
        // the 16F877. The configuration word adds none.
        EXPECT_EQ(b.display.gauge_maxima, (std::vector<int>{image.words_to_write, d.info.eeprom_size}));
        expect_memories_hold(*b.pic, image, image.config_word, d.model.name);
        EXPECT_EQ(b.pic->program[image.words_to_write], 0x1234) << "words past words_to_write are not touched";
        for (const CycleRecord& c : b.pic->cycles) EXPECT_TRUE(c.committed) << d.model.name << " cycle lost";
        // Each recorded cycle is one pulse. With end_programming 0 every pulse needs its own End
        // Programming command, so both counts match; with any other value the command must not be
        // sent at all.
        const int pulses = static_cast<int>(b.pic->cycles.size());
        EXPECT_EQ(b.pic->command_counts[kCmdEndProgramming], d.info.end_programming == 0 ? pulses : 0)
            << d.model.name;
        EXPECT_FALSE(b.programmer.running());
        EXPECT_EQ(b.port.outputs, 0) << "lines reset at the end";
    }
}

// Each case changes a fresh copy of the 16F84 values or of the image, programs it with success,
// and then inspects the device and display. A case that is meant to fail belongs in
// VerificationFailures.
TEST(ProgramDevice, EdgeCases) {
    struct Case {
        const char* what;
        std::function<void(DeviceProgrammingInfo&, ProgramImage&)> setup;
        std::function<void(const ProgrammerBench&, const ProgramImage&)> check;
    } cases[] = {
        {"no code words: EEPROM and configuration word still programmed",
         [](DeviceProgrammingInfo&, ProgramImage& img) { img.words_to_write = 0; },
         [](const ProgrammerBench& b, const ProgramImage&) {
             // Skipping the code phase must not skip the phases after it: all 64 EEPROM bytes are
             // still pulsed, and program word 0 keeps its erased value 0x3FFF.
             EXPECT_EQ(cycles_of(*b.pic, CycleKind::program_word), 0);
             EXPECT_EQ(cycles_of(*b.pic, CycleKind::data_byte), 64);
             EXPECT_EQ(b.pic->config_word(), 0x3FF1);
             EXPECT_EQ(b.pic->program[0], 0x3FFF);
         }},
        {"two extra pulses per code word, none per EEPROM byte",
         [](DeviceProgrammingInfo& d, ProgramImage&) { d.overprogram_count = 2; },
         [](const ProgrammerBench& b, const ProgramImage& img) {
             // One pulse that verifies plus the two extra ones makes 3 cycles at each code
             // address. EEPROM byte 1 stays at a single cycle, which shows that overprogramming is
             // limited to code.
             for (int i = 0; i < img.words_to_write; ++i) EXPECT_EQ(b.pic->cycles_at(CycleKind::program_word, i), 3);
             EXPECT_EQ(b.pic->cycles_at(CycleKind::data_byte, 1), 1);
         }},
        {"end_programming 0: End Programming after every pulse",
         [](DeviceProgrammingInfo& d, ProgramImage&) { d.end_programming = 0; },
         [](const ProgrammerBench& b, const ProgramImage&) {
             EXPECT_EQ(b.pic->command_counts.at(kCmdEndProgramming), static_cast<int>(b.pic->cycles.size()));
         }},
        {"no data EEPROM: no data phase and no power-up for it",
         [](DeviceProgrammingInfo& d, ProgramImage&) { d.eeprom_size = 0; },
         [](const ProgrammerBench& b, const ProgramImage&) {
             EXPECT_EQ(cycles_of(*b.pic, CycleKind::data_byte), 0);
             // The data phase starts with its own power-up, so one entry to programming mode shows
             // that it was left out as a whole and not merely run over zero bytes.
             EXPECT_EQ(b.pic->programming_mode_entries, 1);
             EXPECT_EQ(b.display.gauge_maxima.size(), 1u);
         }},
        {"more words to write than the device has: no wrap onto address 0",
         [](DeviceProgrammingInfo&, ProgramImage& img) {
             // Words from 1024 on are zero, so if word 1024 wrapped onto address 0 it would turn
             // the 0x2805 there into 0x0000. The sequence must stop at program_size, and the gauge
             // maximum must be 1024 and not 2000.
             img.words_to_write = 2000;
             for (int i = 1024; i < 2000; ++i) img.program_image[i] = 0x0000;
         },
         [](const ProgrammerBench& b, const ProgramImage& img) {
             EXPECT_EQ(b.pic->program[0], img.program_image[0]);
             EXPECT_EQ(cycles_of(*b.pic, CycleKind::program_word), 1024);
             EXPECT_EQ(b.display.gauge_maxima.front(), 1024);
         }},
    };
    PicModel model = pic16f84_model();
    for (const Case& c : cases) {
        // A new bench for each case keeps cycle counts, mode entries and gauge records from adding
        // up across cases.
        ProgrammerBench b(&model);
        DeviceProgrammingInfo info = f84_programming_info();
        ProgramImage image = fixture_image();
        c.setup(info, image);
        EXPECT_EQ(b.programmer.program_device(info, image, image.config_word), SequenceResult::ok) << c.what;
        EXPECT_EQ(b.display.status, kStatusProgrammedOk) << c.what;
        SCOPED_TRACE(c.what);
        c.check(b, image);
    }
}

// Each case breaks one thing, in the device or in the values given to the programmer, and pins
// where the sequence stops: the status text, the number of cycles at the failing cell and the
// address counter at the end. These limits are part of the programming procedure, so a changed
// retry count shows up here.
TEST(ProgramDevice, VerificationFailures) {
    struct Case {
        const char* what;
        // Gets both the device and the programming values, because the last case leaves the device
        // intact and only shortens program_delay_ms from 10 to 5.
        std::function<void(SimulatedPic&, DeviceProgrammingInfo&)> fault;
        const char* status;
        CycleKind kind;
        int address;
        int attempts;        // programming cycles at the failing cell
        int address_after;   // address counter when the lines were reset
    } cases[] = {
        {"code word never verifies: 25 attempts, then the extra pulse, then Increment Address",
         [](SimulatedPic& p, DeviceProgrammingInfo& d) { p.bad_program_address = 3; d.overprogram_count = 1; },
         "Error! in CODE Memory", CycleKind::program_word, 3, 25 + 1, 4},
        {"EEPROM byte never verifies: 25 attempts",
         [](SimulatedPic& p, DeviceProgrammingInfo&) { p.bad_eeprom_address = 2; },
         "Error! in DATA Memory", CycleKind::data_byte, 2, 25, 3},
        {"EEPROM byte wrong in bit 7 only: all eight bits are compared",
         [](SimulatedPic& p, DeviceProgrammingInfo&) { p.bad_eeprom_address = 4; p.fault_bits = 0x80; },
         "Error! in DATA Memory", CycleKind::data_byte, 4, 25, 5},
        {"configuration word never verifies: 100 attempts, address not incremented",
         [](SimulatedPic& p, DeviceProgrammingInfo&) { p.bad_config_word = true; },
         "Error! in CONFIG Memory", CycleKind::config_word, 0x2007, 100, 0x2007},
        {"programming pulse shorter than the device needs",
         [](SimulatedPic&, DeviceProgrammingInfo& d) { d.program_delay_ms = 5; },
         "Error! in CODE Memory", CycleKind::program_word, 0, 25, 1},
    };
    PicModel model = pic16f84_model();
    for (const Case& c : cases) {
        ProgrammerBench b(&model);
        DeviceProgrammingInfo info = f84_programming_info();
        c.fault(*b.pic, info);
        ProgramImage image = fixture_image();
        EXPECT_EQ(b.programmer.program_device(info, image, image.config_word), SequenceResult::failed) << c.what;
        EXPECT_EQ(b.display.status, c.status) << c.what;
        // For the code word fault at address 3 this is 26: 25 attempts that fail to verify and one
        // extra pulse. The extra pulse is thus given even though the word is already known to be
        // bad.
        EXPECT_EQ(b.pic->cycles_at(c.kind, c.address), c.attempts) << c.what;
        // Tells whether Increment Address was sent before the lines were reset: a fault at code
        // word 3 leaves the counter at 4, while a configuration fault leaves it at 0x2007.
        EXPECT_EQ(b.pic->address_at_exit, c.address_after) << c.what;
        // Nothing after the failing memory is touched.
        if (c.kind == CycleKind::program_word) {
            EXPECT_EQ(cycles_of(*b.pic, CycleKind::data_byte), 0) << c.what;
            // The image has other values than 0x3FFF at the words after the failing ones (0x0009
            // at address 4, 0x0000 at address 1), so an erased cell here proves that the sequence
            // did not move on.
            EXPECT_EQ(b.pic->program[c.address + 1], 0x3FFF) << c.what;
        }
        // The configuration word comes last, after code and data, so a failure in either of them
        // must leave it without a cycle.
        if (c.kind != CycleKind::config_word) {
            EXPECT_EQ(cycles_of(*b.pic, CycleKind::config_word), 0) << c.what;
        }
        EXPECT_FALSE(b.display.gauge_visible);
        EXPECT_EQ(b.port.outputs, 0) << c.what;
    }

    // The configuration word is given twice the programming delay per attempt.
    ProgrammerBench b(&model);
    // A configuration word that does not verify yields many cycles to measure. With
    // program_delay_ms 10 each must last 20 ms; the result of the call is ignored because the
    // cases above already check it.
    b.pic->bad_config_word = true;
    ProgramImage image = fixture_image();
    b.programmer.program_device(f84_programming_info(), image, image.config_word);
    for (const CycleRecord& c : b.pic->cycles) {
        if (c.kind == CycleKind::config_word) {
            EXPECT_EQ(c.elapsed_ms, 20);
        }
    }
}

// The device is programmed first so that the erase has something to clear and the first blank
// check something to find. The erase is then judged twice, by looking into the simulated memories
// and by a second blank check through the port.
TEST(EraseAndBlankCheck, EraseClearsEverythingAndBlankCheckAgrees) {
    for (const DeviceCase& d : both_devices()) {
        ProgrammerBench b(&d.model);
        ProgramImage image = fixture_image();
        ASSERT_EQ(b.programmer.program_device(d.info, image, image.config_word), SequenceResult::ok);

        EXPECT_EQ(b.programmer.blank_check(d.info), SequenceResult::failed) << d.model.name;
        EXPECT_EQ(b.display.status, kStatusNotBlank);

        // Drops the programming cycles, so that the counts further down cover the erase alone.
        b.pic->cycles.clear();
        // The simulated clock moves only when the code sleeps, so the duration can be compared
        // exactly: 344 ms on the 16F84 (142 for the erase and 202 for the read-back) and 336 ms on
        // the 16F877, whose erase time is 8 ms instead of 10.
        const long long start_ms = b.clock.now_ms;
        EXPECT_EQ(b.programmer.erase_device(d.info), SequenceResult::ok) << d.model.name;
        // The erase: two line resets of 1 ms, 100 ms before the power-up and
        // four erase times. The read-back: 100 ms before the power-up for
        // program memory, a reset and 100 ms for data memory, the final reset.
        EXPECT_EQ(b.clock.now_ms - start_ms, (2 + 100 + 4 * d.info.erase_delay_ms) + (100 + 101 + 1)) << d.model.name;
        // An assertion stops at the first bad cell, where an expectation could print up to 8192
        // failures.
        for (std::uint16_t w : b.pic->program) ASSERT_EQ(w, 0x3FFF) << d.model.name;
        for (std::uint8_t e : b.pic->eeprom) ASSERT_EQ(e, 0xFF) << d.model.name;
        EXPECT_EQ(b.pic->config_word(), 0x3FFF) << d.model.name;
        // One cycle of each kind is expected: the erase is made up of a chip erase, a bulk program
        // cycle and a bulk data cycle, and every one of them must last long enough to be
        // committed.
        EXPECT_EQ(cycles_of(*b.pic, CycleKind::chip_erase), 1);
        EXPECT_EQ(cycles_of(*b.pic, CycleKind::bulk_program), 1);
        EXPECT_EQ(cycles_of(*b.pic, CycleKind::bulk_data), 1);
        for (const CycleRecord& c : b.pic->cycles) EXPECT_TRUE(c.committed) << d.model.name;

        // The display keeps all texts and gauge maxima since the bench was made, so both lists are
        // emptied to compare the blank check alone.
        b.display.statuses.clear();
        b.display.gauge_maxima.clear();
        EXPECT_EQ(b.programmer.blank_check(d.info), SequenceResult::ok) << d.model.name;
        EXPECT_EQ(b.display.statuses, (std::vector<std::string>{"Checking", "Checking CODE memory", "PIC is EMPTY"}));
        EXPECT_EQ(b.display.gauge_maxima, std::vector<int>{d.info.program_size});
        // Positions count from 0, so a full pass over the code ends at 1023 or 8191, one below the
        // gauge maximum.
        EXPECT_EQ(b.display.gauge_position, d.info.program_size - 1);
        EXPECT_TRUE(b.display.status_visible);
        EXPECT_FALSE(b.display.gauge_visible);
    }
}

// With no device the status line echoes the adapter's own data output, so neither verification nor
// the blank check may take the echo for a good answer. b.pic is null here; only the port and the
// display can be inspected.
TEST(NoDevice, ProgrammingFailsAtTheFirstWordAndTheBlankCheckReadsTheLine) {
    ProgrammerBench b(nullptr);
    DeviceProgrammingInfo info = f84_programming_info();
    ProgramImage image = fixture_image();
    EXPECT_EQ(b.programmer.program_device(info, image, image.config_word), SequenceResult::failed);
    EXPECT_EQ(b.display.status, kStatusCodeError);
    // That is 375 samples. A larger number would mean that the sequence went on to a second word
    // after the first had failed.
    EXPECT_EQ(b.port.status_reads, 25 * 15) << "25 attempts on the first word, 15 samples each";

    b.port.status_reads = 0;
    EXPECT_EQ(b.programmer.blank_check(info), SequenceResult::failed);
    EXPECT_EQ(b.display.status, kStatusNotBlank);
    // Fifteen samples are one word: the blank check gives up at the first word that is not blank.
    EXPECT_EQ(b.port.status_reads, 15);
}

// The display callback runs in the middle of a sequence, as a click handled by the window would,
// and tries to start every other operation from there. Each attempt must return busy or false and
// leave the outer sequence undisturbed.
TEST(SequenceGuard, NoSecondSequenceWhileOneRuns) {
    PicModel model = pic16f84_model();
    ProgrammerBench b(&model);
    DeviceProgrammingInfo info = f84_programming_info();
    ProgramImage image = fixture_image();
    SimulatedAdapter other_port;
    std::vector<SequenceResult> nested;
    // Both start true and turn false at the first refusal; from then on the && skips the call and
    // keeps them false.
    bool port_change = true, reset = true;
    b.display.on_messages = [&] {
        nested.push_back(b.programmer.blank_check(info));
        nested.push_back(b.programmer.erase_device(info));
        // Passes 0x3FFF as configuration word, unlike the 0x3FF1 of the outer call, so a nested
        // run that got through could show in the device's final contents.
        nested.push_back(b.programmer.program_device(info, image, 0x3FFF));
        port_change = port_change && b.programmer.select_port(&other_port);
        reset = reset && b.programmer.reset_lines();
    };
    EXPECT_EQ(b.programmer.program_device(info, image, image.config_word), SequenceResult::ok);
    // Guards the loop below, which would pass without checking anything if the callback had not
    // run.
    ASSERT_FALSE(nested.empty());
    for (SequenceResult r : nested) EXPECT_EQ(r, SequenceResult::busy);
    EXPECT_FALSE(port_change);
    EXPECT_FALSE(reset);
    EXPECT_EQ(other_port.write_count, 0);
    expect_memories_hold(*b.pic, image, image.config_word, "after refused nesting");

    // The callback must go first, or it would try its nested calls again during this blank check.
    // The expected result is failed and not busy, because the device now holds the program.
    b.display.on_messages = nullptr;
    EXPECT_EQ(b.programmer.blank_check(info), SequenceResult::failed) << "a new sequence starts once the first ended";
}

TEST(SequenceGuard, NoSequenceWithoutAPort) {
    RecordingDisplay display;
    SimulatedClock clock;
    PicProgrammer programmer(clock, display);
    const std::string message = "Unable to open /dev/parport0: No such file or directory";
    // Choosing no port is itself accepted; the message given with it is kept and shown by each
    // sequence that is then refused.
    ASSERT_TRUE(programmer.select_port(nullptr, message));
    DeviceProgrammingInfo info = f84_programming_info();
    ProgramImage image = fixture_image();
    EXPECT_EQ(programmer.program_device(info, image, image.config_word), SequenceResult::no_port);
    EXPECT_EQ(programmer.erase_device(info), SequenceResult::no_port);
    EXPECT_EQ(programmer.blank_check(info), SequenceResult::no_port);
    // Exactly three texts, one per sequence: the refusal comes before "Checking" or any other
    // progress text is shown.
    EXPECT_EQ(display.statuses, std::vector<std::string>(3, message));
    EXPECT_TRUE(display.status_visible);
    EXPECT_FALSE(programmer.reset_lines());
    // The clock has not moved, so no sequence got as far as a delay.
    EXPECT_EQ(clock.now_ms, 0);
}

// A port that fails part-way (its device gone): each sequence stops within the
// word it was at, leaves the lines idle, and shows the port's error; the next
// sequence on that port is refused with the same error.
TEST(PortFailure, EverySequenceStopsAtTheFirstFailedAccessAndShowsIt) {
    enum class Run { program, erase, blank_check };
    struct Case {
        Run run;
        bool reads;  // the status read fails, not the data write
        const char* what;
    };
    const Case cases[] = {{Run::program, false, "program, write"}, {Run::program, true, "program, read"},
                          {Run::erase, false, "erase, write"},     {Run::erase, true, "erase, read"},
                          {Run::blank_check, false, "blank check, write"}, {Run::blank_check, true, "blank check, read"}};
    PicModel model = pic16f84_model();
    const DeviceProgrammingInfo info = f84_programming_info();
    const ProgramImage image = fixture_image();
    for (const Case& c : cases) {
        // Takes the bench as an argument so that the same sequence can run on the working bench,
        // on the failing one, and once more as the retry.
        auto run = [&](ProgrammerBench& b) {
            if (c.run == Run::program) return b.programmer.program_device(info, image, image.config_word);
            if (c.run == Run::erase) return b.programmer.erase_device(info);
            return b.programmer.blank_check(info);
        };
        // The accesses of the whole sequence on a port that works.
        ProgrammerBench whole(&model);
        ASSERT_EQ(whole.programmer.erase_device(info), SequenceResult::ok);
        // Read after the erase, so that the differences below count the accesses of the measured
        // sequence alone. The failing bench is erased first too, which makes both start from the
        // same state.
        const long long writes_before = whole.port.write_count, reads_before = whole.port.status_reads;
        ASSERT_NE(run(whole), SequenceResult::port_error);
        const long long writes = whole.port.write_count - writes_before;
        const long long reads = whole.port.status_reads - reads_before;

        // The failure is placed relative to the counters after this bench's own erase. At 15
        // samples a word, the 40th status read falls in the third word, which covers samples 31 to
        // 45.
        ProgrammerBench b(&model);
        ASSERT_EQ(b.programmer.erase_device(info), SequenceResult::ok);
        // Fail a little way into the sequence: past its start, well before its end.
        if (c.reads)
            b.port.failing_read = b.port.status_reads + 40;
        else
            b.port.failing_write = b.port.write_count + 3000;
        EXPECT_EQ(run(b), SequenceResult::port_error) << c.what;
        ASSERT_FALSE(b.port.error.empty()) << c.what;
        EXPECT_EQ(b.display.status, b.port.error) << c.what;
        EXPECT_TRUE(b.display.status_visible) << c.what;
        EXPECT_FALSE(b.display.gauge_visible) << c.what;
        // Stopped within the word it was at: no word after it was tried.
        if (c.reads) {
            // The adapter goes on counting after the failure, so the difference is the number of
            // reads made afterwards. Fewer than 15 means that no complete further word was
            // sampled.
            EXPECT_LT(b.port.status_reads - b.port.failing_read, 15) << c.what << " of " << reads;
        } else {
            // Writes after the failure include putting the lines back to idle, so the bound is a
            // share of the whole run and not zero: under a twentieth of the writes counted on the
            // working port.
            EXPECT_LT(b.port.write_count - b.port.failing_write, writes / 20) << c.what << " of " << writes;
        }
        if (c.run == Run::program) {
            EXPECT_EQ(b.pic->program[100], 0x3FFF) << c.what;
        }

        const long long before_retry = b.port.write_count;
        b.display.statuses.clear();
        EXPECT_EQ(run(b), SequenceResult::port_error) << c.what << ": a failed port stays failed";
        // The error is the only text: the retry stops before it announces "Checking".
        EXPECT_EQ(b.display.statuses, std::vector<std::string>{b.port.error}) << c.what;
        // Failed writes are counted as well, so this limits what the retry attempted and not only
        // what reached the adapter.
        EXPECT_LE(b.port.write_count - before_retry, 60) << c.what << ": only the idle lines are written";
    }
}

}  // namespace
}  // namespace kivo::test
