/*
 * Moves an EnvironmentSettings between memory and an INI file. settings_file_path picks the file,
 * and read_settings and write_settings then walk the same sections and keys, so a key renamed in
 * one has to be renamed in the other. Reading treats the values already in the struct as defaults
 * for most keys, which lets a caller fill them in first. write_setting bypasses the struct and
 * puts one key straight into the file.
 */
#include "ide/window/settings.h"

#include "platform/file_paths.h"
#include "platform/ini_file.h"

namespace kivo {

std::string settings_file_path(const std::string& install_dir) {
    // An existing file wins, then an existing inc folder in the case it has on disk, then the INC
    // form. Without the second step, a system that tells case apart would get a path into an INC
    // folder beside the real "inc".
    if (auto found = find_file_ignoring_case(install_dir, "inc/Morvel.ini")) return *found;
    if (auto inc = find_path_ignoring_case(install_dir, "inc"); inc && folder_exists(*inc))
        return join_path(*inc, "Morvel.ini");
    return join_path(install_dir, "INC/Morvel.ini");
}

namespace {

void read_box(const IniFile& ini, const char* section, int& width, int& height, int& xpos, int& ypos) {
    // Each value passed in doubles as the default, so a missing key leaves it as it was.
    width = ini.read_integer(section, "Width", width);
    height = ini.read_integer(section, "Height", height);
    xpos = ini.read_integer(section, "Xpos", xpos);
    ypos = ini.read_integer(section, "Ypos", ypos);
}

void write_box(IniFile& ini, const char* section, int width, int height, int xpos, int ypos) {
    ini.write_integer(section, "Width", width);
    ini.write_integer(section, "Height", height);
    ini.write_integer(section, "Xpos", xpos);
    ini.write_integer(section, "Ypos", ypos);
}

}  // namespace

void read_settings(const std::string& path, EnvironmentSettings& s) {
    IniFile ini;
    ini.load(path);
    s.programmer_type = ini.read_string("Programmer", "Type", "");
    s.epic_path = ini.read_string("Epic", "Pathname", "");
    s.ext_name = ini.read_string("EXT_PROG", "Name", s.ext_name);
    // Also covers a Name key that is present but has no value, which the default alone would not
    // catch.
    if (s.ext_name.empty()) s.ext_name = kDefaultExtName;
    s.ext_path = ini.read_string("EXT_PROG", "Ext_Path", s.ext_path);
    s.ext_cmd_line = ini.read_string("EXT_PROG", "Cmd_Line", s.ext_cmd_line);
    s.last_folder = ini.read_string("WorkingDirectory", "Pathname", s.last_folder);
    read_box(ini, "AsmBox", s.asm_box_width, s.asm_box_height, s.asm_box_xpos, s.asm_box_ypos);
    read_box(ini, "HexBox", s.hex_box_width, s.hex_box_height, s.hex_box_xpos, s.hex_box_ypos);
}

bool write_settings(const std::string& path, const EnvironmentSettings& s) {
    if (!file_exists(path)) return false;
    IniFile ini;
    ini.load(path);
    ini.write_string("Programmer", "Type", s.programmer_type);
    ini.write_string("Epic", "Pathname", s.epic_path);
    ini.write_string("EXT_PROG", "Name", s.ext_name);
    ini.write_string("EXT_PROG", "Ext_Path", s.ext_path);
    ini.write_string("EXT_PROG", "Cmd_Line", s.ext_cmd_line);
    ini.write_string("WorkingDirectory", "Pathname", s.last_folder);
    write_box(ini, "AsmBox", s.asm_box_width, s.asm_box_height, s.asm_box_xpos, s.asm_box_ypos);
    write_box(ini, "HexBox", s.hex_box_width, s.hex_box_height, s.hex_box_xpos, s.hex_box_ypos);
    return ini.save(path);
}

bool write_setting(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value) {
    // No EnvironmentSettings is updated here. A caller that holds one must set the field too, or
    // its next write_settings puts the old value back.
    return write_ini_value(path, section, key, value);
}

}  // namespace kivo
