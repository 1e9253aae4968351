// A list of text lines loaded from and saved to files whole; the compiler's
// hidden buffers (work text, load buffer, assembler output) and the listings use it.
#pragma once

#include <string>
#include <vector>

namespace kivo {

class LineBuffer {
public:
    std::vector<std::string> lines;

    void clear() { lines.clear(); }
    void add(const std::string& line) { lines.push_back(line); }
    std::size_t count() const { return lines.size(); }
    bool empty() const { return lines.empty(); }
    const std::string& operator[](std::size_t i) const { return lines[i]; }
    std::string& operator[](std::size_t i) { return lines[i]; }

    // Reads a file whole, splitting at CR LF, LF or CR. False when it cannot be read.
    bool load_from_file(const std::string& path);
    // Writes every line followed by CR LF, replacing the file. False when it cannot be written.
    bool save_to_file(const std::string& path) const;
    // The whole text with CR LF after every line.
    std::string text() const;
};

}  // namespace kivo
