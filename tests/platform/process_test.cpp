#include "platform/process.h"

#include <gtest/gtest.h>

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
        const ProcessResult r = run_process(c.program, {}, "", true);
        EXPECT_EQ(r.started, c.started);
        EXPECT_EQ(r.exit_status, c.exit_status);
    }
}

TEST(Process, RunsInTheGivenFolderWithoutAShell) {
    test::TempDir dir("kivo process dir");
    // Every argument reaches the program as it stands: no shell splits or expands it.
    const std::string odd = "a b;touch pwned $(echo x) `y`";
    const ProcessResult r = run_process("touch", {odd, "second"}, dir.path(), true);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_TRUE(file_exists(dir.file(odd)));
    EXPECT_TRUE(file_exists(dir.file("second")));
    EXPECT_FALSE(file_exists(dir.file("pwned")));
}

TEST(Process, MissingWorkingFolderMeansNotStarted) {
    EXPECT_FALSE(run_process("true", {}, "/nonexistent/folder/kivo", true).started);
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
