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
    std::string output;    // what it wrote to standard output and error (capped), when captured
};

// What becomes of the standard output and error of a program waited for.
enum class ProcessOutput { kDiscard, kCapture };


// Runs `program` (a path, or a bare name looked up on PATH) with `args` (not
// including the program name) in the folder `working_dir` (the current folder when
// empty) and waits for it to end. Its standard output and error go to /dev/null,
// or, with ProcessOutput::kCapture, into `output` (the first kOutputCap bytes).
// The program is killed when this process dies first, so that a compile that is
// stopped never leaves an assembler running on its own.
ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& working_dir, ProcessOutput output);

constexpr std::size_t kOutputCap = 4096;

// Starts `program` (a path, or a bare name looked up on PATH) with `args`
// detached from this process: it is not waited for and leaves no zombie.
// False when the program could not be executed.
bool start_detached(const std::string& program, const std::vector<std::string>& args);

// The full path of an executable `name` in the folders of PATH; none when absent.
std::optional<std::string> find_program_on_path(const std::string& name);

}  // namespace kivo
