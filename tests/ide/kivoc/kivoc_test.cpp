// The headless compile command as a user runs it.
#include <gtest/gtest.h>

#include "platform/file_paths.h"
#include "tests/support/run_capture.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

constexpr const char* kUsage = "usage: kivoc [--install-dir DIR] [--] FILE.bas\n";

TEST(Kivoc, WrongArgumentsGiveTheUsageLine) {
    test::TempDir dir;
    const std::string source = dir.write("prog.bas", "");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--bogus", source},
        {source, "--install-dir"},
        {source, source},
        {source, "--install-dir", "a", "--install-dir", "b"},
        {"--", source, "--", source},
        {dir.file("missing.bas")},
        {dir.path()},  // a folder is no source file
    };
    for (const auto& args : cases) {
        std::vector<std::string> argv{KIVOC_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        const auto run = test::run_captured(argv, "");
        SCOPED_TRACE(args.empty() ? std::string("(none)") : args[0]);
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_TRUE(run.out.empty());
        ASSERT_GE(run.err.size(), std::string(kUsage).size());
        EXPECT_EQ(run.err.substr(run.err.size() - std::string(kUsage).size()), kUsage);
    }
}

TEST(Kivoc, CompilesBesideTheSourceWhateverTheCurrentFolder) {
    test::TempDir dir("kivoc src");
    test::TempDir elsewhere("kivoc cwd");
    const std::string source = dir.write("my prog.bas", "");
    const auto run = test::run_captured({KIVOC_PATH, source, "--install-dir", KIVO_INSTALL_DIR}, elsewhere.path());
    EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("\tMORVELIN VORN COMPILED OK.  ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\n\t26 Variables used in the DEFAULT 16F84 from a possible "), std::string::npos) << run.out;
    for (const char* ext : {".asm", ".mvp", ".hex"}) EXPECT_TRUE(file_exists(dir.file(std::string("my prog") + ext))) << ext;
    EXPECT_FALSE(file_exists(elsewhere.file("my prog.asm")));
}

// After "--" a name starting with '-' is the source file, not an option.
TEST(Kivoc, NamesAfterTheOptionsEndAreFiles) {
    test::TempDir dir("kivoc dash");
    dir.write("-prog.bas", "");
    const auto run = test::run_captured({KIVOC_PATH, "--install-dir", KIVO_INSTALL_DIR, "--", "-prog.bas"}, dir.path());
    EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
    EXPECT_TRUE(file_exists(dir.file("-prog.hex")));
}

TEST(Kivoc, ErrorsExitWithOneAndMessageBoxesGoToStandardError) {
    struct Case {
        const char* name;
        const char* source;
        bool with_inc;
        const char* out;
        const char* err;
    } cases[] = {
        {"include error", "INCLUDE nothing\n", true, "\tQuotes missing in INCLUDE directive!\n", ""},
        {"no device file", "", false, "\t\t*** DEVICE NOT SPECIFIED ***\n",
         "Unrecognised PIC type.\nUnrecognised PIC type.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir("kivoc err");
        test::TempDir no_inc("kivoc no inc");
        const std::string source = dir.write("prog.bas", c.source);
        const auto run =
            test::run_captured({KIVOC_PATH, "--install-dir", c.with_inc ? KIVO_INSTALL_DIR : no_inc.path(), source}, "");
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
}  // namespace kivo
