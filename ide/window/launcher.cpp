#include "ide/window/launcher.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process.h"

namespace kivo {

bool start_detached(const std::string& program, const std::vector<std::string>& args) {
    const auto resolved = find_program_on_path(program);
    if (!resolved) return false;
    std::vector<std::string> argv_text{program};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string exe = *resolved;

    // A pipe closed on exec carries the exec's failure back to this process.
    int status_pipe[2];
    if (::pipe2(status_pipe, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(status_pipe[0]);
        ::close(status_pipe[1]);
        return false;
    }
    if (child == 0) {
        // The child only starts the grandchild and ends, so the program is
        // adopted by init and nobody has to wait for it.
        ::close(status_pipe[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execv(exe.c_str(), argv.data());
            int err = errno;
            ssize_t ignored = ::write(status_pipe[1], &err, sizeof err);
            (void)ignored;
            ::_exit(127);
        }
        int err = grandchild < 0 ? errno : 0;
        if (grandchild < 0) {
            ssize_t ignored = ::write(status_pipe[1], &err, sizeof err);
            (void)ignored;
        }
        ::_exit(0);
    }
    ::close(status_pipe[1]);
    int child_err = 0;
    ssize_t got;
    do {
        got = ::read(status_pipe[0], &child_err, sizeof child_err);
    } while (got < 0 && errno == EINTR);
    ::close(status_pipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return got == 0;
}

bool SystemLauncher::start(const std::string& program, const std::vector<std::string>& args) {
    return start_detached(program, args);
}

bool SystemLauncher::open_document(const std::string& path) { return start_detached("xdg-open", {path}); }

}  // namespace kivo
