/*
 * Sends the command sequences for a single address through the adapter, leaving power-up, idle
 * lines and the starting position to the caller. Code and data writes repeat a programming pulse
 * and a read until the value matches or the attempts run out, and then step the address even if
 * verification failed. A port error ends them before that step.
 */
#include "ide/programmer/pic_protocol.h"

#include "ide/programmer/device_support.h"

namespace kivo {

namespace {

// Load, program, wait and (when the device wants it) end programming.
void programming_pulse(ProgrammingAdapter& adapter, const DeviceProgrammingInfo& device, int load_command,
                       int value, int delay_ms) {
    adapter.send_command(load_command);
    adapter.send_data_frame(value);
    adapter.send_command(kCmdBeginProgramming);
    adapter.delay_ms(delay_ms);
    if (device.end_programming == 0) adapter.send_command(kCmdEndProgramming);
}

}  // namespace

// True without a port as well, so it cannot serve as a test for having one.
bool port_works(const ProgrammingAdapter& adapter) {
    return !adapter.port() || adapter.port()->io_error().empty();
}

bool program_code_word(ProgrammingAdapter& adapter, const DeviceProgrammingInfo& device, int word) {
    // Read-back is compared with this value, so bits above the 14-bit word must go: 0xFFFF becomes
    // 0x3FFF.
    const int v = word & 0x3FFF;
    bool verified = false;
    for (int attempt = 0; attempt < kCodeWordAttempts && !verified; ++attempt) {
        programming_pulse(adapter, device, kCmdLoadProgramData, v, device.program_delay_ms);
        adapter.send_command(kCmdReadProgramData);
        verified = adapter.read_data_word() == v;
        if (!port_works(adapter)) return false;
    }
    // These pulses rewrite the same address, so they must precede the increment. A word verified
    // on the second attempt with overprogram_count 3 gets 2 + 3 = 5 pulses.
    for (int pulse = 0; pulse < device.overprogram_count; ++pulse)
        programming_pulse(adapter, device, kCmdLoadProgramData, v, device.program_delay_ms);
    adapter.send_command(kCmdIncrementAddress);
    return verified;
}

bool program_data_byte(ProgrammingAdapter& adapter, const DeviceProgrammingInfo& device, int byte) {
    const int v = byte & 0xFF;
    bool verified = false;
    for (int attempt = 0; attempt < kDataByteAttempts && !verified; ++attempt) {
        programming_pulse(adapter, device, kCmdLoadDataMemory, v, device.program_delay_ms);
        adapter.send_command(kCmdReadDataMemory);
        verified = (adapter.read_data_word() & 0xFF) == v;
        if (!port_works(adapter)) return false;
    }
    adapter.send_command(kCmdIncrementAddress);
    return verified;
}

// The address counter stays on the word, so that each attempt hits the same place. If 0x3B32 is
// written to a 16F87x and 0x3F32 is read, both give 0x3B32 under the mask 0x3BFF, and the result
// is 0. A port error returns 1 too, so the caller asks the port.
int program_config_word(ProgrammingAdapter& adapter, const DeviceProgrammingInfo& device, int word) {
    // Every implemented bit counts: protection, debugger, low-voltage
    // programming and brown-out live above the oscillator and timer bits.
    const int bits = implemented_config_bits(device.device_name);
    for (int attempt = 0; attempt < kConfigWordAttempts; ++attempt) {
        programming_pulse(adapter, device, kCmdLoadProgramData, word, 2 * device.program_delay_ms);
        adapter.send_command(kCmdReadProgramData);
        if ((adapter.read_data_word() & bits) == (word & bits)) return 0;
        if (!port_works(adapter)) return 1;
    }
    return 1;
}

void bulk_erase(ProgrammingAdapter& adapter, const DeviceProgrammingInfo& device, int load_command,
                int erase_command) {
    adapter.send_command(load_command);
    adapter.send_data_frame(0x3FFF);
    adapter.send_command(erase_command);
    adapter.send_command(kCmdBeginProgramming);
    adapter.delay_ms(device.erase_delay_ms);
}

void reach_config_word(ProgrammingAdapter& adapter) {
    adapter.send_command(kCmdLoadConfiguration);
    // Load Configuration takes a data frame, but nothing is written, as no Begin Programming
    // follows. The counter is then at 0x2000, and seven increments make 0x2007.
    adapter.send_data_frame(0x3FFF);
    for (int i = 0; i < 7; ++i) adapter.send_command(kCmdIncrementAddress);
}

}  // namespace kivo
