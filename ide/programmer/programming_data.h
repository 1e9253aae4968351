// What the programmer needs of a compile: the device's programming values
// and the program to write. Plain data, filled from the compile's results
// (device description and HEX file) by the caller, or by a test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kivo {

// The programming values of a device description.
struct DeviceProgrammingInfo {
    std::string device_name;
    int program_size = 0;            // program memory words
    int eeprom_size = 0;             // data EEPROM bytes; 0: none
    int config_address = 0x2007;     // program word address of the configuration word
    int end_programming = 0;         // 0: End Programming follows every programming pulse
    int overprogram_count = 0;       // extra programming pulses per code word
    int program_delay_ms = 0;        // programming pulse time
    int erase_delay_ms = 0;          // erase time
    int osc_option_a = -1;           // with osc_option_b: the label of the fourth oscillator choice
    int osc_option_b = -1;
    // Configuration-word bits of each feature; -1 when the device lacks it.
    int wdt_mask = -1;
    int pwrt_mask = -1;
    int mclr_mask = -1;
    int boden_mask = -1;
    int lvp_mask = -1;
    int wrt_mask = -1;
    int debug_mask = -1;
};

constexpr int kProgrammerImageWords = 9000;
constexpr int kProgrammerEdataEntries = 259;
constexpr std::uint16_t kBlankProgramWord = 0x3FFF;

// The compiled program as the HEX loader and the EDATA statements left it.
struct ProgramImage {
    std::vector<std::uint16_t> program_image =
        std::vector<std::uint16_t>(kProgrammerImageWords, kBlankProgramWord);  // 14-bit words by address
    int words_used = 0;         // program words in the HEX file
    int words_to_write = 0;     // program words to write, from address 0
    int config_word = kBlankProgramWord;
    std::vector<std::uint8_t> edata_table =
        std::vector<std::uint8_t>(kProgrammerEdataEntries, 255);  // EEPROM bytes by address
    int edata_count = 0;
};

}  // namespace kivo
