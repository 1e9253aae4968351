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

namespace {

// How the spawned program runs: in `working_dir` (the current folder when
// empty), its standard output and error to /dev/null with `discard_output`,
// and with `detached` as the grandchild of a child that ends at once (adopted
// by init, waited for by nobody).
struct SpawnOptions {
    std::string working_dir;
    bool discard_output = false;
    bool detached = false;
};

// The result of a spawn: whether the exec succeeded, as the parent learnt it
// from the status pipe (`got` is the read's result: 0 when the pipe closed on
// a successful exec, above 0 when the child sent its errno), and the status
// of the child waited for (the program itself, or the detaching child).
struct Spawned {
    bool forked = false;
    ssize_t got = -1;
    pid_t child = -1;
    pid_t waited = -1;
    int status = 0;
};

// In the child: the folder, the output, then exec; on failure its errno goes
// down the status pipe. Only async-signal-safe calls.
[[noreturn]] void exec_in_child(const std::string& exe, char* const* argv, const SpawnOptions& options,
                                int status_fd) {
    int err = 0;
    if (!options.working_dir.empty() && ::chdir(options.working_dir.c_str()) != 0) {
        err = errno;
    } else {
        if (options.discard_output) {
            const int null_fd = ::open("/dev/null", O_RDWR);
            if (null_fd >= 0) {
                ::dup2(null_fd, STDOUT_FILENO);
                ::dup2(null_fd, STDERR_FILENO);
                if (null_fd > STDERR_FILENO) ::close(null_fd);
            }
        }
        ::execv(exe.c_str(), argv);
        err = errno;
    }
    ssize_t ignored = ::write(status_fd, &err, sizeof err);
    (void)ignored;
    ::_exit(127);
}

// Starts the program already found at `exe` with the argument vector built
// from `program` and `args`, learns through a pipe closed on exec whether the
// exec succeeded, and waits for the child it forked.
Spawned spawn(const std::string& exe, const std::string& program, const std::vector<std::string>& args,
              const SpawnOptions& options) {
    Spawned out;
    // Everything the child needs is prepared before fork: after it only
    // async-signal-safe calls are made.
    std::vector<std::string> argv_text;
    argv_text.push_back(program);
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    int status_pipe[2];
    if (::pipe2(status_pipe, O_CLOEXEC) != 0) return out;

    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(status_pipe[0]);
        ::close(status_pipe[1]);
        return out;
    }
    if (pid == 0) {
        ::close(status_pipe[0]);
        if (!options.detached) exec_in_child(exe, argv.data(), options, status_pipe[1]);
        // The child only starts the grandchild and ends, so the program is
        // adopted by init and nobody has to wait for it.
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) exec_in_child(exe, argv.data(), options, status_pipe[1]);
        int err = grandchild < 0 ? errno : 0;
        if (grandchild < 0) {
            ssize_t ignored = ::write(status_pipe[1], &err, sizeof err);
            (void)ignored;
        }
        ::_exit(0);
    }
    out.forked = true;
    out.child = pid;
    ::close(status_pipe[1]);
    int child_err = 0;
    do {
        out.got = ::read(status_pipe[0], &child_err, sizeof child_err);
    } while (out.got < 0 && errno == EINTR);
    ::close(status_pipe[0]);

    do {
        out.waited = ::waitpid(pid, &out.status, 0);
    } while (out.waited < 0 && errno == EINTR);
    return out;
}

}  // namespace

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& working_dir, bool discard_output) {
    ProcessResult result;
    const auto resolved = find_program_on_path(program);
    if (!resolved) return result;
    const Spawned s = spawn(*resolved, program, args, {working_dir, discard_output, false});
    if (!s.forked) return result;
    if (s.got > 0) return result;  // chdir or exec failed in the child
    result.started = true;
    if (s.waited == s.child && WIFEXITED(s.status)) result.exit_status = WEXITSTATUS(s.status);
    return result;
}

bool start_detached(const std::string& program, const std::vector<std::string>& args) {
    const auto resolved = find_program_on_path(program);
    if (!resolved) return false;
    const Spawned s = spawn(*resolved, program, args, {std::string(), false, true});
    return s.forked && s.got == 0;
}

}  // namespace kivo
