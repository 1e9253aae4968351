// A fresh folder for one test, removed with everything in it at the end
// (unless it is asked to be kept).
#pragma once

#include <string>

namespace kivo::test {

class TempDir {
public:
    // `stem` becomes part of the folder name (it may contain blanks).
    // With `keep` the folder and its files stay after the test, for a look.
    explicit TempDir(const std::string& stem = "kivo test", bool keep = false);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(const std::string& name) const;
    // Writes `text` as it stands (no line-end conversion) to path()/name, making
    // the folders on the way; returns the full path.
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
    bool keep_ = false;
};

// The whole content of a file; empty when it cannot be read.
std::string read_file(const std::string& path);

}  // namespace kivo::test
