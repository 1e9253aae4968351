// The PIC16F8x serial programming operations on one address: program and
// verify a code word, a data EEPROM byte or the configuration word.
#pragma once

#include "ide/programmer/adapter.h"
#include "ide/programmer/programming_data.h"

namespace kivo {

// Serial programming commands (6 bits, sent least significant bit first).
enum PicCommand : int {
    kCmdLoadConfiguration = 0x00,
    kCmdProtectDisable1 = 0x01,
    kCmdLoadProgramData = 0x02,
    kCmdLoadDataMemory = 0x03,
    kCmdReadProgramData = 0x04,
    kCmdReadDataMemory = 0x05,
    kCmdIncrementAddress = 0x06,
    kCmdProtectDisable2 = 0x07,
    kCmdBeginProgramming = 0x08,
    kCmdBulkEraseProgram = 0x09,
    kCmdBulkEraseData = 0x0B,
    kCmdEndProgramming = 0x0E,
};

constexpr int kCodeWordAttempts = 25;
constexpr int kDataByteAttempts = 25;
constexpr int kConfigWordAttempts = 100;

// Whether every register access of the adapter's port worked so far; the
// programming steps stop at the first one that failed.
bool port_works(const ProgrammingAdapter& adapter);

// Programs the word at the device's current address, verifies it, gives the
// extra pulses and steps to the next address. True when it verified.
bool program_code_word(ProgrammingAdapter& adapter, const DeviceProgrammingInfo& device, int word);
// The same for a data EEPROM byte (all eight bits compared), without extra pulses.
bool program_data_byte(ProgrammingAdapter& adapter, const DeviceProgrammingInfo& device, int byte);
// Programs the configuration word with the address counter already on it;
// 0 when every bit the device implements verified, 1 when every attempt failed.
int program_config_word(ProgrammingAdapter& adapter, const DeviceProgrammingInfo& device, int word);
// Bulk erase of one memory: Load Data (load_command) of the all-ones word,
// the bulk-erase command (which takes no data), Begin Programming and the
// erase time. With the address counter in configuration memory the bulk
// erase of program memory clears the configuration word as well.
void bulk_erase(ProgrammingAdapter& adapter, const DeviceProgrammingInfo& device, int load_command,
                int erase_command);
// Load Configuration, then up to address 0x2007.
void reach_config_word(ProgrammingAdapter& adapter);

}  // namespace kivo
