/*
 * Ties a uniquely named folder to the lifetime of an object: the constructor creates it or throws,
 * and the destructor deletes it unless told to keep it.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace kivo::test {

TempDir::TempDir(const std::string& stem, bool keep) : keep_(keep) {
    std::string pattern = (fs::temp_directory_path() / (stem + " XXXXXX")).string();
    // mkdtemp replaces the six X in place, so it needs a writable, zero-terminated copy; the
    // pattern stays intact for the error message.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = buf.data();
}

TempDir::~TempDir() {
    if (keep_) return;
    // With an error code remove_all reports a failed deletion there, not by a filesystem exception
    // leaving the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

std::string TempDir::write(const std::string& name, const std::string& text) const {
    const std::string full = file(name);
    std::error_code ec;
    fs::create_directories(fs::path(full).parent_path(), ec);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out << text;
    return full;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace kivo::test
