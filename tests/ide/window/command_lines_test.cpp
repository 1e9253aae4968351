// Splitting configured command lines and the programmers' argument vectors.
#include <gtest/gtest.h>

#include <unistd.h>

#include "ide/window/command_lines.h"
#include "ide/window/launcher.h"
#include "tests/support/temp_dir.h"

namespace kivo::test {
namespace {

using Args = std::vector<std::string>;

// Quotes group blanks and may stand inside a word, so a"b c"d is one argument. A backslash escapes
// a quote or another backslash and otherwise stays, as in C:\path\prog. Shell operators come out
// as ordinary text.
TEST(CommandLines, SplitsAtBlanksWithQuotesAndEscapes) {
    const struct {
        const char* line;
        Args args;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"-p", {"-p"}},
        {"  -p  -x\t-y ", {"-p", "-x", "-y"}},
        {"-f \"my file.hex\" -q", {"-f", "my file.hex", "-q"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\"", {""}},
        {"x \\\"y\\\" \\\\z", {"x", "\"y\"", "\\z"}},
        {"; rm -rf / && echo $HOME | cat", {";", "rm", "-rf", "/", "&&", "echo", "$HOME", "|", "cat"}},
        {"\"unclosed quote", {"unclosed quote"}},
        {"C:\\path\\prog", {"C:\\path\\prog"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split_command_line(c.line), c.args) << c.line;
}

// The path holds blanks, a semicolon and $( ), so splitting it together with the options would
// break it up. An empty path adds no argument.
TEST(CommandLines, TheHexFileIsAlwaysOneArgument) {
    const std::string hex = "/home/u/my progs/a;b $(x).hex";
    EXPECT_EQ(external_programmer_arguments("-p -x", hex), (Args{"-p", "-x", hex}));
    EXPECT_EQ(external_programmer_arguments("", hex), (Args{hex}));
    EXPECT_EQ(external_programmer_arguments("-p", ""), (Args{"-p"})) << "no HEX file before a compile";
    EXPECT_EQ(epic_arguments("16F84", hex), (Args{"-dPIC16F84", hex}));
    EXPECT_EQ(epic_arguments("", ""), (Args{"-dPIC"}));
}

// After -c and the script, sh takes the next argument as $0, here the output file, and the rest as
// "$@". printf repeats its format, so each argument ends in a bar.
TEST(Launcher, StartsWithoutAShellAndReportsAMissingProgram) {
    TempDir dir("launch");
    const std::string marker = dir.file("out file");
    // sh is the program here only to write its own arguments; the argument text reaches it unchanged.
    ASSERT_TRUE(start_detached("/bin/sh", {"-c", "printf '%s|' \"$@\" > \"$0\"", marker, "a b", "$(false);x"}));
    // The detached program may still be running, so wait up to 2 seconds in steps of 10 ms.
    for (int i = 0; i < 200 && read_file(marker).empty(); ++i) usleep(10000);
    EXPECT_EQ(read_file(marker), "a b|$(false);x|");
    EXPECT_FALSE(start_detached(dir.file("no such program"), {}));
    EXPECT_FALSE(start_detached(dir.path(), {})) << "a folder is no program";
}

}  // namespace
}  // namespace kivo::test
