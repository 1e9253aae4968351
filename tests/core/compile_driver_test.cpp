/*
 * Drives whole compiles from a source file in a temporary folder to the assembler file, the
 * library file and the closing messages, with a recording host in place of the assembler. A test
 * sets up the source and what the assembler would leave, calls run_compile, and then looks at the
 * host's messages and boxes, the context and the files on disk. The cases cover good runs, failing
 * assembler runs, outputs that cannot be written, a source that is itself an output, and state
 * kept between compiles.
 */
#include "compiler/core/compile_driver.h"
#include "compiler/whole_compiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/file_paths.h"
#include "tests/support/recording_host.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// The message expected when the assembler could not run, reported errors or left no usable HEX
// file.
constexpr const char* kFailed = "ASSEMBLER ERROR! HEX file NOT created";

// The head of an assembler file that the compile should write, built from the same banner lines
// the compiler uses, so a new banner text needs no change here.
std::string banner_and_include(const std::string& library_name) {
    std::string text;
    for (const auto& line : kBannerLines) text += std::string(line) + "\r\n";
    return text + "\r\n\t#include \"" + library_name + "\" \r\n\r\n";
}

// A source file in a folder with a blank in its name, compiled with the real
// installation; the host stands in for the assembler.
struct DriverFixture {
    // Declaration order is building order: the folder and the host have to be there before the
    // context and the constructor body use them.
    test::TempDir dir{"kivo driver"};
    test::RecordingHost host;
    CompileContext cx{host, whole_compiler()};
    explicit DriverFixture(const std::string& source = "") {
        cx.files.install_dir = KIVO_INSTALL_DIR;
        cx.files.source_file_name = dir.write("prog.bas", source);
    }
    // What the assembler would leave: an error file and maybe a HEX file.
    void assembler_leaves(const char* err, const char* hex) {
        // Without this the host's assembler counts as one that could not run. A null pointer
        // leaves the file out, while "" leaves an empty one, and the two lead to different
        // outcomes.
        host.assembler_result = true;
        if (err) host.assembler_writes.emplace_back(dir.file("prog.err"), err);
        if (hex) host.assembler_writes.emplace_back(dir.file("prog.hex"), hex);
    }
    // Built from the context after the compile, because the allocated bytes and the RAM size are
    // known only then. The line shows 26 more than the allocated bytes: 10 bytes read as 36
    // variables.
    std::string variables_line() const {
        return "\t" + std::to_string(cx.pass.variables.bytes_allocated + 26) + " Variables used in the DEFAULT 16F84 from a possible " +
               std::to_string(cx.device.info.ram_size);
    }
};

TEST(CompileDriver, BannerLinesAreFortySixCharacters) {
    // An equal length keeps the right edge of the comment box straight.
    for (const auto& line : kBannerLines) EXPECT_EQ(line.size(), 46u) << line;
    EXPECT_EQ(kBannerLines[2], ";*        MORVELIN VORN KIVO Compiler        *");
}

TEST(CompileDriver, WritesTheFrameAndStopsWhenTheAssemblerCannotRun) {
    DriverFixture f;
    // Set beforehand so that the check below shows the failed compile switching it off.
    f.host.programmer_enabled = true;
    EXPECT_FALSE(run_compile(f.cx));
    EXPECT_EQ(f.host.messages, std::vector<std::string>{kFailed});
    EXPECT_EQ(f.cx.pass.error_count, 1);
    EXPECT_EQ(f.cx.pass_number, 2);
    EXPECT_EQ(f.cx.files.asm_path, f.dir.file("prog.asm"));
    EXPECT_EQ(f.cx.files.library_file_name, "prog.mvp");
    // Both passes ran and the assembler was started once, with the finished file; only then did
    // the compile fail.
    EXPECT_EQ(f.host.assembled, std::vector<std::string>{f.dir.file("prog.asm")});
    EXPECT_EQ(test::read_file(f.dir.file("prog.asm")), banner_and_include("prog.mvp") + "\tEND\r\n\r\n");
    EXPECT_TRUE(f.cx.asmlist.empty());  // cleared after saving
    EXPECT_EQ(f.host.asm_listing_path, f.dir.file("prog.asm"));
    EXPECT_FALSE(f.host.programmer_enabled);
    EXPECT_TRUE(file_exists(f.dir.file("prog.mvp")));
}

TEST(CompileDriver, ReportsSuccessWithWordsAndVariables) {
    DriverFixture f;
    // Four data bytes make the two words 2805 and 0000, which is the 2 in the message and the one
    // line in the listing.
    f.assembler_leaves("", ":0400000005280000CE\n:00000001FF\n");
    ASSERT_TRUE(run_compile(f.cx)) << (f.host.messages.empty() ? "" : f.host.messages[0]);
    EXPECT_EQ(f.host.messages,
              (std::vector<std::string>{"\tMORVELIN VORN COMPILED OK.  2 Words used", f.variables_line()}));
    EXPECT_EQ(f.cx.hex.words_used, 2);
    EXPECT_EQ(f.host.hex_listing, std::vector<std::string>{"0000:28050000"});
    EXPECT_TRUE(f.host.programmer_enabled);
    EXPECT_EQ(f.host.asm_listing_path, f.dir.file("prog.asm"));
    EXPECT_EQ(f.cx.device.name, "16F84");
    EXPECT_TRUE(f.cx.device_is_default);
}

// A missing error file does not fail the compile as long as a complete HEX file is there. An empty
// error file proves nothing by itself: the HEX file also has to exist and hold its end record.
TEST(CompileDriver, AssemblerOutcomes) {
    struct Case {
        const char* name;
        const char* err;   // nullptr: no error file
        const char* hex;   // nullptr: no HEX file
        bool ok;
        std::vector<std::string> first_messages;
        std::size_t boxes;
    } cases[] = {
        {"error lines", "Error[181]   prog.asm 7 : Unknown opcode \"bogus\"\n", ":00000001FF\n", false,
         {"Error[181]   prog.asm 7 : Unknown opcode \"bogus\"", kFailed}, 0},
        {"no error file, HEX file there", nullptr, ":020000000528D1\n:00000001FF\n", true,
         {"\tMORVELIN VORN COMPILED OK.  1 Words used"}, 0},
        {"clean run but no HEX file", "", nullptr, false, {kFailed}, 1},
        // gpasm on a full disk: no error, exit status 0, a HEX file cut short.
        {"empty HEX file", "", "", false, {kFailed}, 1},
        {"HEX file without its end record", "", ":020000000528D1\n", false, {kFailed}, 1},
        {"HEX record past the device's program memory", "", ":0246500001000000\n:00000001FF\n", false,
         {"PROGRAM TOO LARGE! Code at address 2328h is past the 1024 words of program memory of the 16F84"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DriverFixture f;
        f.assembler_leaves(c.err, c.hex);
        EXPECT_EQ(run_compile(f.cx), c.ok);
        // Only the leading messages are compared, since a good run adds the variables line after
        // them. The size is asserted first because the range below would otherwise run past the
        // end.
        ASSERT_GE(f.host.messages.size(), c.first_messages.size());
        EXPECT_EQ(std::vector<std::string>(f.host.messages.begin(),
                                           f.host.messages.begin() + static_cast<std::ptrdiff_t>(c.first_messages.size())),
                  c.first_messages);
        EXPECT_EQ(f.host.message_boxes.size(), c.boxes);
        EXPECT_EQ(f.host.programmer_enabled, c.ok);
        EXPECT_EQ(f.cx.pass.error_count, c.ok ? 0 : 1);
        // Holds for the empty and the cut-short file. Both cases expect one box, so at(0) has an
        // entry to read.
        if (c.hex && std::string(c.hex).find(":00000001FF") == std::string::npos) {
            EXPECT_FALSE(file_exists(f.dir.file("prog.hex")));  // no cut-short HEX for a programmer to take
            EXPECT_EQ(f.host.message_boxes.at(0), "Unable to load " + f.dir.file("prog.hex") +
                                                      "\r\nIt has no end record: the disk may be full");
        }
    }
}

TEST(CompileDriver, OutputFilesThatCannotBeCreatedStopBeforeTheAssembler) {
    for (const char* blocked : {"prog.asm", "prog.mvp"}) {
        SCOPED_TRACE(blocked);
        DriverFixture f;
        f.host.assembler_result = true;
        // A folder under the output's name makes creating the file fail whatever rights the user
        // running the tests has.
        std::filesystem::create_directories(f.dir.file(blocked));  // a folder in the file's place
        EXPECT_FALSE(run_compile(f.cx));
        // The assembler is set to succeed, so the empty list shows that the compile stopped before
        // reaching it.
        EXPECT_TRUE(f.host.assembled.empty());
        ASSERT_EQ(f.host.message_boxes.size(), 1u);
        EXPECT_EQ(f.host.message_boxes[0],
                  std::string("Unable to Create ") + blocked + "\r\nMake sure it's not Write Protected");
        EXPECT_EQ(f.cx.pass.error_count, 1);
        EXPECT_FALSE(f.host.programmer_enabled);
    }
}

TEST(CompileDriver, NeverOverwritesTheSourceFile) {
    // Every file the compile saves, or the assembler writes or deletes.
    for (const char* name : {"prog.asm", "prog.mvp", "prog.hex", "prog.err", "prog.lst", "prog.cod"}) {
        SCOPED_TRACE(name);
        DriverFixture f;
        // The fixture has already written prog.bas; it is removed so that the folder holds nothing
        // but the source under its new name, and the count below can expect 1.
        std::filesystem::remove(f.cx.files.source_file_name);
        f.cx.files.source_file_name = f.dir.write(name, "' my program\n");
        f.host.assembler_result = true;
        EXPECT_FALSE(run_compile(f.cx));
        // The refusal has to come before the first write, as a source overwritten by its own
        // output could not be brought back.
        EXPECT_EQ(test::read_file(f.cx.files.source_file_name), "' my program\n");
        // Nothing else was written.
        const auto entries = std::distance(std::filesystem::directory_iterator(f.dir.path()), {});
        EXPECT_EQ(entries, 1);
        EXPECT_EQ(f.host.message_boxes,
                  std::vector<std::string>{std::string("Unable to Create ") + name + "\r\nIt is the source file"});
        EXPECT_TRUE(f.host.assembled.empty());
    }
}

// The source reached through a link under an output's name is still the source.
TEST(CompileDriver, ASourceReachedThroughALinkIsNeverOverwritten) {
    for (const bool hard : {false, true}) {
        for (const char* name : {"prog.asm", "prog.mvp", "prog.lst"}) {
            SCOPED_TRACE(std::string(hard ? "hard link " : "symbolic link ") + name);
            DriverFixture f;
            const std::string source = f.cx.files.source_file_name;
            // The real file lives in another folder, so comparing paths cannot show that source
            // and output are the same; the links have to be followed or the files themselves
            // compared.
            test::TempDir other("kivo link");
            const std::string real = other.write("real.bas", "' my program\n");
            // The name has to be free before a link can be made under it.
            std::filesystem::remove(source);
            // prog.bas is a link to the file that its output would replace.
            const std::string output = f.dir.write(name, "' my program\n");
            std::filesystem::remove(output);
            if (hard) {
                // Two hard links are equal names for one file and neither points to the other, so
                // only the identity of the file gives them away.
                std::filesystem::create_hard_link(real, output);
                std::filesystem::create_hard_link(real, source);
            } else {
                // This makes a chain: prog.bas leads to the output name, and that leads to
                // real.bas.
                std::filesystem::create_symlink(real, output);
                std::filesystem::create_symlink(output, source);
            }
            f.host.assembler_result = true;
            EXPECT_FALSE(run_compile(f.cx));
            EXPECT_EQ(test::read_file(real), "' my program\n");
            EXPECT_EQ(f.host.message_boxes,
                      std::vector<std::string>{std::string("Unable to Create ") + name + "\r\nIt is the source file"});
        }
    }
}

// Old outputs that are links to files elsewhere are replaced, not written through.
TEST(CompileDriver, OldOutputLinksAreReplaced) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard links" : "symbolic links");
        DriverFixture f;
        test::TempDir other("kivo link targets");
        for (const char* name : {"prog.asm", "prog.mvp"}) {
            // Writing through the link would change this file in the other folder, so its text is
            // checked after the compile.
            const std::string target = other.write(name, "precious");
            if (hard) {
                std::filesystem::create_hard_link(target, f.dir.file(name));
            } else {
                std::filesystem::create_symlink(target, f.dir.file(name));
            }
        }
        f.assembler_leaves("", ":020000000528D1\n:00000001FF\n");
        EXPECT_TRUE(run_compile(f.cx));
        for (const char* name : {"prog.asm", "prog.mvp"}) {
            EXPECT_EQ(test::read_file(other.file(name)), "precious") << name;
            // symlink_status looks at the link itself. Plain status would follow it and call a
            // symbolic link to a regular file regular too.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(f.dir.file(name)))) << name;
            // Shows that the output was really written under its own name, not just left alone.
            EXPECT_NE(test::read_file(f.dir.file(name)), "precious") << name;
        }
    }
}

// A disk that fills up while the outputs are written (the failing write stands
// in for it): the message says so, no output is left cut short, and no old
// HEX or library file remains to be taken for this compile's.
class FullDiskAfter : public OutputWriter {
public:
    // Takes the number of write calls that pass unchanged; the calls after them meet the full
    // disk.
    explicit FullDiskAfter(int whole_writes) : whole_writes_(whole_writes) {}

protected:
    // Stands in at the lowest step of writing, so the writer's own handling of short writes and
    // errors is what gets tested. A caller that retries with the rest sees 25 bytes go as 10, then
    // 10, and the last 5 fail with ENOSPC.
    ssize_t write_some(int fd, const char* data, std::size_t size) const override {
        if (whole_writes_-- > 0) return OutputWriter::write_some(fd, data, size);
        if (size > 10) return OutputWriter::write_some(fd, data, 10);  // a part goes in, then no room
        // errno has to be set before the return, since it is what tells a full disk from another
        // failure.
        errno = ENOSPC;
        return -1;
    }

private:
    // Mutable because write_some is const but has to count its calls. With 1 the first call passes
    // and leaves 0, and the second finds no whole write left.
    mutable int whole_writes_;
};

TEST(CompileDriver, AFullDiskIsReportedAndLeavesNoOutputBehind) {
    struct Case {
        const char* name;
        int whole_writes;  // writes that succeed before the disk is full
        const char* file;  // the file being written when it fills up
    } cases[] = {{"assembler file", 0, "prog.asm"}, {"library file", 1, "prog.mvp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DriverFixture f;
        // Old outputs are laid down first, so the checks can tell a file left from an earlier
        // compile from one written now.
        f.dir.write("prog.asm", "old asm");
        f.dir.write("prog.mvp", "old library");
        f.dir.write("prog.hex", ":020000000528D1\n:00000001FF\n");
        // The context keeps only a pointer to it, so the writer has to live until run_compile has
        // returned.
        const FullDiskAfter writer(c.whole_writes);
        f.cx.files.writer = &writer;
        // The assembler would leave a good HEX file if it were started, so only the full disk can
        // make this compile fail.
        f.assembler_leaves("", ":020000000528D1\n:00000001FF\n");
        EXPECT_FALSE(run_compile(f.cx));
        EXPECT_EQ(f.host.message_boxes,
                  std::vector<std::string>{std::string("Unable to Create ") + c.file + "\r\nThe disk is full"});
        EXPECT_TRUE(f.host.assembled.empty());
        EXPECT_EQ(f.cx.pass.error_count, 1);
        // The old HEX file is gone although the compile failed, in both cases.
        EXPECT_FALSE(file_exists(f.dir.file("prog.hex")));
        EXPECT_FALSE(file_exists(f.dir.file("prog.mvp")));
        // The part already written under the working name has to be cleared away too.
        EXPECT_FALSE(file_exists(f.dir.file(std::string(c.file) + ".kivo-new")));
        if (c.whole_writes == 0) {
            EXPECT_EQ(test::read_file(f.dir.file("prog.asm")), "old asm");  // never cut short
        }
    }
}

// An include that cannot be read ends the compile before there is anything to write. The old
// messages are cleared, but no assembler file appears and the programmer commands are not switched
// off, unlike after a failed assembler run.
TEST(CompileDriver, FailedIncludeStopsBeforeAnyPass) {
    DriverFixture f("X = 1\nINCLUDE nofile.inc\n");
    f.host.programmer_enabled = true;
    f.host.messages = {"old"};
    EXPECT_FALSE(run_compile(f.cx));
    EXPECT_EQ(f.host.messages, std::vector<std::string>{"\tQuotes missing in INCLUDE directive!"});
    EXPECT_TRUE(f.host.assembled.empty());
    EXPECT_FALSE(file_exists(f.dir.file("prog.asm")));
    EXPECT_TRUE(f.host.programmer_enabled);  // the programmer commands keep their state
    EXPECT_TRUE(f.cx.asmlist.empty());
}

// An install folder without device files leaves even the default device unknown. The box appears
// twice in one compile, and the compile ends before an output is written.
TEST(CompileDriver, MissingDeviceFileMeansDeviceNotSpecified) {
    test::TempDir empty_install("kivo no inc");
    DriverFixture f;
    f.cx.files.install_dir = empty_install.path();
    f.host.assembler_result = true;
    EXPECT_FALSE(run_compile(f.cx));
    EXPECT_EQ(f.host.message_boxes, (std::vector<std::string>{"Unrecognised PIC type.", "Unrecognised PIC type."}));
    EXPECT_EQ(f.host.messages, std::vector<std::string>{"\t\t*** DEVICE NOT SPECIFIED ***"});
    EXPECT_TRUE(f.host.assembled.empty());
    EXPECT_FALSE(file_exists(f.dir.file("prog.asm")));
}

TEST(CompileDriver, ProgramWithEndGetsOneEnd) {
    DriverFixture f("END\n");
    run_compile(f.cx);
    const std::string text =
        file_exists(f.dir.file("prog.asm")) ? test::read_file(f.dir.file("prog.asm")) : f.cx.asmlist.text();
    std::size_t ends = 0;
    // Moves on one character after each hit, so a second END line would be found and counted.
    for (std::size_t p = text.find("\tEND\r\n"); p != std::string::npos; p = text.find("\tEND\r\n", p + 1)) ++ends;
    EXPECT_EQ(ends, 1u);
}

// The first compile gives the reference. Lists, tables, flags and counters are then filled with
// leftovers, and the second compile has to give the same messages and the same file, which it can
// only do by resetting them itself.
TEST(CompileDriver, TwoCompilesInOneContextDoNotSeeEachOther) {
    DriverFixture f;
    f.assembler_leaves("", ":020000000528D1\n:00000001FF\n");
    ASSERT_TRUE(run_compile(f.cx));
    const auto first_messages = f.host.messages;
    const auto first_asm = test::read_file(f.dir.file("prog.asm"));

    // State a previous program could leave behind.
    f.cx.labels.names = {"OLD_LABEL"};
    f.cx.macros.names = {"OLD_MACRO"};
    f.cx.edata_table.fill(7);
    // A count that does not match the table, so both have to be reset, not just one.
    f.cx.edata_count = 12;
    f.cx.interrupts_used = true;
    f.cx.end_seen = true;
    f.cx.pass.error_count = 3;
    f.cx.pass.warnings_flag = true;
    f.cx.pass.labels.block_counter = 40;
    f.cx.pass.variables.nvar_counter = 12;
    ASSERT_TRUE(run_compile(f.cx));
    EXPECT_EQ(f.host.messages, first_messages);
    EXPECT_EQ(test::read_file(f.dir.file("prog.asm")), first_asm);
    EXPECT_TRUE(f.cx.labels.names.empty());
    EXPECT_TRUE(f.cx.macros.names.empty());
    // An empty table holds 255 in each entry, not 0.
    EXPECT_TRUE(std::all_of(f.cx.edata_table.begin(), f.cx.edata_table.end(), [](auto v) { return v == 255; }));
    EXPECT_EQ(f.cx.edata_count, 0u);
    EXPECT_FALSE(f.cx.interrupts_used);
    // The compile of an empty program ends with these counters at 1 and 7; counting on from 40 and
    // 12 would give other values.
    EXPECT_EQ(f.cx.pass.labels.block_counter, 1);
    EXPECT_EQ(f.cx.pass.variables.nvar_counter, 7);
}

// The same empty program in two contexts, one with an assembler that works and one without.
// Anything shared between them would let the first result show up in the second.
TEST(CompileDriver, TwoContextsInOneProcessAreIndependent) {
    DriverFixture a;
    DriverFixture b;
    a.assembler_leaves("", ":020000000528D1\n:00000001FF\n");
    ASSERT_TRUE(run_compile(a.cx));
    EXPECT_FALSE(run_compile(b.cx));  // b's assembler "cannot run"
    EXPECT_EQ(a.host.messages.front(), "\tMORVELIN VORN COMPILED OK.  1 Words used");
    EXPECT_EQ(b.host.messages, std::vector<std::string>{kFailed});
    EXPECT_EQ(a.cx.hex.words_used, 1);
    EXPECT_EQ(b.cx.hex.words_used, 0);
    EXPECT_TRUE(a.host.programmer_enabled);
    EXPECT_FALSE(b.host.programmer_enabled);
}

TEST(CompileDriver, InterruptHandlerMovesTheVariablesPastTheSaveBytes) {
    // ON_INTERRUPT is seen in pass 1, after the default device's table was built;
    // pass 2 must place the program's variables after the four save bytes too.
    DriverFixture f("ON_INTERRUPT ISR\nDIM A AS BYTE\nISR:\n");
    f.assembler_leaves("", ":020000000528D1\n:00000001FF\n");
    ASSERT_TRUE(run_compile(f.cx)) << (f.host.messages.empty() ? "" : f.host.messages[0]);
    // The address is worked out from the device's first general register, not written as a fixed
    // number. If pass 2 did not count the save bytes, _A would stand four lower and the search
    // would find nothing.
    const std::string expected = "_A\t\tEqu " + std::to_string(f.cx.device.info.first_gpr + 31) + "\r\n";
    EXPECT_NE(test::read_file(f.dir.file("prog.asm")).find(expected), std::string::npos);
}

// The bootloader warning needs three things: a device that has one, the bootloader declared, and
// code in the top 256 words. For 8192 words the limit is 7936, so 7936 words pass and 7937 warn;
// for 2048 it is 1792, so 1800 warn on the 16F870. The 16F628 goes past the same limit with 2000
// words but gets no warning.
TEST(CompileDriver, ReportLines) {
    const std::string boot = "\tWarning! Code will overwrite bootloader routine at top of program area.";
    const std::string warned = "\tThere are Warnings!";
    struct Case {
        const char* device;
        int bootloader;
        int program_size;
        int words_used;
        bool is_default;
        bool earlier_warning;
        bool boot_warning;
    } cases[] = {
        {"16F84", 1, 1024, 1020, true, false, false},   // not a bootloader device
        {"16F877", 1, 8192, 7937, false, false, true},  // one word into the top 256
        {"16F877", 1, 8192, 7936, false, false, false},
        {"16F877", 0, 8192, 8000, false, false, false},  // no bootloader declared
        {"16F870", 1, 2048, 1800, false, false, true},
        {"16F876", 1, 8192, 100, false, true, false},
        {"16F628", 1, 2048, 2000, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.words_used));
        test::RecordingHost host;
        // No compile runs here: the fields the report reads are set by hand, so sizes at the very
        // edge can be tried without a program that long.
        CompileContext cx(host, whole_compiler());
        cx.files.asm_path = "/p/prog.asm";
        cx.device.name = c.device;
        cx.pass.declare_settings.bootloader = c.bootloader;
        cx.device.info.program_size = c.program_size;
        cx.device.info.ram_size = 368;
        cx.hex.words_used = c.words_used;
        cx.device_is_default = c.is_default;
        cx.pass.warnings_flag = c.earlier_warning;
        // 10 bytes show as the 36 variables expected below.
        cx.pass.variables.bytes_allocated = 10;
        append_report_lines(cx);
        // The expected lines are put together in report order: the success line, the bootloader
        // warning if due, the variables, and the general warning last.
        std::vector<std::string> expected{"\tMORVELIN VORN COMPILED OK.  " + std::to_string(c.words_used) + " Words used"};
        if (c.boot_warning) expected.push_back(boot);
        expected.push_back(std::string("\t36 Variables used in the ") + (c.is_default ? "DEFAULT " : "") + c.device +
                           " from a possible 368");
        // One closing line covers both causes, so it is added once whether the warning came from
        // the passes or from the report itself.
        if (c.boot_warning || c.earlier_warning) expected.push_back(warned);
        EXPECT_EQ(host.messages, expected);
        EXPECT_EQ(host.asm_listing_path, "/p/prog.asm");
    }
}

}  // namespace
}  // namespace kivo
