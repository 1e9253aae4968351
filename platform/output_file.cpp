#include "platform/output_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kivo {

namespace {

WriteFault fault_of(int err) {
    if (err == ENOSPC || err == EDQUOT) return WriteFault::kDiskFull;
    if (err == EACCES || err == EPERM || err == EROFS) return WriteFault::kWriteProtected;
    return WriteFault::kOther;
}

// A regular file under `path` (not a link) that may not be written: the user
// protected it, so it is not replaced either.
bool is_protected_file(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

ssize_t OutputWriter::write_some(int fd, const char* data, std::size_t size) const { return ::write(fd, data, size); }

WriteFault OutputWriter::check_replaceable(const std::string& path) {
    if (is_protected_file(path)) return WriteFault::kWriteProtected;
    struct stat old {};
    if (::lstat(path.c_str(), &old) == 0 && S_ISDIR(old.st_mode)) return WriteFault::kOther;
    return WriteFault::kNone;
}

WriteFault OutputWriter::write_whole(const std::string& path, const std::string& text) const {
    if (const WriteFault known = check_replaceable(path); known != WriteFault::kNone) return known;

    // A new file left by a run that was killed is removed first; O_EXCL never
    // follows a link that stands under the name.
    const std::string fresh = path + ".kivo-new";
    int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST && ::unlink(fresh.c_str()) == 0)
        fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return fault_of(errno);

    int err = 0;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write_some(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : ENOSPC;  // a write that takes nothing has found no room
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(fresh.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(fresh.c_str());
        return fault_of(err);
    }
    return WriteFault::kNone;
}

const OutputWriter& system_output_writer() {
    static const OutputWriter writer;
    return writer;
}

std::string write_fault_text(WriteFault fault) {
    if (fault == WriteFault::kDiskFull) return "The disk is full";
    return "Make sure it's not Write Protected";
}

}  // namespace kivo
