// Command lines of the outside programmers. A configured command line is split
// into arguments here and the program is started with that argument vector,
// never through a shell: the HEX file's path is always one argument of its own,
// whatever characters it holds.
#pragma once

#include <string>
#include <vector>

namespace kivo {

// Splits a command line at blanks and tabs. Double quotes group text with blanks
// into one argument and are removed; a backslash before a double quote or a
// backslash takes that character literally. An unclosed quote runs to the end.
std::vector<std::string> split_command_line(const std::string& line);

// The external programmer's arguments: ext_cmd_line split, then hex_path (left
// out when empty, as before any compile).
std::vector<std::string> external_programmer_arguments(const std::string& ext_cmd_line, const std::string& hex_path);

// EPIC's arguments: "-dPIC<device>", then hex_path (left out when empty).
std::vector<std::string> epic_arguments(const std::string& device_name, const std::string& hex_path);

}  // namespace kivo
