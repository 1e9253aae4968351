// The editor's files read and written whole, as bytes, and the line end a
// file uses, so that saving keeps the line ends the file had.
#pragma once

#include <optional>
#include <string>

namespace kivo {

// The line end of a new file.
inline constexpr const char* kPlatformLineEnd = "\n";

// The line end of the first line break in bytes ("\r\n", "\n" or "\r");
// kPlatformLineEnd when there is none.
std::string line_end_of(const std::string& bytes);

// The file's bytes; none when it cannot be read.
std::optional<std::string> read_whole_file(const std::string& path);

// Replaces the file with bytes. False when it cannot be written.
bool write_whole_file(const std::string& path, const std::string& bytes);

}  // namespace kivo
