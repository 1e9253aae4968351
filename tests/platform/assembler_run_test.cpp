// The assembler layer with the real gpasm, and the HEX file it writes loaded back.
#include "platform/assembler_run.h"

#include <gtest/gtest.h>

#include "compiler/core/assembler_results.h"
#include "compiler/whole_compiler.h"
#include "platform/file_paths.h"
#include "platform/process.h"
#include "tests/support/recording_host.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// Assembles to six words from address 0, with `loop` at word 3; the loading test below depends on
// both, and on the configuration line.
constexpr const char* kBlinkAsm =
    "\tLIST P=16F84\r\n"
    "\t#include <p16f84.inc>\r\n"
    "\t__CONFIG _XT_OSC & _WDT_OFF\r\n"
    "\torg 0\r\n"
    "start\r\n"
    "\tbsf STATUS,RP0\r\n"
    "\tclrf TRISB\r\n"
    "\tbcf STATUS,RP0\r\n"
    "loop\r\n"
    "\tmovlw 0x55\r\n"
    "\tmovwf PORTB\r\n"
    "\tgoto loop\r\n"
    "\tEND\r\n";

// The file name is one argument, blank included, because no shell splits it.
TEST(AssemblerRun, ArgumentsMatchTheAssemblerOptions) {
    const std::vector<std::string> expected = {"-a", "inhx8m", "-k", "-w", "2", "-i", "-e", "OFF",
                                               "-I", "/opt/kivo/INC", "my prog.asm"};
    EXPECT_EQ(assembler_arguments("my prog.asm", "/opt/kivo/INC"), expected);
    // A name that starts with '-' still names a file.
    EXPECT_EQ(assembler_arguments("-dash.asm", "/opt/kivo/INC").back(), "./-dash.asm");
}

// The old outputs go even when no assembler is found, so a failed run cannot leave an earlier HEX
// file to be taken for its own.
TEST(AssemblerRun, MissingAssemblerIsReportedAndStaleFilesAreGone) {
    test::TempDir dir;
    const std::string asm_path = dir.write("prog.asm", kBlinkAsm);
    dir.write("prog.hex", ":00000001FF\n");
    dir.write("prog.err", "Error old\n");
    const AssemblerRun run = run_assembler(asm_path, KIVO_INSTALL_DIR, "no-such-gpasm-kivo");
    EXPECT_FALSE(run.ran);
    EXPECT_EQ(run.message_box, "Unable to Find no-such-gpasm-kivo\r\nMake sure it's installed");
    EXPECT_FALSE(file_exists(dir.file("prog.hex")));
    EXPECT_FALSE(file_exists(dir.file("prog.err")));
}

TEST(AssemblerRun, GpasmBuildsAHexFileThatLoads) {
    ASSERT_TRUE(find_program_on_path("gpasm").has_value()) << "gpasm (Debian package gputils) is required";
    test::TempDir dir("kivo gpasm run");  // the folder name has a blank
    const std::string asm_path = dir.write("blink.asm", kBlinkAsm);
    dir.write("blink.hex", ":020000000000FE\n:00000001FF\n");  // stale, must not survive

    const AssemblerRun run = run_assembler(asm_path, KIVO_INSTALL_DIR);
    ASSERT_TRUE(run.ran) << run.message_box;
    ASSERT_TRUE(file_exists(dir.file("blink.hex")));

    test::RecordingHost host;
    CompileContext cx(host, whole_compiler());
    // The context is given only the name of the source; the error file's path, checked below, has
    // the same folder and base name with another extension.
    cx.files.source_file_name = dir.file("blink.bas");
    cx.device.info.config_address = 0x2007;
    EXPECT_EQ(read_assembler_errors(cx), 0);
    EXPECT_EQ(cx.files.err_path, dir.file("blink.err"));
    ASSERT_TRUE(load_hex_file(cx));
    EXPECT_TRUE(host.messages.empty());

    // The last word, 0x2803, is the jump to `loop` at word 3. `clrf TRISB` is 0x0186 because an
    // instruction holds only the low seven bits of address 0x86, the bank bit supplying the rest.
    const std::uint16_t expected[] = {0x1683, 0x0186, 0x1283, 0x3055, 0x0086, 0x2803};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(cx.hex.program_image[i], expected[i]) << "word " << i;
    // A word the file does not fill reads as 0x3FFF, all 14 bits set. The configuration word is
    // not counted among the six used, and its value is 0x3FFD & 0x3FFB = 0x3FF9.
    EXPECT_EQ(cx.hex.program_image[6], 0x3FFF);
    EXPECT_EQ(cx.hex.words_used, 6);
    EXPECT_EQ(cx.hex.words_to_write, 6);
    EXPECT_EQ(cx.hex.config_word, 0x3FF9);
    ASSERT_EQ(host.hex_listing.size(), 1u);
    EXPECT_EQ(host.hex_listing[0], "0000:168301861283305500862803");
}

TEST(AssemblerRun, GpasmErrorsReachTheMessageList) {
    ASSERT_TRUE(find_program_on_path("gpasm").has_value()) << "gpasm (Debian package gputils) is required";
    test::TempDir dir("kivo gpasm errors");
    std::string text = "\tLIST P=16F84\r\n";
    // Seven bad lines are two more than the five messages that get listed, so the limit is passed.
    for (int i = 0; i < 7; ++i) text += "\tbogus" + std::to_string(i) + "\r\n";
    text += "\tEND\r\n";
    const std::string asm_path = dir.write("bad prog.asm", text);
    dir.write("bad prog.hex", ":00000001FF\n");

    // `ran` is true although the source is wrong: it tells that the assembler did its run, and the
    // errors are found by reading its error file.
    ASSERT_TRUE(run_assembler(asm_path, KIVO_INSTALL_DIR).ran);
    EXPECT_FALSE(file_exists(dir.file("bad prog.hex")));

    test::RecordingHost host;
    CompileContext cx(host, whole_compiler());
    cx.files.source_file_name = dir.file("bad prog.bas");
    // Here the result is 2, against 0 for the error-free run above.
    EXPECT_EQ(read_assembler_errors(cx), 2);
    ASSERT_EQ(host.messages.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        // `rfind` from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(host.messages[i].rfind("Error", 0), 0u) << host.messages[i];
        EXPECT_NE(host.messages[i].find("bogus" + std::to_string(i)), std::string::npos) << host.messages[i];
    }
    EXPECT_EQ(host.messages[5], "Too many ASSEMBLER ERRORS");
}

}  // namespace
}  // namespace kivo
