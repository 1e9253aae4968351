// Names the assembler already knows: a declaration whose name is an
// instruction or directive of gpasm, a name of the device's include file, or
// (for a variable) a statement word is refused at its own line, saying what it
// clashes with; the device's names come from its include file, so they differ
// from device to device. A label and a variable never share a name.
#include "compiler/core/assembler_names.h"

#include <gtest/gtest.h>

#include "compiler/core/compile_driver.h"
#include "compiler/whole_compiler.h"
#include "tests/support/program_text.h"
#include "tests/support/recording_host.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// The compile's messages; the assembler is not run (the host stands in).
std::vector<std::string> compile_messages(const std::string& device, const std::vector<std::string>& lines) {
    test::TempDir dir{"kivo names"};
    test::RecordingHost host;
    CompileContext cx{host, whole_compiler()};
    cx.files.install_dir = KIVO_INSTALL_DIR;
    cx.files.source_file_name =
        dir.write("prog.bas", "DEVICE " + device + "\r\n" + test::program_text(lines) + "END\r\n");
    run_compile(cx);
    return host.messages;
}

struct Refusal {
    const char* device;
    std::vector<std::string> lines;
    int line;             // of the source, DEVICE being line 1
    const char* message;  // "" when the program compiles without a compiler error
};

TEST(AssemblerNames, DeclarationsThatClashAreRefusedAtTheirLine) {
    const Refusal cases[] = {
        // bits and registers of the device's include file
        {"16F877", {"DIM RD"}, 2, "'RD' is a register, bit or configuration name of the 16F877"},
        {"16F877", {"DIM A", "DIM GO AS WORD"}, 3, "'GO' is a register, bit or configuration name of the 16F877"},
        {"16F877", {"DIM WR AS BIT"}, 2, "'WR' is a register, bit or configuration name of the 16F877"},
        {"16F877", {"SYMBOL ADON = PORTB.1"}, 2, "'ADON' is a register, bit or configuration name of the 16F877"},
        {"16F877", {"DIM CHS0 AS 3"}, 2, "'CHS0' is a register, bit or configuration name of the 16F877"},
        {"16F877", {"GOTO C", "C:"}, 3, "'C' is a register, bit or configuration name of the 16F877"},
        {"16F877", {"RD MACRO", "ENDM"}, 2, "'RD' is a register, bit or configuration name of the 16F877"},
        {"16F877", {"DIM T0IF"}, 2, "'T0IF' is a register, bit or configuration name of the 16F877"},
        {"16F84", {"DIM EEIF"}, 2, "'EEIF' is a register, bit or configuration name of the 16F84"},
        {"16F84", {"DIM GO", "GO = 1"}, 0, ""},  // the 16F84 has no converter
        // instructions and directives of the assembler
        {"16F84", {"GOTO HALT", "HALT:"}, 3, "'HALT' is an instruction word of the assembler"},
        {"16F84", {"GOTO B", "B:"}, 3, "'B' is an instruction word of the assembler"},
        {"16F84", {"DIM TSTF"}, 2, "'TSTF' is an instruction word of the assembler"},
        {"16F84", {"DIM LCALL"}, 2, "'LCALL' is an instruction word of the assembler"},
        {"16F84", {"PAGE:"}, 2, "'PAGE' is a directive of the assembler"},
        {"16F84", {"DIM FILL"}, 2, "'FILL' is a directive of the assembler"},
        {"16F84", {"CODE:"}, 2, "'CODE' is a directive of the assembler"},
        {"16F84", {"DIM RES AS WORD"}, 2, "'RES' is a directive of the assembler"},
        {"16F84", {"SYMBOL LIST = 4"}, 2, "'LIST' is a directive of the assembler"},
        {"16F84", {"DIM TITLE AS 7"}, 2, "'TITLE' is a directive of the assembler"},
        {"16F84", {"EXPAND MACRO", "ENDM"}, 2, "'EXPAND' is a directive of the assembler"},
        {"16F84", {"M MACRO", "#LOCAL HERE, ERRORLEVEL", "ENDM"}, 3, "'ERRORLEVEL' is a directive of the assembler"},
        // what the compiler tells a user macro's body
        {"16F84", {"DIM PRM_C"}, 2, "'PRM_C' is a name the compiler sets for macro bodies"},
        {"16F84", {"DIM PRM_15 AS WORD"}, 2, "'PRM_15' is a name the compiler sets for macro bodies"},
        {"16F84", {"SYMBOL RETURN_VAR = PORTB"}, 2, "'RETURN_VAR' is a name the compiler sets for macro bodies"},
        {"16F84", {"DIM PRM_16", "DIM PRM_X"}, 0, ""},
        // statement words: "SKIP = 5" would be the SKIP statement
        {"16F84", {"DIM SKIP", "SKIP = 5"}, 2, "'SKIP' is a statement word"},
        {"16F84", {"DIM RET"}, 2, "'RET' is a statement word"},
        {"16F84", {"DIM JUMP"}, 2, "'JUMP' is a statement word"},
        {"16F84", {"DIM BZ AS WORD"}, 2, "'BZ' is a statement word"},
        {"16F84", {"SYMBOL SETC = PORTB.0"}, 2, "'SETC' is a statement word"},
        {"16F84", {"DIM HPWM"}, 2, "'HPWM' is a statement word"},
        // a label and a variable of the same name (the pseudo-register GEN is a variable)
        {"16F84", {"DIM XX", "GOTO XX", "XX:"}, 2, "'XX' is a label of the program"},
        {"16F84", {"GOTO XY", "XY:", "DIM XY AS 3"}, 4, "'XY' is a label of the program"},
        {"16F84", {"GOTO GEN", "GEN:"}, 3, "'GEN' is already a variable, constant or symbol name"},
        {"16F84", {"DIM A", "GOTO A", "A:"}, 0, ""},  // the variable is "_A" for the assembler
        // a macro and a variable or label of the same name
        {"16F84", {"DIM FOO", "FOO MACRO", "ENDM"}, 2, "'FOO' is a macro of the program"},
        {"16F84", {"FOO MACRO", "ENDM", "GOTO FOO", "FOO:"}, 5, "'FOO' is a macro of the program"},
        // free names
        {"16F84", {"DIM SKIPS", "SKIPS = 5", "PAGES:", "DIM COUNT", "COUNT = 1"}, 0, ""},
    };
    for (const Refusal& c : cases) {
        const std::vector<std::string> messages = compile_messages(c.device, c.lines);
        const std::string what = std::string(c.device) + ": " + c.lines[0] + " ...";
        if (*c.message == 0) {
            for (const std::string& m : messages) EXPECT_EQ(m.find("Error at"), std::string::npos) << what << "\n" << m;
            continue;
        }
        ASSERT_FALSE(messages.empty()) << what;
        EXPECT_NE(messages[0].find("Error at Line [" + std::to_string(c.line) + "]"), std::string::npos)
            << what << "\n" << messages[0];
        EXPECT_NE(messages[0].find(std::string("*** ") + c.message + "! ***"), std::string::npos)
            << what << "\n" << messages[0];
    }
}

}  // namespace
}  // namespace kivo
