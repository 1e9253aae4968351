/*
 * Builds argument vectors for outside programmers: a one-pass splitter handles quotes and
 * backslashes, and the HEX path is appended afterwards, so its blanks are never split.
 */
#include "ide/window/command_lines.h"

namespace kivo {

std::vector<std::string> split_command_line(const std::string& line) {
    std::vector<std::string> args;
    std::string current;
    // Kept apart from the text in current, so that a pair of quotes with nothing between them
    // still yields an empty argument, while a run of blanks yields none.
    bool in_argument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Other backslashes stay as they are: C:\tools keeps its one backslash, and so does
        // C:\\tools, where the pair becomes one.
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
            current += line[++i];
            in_argument = true;
        } else if (c == '"') {
            quoted = !quoted;
            in_argument = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (in_argument) args.push_back(current);
            current.clear();
            in_argument = false;
        } else {
            current += c;
            in_argument = true;
        }
    }
    if (in_argument) args.push_back(current);
    return args;
}

std::vector<std::string> external_programmer_arguments(const std::string& ext_cmd_line, const std::string& hex_path) {
    std::vector<std::string> args = split_command_line(ext_cmd_line);
    if (!hex_path.empty()) args.push_back(hex_path);
    return args;
}

std::vector<std::string> epic_arguments(const std::string& device_name, const std::string& hex_path) {
    std::vector<std::string> args{"-dPIC" + device_name};
    if (!hex_path.empty()) args.push_back(hex_path);
    return args;
}

}  // namespace kivo
