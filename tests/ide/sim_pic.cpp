/*
 * Turns the adapter's three output lines into PIC programming traffic. Each set_lines call is
 * reduced to clock edges: falling edges collect commands of 6 bits and frames of 16, lowest bit
 * first, and rising edges put read data out. Begin Programming (0x08) only notes a pending cycle
 * with its start time. The next command, or the fall of the programming voltage, settles that
 * cycle and changes memory only if enough time has passed on the shared clock. So a test has to
 * advance the clock between commands for a write or an erase to take effect.
 */
#include "tests/ide/sim_pic.h"

namespace kivo::test {

namespace {
constexpr int kConfigBase = 0x2000;
constexpr int kDeviceIdAddress = 0x2006;
}  // namespace

PicModel pic16f84_model() { return {"16F84", 1024, 64, 10, 10, false, 0x3FFF}; }
// Configuration bit 10 is not implemented on the 16F87x.
PicModel pic16f877_model() { return {"16F877", 8192, 256, 8, 8, true, 0x3BFF}; }

SimulatedPic::SimulatedPic(const PicModel& m, const SimulatedClock& clock)
    : model(m), program(m.program_size, 0x3FFF), eeprom(m.eeprom_size, 0xFF), clock_(clock) {
    config_memory.fill(0x3FFF);
    // Has to follow the fill. Afterwards the value stays as it is, since commit and
    // erase_config_memory both pass over this address.
    config_memory[kDeviceIdAddress - kConfigBase] = 0x0560;
}

int SimulatedPic::cycles_at(CycleKind kind, int address) const {
    int n = 0;
    for (const CycleRecord& c : cycles)
        if (c.kind == kind && c.address == address) ++n;
    return n;
}

void SimulatedPic::set_lines(bool vpp, bool clock, bool data) {
    if (vpp && !vpp_) enter_programming_mode();
    if (!vpp && vpp_) leave_programming_mode();
    vpp_ = vpp;
    // Stored before the edge is handled, so a falling clock samples the data level given in the
    // same call.
    data_line_ = data;
    if (in_programming_mode_ && clock != clock_line_) {
        clock_line_ = clock;
        if (clock)
            clock_rise();
        else
            clock_fall();
    }
    // Outside programming mode the level is only tracked. A clock that is already high at entry
    // therefore gives no false edge.
    clock_line_ = clock;
}

void SimulatedPic::enter_programming_mode() {
    in_programming_mode_ = true;
    ++programming_mode_entries;
    pc_ = 0;
    phase_ = Phase::command;
    bits_ = 0;
    shift_ = 0;
    bulk_armed_ = 0;
    // With no previous command, an all-ones load from an earlier session cannot arm a bulk erase.
    previous_command_ = -1;
    protect_step_ = 0;
    pending_.reset();
    driving_ = false;
}

void SimulatedPic::leave_programming_mode() {
    // Passing false means a write that needs End Programming is lost when the voltage falls,
    // however long it waited.
    settle_pending(false);
    address_at_exit = pc_;
    in_programming_mode_ = false;
    driving_ = false;
}

void SimulatedPic::clock_rise() {
    ++clock_rises;
    if (phase_ != Phase::read_frame) return;
    ++read_clocks_;
    // The first rising edge is the start bit and the sixteenth the stop bit,
    // during which the data pin is an input; edges 2 to 15 present bits 0 to 13.
    if (read_clocks_ >= 2 && read_clocks_ <= 15) {
        driving_ = true;
        output_ = (read_value_ >> (read_clocks_ - 2)) & 1;
    } else {
        driving_ = false;
    }
}

void SimulatedPic::clock_fall() {
    if (phase_ == Phase::read_frame) {
        // The count goes up on rising edges, so the frame ends on the fall after the sixteenth
        // rise. The data line is not sampled during a read.
        if (read_clocks_ >= 16) {
            phase_ = Phase::command;
            bits_ = 0;
            shift_ = 0;
        }
        return;
    }
    if (data_line_) shift_ |= 1u << bits_;
    ++bits_;
    if (phase_ == Phase::command && bits_ == 6) {
        int command = static_cast<int>(shift_);
        // Cleared before execute, which may switch to a frame phase that has to start at bit 0.
        bits_ = 0;
        shift_ = 0;
        execute(command);
    } else if (phase_ == Phase::load_frame && bits_ == 16) {
        // Drops the start bit (bit 0) and the stop bit (bit 15), leaving 14 data bits: 0x7FFE
        // gives 0x3FFF.
        int value = static_cast<int>((shift_ >> 1) & 0x3FFF);
        bits_ = 0;
        shift_ = 0;
        phase_ = Phase::command;
        load(value);
    }
}

void SimulatedPic::execute(int command) {
    ++command_counts[command];
    // Settled before the command itself runs, so a read right after a write sees the new contents,
    // and a load cannot alter the value being written.
    settle_pending(command == 0x0E);
    const int previous = previous_command_;
    previous_command_ = command;
    // Begin Programming leaves both arming states alone because begin_cycle uses them up; other
    // commands cancel a bulk erase that was armed.
    if (command != 0x08) {
        // Code-protection disable: 1, 7, then Begin Programming.
        if (command == 0x01)
            protect_step_ = 1;
        else if (command == 0x07 && protect_step_ == 1)
            protect_step_ = 2;
        else
            protect_step_ = 0;
        bulk_armed_ = 0;
    }
    switch (command) {
    case 0x00:
        pc_ = kConfigBase;
        latch_is_data_ = false;
        phase_ = Phase::load_frame;
        break;
    case 0x02:
        latch_is_data_ = false;
        phase_ = Phase::load_frame;
        break;
    case 0x03:
        latch_is_data_ = true;
        phase_ = Phase::load_frame;
        break;
    // The bulk erases take no data. Each works only right after a Load Data
    // of the all-ones word of its own memory.
    case 0x09:
        // A load by 0x00 does not arm the erase. To erase configuration memory too, send 0x00 with
        // its frame, then 0x02 with all ones, then 0x09 and 0x08.
        if (previous == 0x02 && !latch_is_data_ && latch_ == 0x3FFF) bulk_armed_ = command;
        break;
    case 0x0B:
        if (previous == 0x03 && latch_is_data_ && latch_ == 0xFF) bulk_armed_ = command;
        break;
    case 0x04:
        read_value_ = read_program(pc_);
        read_clocks_ = 0;
        phase_ = Phase::read_frame;
        break;
    case 0x05:
        read_value_ = model.eeprom_size > 0 ? eeprom[pc_ % model.eeprom_size] : 0;
        read_clocks_ = 0;
        phase_ = Phase::read_frame;
        break;
    case 0x06:
        increment_address();
        break;
    case 0x08:
        begin_cycle();
        break;
    default:  // End Programming and the protection steps carry no frame
        break;
    }
}

void SimulatedPic::load(int value) {
    latch_ = static_cast<std::uint16_t>(latch_is_data_ ? (value & 0xFF) : value);
}

// Each half wraps within itself: 0x1FFF goes to 0 and 0x3FFF to 0x2000. Only command 0x00 moves
// into configuration memory, and only a new entry to programming mode leads back.
void SimulatedPic::increment_address() {
    if (pc_ >= kConfigBase)
        pc_ = pc_ + 1 > 0x3FFF ? kConfigBase : pc_ + 1;
    else
        pc_ = (pc_ + 1) % kConfigBase;
}

int SimulatedPic::read_program(int address) const {
    int value;
    if (address >= kConfigBase)
        value = address < kConfigBase + 8 ? config_memory[address - kConfigBase] : 0x3FFF;
    else
        value = program[address % model.program_size];
    return value;
}

// The order of the tests matters. The erases come first because their loads also set the latch
// kind, and the address may lie in configuration memory, which would otherwise make them look like
// plain writes.
void SimulatedPic::begin_cycle() {
    Pending p{CycleKind::program_word, pc_, latch_, clock_.now_ms};
    if (protect_step_ == 2 && pc_ == kConfigBase + 7)
        p.kind = CycleKind::chip_erase;
    else if (bulk_armed_ == 0x09)
        p.kind = CycleKind::bulk_program;
    else if (bulk_armed_ == 0x0B)
        p.kind = CycleKind::bulk_data;
    else if (latch_is_data_)
        p.kind = CycleKind::data_byte;
    else if (pc_ >= kConfigBase)
        p.kind = CycleKind::config_word;
    // Writes are folded to a real cell, so records and fault addresses match it. Erases keep the
    // raw address, which commit compares with 0x2000.
    if (p.kind == CycleKind::data_byte && model.eeprom_size > 0) p.address = pc_ % model.eeprom_size;
    if (p.kind == CycleKind::program_word) p.address = pc_ % model.program_size;
    protect_step_ = 0;
    bulk_armed_ = 0;
    pending_ = p;
}

// A cycle completes when enough time has passed before the next command (or,
// on a device that wants it, before End Programming); otherwise it is lost.
void SimulatedPic::settle_pending(bool end_command) {
    if (!pending_) return;
    const Pending p = *pending_;
    pending_.reset();
    const bool is_write = p.kind == CycleKind::program_word || p.kind == CycleKind::config_word ||
                          p.kind == CycleKind::data_byte;
    const long long elapsed = clock_.now_ms - p.start_ms;
    const int needed = is_write ? model.program_time_ms : model.erase_time_ms;
    bool completes = elapsed >= needed;
    if (is_write && model.needs_end_command && !end_command) completes = false;
    // Lost cycles are recorded as well, with committed false.
    cycles.push_back({p.kind, p.address, elapsed, completes});
    if (completes) commit(p);
}

void SimulatedPic::commit(const Pending& p) {
    switch (p.kind) {
    case CycleKind::program_word:
        program[p.address] = static_cast<std::uint16_t>(
            (p.address == bad_program_address ? p.value ^ fault_bits : p.value) & 0x3FFF);
        break;
    case CycleKind::config_word:
        if (p.address < kConfigBase + 8 && p.address != kDeviceIdAddress) {
            std::uint16_t v = p.value;
            if (p.address == kConfigBase + 7) {
                if (bad_config_word) v ^= fault_bits;
                // Unimplemented bits are forced to 1: on the 16F877, writing 0 stores 0x0400.
                v = static_cast<std::uint16_t>((v & model.config_bits) | (0x3FFF & ~model.config_bits));
            }
            config_memory[p.address - kConfigBase] = v & 0x3FFF;
        }
        break;
    case CycleKind::data_byte:
        if (model.eeprom_size > 0)
            eeprom[p.address] = static_cast<std::uint8_t>(p.address == bad_eeprom_address ? (p.value ^ fault_bits) & 0xFF : p.value);
        break;
    case CycleKind::bulk_program:
        erase_program_memory();
        // With the address counter in configuration memory the ID words and
        // the configuration word are erased as well.
        if (p.address >= kConfigBase) erase_config_memory();
        break;
    case CycleKind::bulk_data:
        erase_data_memory();
        break;
    case CycleKind::chip_erase:
        erase_program_memory();
        erase_data_memory();
        erase_config_memory();
        break;
    }
}

void SimulatedPic::erase_program_memory() {
    for (int i = 0; i < static_cast<int>(program.size()); ++i)
        if (i != stuck_program_address) program[i] = 0x3FFF;
}

void SimulatedPic::erase_data_memory() {
    for (int i = 0; i < static_cast<int>(eeprom.size()); ++i)
        if (i != stuck_eeprom_address) eeprom[i] = 0xFF;
}

void SimulatedPic::erase_config_memory() {
    for (int i = 0; i < 8; ++i) {
        if (kConfigBase + i == kDeviceIdAddress) continue;
        if (i == 7 && stuck_config_word) continue;
        config_memory[i] = 0x3FFF;
    }
}

}  // namespace kivo::test
