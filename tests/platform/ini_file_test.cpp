// The settings-file layer on files with repeated sections and keys and on
// large files: what is read, and the exact text written back.
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace kivo::test {
namespace {

TEST(IniFileLoad, RepeatedSectionsAndKeysKeepTheFirstNamesValuesAndOrder) {
    TempDir dir;
    const std::string path = dir.write("a.ini",
                                       "[Box]\r\nWidth=1\r\nwidth=2\r\n"
                                       "[Other]\r\nKey = a = b \r\n"
                                       "[BOX]\r\nHeight=3\r\nWIDTH=4\r\n  [ other ]  \r\nkey=c\r\nNew=\r\n");
    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    EXPECT_EQ(ini.read_string("box", "Width", "?"), "1") << "the first of a repeated key counts";
    EXPECT_EQ(ini.read_string("Box", "Height", "?"), "3") << "a repeated section goes on";
    EXPECT_EQ(ini.read_string("OTHER", "KEY", "?"), " a = b") << "the value as written, the line end trimmed";
    EXPECT_EQ(ini.read_section("Box"), (std::vector<IniFile::Entry>{{"Width", "1"}, {"Height", "3"}}));

    ini.write_string("box", "HEIGHT", "30");
    ini.write_string("other", "Added", "x");
    ini.write_string("Third", "K", "y");
    ASSERT_TRUE(ini.save(path));
    EXPECT_EQ(read_file(path),
              "[Box]\r\nWidth=1\r\nHeight=30\r\n\r\n"
              "[Other]\r\nKey= a = b\r\nNew=\r\nAdded=x\r\n\r\n"
              "[Third]\r\nK=y\r\n\r\n");
}

// Many sections and keys, a repeat of each: all are found, and the file is
// written back with every first key in its place.
TEST(IniFileLoad, LargeFileRoundTripsInOrder) {
    TempDir dir;
    std::string text, expected;
    for (int s = 0; s < 50; ++s) {
        const std::string section = "[S" + std::to_string(s) + "]\r\n";
        text += section;
        expected += section;
        for (int k = 0; k < 400; ++k) {
            const std::string line = "Key" + std::to_string(k) + "=v" + std::to_string(s * 1000 + k) + "\r\n";
            text += line;
            expected += line;
        }
        expected += "\r\n";
    }
    for (int s = 0; s < 50; ++s) text += "[s" + std::to_string(s) + "]\r\nKEY7=repeat\r\n";
    const std::string path = dir.write("big.ini", text);

    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    EXPECT_EQ(ini.read_string("S49", "key399", "?"), "v49399");
    EXPECT_EQ(ini.read_string("s0", "Key7", "?"), "v7");
    EXPECT_EQ(ini.read_section("S12").size(), 400u);
    ASSERT_TRUE(ini.save(path));
    EXPECT_EQ(read_file(path), expected);

    ASSERT_TRUE(write_ini_value(path, "S3", "Key5", "changed"));
    ASSERT_TRUE(ini.load(path));
    EXPECT_EQ(ini.read_string("S3", "Key5", "?"), "changed");
    EXPECT_EQ(ini.read_string("S3", "Key6", "?"), "v3006");
}

// The file is replaced whole, by a new file renamed over it: a second name
// for the old file (a hard link) keeps the old text, a symbolic link keeps
// pointing at the replaced file, and the file's permissions stay.
TEST(IniFileSave, ANewFileReplacesTheOldOneWhole) {
    TempDir dir;
    const std::string path = dir.write("a.ini", "[A]\r\nK=old\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    std::filesystem::create_hard_link(path, dir.file("old copy"));
    std::filesystem::create_symlink(path, dir.file("link.ini"));
    IniFile ini;
    ASSERT_TRUE(ini.load(dir.file("link.ini")));
    ini.write_string("A", "K", "new");
    ASSERT_TRUE(ini.save(dir.file("link.ini")));
    EXPECT_EQ(read_file(dir.file("old copy")), "[A]\r\nK=old\r\n") << "not written in place";
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.ini")));
    EXPECT_EQ(read_file(path), "[A]\r\nK=new\r\n\r\n");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    // Where no new file can be made the old one stays and the save says so.
    std::filesystem::create_directories(path + ".new/block");
    ini.write_string("A", "K", "lost");
    EXPECT_FALSE(ini.save(path));
    EXPECT_EQ(read_file(path), "[A]\r\nK=new\r\n\r\n");
}

}  // namespace
}  // namespace kivo::test
