// The input as the settings file. Besides not crashing, two things must hold:
// the settings read back after writing them are the ones written, and a file
// the settings layer wrote is written again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "ide/window/settings.h"
#include "platform/ini_file.h"

namespace {

bool same_settings(const kivo::EnvironmentSettings& a, const kivo::EnvironmentSettings& b) {
    return a.programmer_type == b.programmer_type && a.epic_path == b.epic_path && a.ext_name == b.ext_name &&
           a.ext_path == b.ext_path && a.ext_cmd_line == b.ext_cmd_line && a.last_folder == b.last_folder &&
           a.asm_box_width == b.asm_box_width && a.asm_box_height == b.asm_box_height &&
           a.asm_box_xpos == b.asm_box_xpos && a.asm_box_ypos == b.asm_box_ypos &&
           a.hex_box_width == b.hex_box_width && a.hex_box_height == b.hex_box_height &&
           a.hex_box_xpos == b.hex_box_xpos && a.hex_box_ypos == b.hex_box_ypos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = kivo::fuzz::write_input("Morvel.ini", data, size);
    kivo::EnvironmentSettings read;
    kivo::read_settings(path, read);
    if (!kivo::write_settings(path, read)) std::abort();
    kivo::EnvironmentSettings again;
    kivo::read_settings(path, again);
    if (!same_settings(read, again)) std::abort();

    const std::string written = kivo::fuzz::file_text(path);
    kivo::IniFile ini;
    ini.load(path);
    if (!ini.save(path) || kivo::fuzz::file_text(path) != written) std::abort();
    return 0;
}
