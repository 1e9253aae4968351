#include "platform/process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_paths.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

TEST(Process, ReportsStartAndExitStatus) {
    struct Case {
        const char* program;
        bool started;
        int exit_status;
    } cases[] = {
        {"true", true, 0},
        {"false", true, 1},
        {"no-such-program-kivo", false, -1},
        {"/nonexistent/true", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const ProcessResult r = run_process(c.program, {}, "", ProcessOutput::kDiscard);
        EXPECT_EQ(r.started, c.started);
        EXPECT_EQ(r.exit_status, c.exit_status);
    }
}

TEST(Process, RunsInTheGivenFolderWithoutAShell) {
    test::TempDir dir("kivo process dir");
    // Every argument reaches the program as it stands: no shell splits or expands it.
    const std::string odd = "a b;touch pwned $(echo x) `y`";
    const ProcessResult r = run_process("touch", {odd, "second"}, dir.path(), ProcessOutput::kDiscard);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_TRUE(file_exists(dir.file(odd)));
    EXPECT_TRUE(file_exists(dir.file("second")));
    EXPECT_FALSE(file_exists(dir.file("pwned")));
}

TEST(Process, MissingWorkingFolderMeansNotStarted) {
    EXPECT_FALSE(run_process("true", {}, "/nonexistent/folder/kivo", ProcessOutput::kDiscard).started);
}

TEST(Process, CapturesTheProgramsOutput) {
    const ProcessResult r = run_process("sh", {"-c", "echo out; echo err >&2; exit 3"}, "", ProcessOutput::kCapture);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exit_status, 3);
    EXPECT_EQ(r.output, "out\nerr\n");
    // A program that writes without end is capped, and still waited for.
    const ProcessResult big = run_process("sh", {"-c", "head -c 100000 /dev/zero"}, "", ProcessOutput::kCapture);
    EXPECT_EQ(big.exit_status, 0);
    EXPECT_EQ(big.output.size(), kOutputCap);
}

// A compile that is stopped (the compiler killed, the window closed) must not
// leave the program it waits for running: that program dies with its parent.
TEST(Process, AProgramWaitedForDiesWithItsParent) {
    test::TempDir dir;
    const std::string pid_file = dir.file("pid");
    const pid_t parent = ::fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) {
        run_process("sh", {"-c", "echo $$ > pid.tmp && mv pid.tmp pid && exec sleep 30"}, dir.path(),
                    ProcessOutput::kDiscard);
        ::_exit(0);
    }
    std::string text;
    for (int i = 0; i < 500 && text.empty(); ++i) {
        ::usleep(10000);
        text = test::read_file(pid_file);
    }
    ASSERT_FALSE(text.empty()) << "the program did not start";
    const pid_t program = static_cast<pid_t>(std::stol(text));
    ::kill(parent, SIGKILL);
    int status = 0;
    ::waitpid(parent, &status, 0);
    // Gone, or a zombie waiting for init to collect it.
    bool ended = false;
    for (int i = 0; i < 300 && !ended; ++i) {
        const std::string stat = test::read_file("/proc/" + std::to_string(program) + "/stat");
        const std::size_t close = stat.rfind(')');
        ended = stat.empty() || (close != std::string::npos && stat.compare(close + 2, 1, "Z") == 0);
        if (!ended) ::usleep(10000);
    }
    if (!ended) ::kill(program, SIGKILL);
    EXPECT_TRUE(ended) << "the program outlived its parent";
}

TEST(Process, FindsProgramsOnPath) {
    EXPECT_TRUE(find_program_on_path("true").has_value());
    EXPECT_FALSE(find_program_on_path("no-such-program-kivo").has_value());
    EXPECT_FALSE(find_program_on_path("").has_value());
    test::TempDir dir;
    EXPECT_FALSE(find_program_on_path(dir.path()).has_value());  // a folder is no program
}

}  // namespace
}  // namespace kivo
