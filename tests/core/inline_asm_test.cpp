/*
 * Compiles programs with inline assembler, given either as single lines starting with @ or as
 * blocks between ASM and ENDASM, and compares the copied text. Copied text keeps its case, and its
 * blanks at the end of the line. Blocks are framed by a bank reset and two comment lines, and
 * their labels can still be reached by BASIC jumps.
 */
#include "compiler/core/inline_asm.h"

#include <gtest/gtest.h>

#include "tests/core/line_loop_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

struct Case {
    const char* what;
    Lines program;
    Lines output;
};

void check(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        test::LineProgram p(c.program);
        EXPECT_EQ(p.compile(), c.output) << c.what;
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty message list.
        EXPECT_TRUE(p.host.messages.empty()) << c.what << ": " << p.host.messages.front();
    }
}

TEST(InlineAsm, AtLines) {
    // The @ is replaced by one blank and the text behind it is copied: "@movlw 5" gives " movlw
    // 5", and "@ nop" gives two blanks. Blanks in front of the @ are dropped. A colon behind it
    // belongs to the copied text and does not start another statement.
    check({
        {"blank after @", {"@ bsf PORTB,0"}, {"  bsf PORTB,0"}},
        {"instruction right after @", {"@movlw 5"}, {" movlw 5"}},
        {"case and trailing blanks as typed", {"@MovLW 5   "}, {" MovLW 5   "}},
        {"indented line", {"    @ nop"}, {"  nop"}},
        {"the whole line is taken", {"@ nop : CLRW"}, {"  nop : CLRW"}},
        {"after a label", {"Here: @ nop"}, {"HERE\tR@B", "  nop"}},
        {"after a statement", {"CLRW : @ nop"}, {"\tClrw", "  nop"}},
    });
}

TEST(InlineAsm, Blocks) {
    const Lines framed_end = {"; End of Inline Code"};
    // Inside a block leading blanks are removed and empty lines are dropped. ENDASM counts in
    // either case, but only as the first word of its line, and whatever follows it on that line is
    // not copied. Blocks do not nest: a second ASM writes the frame again and a single ENDASM ends
    // both.
    check({
        {"indentation, comment and empty line",
         {"ASM", "    movlw 5", "; a comment", "", "\tMovwf PORTB  ", "ENDASM", "NOP"},
         {"\tR@B", "; Start of Inline Code", "movlw 5", "; a comment", "Movwf PORTB  ", "; End of Inline Code",
          "\tNop"}},
        {"ENDASM after a label is copied",
         {"ASM", "Lbl: ENDASM", "endasm ; done", "CLRW"},
         {"\tR@B", "; Start of Inline Code", "Lbl: ENDASM", "; End of Inline Code", "\tClrw"}},
        {"a second ASM repeats the frame",
         {"ASM", "ASM", "nop", "ENDASM"},
         {"\tR@B", "; Start of Inline Code", "\tR@B", "; Start of Inline Code", "nop", "; End of Inline Code"}},
        {"no ENDASM: everything after ASM is copied",
         {"CLRW", "ASM", "nop", "NOP"},
         {"\tClrw", "\tR@B", "; Start of Inline Code", "nop", "NOP"}},
        {"ASM on the last line", {"ASM"}, {"\tR@B", "; Start of Inline Code"}},
        {"an ASM line with a label copies the line",
         {"Here: ASM", "nop", "ENDASM"},
         {"HERE\tR@B", "Here: ASM", "nop", "; End of Inline Code"}},
    });
}

TEST(InlineAsm, LabelInsideABlockIsAJumpTarget) {
    // The label is copied as "Spin" but looked up in capitals, so JUMP SPIN finds it without a
    // message.
    test::LineProgram p({"ASM", "Spin: nop", "ENDASM", "JUMP SPIN"});
    EXPECT_EQ(p.compile(),
              (Lines{"\tR@B", "; Start of Inline Code", "Spin: nop", "; End of Inline Code", "\tGoto SPIN"}));
    EXPECT_TRUE(p.host.messages.empty());
}

TEST(InlineAsm, BlockWithoutEndStopsAtTheLastLine) {
    test::LineProgram p({"ASM", "nop"});
    p.compile();
    EXPECT_EQ(p.cx.pass.line_index, 2);  // the loop moved past the last line and stopped there
}

}  // namespace
}  // namespace kivo
