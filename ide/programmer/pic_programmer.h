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
    ok,        // programmed and verified, erased, or blank
    failed,    // a verification failed, or the code memory is not blank
    busy,      // refused: another sequence is running
    no_port,   // refused: the port could not be opened or claimed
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
    // Disables code protection and bulk-erases program and data memory. Not verified.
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
    void show_status_now(const std::string& text);
    bool program_code_memory(const DeviceProgrammingInfo& device, const ProgramImage& image);
    bool program_data_memory(const DeviceProgrammingInfo& device, const ProgramImage& image);
};

}  // namespace kivo
