// The settings-file layer on files with repeated sections and keys and on
// large files: what is read, and the exact text written back.
#include "platform/ini_file.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kivo::test
