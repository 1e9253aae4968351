/*
 * Follows source text from files on disk to the buffers the scanner reads. build_work_text expands
 * the main file and its INCLUDE files into cx.workfile, each line under a [file][number] marker,
 * or returns false with a message in cx.include_error_text. read_next_line then takes the line at
 * cx.pass.line_index, splits off the marker and fills the current file, number and text in the
 * same CompileContext. The build tests write their files first through WorkTextFixture; the
 * ReadNextLine tests add marked lines by hand.
 */
#include "compiler/core/work_text.h"
#include "compiler/whole_compiler.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/recording_host.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// An installation folder and a source folder, both with blanks in their names.
struct WorkTextFixture {
    test::TempDir install{"kivo install"};
    test::TempDir src{"kivo source"};
    test::RecordingHost host;
    CompileContext cx{host, whole_compiler()};
    WorkTextFixture() { cx.files.install_dir = install.path(); }
    bool build(const std::string& main_text) {
        cx.files.source_file_name = src.write("prog.bas", main_text);
        return build_work_text(cx);
    }
};

TEST(WorkText, MarksEveryLineOfTheMainFile) {
    WorkTextFixture f;
    ASSERT_TRUE(f.build("X = 1\r\n\r\n  y = 2\r\n"));
    // Numbers count from 0 within a file and blank lines count too, so the three lines get 0, 1
    // and 2. An empty file name stands for the main file; line ends are stripped, but leading
    // blanks stay.
    EXPECT_EQ(f.cx.workfile.lines, (std::vector<std::string>{"[][0]X = 1", "[][1]", "[][2]  y = 2"}));
    EXPECT_TRUE(f.cx.loadfile.empty());

    // An empty program is a success with no lines. As cx still holds three lines from the build
    // above, this also shows that a build replaces the old work text.
    ASSERT_TRUE(f.build(""));
    EXPECT_TRUE(f.cx.workfile.empty());
}

TEST(WorkText, ExpandsNestedIncludesWhereverTheyAreFound) {
    WorkTextFixture f;
    // The INC folder and the files are in lower case; the name is upper-cased.
    f.install.write("inc/outer.inc", "include \"inner.inc\"\nOUTER_LINE\n");
    f.install.write("inner.inc", "INNER0\nINNER1\n");
    ASSERT_TRUE(f.build("FIRST\n  Include   \"outer.inc\"  ' comment\nLAST\n"));
    const std::string outer = f.install.path() + "/INC/OUTER.INC";
    const std::string inner = f.install.path() + "/INNER.INC";
    // An INCLUDE line stays in the work text and the lines of its file follow it directly. Each
    // file keeps its own count: OUTER.INC goes on with 1 after the two lines of INNER.INC.
    EXPECT_EQ(f.cx.workfile.lines, (std::vector<std::string>{
                                       "[][0]FIRST",
                                       "[][1]  Include   \"outer.inc\"  ' comment",
                                       "[" + outer + "][0]include \"inner.inc\"",
                                       "[" + inner + "][0]INNER0",
                                       "[" + inner + "][1]INNER1",
                                       "[" + outer + "][1]OUTER_LINE",
                                       "[][2]LAST",
                                   }));
}

// Each row takes away the place that won in the row before, so its winner is the next place in the
// order. The inserted text tells which copy was read, the marker which name was recorded.
TEST(WorkText, LookupOrderIsInstallFolderThenIncThenSourceFolder) {
    struct Case {
        const char* name;
        bool in_install;
        bool in_inc;
        bool in_source;
        const char* marker;  // "I" install, "N" INC, "S" the name alone
    } cases[] = {
        {"install and INC", true, true, true, "I"},
        {"INC only", false, true, true, "N"},
        {"source folder only", false, false, true, "S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkTextFixture f;
        if (c.in_install) f.install.write("Lib.Inc", "FROM_INSTALL\n");
        if (c.in_inc) f.install.write("INC/lib.inc", "FROM_INC\n");
        if (c.in_source) f.src.write("LIB.INC", "FROM_SOURCE\n");
        ASSERT_TRUE(f.build("INCLUDE \"lib.inc\"\n"));
        ASSERT_EQ(f.cx.workfile.count(), 2u);
        const std::string m = c.marker;
        const std::string expected = m == "I"   ? "[" + f.install.path() + "/LIB.INC][0]FROM_INSTALL"
                                     : m == "N" ? "[" + f.install.path() + "/INC/LIB.INC][0]FROM_INC"
                                                : "[LIB.INC][0]FROM_SOURCE";
        EXPECT_EQ(f.cx.workfile[1], expected);
    }
}

// A failed build leaves one message, for the first fault met. Without a closing quote the name
// runs to the line end, so the search for A.INC fails before the line without quotes is reached. A
// cycle is reported under the name met again: ping.inc opens pong.inc, which names PING.INC a
// second time.
TEST(WorkText, IncludeFailuresStopTheBuild) {
    struct Case {
        const char* name;
        const char* main_text;
        const char* message;
    } cases[] = {
        {"no quotes", "INCLUDE lib.inc\n", "\tQuotes missing in INCLUDE directive!"},
        {"nothing after INCLUDE", "INCLUDE\n", "\tQuotes missing in INCLUDE directive!"},
        {"missing file", "X = 1\ninclude \"nope.inc\"\n", "\tInclude file NOPE.INC Cannot be found!"},
        {"first failure wins", "INCLUDE \"a.inc\nINCLUDE b\n", "\tInclude file A.INC Cannot be found!"},
        {"empty name", "INCLUDE \"\"\n", "\tInclude file  Cannot be found!"},
        {"itself", "INCLUDE \"self.inc\"\n", "\tInclude file SELF.INC includes itself!"},
        {"through another", "INCLUDE \"ping.inc\"\n", "\tInclude file PING.INC includes itself!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkTextFixture f;
        f.install.write("self.inc", "INCLUDE \"self.inc\"\n");
        f.install.write("ping.inc", "INCLUDE \"pong.inc\"\n");
        f.install.write("pong.inc", "INCLUDE \"ping.inc\"\n");
        EXPECT_FALSE(f.build(c.main_text));
        EXPECT_EQ(f.cx.include_error_text, c.message);
    }
}

// A count of 1 means only the line itself was kept, 2 that A_LINE was inserted after it. Blanks
// and tabs may stand before the word and a quote may follow it directly, but a further letter
// makes it another word.
TEST(WorkText, IncludeOnlyAsTheFirstWord) {
    WorkTextFixture f;
    f.install.write("a.inc", "A_LINE\n");
    struct Case {
        const char* line;
        std::size_t lines;
    } cases[] = {
        {"L1: INCLUDE \"a.inc\"", 1},  // after a label nothing is inserted
        {"INCLUDEX \"a.inc\"", 1},
        {"' INCLUDE \"a.inc\"", 1},
        {"\t include\t\"a.inc\"", 2},
        {"INCLUDE\"a.inc", 2},  // the name runs to the end of the line
        {"INCLUDE \"a.inc\" : X = 1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(f.build(std::string(c.line) + "\n"));
        EXPECT_EQ(f.cx.workfile.count(), c.lines);
    }
    // A second include of the same file (not nested) is fine.
    ASSERT_TRUE(f.build("INCLUDE \"a.inc\"\nINCLUDE \"a.inc\"\n"));
    // Two INCLUDE lines and two copies of A_LINE make 4. The check for a file including itself
    // must look at the chain being expanded, not at the files read so far.
    EXPECT_EQ(f.cx.workfile.count(), 4u);
}

TEST(WorkText, UnreadableMainFile) {
    WorkTextFixture f;
    f.cx.files.source_file_name = f.src.file("missing.bas");
    EXPECT_FALSE(build_work_text(f.cx));
    EXPECT_EQ(f.cx.include_error_text, "\tSource file missing.bas Cannot be read!");
}

TEST(WorkLine, NoFileNameIsReadAsTheMarker) {
    struct Case {
        const char* file;
        int number;
        const char* text;
    } cases[] = {
        {"", 2, "X = 1"},
        {"/x/INC/A.INC", 15, "  y"},
        {"/we]ird/A.INC", 3, "text [a][1]"},
        {"A][1]B.INC", 0, "DIM Y AS BYTE"},
        {"/inst][7]all/100%5D/INC/B.INC", 4, "][8]x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string line = make_work_line(c.file, c.number, c.text);
        EXPECT_EQ(line.find("]["), line.find("][" + std::to_string(c.number) + "]"));
        const WorkLineParts p = split_work_line(line);
        EXPECT_EQ(p.file, c.file);
        EXPECT_EQ(p.line_number, c.number);
        EXPECT_EQ(p.text, c.text);
    }
    EXPECT_EQ(make_work_line("", 2, "X = 1"), "[][2]X = 1");
}

TEST(WorkText, AnIncludeNameWithAMarkerInItKeepsItsLines) {
    WorkTextFixture f;
    f.src.write("A][1]B.INC", "DIM Y AS BYTE\n");
    ASSERT_TRUE(f.build("INCLUDE \"a][1]b.inc\"\n"));
    ASSERT_EQ(f.cx.workfile.count(), 2u);
    f.cx.pass.line_index = 1;
    ASSERT_TRUE(read_next_line(f.cx));
    EXPECT_EQ(f.cx.current_file, "A][1]B.INC");
    EXPECT_EQ(f.cx.current_line, 0);
    EXPECT_EQ(f.cx.line_text, "DIM Y AS BYTE");
}

TEST(WorkText, AByteOrderMarkBeforeAFileIsLeftOut) {
    WorkTextFixture f;
    f.install.write("lib.inc", "\xEF\xBB\xBF" "INCLUDED\n");
    // The literals are split after the mark because a hex escape takes in all hex digits that
    // follow: joined, the D of DIM would become part of the last one. The mark inside the third
    // line is text and has to stay.
    ASSERT_TRUE(f.build("\xEF\xBB\xBF" "DIM A AS BYTE\nINCLUDE \"lib.inc\"\nX = 1 ' \xEF\xBB\xBF\n"));
    EXPECT_EQ(f.cx.workfile.lines, (std::vector<std::string>{"[][0]DIM A AS BYTE", "[][1]INCLUDE \"lib.inc\"",
                                                             "[" + f.install.path() + "/LIB.INC][0]INCLUDED",
                                                             "[][2]X = 1 ' \xEF\xBB\xBF"}));
}

// The work text stops at the lines a pass reads: a program longer than that, or
// a tree of INCLUDE files that grows past it, is refused at once, not read on.
TEST(WorkText, StopsAtTheLinesAPassReads) {
    const std::string too_long = "\tThe program is longer than the 100000 lines the compiler reads!";
    const std::string tree_too_long =
        "\tThe program with its INCLUDE files is longer than the 100000 lines the compiler reads!";
    {
        WorkTextFixture f;
        std::string text;
        for (int i = 0; i < kLineBound; ++i) text += "'\n";
        ASSERT_TRUE(f.build(text));  // exactly the bound: every line is read
        EXPECT_EQ(f.cx.workfile.count(), static_cast<std::size_t>(kLineBound));
        EXPECT_FALSE(f.build(text + "A = 2\n"));
        EXPECT_EQ(f.cx.include_error_text, too_long);
    }
    {
        // Seven levels of files of ten INCLUDE lines each: 10^7 lines.
        WorkTextFixture f;
        for (int level = 1; level <= 7; ++level) {
            std::string text;
            // Levels 1 to 6 name the next level ten times and level 7 holds plain comment lines.
            // No file includes itself, so only the line bound can stop the expansion.
            for (int k = 0; k < 10; ++k) text += level < 7 ? "INCLUDE \"L" + std::to_string(level + 1) + ".INC\"\n" : "'\n";
            f.install.write("L" + std::to_string(level) + ".INC", text);
        }
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(f.build("INCLUDE \"L1.INC\"\n"));
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(f.cx.include_error_text, tree_too_long);
        EXPECT_TRUE(f.cx.workfile.empty());
        EXPECT_LT(seconds, 2.0);
    }
}

// line_text loses blanks and tabs at both ends, line_buf is the same text upper-cased even inside
// quotes, and raw_line loses only the leading ones. For Print "hi" the length is 10, without the
// trailing blanks. A blank line returns false, yet its file and number are set.
TEST(ReadNextLine, FillsTheScannerBuffers) {
    // 305 characters in all: once the leading blanks are gone, raw_line keeps 251 and line_text
    // 249, so one row shows both limits.
    const std::string long_text = std::string(3, ' ') + std::string(300, 'a') + "  ";
    struct Case {
        std::string work_line;
        bool result;
        std::string file;
        int line;
        std::string text;  // line_text
        std::string buf;   // line_buf
        std::string raw;
        int len;
    } cases[] = {
        {"[][2]X = y", true, "prog.bas", 2, "X = y", "X = Y", "X = y", 5},
        {"[/i/INC/A.INC][7] \tPrint \"hi\"  \t", true, "A.INC", 7, "Print \"hi\"", "PRINT \"HI\"",
         "Print \"hi\"  \t", 10},
        {"[][4] \t  \t", false, "prog.bas", 4, "", "", "", 0},
        {"[][5]", false, "prog.bas", 5, "", "", "", 0},
        {"[][9]" + long_text, true, "prog.bas", 9, std::string(249, 'a'), std::string(249, 'A'),
         std::string(251, 'a'), 249},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.work_line);
        test::RecordingHost host;
        CompileContext cx(host, whole_compiler());
        cx.files.source_file_name = "/home/u/prog.bas";
        cx.workfile.add(c.work_line);
        // A stale length, so that a blank line has to set it to 0 and not just leave it.
        cx.line_len = 99;
        EXPECT_EQ(read_next_line(cx), c.result);
        EXPECT_EQ(cx.current_file, c.file);
        EXPECT_EQ(cx.current_line, c.line);
        EXPECT_EQ(cx.line_text, c.text);
        EXPECT_EQ(cx.line_buf, c.buf);
        EXPECT_EQ(cx.raw_line, c.raw);
        EXPECT_EQ(cx.line_len, c.len);
    }
}

TEST(ReadNextLine, StopsAtTheBoundAndTheEnd) {
    test::RecordingHost host;
    CompileContext cx(host, whole_compiler());
    cx.workfile.add("[][0]A");
    cx.workfile.add("[][1]B");
    cx.current_file = "KEEP";
    cx.line_buf = "OLD";
    cx.pass.line_index = 1;
    // The bound equals the index, so the line is refused although the work text has it. The scan
    // buffer is emptied, the current file stays and the index does not move: with a larger bound
    // the next call reads B.
    cx.pass.line_bound = 1;
    EXPECT_FALSE(read_next_line(cx));
    EXPECT_EQ(cx.line_buf, "");
    EXPECT_EQ(cx.current_file, "KEEP");
    cx.pass.line_bound = kLineBound;
    EXPECT_TRUE(read_next_line(cx));
    EXPECT_EQ(cx.line_buf, "B");
    cx.pass.line_index = 2;
    EXPECT_FALSE(read_next_line(cx));
    cx.pass.line_index = -1;
    EXPECT_FALSE(read_next_line(cx));
}

}  // namespace
}  // namespace kivo
