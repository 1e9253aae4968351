/*
 * Splits a file into lines in memory and joins them again with CR LF, so loading and saving turns
 * mixed line ends into one kind.
 */
#include "platform/line_buffer.h"

#include <fstream>
#include <sstream>

namespace kivo {

bool LineBuffer::load_from_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string data = ss.str();
    // Cleared only once the file is open: a failed open keeps the old lines.
    lines.clear();
    std::string cur;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            // CR LF is one line end; without this skip "a\r\nb" would give an empty line between
            // "a" and "b".
            if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    // Adds a last line that has no line end: "a\nb" gives two lines, and so does "a\nb\n".
    if (!cur.empty()) lines.push_back(cur);
    return true;
}

std::string LineBuffer::text() const {
    std::string out;
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

bool LineBuffer::save_to_file(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const std::string t = text();
    out.write(t.data(), static_cast<std::streamsize>(t.size()));
    return static_cast<bool>(out);
}

}  // namespace kivo
