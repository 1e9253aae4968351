// Error-file lines are read up to 199 characters each, however long the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/core/assembler_results.h"
#include "compiler/whole_compiler.h"
#include "tests/support/recording_host.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

TEST(ErrorFileLines, AreCutAt199Characters) {
    test::TempDir dir("kivo err lines");
    test::RecordingHost host;
    CompileContext cx(host, whole_compiler());
    cx.files.source_file_name = dir.file("prog.bas");
    // The rest of a cut line has to be dropped, not handed on as further messages; four messages
    // are expected for four lines.
    const std::string huge = "E" + std::string(5'000'000, 'x');
    const std::string exact = "E" + std::string(198, 'y');  // 199 characters, then CR LF
    // This makes 200 characters before the CR, so the cut drops the last z as well as the CR.
    const std::string over_by_cr = "E" + std::string(199, 'z');
    dir.write("prog.err", huge + "\n" + exact + "\r\n" + over_by_cr + "\r\nError[181]   prog.asm 3 : last");
    // The result is 2 because error lines were found; the last one counts although no line end
    // follows it.
    EXPECT_EQ(read_assembler_errors(cx), 2);
    EXPECT_EQ(host.messages, (std::vector<std::string>{huge.substr(0, 199), exact, over_by_cr.substr(0, 199),
                                                       "Error[181]   prog.asm 3 : last"}));
}

}  // namespace
}  // namespace kivo
