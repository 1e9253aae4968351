#include "platform/process.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kivo {

namespace {

bool is_executable_file(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::string> find_program_on_path(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string::npos) {
        if (is_executable_file(name)) return name;
        return std::nullopt;
    }
    const char* path_env = std::getenv("PATH");
    const std::string path(path_env != nullptr ? path_env : "/usr/local/bin:/usr/bin:/bin");
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        const std::string candidate =
            (end > start ? path.substr(start, end - start) : std::string(".")) + "/" + name;
        if (is_executable_file(candidate)) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& working_dir, bool discard_output) {
    ProcessResult result;
    const auto resolved = find_program_on_path(program);
    if (!resolved) return result;

    // Everything the child needs is prepared before fork: after it only
    // async-signal-safe calls are made.
    std::vector<std::string> argv_text;
    argv_text.push_back(program);
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string exe = *resolved;

    // A pipe closed on exec tells the parent whether the exec itself succeeded.
    int status_pipe[2];
    if (::pipe2(status_pipe, O_CLOEXEC) != 0) return result;

    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(status_pipe[0]);
        ::close(status_pipe[1]);
        return result;
    }
    if (pid == 0) {
        ::close(status_pipe[0]);
        int err = 0;
        if (!working_dir.empty() && ::chdir(working_dir.c_str()) != 0) {
            err = errno;
        } else {
            if (discard_output) {
                const int null_fd = ::open("/dev/null", O_RDWR);
                if (null_fd >= 0) {
                    ::dup2(null_fd, STDOUT_FILENO);
                    ::dup2(null_fd, STDERR_FILENO);
                    if (null_fd > STDERR_FILENO) ::close(null_fd);
                }
            }
            ::execv(exe.c_str(), argv.data());
            err = errno;
        }
        ssize_t ignored = ::write(status_pipe[1], &err, sizeof err);
        (void)ignored;
        ::_exit(127);
    }
    ::close(status_pipe[1]);
    int child_err = 0;
    ssize_t got;
    do {
        got = ::read(status_pipe[0], &child_err, sizeof child_err);
    } while (got < 0 && errno == EINTR);
    ::close(status_pipe[0]);

    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);

    if (got > 0) return result;  // chdir or exec failed in the child
    result.started = true;
    if (waited == pid && WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    return result;
}

}  // namespace kivo
