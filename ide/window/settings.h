// The environment's settings: the programmer choice, the programmers' paths and
// command line, the folder last opened and the listing windows' geometry,
// kept in "<install_dir>/INC/Morvel.ini".
#pragma once

#include <string>

namespace kivo {

inline constexpr const char* kDefaultExtName = "External Programmer";

struct EnvironmentSettings {
    std::string programmer_type;  // "uni", "ext" or "epic"
    std::string epic_path;
    std::string ext_name;
    std::string ext_path;
    std::string ext_cmd_line;
    std::string last_folder;
    int asm_box_width = 0, asm_box_height = 0, asm_box_xpos = 0, asm_box_ypos = 0;
    int hex_box_width = 0, hex_box_height = 0, hex_box_xpos = 0, hex_box_ypos = 0;
};

// The settings file of an installation folder (found whatever the case of "inc"
// and "Morvel.ini"; the INC form when it does not exist).
std::string settings_file_path(const std::string& install_dir);

// Reads the file into s; keys that are missing keep s's values ("Type" and the
// EPIC "Pathname" become empty). An empty ext_name becomes "External Programmer".
void read_settings(const std::string& path, EnvironmentSettings& s);

// Writes every key in its order. False, writing nothing, when the file does not
// exist; false also when it cannot be written.
bool write_settings(const std::string& path, const EnvironmentSettings& s);

// One key written at once (the dialogs' single writes), creating the file when missing.
bool write_setting(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value);

}  // namespace kivo
