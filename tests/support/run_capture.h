// Runs a program for a test and captures its standard output and error.
#pragma once

#include <string>
#include <vector>

namespace kivo::test {

struct CapturedRun {
    int exit_status = -1;  // -1 when it could not be started or did not exit normally
    std::string out;
    std::string err;
    // Both outputs, standard output first (what a shell's "2>&1" into a file
    // gives for a program that prints its errors at the end).
    std::string text() const { return out + err; }
};

// Runs argv[0] (a path, or a bare program name looked up on PATH) with the
// other items as its arguments, no shell between, in `working_dir` (the
// current folder when empty), standard input from /dev/null; waits for it.
CapturedRun run_captured(const std::vector<std::string>& argv, const std::string& working_dir);

}  // namespace kivo::test
