// Starting an outside program without a shell: the program and its arguments are
// passed as a vector, so no file name can change what is run.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kivo {

struct ProcessResult {
    bool started = false;  // the program could be started
    int exit_status = -1;  // its exit status; -1 when it did not end normally
};

// Runs `program` (a path, or a bare name looked up on PATH) with `args` (not
// including the program name) in the folder `working_dir` (the current folder when
// empty) and waits for it to end. With `discard_output` its standard output and
// error go to /dev/null.
ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& working_dir, bool discard_output);

// Starts `program` (a path, or a bare name looked up on PATH) with `args`
// detached from this process: it is not waited for and leaves no zombie.
// False when the program could not be executed.
bool start_detached(const std::string& program, const std::vector<std::string>& args);

// The full path of an executable `name` in the folders of PATH; none when absent.
std::optional<std::string> find_program_on_path(const std::string& name);

}  // namespace kivo
