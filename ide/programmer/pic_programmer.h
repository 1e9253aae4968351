// The programming sequences behind the programmer window's buttons: program
// and verify (code memory, data EEPROM, configuration word), erase, and the
// blank check. One sequence at a time: the display lets window messages run
// between words, and a sequence asked for meanwhile is refused.
#pragma once

#include <string>

#include "ide/programmer/adapter.h"
#include "ide/programmer/programmer_display.h"
#include "ide/programmer/programming_data.h"

namespace kivo {

enum class SequenceResult {
    ok,           // programmed and verified, erased, or blank
    failed,       // a verification failed, or the code memory is not blank
    busy,         // refused: another sequence is running
    unsupported,  // refused: these sequences cannot program the device; nothing written
    no_port,      // refused: the port could not be opened or claimed
    port_error,   // stopped: a register access of the port failed (the status line says which)
};

// Status texts of the sequences.
inline constexpr const char* kStatusChecking = "Checking";
inline constexpr const char* kStatusProgrammingCode = "Programming CODE memory";
inline constexpr const char* kStatusCodeError = "Error! in CODE Memory";
inline constexpr const char* kStatusProgrammingData = "Programming DATA memory";
inline constexpr const char* kStatusDataError = "Error! in DATA Memory";
inline constexpr const char* kStatusConfigError = "Error! in CONFIG Memory";
inline constexpr const char* kStatusProgrammedOk = "Programmed and Verified OK";
inline constexpr const char* kStatusCheckingCode = "Checking CODE memory";
inline constexpr const char* kStatusNotBlank = "CODE Memory NOT blank";
inline constexpr const char* kStatusEmpty = "PIC is EMPTY";
inline constexpr const char* kStatusCodeNotErased = "Error! CODE Memory NOT erased";
inline constexpr const char* kStatusDataNotErased = "Error! DATA Memory NOT erased";
inline constexpr const char* kStatusConfigNotErased = "Error! CONFIG Memory NOT erased";

class PicProgrammer {
public:
    PicProgrammer(Clock& clock, ProgrammerDisplay& display) : adapter_(clock), display_(display) {}

    // The port to program through (not owned), or nullptr with the message
    // that says why no port is available. Refused (false) while a sequence runs.
    bool select_port(ParallelPort* port, const std::string& unavailable_message = "");
    bool has_port() const { return adapter_.port() != nullptr; }
    bool running() const { return running_; }

    // Idle lines: before the programmer window opens and after a port change.
    // Nothing without a port or while a sequence runs (false then).
    bool reset_lines();

    // Writes and verifies the code words, the EEPROM bytes and then
    // programmer_config as the configuration word.
    SequenceResult program_device(const DeviceProgrammingInfo& device, const ProgramImage& image,
                                  int programmer_config);
    // Disables code protection, bulk-erases program and data memory, then
    // reads program memory, data memory and the configuration word back:
    // ok only when all of them are blank.
    SequenceResult erase_device(const DeviceProgrammingInfo& device);
    // Reads the program memory until a word other than 0x3FFF.
    SequenceResult blank_check(const DeviceProgrammingInfo& device);

    ProgrammingAdapter& adapter() { return adapter_; }

private:
    ProgrammingAdapter adapter_;
    ProgrammerDisplay& display_;
    std::string unavailable_message_;
    bool running_ = false;

    // Common refusals; on no_port the message goes to the status line.
    bool can_start(SequenceResult& refusal);
    // can_start, and refused with a status line for a device these sequences cannot program.
    bool can_write(const DeviceProgrammingInfo& device, SequenceResult& refusal);
    void show_status_now(const std::string& text);
    // After a failed register access of the port: the lines idle, the port's
    // error on the status line, and true; false while the port works.
    bool port_failed();
    bool program_code_memory(const DeviceProgrammingInfo& device, const ProgramImage& image);
    bool program_data_memory(const DeviceProgrammingInfo& device, const ProgramImage& image);
    // After an erase: the status of the first memory that does not read blank
    // (or the port's error), empty when all read blank.
    std::string erase_fault(const DeviceProgrammingInfo& device);
    // Reads count words from the current address on; true when each has all bits of blank set.
    bool reads_blank(int read_command, int count, int blank);
};

}  // namespace kivo
