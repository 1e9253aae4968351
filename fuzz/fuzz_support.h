// What the fuzz targets share: a scratch folder for the files that a reader
// takes from disk, and a compile host that shows nothing and runs no assembler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "compiler/core/host.h"

namespace kivo::fuzz {

class QuietHost : public CompileHost {
public:
    void clear_messages() override {}
    void append_message(const std::string&) override {}
    void show_message_box(const std::string&) override {}
    bool run_assembler(const std::string&, const std::string&) override { return false; }
    void clear_asm_listing() override {}
    void load_asm_listing(const std::string&) override {}
    void clear_hex_listing() override {}
    void append_hex_listing(const std::string&) override {}
    void set_programmer_enabled(bool) override {}
};

// A folder of this fuzzing process's own under TMPDIR, removed at exit.
inline const std::string& scratch_folder() {
    struct Folder {
        std::string path;
        Folder() {
            const char* tmp = std::getenv("TMPDIR");
            std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kivo-fuzz-XXXXXX";
            if (mkdtemp(pattern.data()) == nullptr) std::abort();
            path = pattern;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Writes the input as it stands to scratch_folder()/name (folders made on the
// way) and returns the file's path.
inline std::string write_input(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = std::filesystem::path(scratch_folder()) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
    return path.string();
}

// The whole text of a file.
inline std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kivo::fuzz
