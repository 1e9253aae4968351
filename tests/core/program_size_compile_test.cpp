// Whole compiles with the real assembler at the end of each program memory size:
// code that ends on the last word is accepted, code one word past it, or a table
// that its page alignment moves past it, is refused and nothing reaches the programmer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compiler/core/compile_driver.h"
#include "compiler/whole_compiler.h"
#include "platform/process.h"
#include "tests/support/gpasm_host.h"
#include "tests/support/run_capture.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using test::GpasmHost;

// `count` NOP lines from `org` on (after the start code when `org` is negative), on
// `device`; the program has no END statement, so nothing follows the last NOP.
std::string nops_at(const char* device, int org, int count) {
    std::string text = std::string("DEVICE ") + device + "\n";
    if (org >= 0) text += "ORG " + std::to_string(org) + "\n";
    for (int i = 0; i < count; ++i) text += "NOP\n";
    return text;
}

// A word table of 31 entries from ORG 8150: the table's page step moves it to 2000h.
std::string aligned_table(const char* statement) {
    std::string entries;
    for (int v = 1000; v <= 1030; ++v) entries += (entries.empty() ? "" : ", ") + std::to_string(v);
    return std::string("DEVICE 16F877\nDIM I AS BYTE\nDIM W0 AS WORD\nORG 8150\n") + statement + " [" + entries + "]\n";
}

// The four ID words written in the program's own assembler text.
const std::string kIdWordsByOrg = "ASM\n org 0x2000\n dw 1,2,3,4\nENDASM\n";

std::string past_end(const char* address, int size, const char* device) {
    return std::string("PROGRAM TOO LARGE! Code at address ") + address + "h is past the " + std::to_string(size) +
           " words of program memory of the " + device;
}

TEST(ProgramSizeCompile, CodeMustEndWithinProgramMemory) {
    ASSERT_TRUE(find_program_on_path("gpasm").has_value()) << "gpasm (Debian package gputils) is required";
    struct Case {
        const char* name;
        std::string program;
        int size;
        std::string refusal;  // empty: accepted, ending on the last word
    } cases[] = {
        {"1K last word", nops_at("16F84", 1022, 2), 1024, ""},
        {"1K one past", nops_at("16F84", 1022, 3), 1024, past_end("0400", 1024, "16F84")},
        {"2K last word", nops_at("16F872", 2046, 2), 2048, ""},
        {"2K one past", nops_at("16F872", 2046, 3), 2048, past_end("0800", 2048, "16F872")},
        {"4K last word", nops_at("16F873", 4094, 2), 4096, ""},
        {"4K one past", nops_at("16F873", 4094, 3), 4096, past_end("1000", 4096, "16F873")},
        {"8K last word", nops_at("16F877", 8190, 2), 8192, ""},
        {"8K one past", nops_at("16F877", 8190, 3), 8192, past_end("2000", 8192, "16F877")},
        {"8K last word and ID words the program sets", nops_at("16F877", 8190, 2) + "@ __idlocs 0x1234\n", 8192, ""},
        {"8K last word and ID words placed with org and dw", nops_at("16F877", 8190, 2) + kIdWordsByOrg, 8192, ""},
        {"1K and ID words placed with org and dw", nops_at("16F84", 1022, 2) + kIdWordsByOrg, 1024, ""},
        {"a word after the ID words placed with org", nops_at("16F877", 8190, 2) + "ASM\n org 0x2000\n dw 1,2,3,4,5\nENDASM\n",
         8192, past_end("2004", 8192, "16F877")},
        {"BASIC code placed at the ID addresses", nops_at("16F877", 8190, 2) + "ORG 8192\nNOP\n", 8192,
         past_end("2000", 8192, "16F877")},
        {"LOOKUPL table aligned past the end", aligned_table("W0 = LOOKUPL I,"), 8192,
         past_end("2000", 8192, "16F877")},
        {"LOOKDOWNL table aligned past the end", aligned_table("I = LOOKDOWNL W0,"), 8192,
         past_end("2000", 8192, "16F877")},
        {"more words than the device holds", nops_at("16F84", -1, 1030), 1024,
         "PROGRAM TOO LARGE! 1034 Words used, the 16F84 has 1024 words of program memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir("kivo size");
        GpasmHost host;
        CompileContext cx(host, whole_compiler());
        cx.files.install_dir = KIVO_INSTALL_DIR;
        cx.files.source_file_name = dir.write("prog.bas", c.program);
        const bool ok = run_compile(cx);
        EXPECT_EQ(ok, c.refusal.empty());
        EXPECT_EQ(host.programmer_enabled, ok);
        if (ok) {
            EXPECT_EQ(cx.hex.program_image[static_cast<std::size_t>(c.size - 1)], 0);  // the last NOP
            EXPECT_GE(cx.hex.words_to_write, c.size);
            if (c.program.find(kIdWordsByOrg) != std::string::npos) {
                for (int k = 0; k < 4; ++k) EXPECT_EQ(cx.hex.program_image[static_cast<std::size_t>(0x2000 + k)], k + 1);
            }
            continue;
        }
        EXPECT_EQ(host.messages, std::vector<std::string>{c.refusal});
        EXPECT_TRUE(host.message_boxes.empty());
        EXPECT_EQ(cx.hex.words_used, 0);
        EXPECT_EQ(cx.hex.words_to_write, 0);
        EXPECT_TRUE(host.hex_listing.empty());
        EXPECT_TRUE(std::all_of(cx.hex.program_image.begin(), cx.hex.program_image.end(),
                                [](std::uint16_t w) { return w == 0x3FFF; }));
    }
}

// Twelve subroutines from ORG 8100 on, which run into the data EEPROM addresses.
std::string subroutines_past_end() {
    std::string text = "DEVICE 16F877\nDIM W0 AS WORD\nDIM W1 AS WORD\nDIM W2 AS WORD\nORG 8100\n";
    for (int i = 1; i <= 12; ++i) {
        const std::string n = std::to_string(i);
        text += "GOSUB S" + n + "\nIF W0 > W1 THEN W2 = W0 * 3\nGOTO N" + n + "\nS" + n + ": W0 = W1 + W2\nRETURN\nN" +
                n + ": W1 = W0 * 3\n";
    }
    return text;
}

struct Refused {
    std::vector<std::string> messages;
    std::string assembler_errors;  // the assembler's error file
};

Refused compile_refused(const std::string& program) {
    test::TempDir dir("kivo size");
    GpasmHost host;
    CompileContext cx(host, whole_compiler());
    cx.files.install_dir = KIVO_INSTALL_DIR;
    cx.files.source_file_name = dir.write("prog.bas", program);
    EXPECT_FALSE(run_compile(cx));
    EXPECT_FALSE(host.programmer_enabled);
    EXPECT_TRUE(host.message_boxes.empty());
    EXPECT_EQ(cx.hex.words_used, 0);
    EXPECT_TRUE(host.hex_listing.empty());
    return {host.messages, test::read_file(dir.file("prog.err"))};
}

// A program too large that the assembler refuses itself, with no HEX file: code
// running onto the configuration word that CONFIG sets, or into the data EEPROM
// addresses, where the assembler's two passes disagree. The refusal is the one
// the same program gets without CONFIG, and only that line is shown.
TEST(ProgramSizeCompile, TheSameRefusalWhenTheAssemblerFailsFirst) {
    const std::string config = "CONFIG XT_OSC, WDT_OFF, PWRTE_ON\n";
    struct Case {
        const char* name;
        std::string program;  // its first line the DEVICE statement
        bool with_config;
        std::string refusal;
    } cases[] = {
        {"8K code running onto the configuration word", nops_at("16F877", 8190, 12), true,
         past_end("2000", 8192, "16F877")},
        {"8K more words than the device holds", nops_at("16F877", -1, 8200), true,
         "PROGRAM TOO LARGE! 8203 Words used, the 16F877 has 8192 words of program memory"},
        {"4K code placed onto the configuration word", nops_at("16F873", 8190, 12), true,
         past_end("1FFE", 4096, "16F873")},
        {"8K code into the data EEPROM addresses", subroutines_past_end(), false,
         past_end("2000", 8192, "16F877")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.with_config) {
            const Refused plain = compile_refused(c.program);
            EXPECT_EQ(plain.assembler_errors, "");
            EXPECT_EQ(plain.messages, std::vector<std::string>{c.refusal});
        }
        std::string program = c.program;
        if (c.with_config) program.insert(program.find('\n') + 1, config);
        const Refused refused = compile_refused(program);
        EXPECT_NE(refused.assembler_errors.find("Error["), std::string::npos);
        EXPECT_EQ(refused.messages, std::vector<std::string>{c.refusal});
    }
}

TEST(ProgramSizeCompile, TheHeadlessCommandExitsWithOne) {
    test::TempDir dir("kivoc size");
    const std::string source = dir.write("prog.bas", nops_at("16F84", 1022, 3));
    const auto run = test::run_captured({KIVOC_PATH, source, "--install-dir", KIVO_INSTALL_DIR}, dir.path());
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, past_end("0400", 1024, "16F84") + "\n");
}

}  // namespace
}  // namespace kivo
