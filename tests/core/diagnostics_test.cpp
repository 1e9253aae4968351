/*
 * Checks the text and side effects of error and warning reports, and the lines added to the
 * assembler list. Each test calls the reporting functions on a context preset to pass 2 and one
 * source line, then reads the host's messages and the pass counters. Pass 1 is tested apart
 * because there the calls still change state but write nothing.
 */
#include "compiler/core/diagnostics.h"
#include "compiler/whole_compiler.h"

#include <gtest/gtest.h>

#include "tests/support/recording_host.h"

namespace kivo {
namespace {

struct Fixture {
    test::RecordingHost host;
    CompileContext cx{host, whole_compiler()};
    Fixture() {
        cx.pass_number = 2;
        cx.current_line = 4;
        cx.current_file = "PROG.BAS";
        cx.line_buf = "X = Y +";
        cx.line_len = static_cast<int>(cx.line_buf.size());
    }
};

// Most codes wrap the text in line, file and source. Code 0 prints it bare, code 2 ignores it, and
// with code 8 the text brings its own line number and closing bracket: "12] IF ..." follows
// directly after "Line [".
TEST(Diagnostics, ErrorFramesByCode) {
    struct Case { int code; const char* msg; const char* expected; };
    const Case cases[] = {
        {0, "DEVICE NOT SPECIFIED", "\t\t*** DEVICE NOT SPECIFIED ***"},
        {1, "Oops", "Error at Line [5]\tIn file [PROG.BAS]\tX = Y +\t*** Oops! ***"},
        {2, "ignored", "Error at Line [5]\tIn file [PROG.BAS]\tX = Y +\t*** Syntax Error! ***"},
        {3, "", "Error at Line [5]\tIn file [PROG.BAS]\tX = Y +\t*** Comma missing! ***"},
        {4, "", "Error at Line [5]\tIn file [PROG.BAS]\tX = Y +\t*** '[' missing! ***"},
        {5, "", "Error at Line [5]\tIn file [PROG.BAS]\tX = Y +\t*** ']' missing! ***"},
        {7, "", "Error at Line [5]\tIn file [PROG.BAS]\tX = Y +\t*** '}' missing! ***"},
        {8, "12] IF without ENDIF", "Error at Line [12] IF without ENDIF\tIn file [PROG.BAS]! ***"},
        {9, "SHIFT", "Error at Line [5]\tIn file [PROG.BAS]\tX = Y +\t*** This BIT type expression not supported in SHIFT! ***"},
        {10, "PRINT", "Error at Line [5]\tIn file [PROG.BAS]\tX = Y +\t*** ARRAY variables not supported in PRINT! ***"},
    };
    for (const auto& c : cases) {
        Fixture f;
        // Starts inside the line, so that the jump to line_len shows that the rest of the line is
        // skipped after an error.
        f.cx.line_pos = 2;
        report_error(f.cx, c.code, c.msg);
        ASSERT_EQ(f.host.messages.size(), 1u) << c.code;
        EXPECT_EQ(f.host.messages[0], c.expected);
        EXPECT_EQ(f.cx.pass.error_count, 1);
        EXPECT_EQ(f.cx.line_pos, f.cx.line_len);
    }
}

TEST(Diagnostics, PassOneSkipsTheLineButWritesNothing) {
    Fixture f;
    f.cx.pass_number = 1;
    f.cx.line_pos = 0;
    report_error(f.cx, 1, "x");
    report_warning(f.cx, 1, "w");
    emit_line(f.cx, "\tnop");
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_EQ(f.cx.pass.error_count, 0);
    EXPECT_EQ(f.cx.line_pos, f.cx.line_len);
    EXPECT_TRUE(f.cx.pass.warnings_flag);
    EXPECT_TRUE(f.cx.asmlist.empty());
}

// Setting line_index to line_bound is how the loop over the source lines is told to end.
TEST(Diagnostics, FifthErrorWritesNothingAndStopsTheLoop) {
    Fixture f;
    for (int i = 0; i < 4; ++i) report_error(f.cx, 2, "");
    EXPECT_EQ(f.host.messages.size(), 4u);
    EXPECT_NE(f.cx.pass.line_index, f.cx.pass.line_bound);
    report_error(f.cx, 2, "");
    EXPECT_EQ(f.host.messages.size(), 4u);
    EXPECT_EQ(f.cx.pass.line_index, f.cx.pass.line_bound);
}

TEST(Diagnostics, WarningsAndLabels) {
    Fixture f;
    report_warning(f.cx, 0, "careful");
    report_warning(f.cx, 1, "bank crossing");
    // A code other than 0 and 1, here 5, writes no message.
    report_warning(f.cx, 5, "silent");
    ASSERT_EQ(f.host.messages.size(), 2u);
    EXPECT_EQ(f.host.messages[0], "\tWarning!\t*** careful ***");
    EXPECT_EQ(f.host.messages[1], "Warning Line [5]\tIn file [PROG.BAS]\tX = Y +\t*** bank crossing! ***");
    EXPECT_EQ(f.cx.pass.error_count, 0);
    emit_label(f.cx, "I@Lb1");
    ASSERT_EQ(f.cx.asmlist.count(), 1u);
    EXPECT_EQ(f.cx.asmlist[0], "I@Lb1 R@B");
}

}  // namespace
}  // namespace kivo
