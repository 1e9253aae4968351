// Writing an output file whole. The text goes into a new file beside the old one,
// which then takes the old one's name: a write that fails (a full disk) leaves no
// partial file, and an old output that is a link (to the source, or to a file
// elsewhere) is replaced instead of written through.
#pragma once

#include <cstddef>
#include <string>

#include <sys/types.h>

namespace kivo {

enum class WriteFault {
    kNone,
    kDiskFull,        // no room left on the disk (or the user's quota is used up)
    kWriteProtected,  // the old file or its folder may not be written
    kOther,
};

class OutputWriter {
public:
    virtual ~OutputWriter() = default;

    // Replaces `path` with `text`. On any fault nothing new is left at `path`
    // and the old file there is untouched.
    WriteFault write_whole(const std::string& path, const std::string& text) const;

    // The fault known before writing: the old file under `path` is protected
    // (a regular file that may not be written) or is a folder.
    static WriteFault check_replaceable(const std::string& path);

protected:
    // One write(2) into the new file; the tests put a failing one in its place.
    virtual ssize_t write_some(int fd, const char* data, std::size_t size) const;
};

// The writer the compile uses unless a test gives it another.
const OutputWriter& system_output_writer();

// The reason shown under "Unable to Create <name>" for a fault.
std::string write_fault_text(WriteFault fault);

}  // namespace kivo
