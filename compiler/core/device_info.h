// The values read from a device description file "INC/P<device>.inf".
// The file is read by line position; the line of each field is noted beside it.
// Addresses are file-register addresses counted over all banks; a mask or
// option of -1 (65535 in the file) means the device lacks that feature.
#pragma once

namespace kivo {

struct DeviceInfo {
    int ram_size = 0;             // 0: RAM bytes the variables and system bytes may take
    int program_size = 0;         // 1: program memory words
    int code_pages = 0;           // 2: program memory pages, 1 to 4
    int poke_mode = 0;            // 3: above 1, POKE writes through the bank macros
    int port_count = 0;           // 4: 1 GPIO only, 2 PORTA/B, 3 to C, 4 to D, 5 to E
    int adc_channels = 0;         // 5: A/D converter present when not 0
    int adc_resolution = 0;       // 6: A/D result bits
    int eeprom_size = 0;          // 7: data EEPROM bytes, 0 none
    int first_gpr = 0;            // 8: first general-purpose RAM address of bank 0
    int bank0_end = 0;            // 9: last RAM address of bank 0
    int bank1_start = 0;          // 10: first RAM address of bank 1 (0: no such bank)
    int bank1_end = 0;            // 11
    int bank2_start = 0;          // 12
    int bank2_end = 0;            // 13
    int bank3_start = 0;          // 14
    int bank3_end = 0;            // 15
    int bank_count = 0;           // 16: RAM banks, 1 to 4
                                  // 17: read, not used
    int eeprom_data_address = 8448;  // 18: assembler address of the data EEPROM
                                  // 19: not read
    int osccal_present = 0;       // 20: 0 without a calibrated internal oscillator
    int end_programming = 0;      // 21: 0, the programmer sends End Programming after each pulse
                                  // 22: read, not used
    int overprogram_count = 0;    // 23: extra programming pulses after a word verified
    int program_delay_ms = 0;     // 24: programming pulse time
    int erase_delay_ms = 0;       // 25: erase time
    int config_address = 0;       // 26: program word address of the configuration word
                                  // 27-29: read, not used
    int osc_option_a = 0;         // 30: with 31, the fourth oscillator choice (EC or RC)
    int osc_option_b = 0;         // 31
                                  // 32: read, not used
    int wdt_mask = 0;             // 33: configuration bits of the watchdog
                                  // 34-35: read, not used
    int pwrt_mask = 0;            // 36: power-up timer
    int mclr_mask = 0;            // 37: master-clear reset
                                  // 38: read, not used
    int boden_mask = 0;           // 39: brown-out reset
                                  // 40: read, not used
    int lvp_mask = 0;             // 41: low-voltage programming
                                  // 42: read, not used
    int wrt_mask = 0;             // 43: program-memory writing (-1: no CREAD/CWRITE)
                                  // 44-45: read, not used
    int debug_mask = 0;           // 46: in-circuit debugger
                                  // 47: not read; 48 on: the register list
    int ccp_modules = 0;          // CCP modules, 0 to 2: CCP1CON and CCP2CON in the register list
};

}  // namespace kivo
