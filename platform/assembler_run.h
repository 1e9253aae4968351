// Runs the assembler gpasm on the main assembler file, in that file's folder,
// and waits for it.
#pragma once

#include <string>
#include <vector>

namespace kivo {

struct AssemblerRun {
    bool ran = false;          // `assembler_ran`: gpasm was started and ended
    std::string message_box;   // the message to show when it could not be run
};

// The arguments given to the assembler for `asm_file_name` (a name without folder):
// INHX8M output, an error file, errors only, case-insensitive, no macro expansion
// in the listing, and the installation's INC folder `inc_folder` for the device
// include files. A name starting with '-' is given as "./<name>".
std::vector<std::string> assembler_arguments(const std::string& asm_file_name, const std::string& inc_folder);

// Deletes a stale `<stem>.hex` and `<stem>.err` beside `asm_path` (when one cannot
// be deleted, or is no file, nothing is run and `message_box` says why), then runs
// `program` (normally "gpasm", found on PATH) on the file name of `asm_path` in its
// folder with `-I <install_dir>/INC` (the INC folder found whatever its case).
AssemblerRun run_assembler(const std::string& asm_path, const std::string& install_dir,
                           const std::string& program = "gpasm");

// gputils' header folder, where gpasm finds "#include <p16f877.inc>": the
// "share/gputils/header" folder beside the "bin" folder that holds `program`
// on PATH, or /usr/share/gputils/header when that is not found.
std::string assembler_header_folder(const std::string& program = "gpasm");

}  // namespace kivo
