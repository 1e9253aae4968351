/*
 * Runs the whole-device sequences on top of the single-address operations of the protocol, sharing
 * one adapter and one display. A sequence first passes can_start or can_write, then holds a
 * RunningScope, so that calls arriving through process_messages are refused. Each code or data
 * pass starts from a power-up and steps the device's address counter forward, so a loop index
 * stays in step with the device only if no step is skipped. Port errors are not thrown but asked
 * for after the transfers, and that answer takes precedence over a mismatch.
 */
#include "ide/programmer/pic_programmer.h"

#include <algorithm>

#include "ide/programmer/device_support.h"
#include "ide/programmer/pic_protocol.h"

namespace kivo {

namespace {

constexpr int kSettleBeforePowerUpMs = 100;

// Marks a sequence as running for as long as it lives.
class RunningScope {
public:
    // The flag is lowered by the destructor, so the early port-error returns release the
    // programmer too. It must be created only after the refusal checks, which test the same flag.
    explicit RunningScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningScope() { flag_ = false; }
    // A copy would lower the flag when it ended, while the first scope was still running.
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

// A change of port is refused during a sequence, because its remaining words would go to another
// port. With a null port the message is kept for can_start to show later; a real port clears it.
bool PicProgrammer::select_port(ParallelPort* port, const std::string& unavailable_message) {
    if (running_) return false;
    adapter_.set_port(port);
    unavailable_message_ = port ? std::string() : unavailable_message;
    return true;
}

bool PicProgrammer::reset_lines() {
    if (running_ || !adapter_.port()) return false;
    adapter_.reset_lines();
    return true;
}

void PicProgrammer::show_status_now(const std::string& text) {
    display_.set_status_text(text);
    display_.show_status();
    display_.process_messages();
}

// Needs a selected port, since it is dereferenced here; can_start tests that first. On an error
// the lines, gauge and status line are already dealt with, so callers just return.
bool PicProgrammer::port_failed() {
    const std::string error = adapter_.port()->io_error();
    if (error.empty()) return false;
    adapter_.reset_lines();
    display_.set_gauge_visible(false);
    show_status_now(error);
    return true;
}

bool PicProgrammer::can_start(SequenceResult& refusal) {
    // Tested first, so that a refused call leaves the lines and the status text of the running
    // sequence alone.
    if (running_) {
        refusal = SequenceResult::busy;
        return false;
    }
    if (!adapter_.port()) {
        refusal = SequenceResult::no_port;
        show_status_now(unavailable_message_.empty() ? std::string("No parallel port selected")
                                                     : unavailable_message_);
        return false;
    }
    // A port that failed before stays failed until it is opened again.
    if (port_failed()) {
        refusal = SequenceResult::port_error;
        return false;
    }
    return true;
}

bool PicProgrammer::can_write(const DeviceProgrammingInfo& device, SequenceResult& refusal) {
    // can_start repeats this test, but without it here a request for an unsupported device would
    // overwrite the running sequence's status line.
    if (running_) {
        refusal = SequenceResult::busy;
        return false;
    }
    if (!programs_word_by_word(device.device_name)) {
        refusal = SequenceResult::unsupported;
        show_status_now(unsupported_device_status(device.device_name));
        return false;
    }
    return can_start(refusal);
}

// Returns false for a mismatch and for a port error alike; program_device tells them apart by the
// port's error. With words_to_write 9000, an image of 9000 words and a program_size of 8192, count
// is 8192. A negative words_to_write gives 0 and the loop is skipped.
bool PicProgrammer::program_code_memory(const DeviceProgrammingInfo& device, const ProgramImage& image) {
    // Never more words than the image holds or the device has: words past the
    // end of program memory would wrap onto address 0 and overwrite the program.
    const int count = std::clamp(image.words_to_write, 0,
                                 std::min(static_cast<int>(image.program_image.size()),
                                          std::max(device.program_size, 0)));
    display_.set_gauge_maximum(count);
    display_.set_gauge_visible(true);
    adapter_.reset_lines();
    adapter_.delay_ms(kSettleBeforePowerUpMs);
    adapter_.power_up();
    display_.set_status_text(kStatusProgrammingCode);
    for (int i = 0; i < count; ++i) {
        // The index only picks the image word: the device's own counter holds the address, and
        // program_code_word steps it.
        const bool verified = program_code_word(adapter_, device, image.program_image[i]);
        // Asked before the verification result, because a port error also makes program_code_word
        // return false and would otherwise be shown as a code memory error.
        if (port_failed()) return false;
        if (!verified) {
            adapter_.reset_lines();
            display_.set_status_text(kStatusCodeError);
            return false;
        }
        display_.set_gauge_position(i);
        display_.process_messages();
    }
    return true;
}

// The new power-up brings the address counter back to 0 after the code pass. The loop covers the
// whole EEPROM, whatever edata_count says: with eeprom_size 256 and a table of 64 entries,
// addresses 64 to 255 are written as 255.
bool PicProgrammer::program_data_memory(const DeviceProgrammingInfo& device, const ProgramImage& image) {
    adapter_.reset_lines();
    adapter_.delay_ms(kSettleBeforePowerUpMs);
    adapter_.power_up();
    display_.set_gauge_maximum(device.eeprom_size);
    display_.set_status_text(kStatusProgrammingData);
    for (int i = 0; i < device.eeprom_size; ++i) {
        // Addresses past the table hold no EDATA byte: the erased value.
        const int byte = i < static_cast<int>(image.edata_table.size()) ? image.edata_table[i] : 255;
        const bool verified = program_data_byte(adapter_, device, byte);
        if (port_failed()) return false;
        if (!verified) {
            adapter_.reset_lines();
            display_.set_status_text(kStatusDataError);
            return false;
        }
        display_.set_gauge_position(i);
        display_.process_messages();
    }
    return true;
}

// Code comes first, then data, and the configuration word last, because protection bits in it can
// keep the other memories from being read back for verification. A failed step skips the later
// ones, and its status text stays in place for the common ending to show.
SequenceResult PicProgrammer::program_device(const DeviceProgrammingInfo& device, const ProgramImage& image,
                                             int programmer_config) {
    SequenceResult refusal;
    if (!can_write(device, refusal)) return refusal;
    RunningScope scope(running_);

    adapter_.reset_lines();
    show_status_now(kStatusChecking);
    bool ok = program_code_memory(device, image);
    if (ok && device.eeprom_size > 0) ok = program_data_memory(device, image);
    if (ok) {
        adapter_.power_up();
        reach_config_word(adapter_);
        // This function returns 1 for failure, the reverse of the bool results of the other two
        // steps.
        const bool config_failed = program_config_word(adapter_, device, programmer_config) == 1;
        if (port_failed()) return SequenceResult::port_error;
        if (config_failed) {
            adapter_.reset_lines();
            display_.set_status_text(kStatusConfigError);
            ok = false;
        }
    }
    // The code and data steps have already shown a port error and idled the lines; returning here
    // reports it as such instead of as a failed verification.
    if (!ok && !adapter_.port()->io_error().empty()) return SequenceResult::port_error;
    adapter_.reset_lines();
    if (ok) display_.set_status_text(kStatusProgrammedOk);
    display_.set_gauge_visible(false);
    display_.show_status();
    display_.process_messages();
    return ok ? SequenceResult::ok : SequenceResult::failed;
}

SequenceResult PicProgrammer::erase_device(const DeviceProgrammingInfo& device) {
    SequenceResult refusal;
    if (!can_write(device, refusal)) return refusal;
    RunningScope scope(running_);

    adapter_.reset_lines();
    adapter_.delay_ms(kSettleBeforePowerUpMs);
    adapter_.power_up();
    // The address counter must stay in configuration memory from here through the program-memory
    // bulk erase, which clears the configuration word only from there. A power-up in between would
    // move it back to 0.
    reach_config_word(adapter_);
    if (port_failed()) return SequenceResult::port_error;
    // Code-protection disable, which also clears the whole device.
    adapter_.send_command(kCmdProtectDisable1);
    adapter_.send_command(kCmdProtectDisable2);
    adapter_.send_command(kCmdBeginProgramming);
    adapter_.delay_ms(device.erase_delay_ms);
    adapter_.send_command(kCmdProtectDisable1);
    adapter_.send_command(kCmdProtectDisable2);
    adapter_.sleep_once_ms(device.erase_delay_ms);
    if (port_failed()) return SequenceResult::port_error;
    bulk_erase(adapter_, device, kCmdLoadProgramData, kCmdBulkEraseProgram);
    if (port_failed()) return SequenceResult::port_error;
    bulk_erase(adapter_, device, kCmdLoadDataMemory, kCmdBulkEraseData);
    adapter_.reset_lines();
    if (port_failed()) return SequenceResult::port_error;

    const std::string fault = erase_fault(device);
    // A failed port also ends the read-back with a fault text, so the port is asked before that
    // text is used.
    if (port_failed()) return SequenceResult::port_error;
    adapter_.reset_lines();
    if (fault.empty()) return SequenceResult::ok;
    show_status_now(fault);
    return SequenceResult::failed;
}

// Only the bits set in blank are compared: with 0x3BFF, both 0x3BFF and 0x3FFF pass, and with 0xFF
// the bits above the data byte are ignored. A count of 0 is blank. False can also mean a port
// error, which the caller must rule out.
bool PicProgrammer::reads_blank(int read_command, int count, int blank) {
    for (int i = 0; i < count; ++i) {
        adapter_.send_command(read_command);
        if ((adapter_.read_data_word() & blank) != blank) return false;
        // Checked even when the word looked blank, since a failed access may have supplied those
        // bits.
        if (!adapter_.port()->io_error().empty()) return false;
        adapter_.send_command(kCmdIncrementAddress);
        display_.process_messages();
    }
    return true;
}

std::string PicProgrammer::erase_fault(const DeviceProgrammingInfo& device) {
    // Each power-up starts the address counter at 0.
    adapter_.delay_ms(kSettleBeforePowerUpMs);
    adapter_.power_up();
    if (!reads_blank(kCmdReadProgramData, std::max(device.program_size, 0), kBlankProgramWord))
        return kStatusCodeNotErased;
    if (device.eeprom_size > 0) {
        adapter_.reset_lines();
        adapter_.delay_ms(kSettleBeforePowerUpMs);
        adapter_.power_up();
        if (!reads_blank(kCmdReadDataMemory, device.eeprom_size, 0xFF)) return kStatusDataNotErased;
    }
    // Load Configuration positions the counter itself, so no further power-up is needed after the
    // previous memory.
    reach_config_word(adapter_);
    if (!reads_blank(kCmdReadProgramData, 1, implemented_config_bits(device.device_name)))
        return kStatusConfigNotErased;
    return {};
}

SequenceResult PicProgrammer::blank_check(const DeviceProgrammingInfo& device) {
    SequenceResult refusal;
    // can_start is enough here: the check only reads, so devices that can_write refuses can still
    // be checked.
    if (!can_start(refusal)) return refusal;
    RunningScope scope(running_);

    bool blank = true;
    show_status_now(kStatusChecking);
    display_.set_gauge_maximum(device.program_size);
    display_.set_gauge_visible(true);
    adapter_.reset_lines();
    adapter_.sleep_once_ms(kSettleBeforePowerUpMs);
    adapter_.power_up();
    display_.set_status_text(kStatusCheckingCode);
    for (int i = 0; i < device.program_size; ++i) {
        adapter_.send_command(kCmdReadProgramData);
        const int word = adapter_.read_data_word();
        // A word from a failed access must not be judged, or the port error would appear as a
        // device that is not blank.
        if (port_failed()) return SequenceResult::port_error;
        // The first other word ends the check: a single cleared bit, as in 0x3FFE, is enough.
        if (word != kBlankProgramWord) {
            adapter_.reset_lines();
            display_.set_status_text(kStatusNotBlank);
            blank = false;
            break;
        }
        adapter_.send_command(kCmdIncrementAddress);
        display_.set_gauge_position(i);
        display_.process_messages();
    }
    adapter_.reset_lines();
    if (blank) display_.set_status_text(kStatusEmpty);
    display_.set_gauge_visible(false);
    display_.show_status();
    display_.process_messages();
    return blank ? SequenceResult::ok : SequenceResult::failed;
}

}  // namespace kivo
