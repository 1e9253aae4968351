/*
 * Exercises the loop that splits source lines into labels and statements and runs them in two
 * passes. Most tests compile a small program and compare the lines and messages of pass 2, with
 * labels and macros recorded in pass 1. Others set the pass, line index and loop depth by hand and
 * call the loop directly, as a block compiler would for its body. Together they fix where a line
 * is abandoned: at an error, at a block end word or at the end of the text.
 */
#include "compiler/core/line_loop.h"

#include <gtest/gtest.h>

#include "tests/core/line_loop_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

struct Case {
    const char* name;
    Lines source;
    Lines output;
    Lines messages;
    bool prefix = false;  // compare only the first lines (later ones depend on other statements)
};

Lines head(const Lines& all, const Lines& expected, bool prefix) {
    // A result shorter than expected is returned whole, so a missing line still fails the
    // comparison. With prefix set and nothing expected the result is cut to nothing: the "reserved
    // macro name" row therefore compares only its message.
    if (!prefix || all.size() <= expected.size()) return all;
    return Lines(all.begin(), all.begin() + static_cast<long>(expected.size()));
}

// The hook is needed because the fixture resets flags such as remarks_on at the start of each
// pass, so a value set before compile() would be lost. The default is an empty function, which the
// fixture skips.
void check(const Case& c, const std::function<void(CompileContext&)>& before_pass2 = {}) {
    test::LineProgram p(c.source);
    p.before_pass2 = before_pass2;
    // Has to come before the messages are read, since compile() produces them and clears those of
    // pass 1.
    EXPECT_EQ(head(p.compile(), c.output, c.prefix), c.output) << c.name;
    EXPECT_EQ(head(p.messages(), c.messages, c.prefix), c.messages) << c.name;
}

TEST(LineLoop, LineHeads) {
    // A label normally gets a bank reset, "\tR@B", behind it; a dash after the colon or a
    // following CDATA leaves it out. Words left over after a statement take the rest of the line
    // with them, so in "NOP extra words : CLRW" the CLRW is not compiled.
    const Case cases[] = {
        {"label alone", {"LOOP:"}, {"LOOP\tR@B"}, {}},
        {"label in capitals", {"loop:  nop"}, {"LOOP\tR@B", "\tNop"}, {}},
        {"label with dash", {"LOOP:- NOP"}, {"LOOP", "\tNop"}, {}},
        {"label before CDATA", {"TABLE: CDATA 1,2"}, {"TABLE"}, {}, true},
        {"two statements", {"NOP : CLRW"}, {"\tNop", "\tClrw"}, {}},
        {"separator at the end", {"NOP :"}, {"\tNop"}, {}},
        {"trailing words ignored, with a warning",
         {"NOP extra words : CLRW"},
         {"\tNop"},
         {"Text after the statement is ignored: 'EXTRA WORDS : CLRW'"}},
        {"trailing comment", {"NOP ' comment : CLRW"}, {"\tNop"}, {}},
        {"quote ends the head word", {"END' stop"}, {}, {}},
        {"comment forms", {"' a", "; b", "REM c", "", " \t "}, {}, {}},
        {"three statements", {"SETC : CLRC :  SKIP"}, {"\tBsf 3,0", "\tBcf 3,0", "\tGoto $+1"}, {}},
        {"only one label per head", {"A: B: NOP"}, {"A\tR@B"}, {}, true},
        {"a label-like word is a label", {"BRSET:"}, {"BRSET\tR@B"}, {}},
        {"a label that is an instruction of the assembler", {"SETC:"}, {"SETC\tR@B"},
         {"'SETC' is an instruction word of the assembler"}},
        {"digit label", {"1LOOP: NOP"}, {"1LOOP\tR@B"}, {"Labels must not start with a number"}, true},
        {"reserved macro name", {"PRINT MACRO X"}, {}, {"'PRINT' is a reserved KEYWORD"}, true},
    };
    for (const auto& c : cases) check(c);
}

TEST(LineLoop, OnlyTheFirstWordOfAHeadIsALabel) {
    test::LineProgram p({"A: B: NOP", "BLINK MACRO PIN", "PRINT MACRO"});
    p.compile();
    // B is not recorded, as it is the second word of its head, and PRINT is missing from the
    // macros because it is a keyword.
    EXPECT_EQ(p.cx.labels.names, (Lines{"A"}));
    EXPECT_EQ(p.cx.macros.names, (Lines{"BLINK"}));
}

TEST(LineLoop, InterruptLabelHasNoBankReset) {
    check({"isr", {"ISR:", "OTHER:"}, {"ISR", "OTHER\tR@B"}, {}},
          [](CompileContext& cx) { cx.pass.interrupt_label = "ISR"; });
}

TEST(LineLoop, RemarksCopyTheLineOnceAfterTheLabel) {
    // The two STOPs share one remark, written after the label and before their code. Each STOP
    // takes a label number of its own, and the counter starts at 1, so the first numbers used are
    // 2 and 3.
    check({"remarks", {"LOOP: STOP : STOP", "REM Hello There"},
           {"LOOP\tR@B", "; STOP : STOP", "Mv@lab2 R@B", "\tClrwdt", "\tF@G Mv@lab2", "Mv@lab3 R@B", "\tClrwdt",
            "\tF@G Mv@lab3", "; Hello There"},
           {}},
          [](CompileContext& cx) { cx.pass.remarks_on = true; });
}

TEST(LineLoop, LabelsResolveForwardAndBackward) {
    // JUMP LATER works because pass 1 has recorded every label before pass 2 looks one up. The
    // failed JUMP MISSING still writes its Goto, but the NOP behind it on the same line is
    // dropped, and compiling goes on with the next line. "$-1" is passed on without a label
    // search.
    test::LineProgram p({"START: NOP", "JUMP LATER", "JUMP START", "later: JUMP MISSING : NOP", "JUMP START : NOP", "JUMP $-1"});
    EXPECT_EQ(p.compile(), (Lines{"START\tR@B", "\tNop", "\tGoto LATER", "\tGoto START", "LATER\tR@B",
                                  "\tGoto MISSING", "\tGoto START", "\tNop", "\tGoto $-1"}));
    EXPECT_EQ(p.messages(), (Lines{"Label 'MISSING' not found"}));
    EXPECT_EQ(p.cx.labels.names, (Lines{"START", "LATER"}));
}

TEST(LineLoop, StopsAfterTheSecondError) {
    test::LineProgram p({"JUMP A", "NOP", "JUMP B : JUMP C", "CLRW", "JUMP D"});
    // The second error stops the compilation: JUMP C on the same line and both lines after it
    // leave no output.
    EXPECT_EQ(p.compile(), (Lines{"\tGoto A", "\tNop", "\tGoto B"}));
    EXPECT_EQ(p.messages(), (Lines{"Label 'A' not found", "Label 'B' not found", "\tToo many COMPILER ERRORS."}));
    EXPECT_EQ(p.host.messages[1], "Error at Line [3]\tIn file [PROG.BAS]\tJUMP B : JUMP C\t*** Label 'B' not found! ***");
    // The loop ends with the line index at its bound, so no further line is fetched.
    EXPECT_EQ(p.cx.pass.line_index, p.cx.pass.line_bound);
}

TEST(LineLoop, BlockEndOutsideABlockIsReportedAndCompilingGoesOn) {
    const struct { const char* word; const char* message; } words[] = {
        {"ENDIF", "ENDIF without IF"}, {"ELSE", "ELSE without IF"}, {"WEND", "WEND without WHILE"},
        {"NEXT", "NEXT without FOR"}, {"UNTIL", "UNTIL without REPEAT"},
    };
    for (const auto& w : words) {
        // The end word abandons the rest of its line, so CLRC is missing, but CLRW on the next
        // line is compiled.
        check({w.word, {"NOP", std::string("SETC : ") + w.word + " : CLRC", "CLRW"},
               {"\tNop", "\tBsf 3,0", "\tClrw"}, {w.message}});
    }
}

TEST(LineLoop, InsideABlockTheLoopReturnsAtTheEndWord) {
    test::LineProgram p({"NOP", "CLRW", "ENDIF : SETC", "CLRC"});
    p.cx.line_count = 4;
    p.cx.pass_number = 2;
    // Starts at the second line, so the NOP of the first must not appear in the output.
    p.cx.pass.line_index = 1;
    p.cx.line_loop.loop_depth = 1;  // as when a block compiler calls the loop for its body
    EXPECT_EQ(compile_lines(p.cx), BlockEnd::endif);
    // The index still points at the ENDIF line and the position in it is kept, which lets the
    // caller compile the SETC behind the end word.
    EXPECT_EQ(p.cx.pass.line_index, 2);
    EXPECT_EQ(p.cx.asmlist.lines, (Lines{"\tClrw"}));
    EXPECT_TRUE(p.host.messages.empty());
    // The block compiler goes on after the end word on the same line.
    EXPECT_EQ(compile_line(p.cx), BlockEnd::none);
    EXPECT_EQ(p.cx.asmlist.lines, (Lines{"\tClrw", "\tBsf 3,0"}));
}

TEST(LineLoop, BlockEndEndsTheLineInPassOneToo) {
    test::LineProgram p({"ENDIF : LATE: NOP", "EARLY: NOP"});
    p.compile();
    // LATE stands behind an end word, where pass 2 would not reach it either, so pass 1 must not
    // record it.
    EXPECT_EQ(p.cx.labels.names, (Lines{"EARLY"}));
}

TEST(LineLoop, NothingToReadAtTheLastLine) {
    test::LineProgram p({"NOP"});
    p.cx.line_count = 1;
    p.cx.pass_number = 2;
    // The index equals the line count, so there is no line left to read. The depth must be back at
    // 0 on this early way out too, or a later end word would be taken as closing a block.
    p.cx.pass.line_index = 1;
    compile_lines(p.cx);
    EXPECT_TRUE(p.cx.asmlist.empty());
    EXPECT_EQ(p.cx.line_loop.loop_depth, 0);
}

TEST(LineLoop, FindStatementSeparator) {
    test::LineProgram p({});
    p.cx.line_buf = p.cx.line_text = "X  : Y";
    p.cx.line_len = 6;
    // From position 1 the search passes two blanks and stops on the colon at 3, not behind it.
    // From 4 there is no colon left, so it returns 0 and leaves the position at the line length,
    // 6.
    p.cx.line_pos = 1;
    EXPECT_EQ(find_statement_separator(p.cx), ':');
    EXPECT_EQ(p.cx.line_pos, 3);
    p.cx.line_pos = 4;
    EXPECT_EQ(find_statement_separator(p.cx), 0);
    EXPECT_EQ(p.cx.line_pos, 6);
}

}  // namespace
}  // namespace kivo
