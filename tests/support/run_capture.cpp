/*
 * Spawns the child with its output streams sent to files in a temporary folder, waits for it, then
 * reads the files back. With files instead of pipes, a talkative child cannot block on a full pipe
 * while the parent sits in waitpid.
 */
#include "tests/support/run_capture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace kivo::test {

CapturedRun run_captured(const std::vector<std::string>& argv, const std::string& working_dir) {
    CapturedRun run;
    TempDir capture("kivo capture");
    const std::string out_path = capture.file("out");
    const std::string err_path = capture.file("err");

    // The pointers in cargv lead into these copies, so args must stay alive and unresized until
    // the spawn call returns.
    std::vector<std::string> args = argv;
    std::vector<char*> cargv;
    for (auto& a : args) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!working_dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, working_dir.c_str());
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return run;
    int status = 0;
    // A child ended by a signal keeps exit_status at -1, but its output so far is still read.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
    run.out = read_file(out_path);
    run.err = read_file(err_path);
    return run;
}

}  // namespace kivo::test
