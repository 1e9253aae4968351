// The headless compile command as a user runs it.
#include <gtest/gtest.h>

#include "platform/file_paths.h"
#include "tests/support/run_capture.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// The text that standard error must end with when the arguments are wrong; the check looks at the
// tail only, so a more specific complaint may come before it.
constexpr const char* kUsage = "usage: kivoc [--install-dir DIR] [--] FILE.bas\n";

// Each argument list must end in exit status 2 with nothing on standard output. Status 1 belongs
// to programs that fail to compile, as the later tests expect, so a caller can tell a wrong call
// from a wrong program.
TEST(Kivoc, WrongArgumentsGiveTheUsageLine) {
    test::TempDir dir;
    const std::string source = dir.write("prog.bas", "");
    // In order: no file, an unknown option, an option without its value, two files, a repeated
    // option, several names after "--", a file that does not exist, and a folder. The source
    // itself exists, so apart from the last two cases the refusal has to come from the form of the
    // arguments.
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
        // This has to be an assertion: with a shorter error text the subtraction below would wrap
        // around to a huge position, and substr would throw instead of reporting a failed check.
        ASSERT_GE(run.err.size(), std::string(kUsage).size());
        EXPECT_EQ(run.err.substr(run.err.size() - std::string(kUsage).size()), kUsage);
    }
}

// The spaces in the folder and file names check that the paths survive as single arguments. The
// outputs must land next to the source, so the run starts in a second folder that must stay free
// of them.
TEST(Kivoc, CompilesBesideTheSourceWhateverTheCurrentFolder) {
    test::TempDir dir("kivoc src");
    test::TempDir elsewhere("kivoc cwd");
    const std::string source = dir.write("my prog.bas", "");
    const auto run = test::run_captured({KIVOC_PATH, source, "--install-dir", KIVO_INSTALL_DIR}, elsewhere.path());
    EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    // rfind with position 0 can match at the start only, so a result of 0 means "begins with"; the
    // rest of that line is left open.
    EXPECT_EQ(run.out.rfind("\tMORVELIN VORN COMPILED OK.  ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\n\t26 Variables used in the DEFAULT 16F84 from a possible "), std::string::npos) << run.out;
    for (const char* ext : {".asm", ".mvp", ".hex"}) EXPECT_TRUE(file_exists(dir.file(std::string("my prog") + ext))) << ext;
    EXPECT_FALSE(file_exists(elsewhere.file("my prog.asm")));
}

// After "--" a name starting with '-' is the source file, not an option.
TEST(Kivoc, NamesAfterTheOptionsEndAreFiles) {
    test::TempDir dir("kivoc dash");
    dir.write("-prog.bas", "");
    // The source is named relative to the current folder, so the run has to start in the folder
    // that holds it.
    const auto run = test::run_captured({KIVOC_PATH, "--install-dir", KIVO_INSTALL_DIR, "--", "-prog.bas"}, dir.path());
    EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
    EXPECT_TRUE(file_exists(dir.file("-prog.hex")));
}

// Compile errors belong on standard output and message box texts on standard error. Both streams
// are compared whole, so an extra or repeated line fails the test.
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
        // An empty folder given as the install folder when with_inc is false, so the compiler
        // finds no device file there.
        test::TempDir no_inc("kivoc no inc");
        const std::string source = dir.write("prog.bas", c.source);
        const auto run =
            test::run_captured({KIVOC_PATH, "--install-dir", c.with_inc ? KIVO_INSTALL_DIR : no_inc.path(), source}, "");
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

// Inputs a user may feed in by mistake: each is refused with a message at its
// line, or compiled as meant; none hangs or passes for a good compile.
TEST(Kivoc, FaultyInputsGetAClearAnswer) {
    // One declaration, 100050 comment lines and one assignment make 100052 lines, just over the
    // limit of 100000 named in the expected message.
    const std::string too_long = [] {
        std::string text = "DIM A AS BYTE\n";
        for (int i = 0; i < 100050; ++i) text += "' comment\n";
        return text + "A = 2\n";
    }();
    struct Case {
        const char* name;
        // A std::string, because the NUL case has a zero byte inside: its explicit length of 25
        // keeps the text after that byte, where a plain literal would end at it. The byte order
        // mark literals are split after \xBF because the D of DIM would otherwise be read as a
        // further hex digit.
        std::string source;
        const char* include_name;  // a file beside the source, or nullptr
        const char* include_text;
        int exit_status;
        std::string out;  // the whole output, or its start for a good compile
    } cases[] = {
        {"macro defined inside itself", "DEVICE 16F84\nP MACRO A\nP MACRO A\nENDM\nP 1\n", nullptr, nullptr, 1,
         "Error at Line [3]\tIn file [prog.bas]\tP MACRO A\t*** Macro 'P' is defined inside macro 'P': end that one "
         "with ENDM first! ***\n"},
        {"macro without ENDM", "DEVICE 16F84\nP MACRO A\nNOP\n", nullptr, nullptr, 1,
         "Error at Line [2]\tIn file [prog.bas]\tP MACRO A\t*** Macro 'P' has no ENDM! ***\n"},
        {"NUL in a line", std::string("DIM X AS BYTE\nX = 1\0 + 2\n", 25), nullptr, nullptr, 1,
         "Error at Line [2]\tIn file [prog.bas]\tX = 1<NUL> + 2\t*** A NUL character (byte 0) cannot stand in a "
         "line! ***\n"},
        {"byte order marks", "\xEF\xBB\xBF" "DIM A AS BYTE\nINCLUDE \"b.inc\"\nA = B\n", "B.INC",
         "\xEF\xBB\xBF" "DIM B AS BYTE\n", 0, "\tMORVELIN VORN COMPILED OK.  "},
        {"marker in an INCLUDE name", "INCLUDE \"a][1]b.inc\"\nY = 1\n", "A][1]B.INC", "DIM Y AS BYTE\n", 0,
         "\tMORVELIN VORN COMPILED OK.  "},
        {"longer than a pass reads", too_long, nullptr, nullptr, 1,
         "\tThe program is longer than the 100000 lines the compiler reads!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir("kivoc input");
        const std::string source = dir.write("prog.bas", c.source);
        if (c.include_name) dir.write(c.include_name, c.include_text);
        const auto run = test::run_captured({KIVOC_PATH, "--install-dir", KIVO_INSTALL_DIR, source}, "");
        EXPECT_EQ(run.exit_status, c.exit_status) << run.out << run.err;
        // A good compile is matched by its first words only, while a refusal must give exactly the
        // expected message and nothing else.
        if (c.exit_status == 0) {
            EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out;
        } else {
            EXPECT_EQ(run.out, c.out);
        }
    }
}

}  // namespace
}  // namespace kivo
