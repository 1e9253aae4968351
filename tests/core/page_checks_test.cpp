// A plain goto to a label of the program (a BRANCH table entry, JUMP, the flag
// branches) reaches only its own code page: a label in another page is refused,
// once the assembler knows the addresses, with the statement's own error on its
// line; a label up to the last word of the same page is accepted.
#include "compiler/core/page_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/core/assembler_results.h"
#include "compiler/core/compile_driver.h"
#include "compiler/whole_compiler.h"
#include "tests/support/gpasm_host.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// The jump on line 5 at `jump_at`, NEAR right after it, FAR at `label_at`.
std::string program(const char* device, const std::string& jump, int jump_at, int label_at) {
    return std::string("DEVICE ") + device + "\nDIM I AS BYTE\nGOTO MAIN\nORG " + std::to_string(jump_at) +
           "\nMAIN: " + jump + "\nSTOP\nNEAR: STOP\nORG " + std::to_string(label_at) + "\nFAR: STOP\n";
}

// The error on `line`, whose text is `text` (the jump's line starts with "MAIN: ").
std::string refusal(int line, const std::string& text, const std::string& label, const std::string& use) {
    const std::string shown = line == 5 ? "MAIN: " + text : text;
    return "Error at Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t" + shown + "\t*** Label '" + label +
           "' is in another code page: use " + use + "! ***";
}

TEST(PageChecks, APlainGotoToALabelInAnotherPageIsRefused) {
    struct Case {
        const char* name;
        std::string program;
        std::vector<std::string> messages;  // empty: compiled
    } cases[] = {
        {"BRANCH, label on the first word of the next page", program("16F877", "BRANCH I, [NEAR, FAR]", 1900, 2048),
         {refusal(5, "BRANCH I, [NEAR, FAR]", "FAR", "BRANCHL")}},
        {"BRANCH, label on the last word of its page", program("16F877", "BRANCH I, [NEAR, FAR]", 1900, 2047), {}},
        {"BRANCH on the two-page device, label in page 1", program("16F873", "BRANCH I, [FAR, NEAR, FAR]", 1900, 3000),
         {refusal(5, "BRANCH I, [FAR, NEAR, FAR]", "FAR", "BRANCHL"),
          refusal(5, "BRANCH I, [FAR, NEAR, FAR]", "FAR", "BRANCHL")}},
        {"BRANCH from page 1 back to page 0", program("16F873", "BRANCH I, [FAR]", 3000, 1000),
         {refusal(5, "BRANCH I, [FAR]", "FAR", "BRANCHL")}},
        {"BRANCH on page 2, label on page 3", program("16F877", "BRANCH I, [FAR]", 4500, 6200),
         {refusal(5, "BRANCH I, [FAR]", "FAR", "BRANCHL")}},
        {"BRANCH on page 3, label on page 3", program("16F877", "BRANCH I, [FAR]", 6200, 7000), {}},
        {"a list continued on the next line: the line that names the label",
         program("16F877", "BRANCH I, [NEAR_\nFAR]", 1900, 2048), {refusal(6, "FAR]", "FAR", "BRANCHL")}},
        {"BRANCHL reaches every page", program("16F877", "BRANCHL I, [NEAR, FAR]", 1900, 6200), {}},
        {"BRANCH with a constant index past the list never enters its table",
         program("16F877", "BRANCH 5, [NEAR, FAR]", 1900, 4100), {}},
        {"JUMP", program("16F877", "JUMP FAR", 1900, 4100), {refusal(5, "JUMP FAR", "FAR", "LGOTO")}},
        {"LGOTO", program("16F877", "LGOTO FAR", 1900, 4100), {}},
        {"a flag branch", program("16F873", "BZ FAR", 1900, 2048), {refusal(5, "BZ FAR", "FAR", "TGOTO")}},
        {"a flag branch within the page", program("16F873", "BNC FAR", 1900, 2047), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir("kivo pages");
        test::GpasmHost host;
        CompileContext cx(host, whole_compiler());
        cx.files.install_dir = KIVO_INSTALL_DIR;
        cx.files.source_file_name = dir.write("prog.bas", c.program);
        const bool ok = run_compile(cx);
        EXPECT_EQ(ok, c.messages.empty());
        if (!ok) {
            EXPECT_EQ(host.messages, c.messages);
        }
        EXPECT_EQ(host.programmer_enabled, ok);
    }
}

// The error file's check lines become the statements' messages; the result says
// whether only such checks failed.
TEST(PageChecks, ErrorFileLinesOfTheChecksBecomeTheirMessages) {
    const std::string check1 = "Error[101]   prog.asm 27 : ERROR: (k@page 1)";
    const std::string other = "Error[113]   prog.asm 30 : Symbol not previously defined (X)";
    struct Case {
        const char* name;
        std::string err;
        int result;
        std::vector<std::string> messages;
    } cases[] = {
        {"only checks", check1 + "\n" + "Error[101]   prog.asm 9 : ERROR: (k@page 0)\n", 3, {"second", "first"}},
        {"a check and another error", check1 + "\n" + other + "\n", 2, {"second", other}},
        {"a number that no check has", "Error[101]   prog.asm 9 : ERROR: (k@page 2)\n", 2,
         {"Error[101]   prog.asm 9 : ERROR: (k@page 2)"}},
        {"text after the number", "Error[101]   prog.asm 9 : ERROR: (k@page 1x)\n", 2,
         {"Error[101]   prog.asm 9 : ERROR: (k@page 1x)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir("kivo page err");
        test::RecordingHost host;
        CompileContext cx(host, whole_compiler());
        cx.files.source_file_name = dir.file("prog.bas");
        cx.pass.page_check_messages = {"first", "second"};
        dir.write("prog.err", c.err);
        EXPECT_EQ(read_assembler_errors(cx), c.result);
        EXPECT_EQ(host.messages, c.messages);
    }
}

}  // namespace
}  // namespace kivo
