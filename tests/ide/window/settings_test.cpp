// The INI layer, the settings file with its sections and keys, and the style store.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ide/window/settings.h"
#include "platform/file_paths.h"
#include "platform/ini_file.h"
#include "platform/style_store.h"
#include "tests/support/temp_dir.h"

namespace kivo::test {
namespace {

// Lookups fall back to the caller's default when the section, the key or a usable number is
// missing. The search stays inside the named section: Type exists under Programmer and AsmBox, yet
// asking for it under Nowhere gives the default.
TEST(IniFile, ReadsSectionsAndKeysIgnoringTheirCase) {
    TempDir dir;
    const std::string path = dir.write("a.ini",
                                       "; comment\r\n[Programmer]\r\nType=uni\r\n\r\n[epic]\r\npathname=/opt/epic prog/epic\r\n"
                                       "[AsmBox]\r\nWidth=300\r\nHeight=12x\r\nXpos=-5\r\nYpos=\r\nType=first\r\nType=second\r\n");
    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    EXPECT_EQ(ini.read_string("PROGRAMMER", "type", "?"), "uni");
    EXPECT_EQ(ini.read_string("Epic", "Pathname", "?"), "/opt/epic prog/epic") << "blanks inside a value are kept";
    EXPECT_EQ(ini.read_string("Epic", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ini.read_string("Nowhere", "Type", "dflt"), "dflt");
    EXPECT_EQ(ini.read_integer("AsmBox", "Width", 0), 300);
    // A number with trailing text is refused as a whole: 12x gives the default 7, not 12.
    EXPECT_EQ(ini.read_integer("AsmBox", "Height", 7), 7) << "not a whole number";
    EXPECT_EQ(ini.read_integer("AsmBox", "Xpos", 0), -5);
    EXPECT_EQ(ini.read_integer("AsmBox", "Ypos", 9), 9) << "empty";
    EXPECT_EQ(ini.read_string("AsmBox", "Type", ""), "first") << "a repeated key: the first counts";
    EXPECT_FALSE(ini.load(dir.file("missing.ini")));
}

// A key that exists is replaced in place and keeps the file's spelling, so writing NAME under
// ext_prog changes the Name line. A new key goes to the end of its section with the spelling
// passed in. CR and LF each become one blank, which is why a\r\nb is stored with two, and a
// missing file is created.
TEST(IniFile, WriteKeepsOrderAndOtherKeysAndKeepsValuesOnOneLine) {
    TempDir dir;
    const std::string path = dir.write("a.ini", "[Other]\r\nKeep=1\r\n[EXT_PROG]\r\nName=old\r\n");
    ASSERT_TRUE(write_ini_value(path, "ext_prog", "NAME", "new"));
    ASSERT_TRUE(write_ini_value(path, "EXT_PROG", "Cmd_Line", "a\r\nb"));
    ASSERT_TRUE(write_ini_value(dir.file("fresh.ini"), "Epic", "Pathname", "/x"));
    EXPECT_EQ(read_file(path), "[Other]\r\nKeep=1\r\n\r\n[EXT_PROG]\r\nName=new\r\nCmd_Line=a  b\r\n\r\n");
    EXPECT_EQ(read_file(dir.file("fresh.ini")), "[Epic]\r\nPathname=/x\r\n\r\n");
}

TEST(Settings, RoundTripOfEveryKeyInItsOrder) {
    TempDir dir;
    // The empty file has to exist first, because write_settings() returns false and creates
    // nothing when it is missing.
    const std::string path = dir.write("INC/Morvel.ini", "");
    EnvironmentSettings s;
    s.programmer_type = "epic";
    s.epic_path = "/opt/epic/epic";
    s.ext_name = "My Prog";
    s.ext_path = "/usr/bin/prog";
    s.ext_cmd_line = "-p \"a b\"";
    s.last_folder = "/home/u/pic";
    // The eight numbers all differ, so two swapped keys would show in the file text. The negative
    // last one checks that a position left of or above the origin survives the round trip.
    s.asm_box_width = 1, s.asm_box_height = 2, s.asm_box_xpos = 3, s.asm_box_ypos = 4;
    s.hex_box_width = 5, s.hex_box_height = 6, s.hex_box_xpos = 7, s.hex_box_ypos = -8;
    ASSERT_TRUE(write_settings(path, s));
    EXPECT_EQ(read_file(path),
              "[Programmer]\r\nType=epic\r\n\r\n[Epic]\r\nPathname=/opt/epic/epic\r\n\r\n"
              "[EXT_PROG]\r\nName=My Prog\r\nExt_Path=/usr/bin/prog\r\nCmd_Line=-p \"a b\"\r\n\r\n"
              "[WorkingDirectory]\r\nPathname=/home/u/pic\r\n\r\n"
              "[AsmBox]\r\nWidth=1\r\nHeight=2\r\nXpos=3\r\nYpos=4\r\n\r\n"
              "[HexBox]\r\nWidth=5\r\nHeight=6\r\nXpos=7\r\nYpos=-8\r\n\r\n");
    EnvironmentSettings back;
    read_settings(path, back);
    EXPECT_EQ(back.programmer_type, s.programmer_type);
    EXPECT_EQ(back.epic_path, s.epic_path);
    EXPECT_EQ(back.ext_name, s.ext_name);
    EXPECT_EQ(back.ext_path, s.ext_path);
    EXPECT_EQ(back.ext_cmd_line, s.ext_cmd_line);
    EXPECT_EQ(back.last_folder, s.last_folder);
    EXPECT_EQ(back.hex_box_ypos, -8);
    EXPECT_EQ(back.asm_box_height, 2);
    // Given the install folder, the path function has to arrive at INC/Morvel.ini, the file
    // written above.
    EXPECT_EQ(settings_file_path(dir.path()), path);
}

// A missing key has one of three results: last_folder and the box width keep what the struct held,
// ext_name becomes its default text, also when the key is present but empty, and programmer_type
// is emptied. A width of abc counts as missing and leaves 0.
TEST(Settings, MissingKeysKeepTheCurrentValuesAndAnEmptyNameIsTheDefault) {
    TempDir dir;
    struct Case {
        const char* text;
        const char* ext_name;
        const char* last_folder;
        int asm_width;
    } cases[] = {
        {"", "External Programmer", "/install", 0},
        {"[EXT_PROG]\r\nName=\r\n", "External Programmer", "/install", 0},
        {"[EXT_PROG]\r\nName=Pk\r\n[WorkingDirectory]\r\nPathname=/w\r\n[AsmBox]\r\nWidth=abc\r\n", "Pk", "/w", 0},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write("m.ini", c.text);
        EnvironmentSettings s;
        s.last_folder = "/install";
        // Set to a value no case contains, so the empty string expected below proves that reading
        // replaces it.
        s.programmer_type = "stale";
        read_settings(path, s);
        EXPECT_EQ(s.programmer_type, "") << c.text;
        EXPECT_EQ(s.ext_name, c.ext_name) << c.text;
        EXPECT_EQ(s.last_folder, c.last_folder) << c.text;
        EXPECT_EQ(s.asm_box_width, c.asm_width) << c.text;
    }
    EnvironmentSettings s;
    read_settings(dir.file("none.ini"), s);
    EXPECT_EQ(s.ext_name, "External Programmer");
    // Unlike write_ini_value(), which creates its file, this call fails and must leave no file
    // behind.
    EXPECT_FALSE(write_settings(dir.file("none.ini"), s)) << "the whole write needs the file";
    EXPECT_FALSE(file_exists(dir.file("none.ini")));
}

TEST(StyleStore, StylesRoundTripUnderTheConfigFolder) {
    TempDir dir;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv() may invalidate the pointer from getenv(). Afterwards old serves only
    // to tell whether the variable was set, which decides between restoring and unsetting it.
    const std::string saved = old ? old : "";
    // Points the style store at the temporary folder, so the test does not touch the user's own
    // styles.
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    std::vector<HighlightStyle> styles = {{"Keyword", "#000080", true, false}, {"Comment", "#008000", false, true}};
    // Copied before the changes below, so the new colour and the bold flag can reach loaded only
    // through the saved file. The first load returns false because nothing has been saved yet.
    std::vector<HighlightStyle> loaded = styles;
    EXPECT_FALSE(load_styles("MV_VORN_KIVO", loaded));
    styles[0].color = "#ff0000";
    styles[1].bold = true;
    ASSERT_TRUE(save_styles("MV_VORN_KIVO", styles));
    EXPECT_EQ(style_store_path("MV_VORN_KIVO"), dir.path() + "/MV_VORN_KIVO/styles.ini");
    ASSERT_TRUE(load_styles("MV_VORN_KIVO", loaded));
    EXPECT_EQ(loaded[0].color, "#ff0000");
    EXPECT_TRUE(loaded[1].bold);
    EXPECT_TRUE(loaded[1].italic);
    EXPECT_EQ(style_store_path("../escape"), "") << "the key names one folder";
    if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace kivo::test
