// The bulk erases as the devices take them, the read-back after an erase, the
// configuration word verified on every implemented bit, and the devices these
// sequences cannot program.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ide/programmer/device_support.h"
#include "ide/programmer/pic_protocol.h"
#include "tests/ide/programmer_bench.h"

namespace kivo::test {
namespace {

// A device with old contents everywhere, on the adapter, in programming mode.
struct DeviceInProgrammingMode {
    SimulatedClock clock;
    SimulatedAdapter port;
    SimulatedPic pic{pic16f84_model(), clock};
    ProgrammingAdapter adapter{clock};

    DeviceInProgrammingMode() {
        // Zeros in both memories make an erase visible, since it leaves 0x3FFF and 0xFF.
        pic.program.assign(pic.program.size(), 0x0000);
        pic.eeprom.assign(pic.eeprom.size(), 0x00);
        port.device = &pic;
        adapter.set_port(&port);
        adapter.reset_lines();
        // The device has to be on the port by now: power_up raises the voltage that makes it enter
        // programming mode.
        adapter.power_up();
    }
    void load(int command) {
        adapter.send_command(command);
        // The all-ones word is what prepares the bulk erase sent next; without it the erase
        // command has no effect.
        adapter.send_data_frame(0x3FFF);
    }
    void begin_and_wait() {
        adapter.send_command(kCmdBeginProgramming);
        adapter.delay_ms(10);
        adapter.send_command(kCmdIncrementAddress);  // lets the cycle complete
    }
};

// The order is Load Data with all ones for the same memory, the erase command, then Begin
// Programming. The last three rows each break one part of this and must leave both memories at
// zero.
TEST(SimulatedDevice, BulkEraseTakesNoDataAndNeedsTheAllOnesWordLoadedFirst) {
    struct Case {
        const char* what;
        std::function<void(DeviceInProgrammingMode&)> send;
        bool program_erased;
        bool data_erased;
    } cases[] = {
        {"Load Data, bulk erase, Begin Programming: program memory",
         [](DeviceInProgrammingMode& d) {
             d.load(kCmdLoadProgramData);
             d.adapter.send_command(kCmdBulkEraseProgram);
             d.begin_and_wait();
         },
         true, false},
        {"Load Data, bulk erase, Begin Programming: data memory",
         [](DeviceInProgrammingMode& d) {
             d.load(kCmdLoadDataMemory);
             d.adapter.send_command(kCmdBulkEraseData);
             d.begin_and_wait();
         },
         false, true},
        {"a data frame after the bulk erase is taken for commands",
         [](DeviceInProgrammingMode& d) {
             d.load(kCmdLoadDataMemory);
             d.adapter.send_command(kCmdBulkEraseData);
             // A frame is 16 bits and a command six, so the frame does not end on a command
             // boundary and the Begin Programming after it is out of step.
             d.adapter.send_data_frame(0x3FFF);
             d.begin_and_wait();
         },
         false, false},
        {"bulk erase without the all-ones word loaded",
         [](DeviceInProgrammingMode& d) {
             d.adapter.send_command(kCmdBulkEraseProgram);
             d.begin_and_wait();
             d.adapter.send_command(kCmdBulkEraseData);
             d.begin_and_wait();
         },
         false, false},
        {"the other memory's Load Data before the bulk erase",
         [](DeviceInProgrammingMode& d) {
             d.load(kCmdLoadDataMemory);
             d.adapter.send_command(kCmdBulkEraseProgram);
             d.begin_and_wait();
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceInProgrammingMode d;
        c.send(d);
        // Address 5 lies away from address 0, where programming mode starts, so an ordinary
        // one-word write of all ones cannot pass for an erase.
        EXPECT_EQ(d.pic.program[5], c.program_erased ? 0x3FFF : 0x0000);
        EXPECT_EQ(d.pic.eeprom[5], c.data_erased ? 0xFF : 0x00);
    }
}

int cycles_of_kind(const SimulatedPic& pic, CycleKind kind) {
    int n = 0;
    for (const CycleRecord& c : pic.cycles) n += c.kind == kind;
    return n;
}

struct DeviceCase {
    PicModel model;
    DeviceProgrammingInfo info;
};

// Model and info have to describe the same device, since the programming sequences follow info
// while the simulated chip acts by its model.
std::vector<DeviceCase> both_devices() {
    return {{pic16f84_model(), f84_programming_info()}, {pic16f877_model(), f877_programming_info()}};
}

ProgramImage small_image(int config_word) {
    ProgramImage image;
    // The words run from 0x3000 to 0x3007 and none equals the blank 0x3FFF, so each of them shows
    // whether a later erase worked.
    for (int i = 0; i < 8; ++i) image.program_image[i] = static_cast<std::uint16_t>(0x3000 + i);
    image.words_to_write = 8;
    image.edata_table[0] = 0x12;
    image.config_word = config_word;
    return image;
}

// Each memory fault sits where small_image put something: word 7 is its last word and EEPROM byte
// 0 the one data byte it sets. A stuck location there keeps a value that is not blank, and the
// status must name just that memory.
TEST(Erase, ReadsEveryMemoryBackAndSaysWhichOneIsNotBlank) {
    struct Case {
        const char* what;
        std::function<void(SimulatedPic&)> fault;
        SequenceResult result;
        std::vector<std::string> statuses;
    } cases[] = {
        {"everything erased", [](SimulatedPic&) {}, SequenceResult::ok, {}},
        {"a program word stays", [](SimulatedPic& p) { p.stuck_program_address = 7; }, SequenceResult::failed,
         {"Error! CODE Memory NOT erased"}},
        {"an EEPROM byte stays", [](SimulatedPic& p) { p.stuck_eeprom_address = 0; }, SequenceResult::failed,
         {"Error! DATA Memory NOT erased"}},
        {"the configuration word stays", [](SimulatedPic& p) { p.stuck_config_word = true; },
         SequenceResult::failed, {"Error! CONFIG Memory NOT erased"}},
    };
    for (const DeviceCase& d : both_devices()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(d.model.name + ": " + c.what);
            ProgrammerBench b(&d.model);
            // A configuration word of 0x0000 clears the implemented bits, so a word that was not
            // erased differs from the blank one.
            const ProgramImage image = small_image(0x0000);
            ASSERT_EQ(b.programmer.program_device(d.info, image, image.config_word), SequenceResult::ok);
            // The fault is set only after programming has succeeded; set earlier, it could make
            // the programming itself fail.
            c.fault(*b.pic);
            b.display.statuses.clear();
            // Drops the cycles recorded while programming, so the counts below are those of the
            // erase alone.
            b.pic->cycles.clear();

            EXPECT_EQ(b.programmer.erase_device(d.info), c.result);
            EXPECT_EQ(b.display.statuses, c.statuses);
            // This holds for the failing rows as well: a stuck program word does not keep the data
            // memory from being erased, and neither erase is tried twice.
            EXPECT_EQ(cycles_of_kind(*b.pic, CycleKind::bulk_program), 1);
            EXPECT_EQ(cycles_of_kind(*b.pic, CycleKind::bulk_data), 1);
            for (const CycleRecord& r : b.pic->cycles) EXPECT_TRUE(r.committed);
            EXPECT_EQ(b.port.outputs, 0) << "lines reset at the end";
            EXPECT_FALSE(b.programmer.running());
        }
    }
}

// A faulty bit reads back as 0 where 1 was written: 0x3FF1 with fault bits 0x2000 leaves 0x1FF1.
// On the 16F877 bit 10 must not count in the comparison: 0x3B71 written and 0x3F71 held differ
// only by 0x0400 and still verify.
TEST(ConfigurationWord, VerifiedOnEveryImplementedBit) {
    struct Case {
        const char* what;
        bool f877;
        int config;
        std::uint16_t fault_bits;  // 0: no fault
        const char* status;
        int stored;                // what the device holds afterwards
    } cases[] = {
        {"16F84 code protection bit 13 wrong", false, 0x3FF1, 0x2000, "Error! in CONFIG Memory", 0x1FF1},
        {"16F84 code protection bit 4 wrong", false, 0x3FF1, 0x0010, "Error! in CONFIG Memory", 0x3FE1},
        {"16F84 all fourteen bits as written", false, 0x0000, 0, "Programmed and Verified OK", 0x0000},
        {"16F877 CPD wrong", true, 0x3FF1, 0x0100, "Error! in CONFIG Memory", 0x3EF1},
        {"16F877 DEBUG wrong", true, 0x3FF1, 0x0800, "Error! in CONFIG Memory", 0x37F1},
        {"16F877 WRT wrong", true, 0x3FF1, 0x0200, "Error! in CONFIG Memory", 0x3DF1},
        {"16F877 LVP wrong", true, 0x3FF1, 0x0080, "Error! in CONFIG Memory", 0x3F71},
        {"16F877 BODEN wrong", true, 0x3FF1, 0x0040, "Error! in CONFIG Memory", 0x3FB1},
        {"16F877 code protection bit 12 wrong", true, 0x3FF1, 0x1000, "Error! in CONFIG Memory", 0x2FF1},
        {"16F877 unimplemented bit 10 reads 1", true, 0x3B71, 0, "Programmed and Verified OK", 0x3F71},
        {"16F877 all protection on", true, 0x0000, 0, "Programmed and Verified OK", 0x0400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PicModel model = c.f877 ? pic16f877_model() : pic16f84_model();
        const DeviceProgrammingInfo info = c.f877 ? f877_programming_info() : f84_programming_info();
        ProgrammerBench b(&model);
        b.pic->bad_config_word = c.fault_bits != 0;
        b.pic->fault_bits = c.fault_bits;
        const ProgramImage image = small_image(c.config);
        b.programmer.program_device(info, image, image.config_word);
        EXPECT_EQ(b.display.status, c.status);
        EXPECT_EQ(b.pic->config_word(), c.stored);
    }
}

TEST(LatchProgrammedDevices, NothingIsWrittenAndTheStatusSaysWhy) {
    const PicModel model = pic16f877_model();
    // The last name has a prefix and small letters, so the check has to allow for both; the status
    // repeats the name as given.
    for (const char* name : {"16F873A", "16F874A", "16F876A", "16F877A", "pic16f877a"}) {
        SCOPED_TRACE(name);
        ProgrammerBench b(&model);
        DeviceProgrammingInfo info = f877_programming_info();
        // Only the name changes. The model and the other programming data stay those of the
        // 16F877, so the refusal rests on the name alone.
        info.device_name = name;
        const ProgramImage image = small_image(0x3FF1);
        const std::string status = std::string(name) + " NOT supported: nothing written";

        EXPECT_EQ(b.programmer.program_device(info, image, image.config_word), SequenceResult::unsupported);
        EXPECT_EQ(b.display.statuses, std::vector<std::string>{status});
        EXPECT_TRUE(b.display.status_visible);
        EXPECT_EQ(b.programmer.erase_device(info), SequenceResult::unsupported);
        EXPECT_EQ(b.display.statuses, std::vector<std::string>(2, status));
        // The refusal has to come before the line reset and power-up, as both write to the port.
        EXPECT_EQ(b.port.write_count, 0) << "the port is not touched";
        EXPECT_EQ(b.pic->programming_mode_entries, 0);

        // Reading writes nothing: the blank check runs as on the other devices.
        EXPECT_EQ(b.programmer.blank_check(info), SequenceResult::ok);
        EXPECT_EQ(b.display.status, kStatusEmpty);
        EXPECT_TRUE(b.pic->cycles.empty());
    }
}

// 0x3BFF is 0x3FFF without bit 10. An A at the end does not decide the matter alone: the 16F84A is
// written word by word, the 16F873A is not. For the refused devices the function gives the full
// 0x3FFF.
TEST(DeviceSupport, WordByWordDevicesAndTheirConfigurationBits) {
    const struct {
        const char* name;
        bool word_by_word;
        int config_bits;
    } cases[] = {
        {"16F84", true, 0x3FFF},   {"16F84A", true, 0x3FFF},  {"16F870", true, 0x3BFF},
        {"16F873", true, 0x3BFF},  {"16F877", true, 0x3BFF},  {"PIC16F876", true, 0x3BFF},
        {"16F873A", false, 0x3FFF}, {"16F877A", false, 0x3FFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(programs_word_by_word(c.name), c.word_by_word);
        EXPECT_EQ(implemented_config_bits(c.name), c.config_bits);
    }
}

}  // namespace
}  // namespace kivo::test
