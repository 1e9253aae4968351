#include "platform/process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/prctl.h>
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
// empty), its standard output and error to `output_fd` (inherited when -1),
// and with `detached` as the grandchild of a child that ends at once (adopted
// by init, waited for by nobody). A program that is waited for is killed when
// its parent `parent` dies.
struct SpawnOptions {
    std::string working_dir;
    int output_fd = -1;
    bool detached = false;
    pid_t parent = -1;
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

// In the child: the parent's death signal, the folder, the output, then exec;
// on failure its errno goes down the status pipe. Only async-signal-safe calls.
[[noreturn]] void exec_in_child(const std::string& exe, char* const* argv, const SpawnOptions& options,
                                int status_fd) {
    int err = 0;
    if (!options.detached) {
        // Killed with its parent: a parent killed before this call is seen
        // through getppid, which then no longer names it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != options.parent) ::_exit(127);
    }
    if (!options.working_dir.empty() && ::chdir(options.working_dir.c_str()) != 0) {
        err = errno;
    } else {
        if (options.output_fd >= 0) {
            ::dup2(options.output_fd, STDOUT_FILENO);
            ::dup2(options.output_fd, STDERR_FILENO);
            if (options.output_fd > STDERR_FILENO) ::close(options.output_fd);
        }
        ::execv(exe.c_str(), argv);
        err = errno;
    }
    ssize_t ignored = ::write(status_fd, &err, sizeof err);
    (void)ignored;
    ::_exit(127);
}

// Reads `fd` to its end, keeping the first kOutputCap bytes.
std::string read_capped(int fd) {
    std::string text;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const std::size_t room = kOutputCap - std::min(kOutputCap, text.size());
        text.append(buf, std::min(room, static_cast<std::size_t>(n)));
    }
    return text;
}

// Starts the program already found at `exe` with the argument vector built
// from `program` and `args`, learns through a pipe closed on exec whether the
// exec succeeded, collects its output from `output_read` (when not -1), and
// waits for the child it forked.
Spawned spawn(const std::string& exe, const std::string& program, const std::vector<std::string>& args,
              const SpawnOptions& options, int output_read, std::string* output) {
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
    if (options.output_fd >= 0) ::close(options.output_fd);  // the child holds its own copy
    int child_err = 0;
    do {
        out.got = ::read(status_pipe[0], &child_err, sizeof child_err);
    } while (out.got < 0 && errno == EINTR);
    ::close(status_pipe[0]);
    if (output_read >= 0) {
        if (output != nullptr) *output = read_capped(output_read);
        ::close(output_read);
    }

    do {
        out.waited = ::waitpid(pid, &out.status, 0);
    } while (out.waited < 0 && errno == EINTR);
    return out;
}

}  // namespace

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& working_dir, ProcessOutput output) {
    ProcessResult result;
    const auto resolved = find_program_on_path(program);
    if (!resolved) return result;
    SpawnOptions options{working_dir, -1, false, ::getpid()};
    int output_read = -1;
    if (output == ProcessOutput::kCapture) {
        int output_pipe[2];
        if (::pipe2(output_pipe, O_CLOEXEC) != 0) return result;
        output_read = output_pipe[0];
        options.output_fd = output_pipe[1];  // dup2 in the child clears close-on-exec on the copies
    } else {
        options.output_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    }
    const Spawned s = spawn(*resolved, program, args, options, output_read, &result.output);
    if (!s.forked) {
        if (options.output_fd >= 0) ::close(options.output_fd);
        if (output_read >= 0) ::close(output_read);
        return result;
    }
    if (s.got > 0) return result;  // chdir or exec failed in the child
    result.started = true;
    if (s.waited == s.child && WIFEXITED(s.status)) result.exit_status = WEXITSTATUS(s.status);
    return result;
}

bool start_detached(const std::string& program, const std::vector<std::string>& args) {
    const auto resolved = find_program_on_path(program);
    if (!resolved) return false;
    const Spawned s = spawn(*resolved, program, args, {std::string(), -1, true, -1}, -1, nullptr);
    return s.forked && s.got == 0;
}

}  // namespace kivo
