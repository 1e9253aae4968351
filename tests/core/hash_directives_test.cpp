/*
 * Compiles # directives through both passes and compares the assembler lines and messages of pass
 * 2. Most directives turn into a line for the assembler with the operand text kept as typed, so
 * conditions are left for the assembler to evaluate and the statements of both branches are
 * compiled. The last test builds the work text by hand to fix which line number #ERROR prints.
 */
#include "compiler/core/hash_directives.h"

#include <gtest/gtest.h>

#include "tests/core/line_loop_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

struct Case {
    const char* statement;
    Lines output;
    Lines messages;
};

TEST(HashDirectives, OneLineEach) {
    // Output and messages are independent: "#ELSE anything" writes its line and also warns, while
    // a missing operand gives a message and no line. A statement separator or a comment ends the
    // operand, but the blank in front of it stays, hence "\t#define Level 2 " with a blank at the
    // end.
    const std::vector<Case> cases = {
        {"#ERROR \"Too slow\"", {"\tError \"Line[1] Too slow\""}, {}},
        {"#ERROR \"No end quote", {"\tError \"Line[1] No end quote\""}, {}},
        {"#ERROR Too slow", {}, {"Missing quotes"}},
        {"#INCLUDE <p16f84.inc>", {"\t#Include <p16f84.inc>"}, {}},
        {"#INCLUDE defs.inc", {"\t#Include defs.inc"}, {}},
        {"#INCLUDE \"defs.inc\"", {"\t#Include 100"}, {"Text after the statement is ignored: 'FS.INC\"'"}},  // a quoted operand reads as a character constant
        {"#INCLUDE", {}, {"Syntax Error"}},
        {"#IF Debug == 1", {"\tif Debug == 1"}, {}},
        {"#IF", {}, {"Syntax Error"}},
        {"#ELSE anything", {"\telse"}, {"Text after the statement is ignored: 'ANYTHING'"}},
        {"#ENDIF anything", {"\tendif"}, {"Text after the statement is ignored: 'ANYTHING'"}},
        {"#WHILE Count < 3", {"\twhile Count < 3"}, {}},
        {"#WHILE", {}, {"Syntax Error"}},
        {"#ENDW", {"\tendw"}, {}},
        {"#IFDEF Debug", {"\tifdef Debug"}, {}},
        {"#IFDEF", {}, {"Syntax Error"}},
        {"#IFNDEF Debug", {"\tifndef Debug"}, {}},
        {"#IFNDEF", {}, {"Syntax Error"}},
        {"#DEFINE DEBUG 1", {"\t#define DEBUG 1"}, {}},
        {"#DEFINE", {}, {"Syntax Error"}},
        {"#UNDEFINE DEBUG", {"\t#undefine DEBUG"}, {}},
        {"#UNDEFINE", {}, {"Syntax Error"}},
        {"#DEFINE Level 2 : NOP", {"\t#define Level 2 ", "\tNop"}, {}},
        {"#IFDEF Debug ' only when debugging", {"\tifdef Debug "}, {}},
    };
    for (const auto& c : cases) {
        // Each statement is the only line of its own program, which is why the #ERROR rows expect
        // Line[1].
        test::LineProgram p({c.statement});
        EXPECT_EQ(p.compile(), c.output) << c.statement;
        EXPECT_EQ(p.messages(), c.messages) << c.statement;
    }
}

TEST(HashDirectives, BothBranchesAreCompiled) {
    test::LineProgram p({"#IF Debug", "NOP", "#ELSE", "CLRW", "#ENDIF", "#WHILE N < 2", "OPTION", "#ENDW"});
    EXPECT_EQ(p.compile(),
              (Lines{"\tif Debug", "\tNop", "\telse", "\tClrw", "\tendif", "\twhile N < 2", "\tOption", "\tendw"}));
    EXPECT_TRUE(p.host.messages.empty());
}

// The number in the message is the line's place in the work text, which
// counts the lines of included files inserted above it.
TEST(HashDirectives, ErrorLineCountsIncludedLines) {
    test::LineProgram p({});
    p.cx.workfile.clear();
    for (int i = 0; i < 11; ++i) p.cx.workfile.add(make_work_line("", i, "' main"));
    for (int i = 0; i < 30; ++i) p.cx.workfile.add(make_work_line("DEFS.INC", i, "' included"));
    p.cx.workfile.add(make_work_line("", 11, "#ERROR \"Too slow\""));
    EXPECT_EQ(p.compile(), (Lines{"\tError \"Line[42] Too slow\""}));
}

}  // namespace
}  // namespace kivo
