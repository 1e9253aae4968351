/*
 * Handles files as raw bytes: binary mode leaves line ends untranslated, and the first break alone
 * decides a file's line end, even when later ones differ.
 */
#include "ide/window/text_file.h"

#include <fstream>
#include <iterator>

namespace kivo {

std::string line_end_of(const std::string& bytes) {
    const std::size_t at = bytes.find_first_of("\r\n");
    if (at == std::string::npos) return kPlatformLineEnd;
    if (bytes[at] == '\n') return "\n";
    // The bounds test covers a "\r" that is the last byte, which counts as a lone "\r".
    return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? "\r\n" : "\r";
}

std::optional<std::string> read_whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool write_whole_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a failure there still reaches the result.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace kivo
