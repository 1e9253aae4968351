// The pieces every simulator test shares: running gpasm and gpsim in a
// folder, reading the addresses a compiled program declares, and reading the
// values gpsim prints back.
//
// Each run works in a fresh folder under the temporary folder, removed when
// the run is over. Set KIVO_KEEP_SIM_FILES=1 to keep these folders (the
// source, the .asm, .mvp, .lst and .hex files, the gpsim script and the
// outputs) for a look after a failure.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/run_capture.h"

namespace kivo::test {

// True when KIVO_KEEP_SIM_FILES is set to anything but "" or "0".
bool keep_sim_files();

// The name stem of the simulator tests' folders.
inline constexpr const char* kSimFolderStem = "kivo_sim";

// gpasm as the compile runs it on `asm_name` in `folder` (the same options,
// macro expansions left out of the listing), with the installation's inc/
// folder.
CapturedRun run_gpasm(const std::string& folder, const std::string& asm_name);

// Writes `script` to `folder`/run.stc and runs `hex_name` there in gpsim on
// `device` (as gpsim names it without the "p": "16f84"), with a time-out of
// 60 s. The script should end with "quit".
CapturedRun run_gpsim(const std::string& folder, const std::string& device, const std::string& hex_name,
                      const std::string& script);

// Adds the "NAME Equ 12" lines of an assembler or library text to `out`,
// names upper-cased; a name already there keeps its value.
void add_equates(const std::string& text, std::map<std::string, int>& out);

// The element symbols of the "Variable" lines of an assembler text:
// "_T#3" -> its RAM address.
std::map<std::string, int> read_elements(const std::string& asm_text);

// Label addresses from the "SYMBOL TABLE" of a gpasm listing: lines of a
// name and eight hexadecimal digits (page headers between them are skipped).
std::map<std::string, int> read_listing_labels(const std::string& listing);

// The gpsim commands that print one RAM byte or one data EEPROM byte.
std::string ram_read(int address);
std::string eeprom_read(int address);

// The RAM byte or data EEPROM byte at `address` as gpsim printed it for
// ram_read / eeprom_read; -1 when it is not in `output`.
int ram_value(const std::string& output, int address);
int eeprom_value(const std::string& output, int address);

// The characters gpsim's usart module (with console on) printed while the
// chip ran: the text after each "running..." up to the break that ended that
// run.
std::string usart_received(const std::string& output);

// The data EEPROM bytes of gpsim's "dump e", from address 0 on.
std::vector<int> eeprom_dump(const std::string& output);

}  // namespace kivo::test
