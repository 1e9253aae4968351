// A PIC16F84 / PIC16F877 in serial programming mode, as far as the adapter
// sees it: programming mode entered when the programming voltage rises,
// command and frame bits taken on falling clock edges, read bits presented on
// rising ones, the address counter, program memory, data EEPROM, the
// configuration memory at 0x2000 (the configuration word at 0x2007), timed
// programming and erase cycles, bulk and code-protection erases. The bulk
// erases take no data frame and work only right after a Load Data of the
// all-ones word of their memory; the code-protection erase only at 0x2007.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/ide/sim_clock.h"

namespace kivo::test {

struct PicModel {
    std::string name;
    int program_size;
    int eeprom_size;
    int program_time_ms;      // a programming cycle needs this long before the next command
    int erase_time_ms;
    bool needs_end_command;   // a programming cycle ends only with End Programming (0x0E)
    int config_bits;          // implemented configuration-word bits; the others read 1
};

PicModel pic16f84_model();
PicModel pic16f877_model();

enum class CycleKind { program_word, config_word, data_byte, bulk_program, bulk_data, chip_erase };

struct CycleRecord {
    CycleKind kind;
    int address;
    long long elapsed_ms;
    bool committed;
};

class SimulatedPic {
public:
    SimulatedPic(const PicModel& model, const SimulatedClock& clock);

    PicModel model;
    std::vector<std::uint16_t> program;
    std::vector<std::uint8_t> eeprom;
    std::array<std::uint16_t, 8> config_memory{};   // 0x2000 to 0x2007
    std::uint16_t config_word() const { return config_memory[7]; }

    // Faults: a cell that never keeps what is written to it (the fault_bits come out inverted).
    std::optional<int> bad_program_address;
    std::optional<int> bad_eeprom_address;
    bool bad_config_word = false;
    std::uint16_t fault_bits = 0x0001;
    // Faults: a cell that no erase clears.
    std::optional<int> stuck_program_address;
    std::optional<int> stuck_eeprom_address;
    bool stuck_config_word = false;

    // What happened.
    std::vector<CycleRecord> cycles;
    std::map<int, int> command_counts;
    int programming_mode_entries = 0;
    int clock_rises = 0;
    int address_at_exit = -1;    // the address counter when the programming voltage last fell
    int cycles_at(CycleKind kind, int address) const;

    // The adapter's outputs after a latch.
    void set_lines(bool vpp, bool clock, bool data);
    bool driving() const { return driving_; }
    bool output() const { return output_; }

private:
    enum class Phase { command, load_frame, read_frame };
    struct Pending {
        CycleKind kind;
        int address;
        std::uint16_t value;
        long long start_ms;
    };

    const SimulatedClock& clock_;
    bool vpp_ = false, clock_line_ = false, data_line_ = false;
    bool in_programming_mode_ = false;
    bool driving_ = false, output_ = false;
    Phase phase_ = Phase::command;
    int bits_ = 0;
    unsigned shift_ = 0;
    int pc_ = 0;
    std::uint16_t latch_ = 0x3FFF;
    bool latch_is_data_ = false;
    int read_value_ = 0;
    int read_clocks_ = 0;
    int bulk_armed_ = 0;
    int previous_command_ = -1;
    int protect_step_ = 0;
    std::optional<Pending> pending_;

    void enter_programming_mode();
    void leave_programming_mode();
    void clock_rise();
    void clock_fall();
    void execute(int command);
    void load(int value);
    void begin_cycle();
    void settle_pending(bool end_command);
    void commit(const Pending& p);
    int read_program(int address) const;
    void erase_program_memory();
    void erase_data_memory();
    void erase_config_memory();
    void increment_address();
};

}  // namespace kivo::test
