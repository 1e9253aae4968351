// The outputs of an earlier assembler run: removed before the run when they are
// files, and when one stays the assembler is not run at all. Names that start
// with '-' reach the assembler as file names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/assembler_run.h"
#include "platform/file_paths.h"
#include "platform/process.h"
#include "tests/support/run_capture.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSmallAsm = "\tLIST P=16F84\r\n\torg 0\r\nloop\r\n\tgoto loop\r\n\tEND\r\n";

TEST(OldOutputs, OnlyFilesAndLinksAreRemoved) {
    test::TempDir dir;
    const std::string target = dir.write("target.txt", "kept");
    const std::string link = dir.file("link.hex");
    fs::create_symlink(target, link);
    EXPECT_TRUE(remove_file(link));
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_TRUE(file_exists(target));  // the link went, not what it named

    const std::string folder = dir.file("empty.hex");
    fs::create_directory(folder);
    EXPECT_FALSE(remove_file(folder));
    EXPECT_TRUE(folder_exists(folder));
}

TEST(OldOutputs, AFolderInPlaceOfAnOutputStopsTheRun) {
    for (const char* name : {"prog.hex", "prog.err"}) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        const std::string asm_path = dir.write("prog.asm", kSmallAsm);
        fs::create_directory(dir.file(name));  // empty: a plain remove would take it away
        const AssemblerRun run = run_assembler(asm_path, KIVO_INSTALL_DIR);
        EXPECT_FALSE(run.ran);
        EXPECT_EQ(run.message_box, std::string("Unable to Delete ") + name + "\r\nIt is not a file");
        EXPECT_TRUE(folder_exists(dir.file(name)));
        EXPECT_FALSE(fs::exists(dir.file("prog.lst")));  // the assembler did not run
    }
}

// Makes a file impossible to delete for this process: immutable when run as root
// (where permissions do not count), otherwise by a read-only folder.
class Undeletable {
public:
    Undeletable(const std::string& file, const std::string& folder) : file_(file), folder_(folder) {
        if (::geteuid() == 0) {
            root_ = true;
            ok_ = test::run_captured({"chattr", "+i", file_}, "").exit_status == 0;
        } else {
            fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
            ok_ = true;
        }
    }
    ~Undeletable() {
        if (root_) {
            if (ok_) test::run_captured({"chattr", "-i", file_}, "");
        } else {
            fs::permissions(folder_, fs::perms::owner_all);
        }
    }
    bool ok() const { return ok_; }

private:
    std::string file_, folder_;
    bool root_ = false;
    bool ok_ = false;
};

TEST(OldOutputs, AnOldHexFileThatCannotBeDeletedStopsTheRun) {
    test::TempDir dir("kivo stale");
    const std::string asm_path = dir.write("prog.asm", kSmallAsm);
    const std::string old_hex = ":020000000528D1\n:00000001FF\n";
    const std::string hex = dir.write("prog.hex", old_hex);
    Undeletable guard(hex, dir.path());
    if (!guard.ok()) GTEST_SKIP() << "cannot make a file undeletable here";
    const AssemblerRun run = run_assembler(asm_path, KIVO_INSTALL_DIR);
    EXPECT_FALSE(run.ran);
    EXPECT_EQ(run.message_box, "Unable to Delete prog.hex\r\nMake sure it's not Write Protected");
    EXPECT_EQ(test::read_file(hex), old_hex);
    EXPECT_FALSE(fs::exists(dir.file("prog.lst")));
}

TEST(OldOutputs, AStaleHexFileIsNeverReportedAsThisCompile) {
    test::TempDir dir("kivoc stale");
    const std::string source = dir.write("prog.bas", "NOP\n");
    const std::string old_hex = ":080000000528000000000000CB\n:0800080000000000000000F0\n:00000001FF\n";
    const std::string hex = dir.write("prog.hex", old_hex);
    Undeletable guard(hex, dir.path());
    if (!guard.ok()) GTEST_SKIP() << "cannot make a file undeletable here";
    const auto run = test::run_captured({KIVOC_PATH, source, "--install-dir", KIVO_INSTALL_DIR}, dir.path());
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, "ASSEMBLER ERROR! HEX file NOT created\n");
    EXPECT_EQ(run.err, "Unable to Delete prog.hex\nMake sure it's not Write Protected\n");
    EXPECT_EQ(test::read_file(hex), old_hex);
}

TEST(OldOutputs, ANameStartingWithADashIsAssembledAsAFile) {
    ASSERT_TRUE(find_program_on_path("gpasm").has_value()) << "gpasm (Debian package gputils) is required";
    test::TempDir dir;
    const std::string asm_path = dir.write("-dash.asm", kSmallAsm);
    const AssemblerRun run = run_assembler(asm_path, KIVO_INSTALL_DIR);
    ASSERT_TRUE(run.ran) << run.message_box;
    EXPECT_EQ(test::read_file(dir.file("-dash.hex")), ":020000000028D6\n:00000001FF\n");
    EXPECT_EQ(test::read_file(dir.file("-dash.err")), "");

    // The whole compile, from the folder of the source.
    dir.write("-dash.bas", "NOP\n");
    const auto compiled = test::run_captured({KIVOC_PATH, "./-dash.bas", "--install-dir", KIVO_INSTALL_DIR}, dir.path());
    EXPECT_EQ(compiled.exit_status, 0) << compiled.out << compiled.err;
    EXPECT_EQ(compiled.out.rfind("\tMORVELIN VORN COMPILED OK.  ", 0), 0u) << compiled.out;
}

// Old listing and symbol files that are links (to a file elsewhere, or a hard
// link sharing one) would have gpasm write through them: they are replaced.
TEST(OldOutputs, ListingAndSymbolLinksAreNotWrittenThrough) {
    ASSERT_TRUE(find_program_on_path("gpasm").has_value()) << "gpasm (Debian package gputils) is required";
    test::TempDir elsewhere("kivo link targets");
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard link" : "symbolic link");
        test::TempDir dir;
        const std::string asm_path = dir.write("prog.asm", kSmallAsm);
        std::vector<std::string> targets;
        for (const char* ext : {".lst", ".cod"}) {
            const std::string target = elsewhere.write(std::string(hard ? "hard" : "soft") + ext, "precious");
            targets.push_back(target);
            const std::string link = dir.file(std::string("prog") + ext);
            if (hard) {
                fs::create_hard_link(target, link);
            } else {
                fs::create_symlink(target, link);
            }
        }
        const AssemblerRun run = run_assembler(asm_path, KIVO_INSTALL_DIR);
        ASSERT_TRUE(run.ran) << run.message_box;
        for (const std::string& target : targets) EXPECT_EQ(test::read_file(target), "precious") << target;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file("prog.lst"))));
        EXPECT_EQ(fs::hard_link_count(dir.file("prog.lst")), 1u);
        EXPECT_NE(test::read_file(dir.file("prog.lst")), "precious");
    }
}

// A listing gpasm cannot write leaves its error file empty and gpasm says why
// only on its terminal: that reason is what the user is shown.
TEST(OldOutputs, AListingGpasmCannotWriteShowsGpasmsReason) {
    ASSERT_TRUE(find_program_on_path("gpasm").has_value()) << "gpasm (Debian package gputils) is required";
    struct Case {
        const char* name;
        bool folder;
    } cases[] = {{"folder", true}, {"read-only file", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.folder && ::geteuid() == 0) continue;  // root writes a read-only file all the same
        test::TempDir dir;
        const std::string asm_path = dir.write("prog.asm", kSmallAsm);
        if (c.folder) {
            fs::create_directory(dir.file("prog.lst"));
        } else {
            dir.write("prog.lst", "old");
            fs::permissions(dir.file("prog.lst"), fs::perms::owner_read);
        }
        const AssemblerRun run = run_assembler(asm_path, KIVO_INSTALL_DIR);
        EXPECT_FALSE(run.ran);
        EXPECT_EQ(run.message_box.rfind("gpasm failed\r\n", 0), 0u) << run.message_box;
        EXPECT_NE(run.message_box.find("prog.lst"), std::string::npos) << run.message_box;
        EXPECT_FALSE(file_exists(dir.file("prog.hex")));
    }
}

}  // namespace
}  // namespace kivo
