// Runs a program for a test and captures its standard output and error.
#pragma once

#include <string>
#include <vector>

namespace kivo::test {

struct CapturedRun {
    int exit_status = -1;  // -1 when it could not be started or did not exit normally
    std::string out;
    std::string err;
};

// argv[0] is the program's path; runs it in `working_dir` and waits for it.
CapturedRun run_captured(const std::vector<std::string>& argv, const std::string& working_dir);

}  // namespace kivo::test
