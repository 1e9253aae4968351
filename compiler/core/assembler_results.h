// Reading back what the assembler produced: its error file into the message
// list, and its Intel HEX file (INHX8M) into `hex.program_image` and the HEX listing.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// The value of the hexadecimal number at the start of `text` (leading blanks
// skipped, digits 0-9 a-f A-F); 0 when there is no digit.
int hex_to_int(const std::string& text);

// Loads `<source>.hex` (`files.hex_path`) up to the configuration-word record or the end
// record. False when the file is missing (message box "Unable to load <hex_path>")
// or when a record is malformed or lies outside `hex.program_image` (a line in the
// message list); the image is then left erased and nothing of the file is kept.
bool load_hex_file(CompileContext& cx);

// Reads `<source>.hex` (`files.hex_path`), every record up to the end record, before
// `load_hex_file` loads it: false, with a line in the message list and the image,
// counts and HEX listing cleared as for a refused file, when the program does not
// fit the device's program memory: more program words than `program_size`, or a
// word at or past `program_size`. The configuration word, the data EEPROM and the
// ID words at their addresses are no program words; on a device whose program
// memory reaches the ID addresses, the ID words only count as such when
// `sets_id_words` (the program sets them itself). True when the file is missing
// (`load_hex_file` reports that).
bool program_fits_device(CompileContext& cx, bool sets_id_words);

// The same check on the memory map at the end of the assembler's listing
// `<source>.lst`, for a run that wrote no HEX file: a program too large for the
// device can make the assembler fail (code running onto the configuration word
// or into the data EEPROM addresses). True when there is no listing.
bool listed_program_fits_device(CompileContext& cx, bool sets_id_words);

// Whether `<source>.err` holds an error line (first character "E").
bool assembler_found_errors(CompileContext& cx);

// Whether `<source>.err` holds the library's error for a forward bit test whose
// destination does not lie in the test's own code page.
bool page_assumption_failed(CompileContext& cx);

// Whether the last record of `<source>.hex` is its end record. gpasm on a full
// disk ends without an error and leaves a HEX file cut short (even an empty
// one), which is no result. True when the file is missing (`load_hex_file`
// reports that).
bool hex_file_complete(CompileContext& cx);

// Copies the error lines (first character "E") of `<source>.err` into the message
// list (each cut to 199 characters): at most five, then "Too many ASSEMBLER ERRORS". A line of a
// statement's code-page check (compiler/core/page_checks.h) is shown as that statement's error. Returns
// 2 when an error line was found, 3 when every error line was such a check, 1 when the file cannot be
// opened, 0 otherwise.
int read_assembler_errors(CompileContext& cx);

}  // namespace kivo
