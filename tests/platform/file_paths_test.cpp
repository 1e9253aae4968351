/*
 * Checks the path helpers in two ways: tables of strings for splitting, joining and changing
 * names, and real files in a temporary folder for lookup, existence and removal. Names may come
 * with backslashes and in another letter case than the disk has, and the lookup has to return the
 * spelling on disk. The lookup test needs a file system that tells upper from lower case, since it
 * writes two names differing only in that.
 */
#include "platform/file_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

TEST(FilePaths, NamePartsAndExtensions) {
    // Only a dot inside the last name, and not at its start, begins an extension: `/a.b/prog` and
    // `.hidden` have none and get one added. Backslashes separate folders too but are kept as
    // written.
    struct Case {
        const char* path;
        const char* ext;
        const char* changed;
        const char* folder;
        const char* file;
    } cases[] = {
        {"/a/b/prog.bas", ".asm", "/a/b/prog.asm", "/a/b", "prog.bas"},
        {"/a/prog.BAS", ".err", "/a/prog.err", "/a", "prog.BAS"},
        {"prog", ".asm", "prog.asm", "", "prog"},
        {"/a.b/prog", ".hex", "/a.b/prog.hex", "/a.b", "prog"},
        {"/a/.hidden", ".asm", "/a/.hidden.asm", "/a", ".hidden"},
        {"/my dir/my prog.x.bas", ".mvp", "/my dir/my prog.x.mvp", "/my dir", "my prog.x.bas"},
        {"/prog.bas", ".asm", "/prog.asm", "/", "prog.bas"},
        {"\\INC\\P16F84.inf", ".lmv", "\\INC\\P16F84.lmv", "\\INC", "P16F84.inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(change_extension(c.path, c.ext), c.changed);
        EXPECT_EQ(folder_of(c.path), c.folder);
        EXPECT_EQ(file_name_of(c.path), c.file);
    }
}

TEST(FilePaths, JoinTurnsBackslashesIntoSlashes) {
    // A leading backslash still means a name below the folder, while a leading slash makes the
    // name absolute and the folder is dropped.
    struct Case {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {
        {"/x", "\\INC\\P16F84.inf", "/x/INC/P16F84.inf"},
        {"/x/", "INC/A.INC", "/x/INC/A.INC"},
        {"", "A.INC", "A.INC"},
        {"/x", "/abs/A.INC", "/abs/A.INC"},
        {"/", "A.INC", "/A.INC"},
    };
    for (const auto& c : cases) EXPECT_EQ(join_path(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

TEST(FilePaths, FindsNamesWhateverTheirCase) {
    test::TempDir dir("kivo paths");
    dir.write("inc/p16f84.inf", "x");
    dir.write("Dup.txt", "1");
    dir.write("dup.txt", "2");
    dir.write("sub dir/Deep/File.Inc", "3");
    std::filesystem::create_directories(dir.file("folder.inc"));

    // For `DUP.TXT` neither file matches exactly, and `Dup.txt` wins because capital D sorts
    // before small d.
    struct Case {
        const char* name;
        const char* found;  // relative to the folder; nullptr: not found
    } cases[] = {
        {"\\INC\\P16F84.inf", "inc/p16f84.inf"},
        {"INC/P16F84.INF", "inc/p16f84.inf"},
        {"inc/p16f84.inf", "inc/p16f84.inf"},
        {"dup.txt", "dup.txt"},          // an exact match wins
        {"DUP.TXT", "Dup.txt"},          // else the first in name order
        {"SUB DIR\\DEEP\\FILE.INC", "sub dir/Deep/File.Inc"},
        {"inc/../INC/p16f84.INF", "inc/../inc/p16f84.inf"},
        {"INC/P16F877.INF", nullptr},
        {"FOLDER.INC", nullptr},         // a folder is no file
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = find_file_ignoring_case(dir.path(), c.name);
        if (c.found == nullptr) {
            EXPECT_FALSE(found.has_value());
        } else {
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(*found, dir.file(c.found));
        }
    }
    // Unlike the file lookup, this also finds folders, and it always gives a path: when nothing
    // matches, the plain join comes back, with `INC` as asked for and not the `inc` on disk.
    EXPECT_EQ(resolve_path(dir.path(), "INC"), dir.file("inc"));
    EXPECT_EQ(resolve_path(dir.path(), "\\INC\\P16F877.inf"), dir.file("INC/P16F877.inf"));
    EXPECT_TRUE(folder_exists(resolve_path(dir.path(), "inc")));
    // An absolute name is looked up from the root.
    EXPECT_EQ(find_file_ignoring_case("/nonexistent", dir.file("INC/P16F84.INF")).value_or(""),
              dir.file("inc/p16f84.inf"));
}

TEST(FilePaths, ExistenceAndRemoval) {
    test::TempDir dir;
    const std::string f = dir.write("a.hex", "x");
    EXPECT_TRUE(file_exists(f));
    EXPECT_FALSE(file_exists(dir.path()));
    EXPECT_TRUE(folder_exists(dir.path()));
    // True means that no such file is left, so removing it a second time succeeds as well.
    EXPECT_TRUE(remove_file(f));
    EXPECT_FALSE(file_exists(f));
    EXPECT_TRUE(remove_file(f));  // already gone
}

TEST(FilePaths, ExecutablePathIsThisTestProgram) {
    // The name is that of the built test program, so renaming that program means changing it here.
    EXPECT_EQ(file_name_of(executable_path()), "test_platform");
}

}  // namespace
}  // namespace kivo
