// The page lines written around the program's own assembler lines (ASM blocks
// and "@" lines) on a device of several code pages: what the gpsim tests run,
// line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/core/code_pages.h"
#include "compiler/whole_compiler.h"
#include "tests/support/recording_host.h"

namespace kivo::test {
namespace {

using Lines = std::vector<std::string>;

// Sends the lines one by one through a single context, because what is written for a line can
// depend on its neighbours: a label alone waits for the skip and goto after it before the place of
// the page line is settled.
Lines written(int code_pages, const Lines& asm_lines) {
    RecordingHost host;
    CompileContext cx{host, whole_compiler()};
    cx.pass_number = 2;
    cx.device.info.code_pages = code_pages;
    for (const std::string& l : asm_lines) emit_asm_line_with_pages(cx, l);
    return cx.asmlist.lines;
}

// A skip steps over one instruction only. A page line between btfss and its goto would be skipped
// in place of the goto, so it has to stand before the test. In the loop it stands before the
// label, so jumping back does not run it again.
TEST(CodePages, LinesAroundTheProgramsAssembler) {
    struct Case {
        const char* what;
        Lines in;
        Lines out;
    };
    const Case cases[] = {
        {"a skip and its goto: the sync before the skip, none inside",
         {" btfss FLAGS,0", " goto DONE"}, {"\tP@S 3", " btfss FLAGS,0", " goto DONE"}},
        {"a loop on a label alone: the sync in front of the label",
         {"again", " decfsz CNT,f", " goto again"}, {"\tP@S 3", "again", " decfsz CNT,f", " goto again"}},
        {"a goto written in column 1", {"goto $+1"}, {"\tP@S 2", "goto $+1"}},
        {"a call: the page is unknown after it", {" call SUB"}, {"\tP@S 2", " call SUB", "p@g=-1"}},
        {"page bits the program sets itself are marked as its own",
         {" movlw high FAR", " movwf PCLATH", " goto FAR"},
         {" movlw high FAR", " movwf PCLATH", "p@g=-2", "\tP@S 2", " goto FAR"}},
        {"bsf on PCLATH by its number", {" bsf 10,3"}, {" bsf 10,3", "p@g=-2"}},
        {"a read of PCLATH is no write", {" movf PCLATH,w"}, {" movf PCLATH,w"}},
        {"a computed jump of its own gets no sync", {" addwf PCL,f"}, {" addwf PCL,f"}},
        {"a labelled instruction merges the page state", {"LB nop"}, {"\tP@L", "LB nop"}},
        {"the library's jump macro", {" jump THERE"}, {"\tP@S 2", " jump THERE"}},
        {"directives pass unchanged", {"X equ 5", " org 0x300"}, {"X equ 5", " org 0x300"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(4, c.in), c.out) << c.what;
        // With one code page a goto or call reaches the whole program memory by itself, so the
        // same lines have to come out untouched.
        EXPECT_EQ(written(1, c.in), c.in) << c.what << " (one page: unchanged)";
    }
}

}  // namespace
}  // namespace kivo::test
