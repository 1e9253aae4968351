/*
 * Checks the reading of the two files an assembler run leaves beside the source: the HEX file,
 * loaded into a program image with its counts and listing, and the error file, whose error lines
 * are copied to the messages. Both readers take their paths from the source file name in the
 * context, so each test writes its file into the fixture's folder first and then looks at the
 * context and the recording host.
 */
#include "compiler/core/assembler_results.h"
#include "compiler/whole_compiler.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/recording_host.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// A word address. HEX records count in bytes, so the record for this word carries twice the value,
// 400E.
constexpr int kConfigAddress = 0x2007;

// The members are built in the order they are declared: the host has to exist before the context
// that takes it, and the folder before the constructor body asks it for the source path.
struct HexFixture {
    test::TempDir dir{"kivo hex"};
    test::RecordingHost host;
    CompileContext cx{host, whole_compiler()};
    HexFixture() {
        cx.files.source_file_name = dir.file("prog.bas");
        cx.device.info.config_address = kConfigAddress;
    }
    // The text goes in as prog.hex next to prog.bas, which is where the loader looks.
    bool load(const std::string& hex) {
        dir.write("prog.hex", hex);
        return load_hex_file(cx);
    }
    // True when each word from this index to the end of the image still has the erased value 3FFF,
    // all fourteen bits set.
    bool image_erased_from(std::size_t first) const {
        return std::all_of(cx.hex.program_image.begin() + static_cast<std::ptrdiff_t>(first), cx.hex.program_image.end(),
                           [](std::uint16_t w) { return w == 0x3FFF; });
    }
};

// Leading blanks are skipped and reading stops at the first character that is no hex digit, so
// "12G4" gives 12 hex; text without a leading digit gives 0.
TEST(HexToInt, ReadsTheLeadingHexNumber) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"1F", 31}, {"  ff", 255}, {"2007", 0x2007}, {"12G4", 0x12}, {"zz", 0}, {"", 0}, {"aBcD", 0xABCD}};
    for (const auto& c : cases) EXPECT_EQ(hex_to_int(c.text), c.value) << c.text;
}

// Words used counts the words loaded, while words to write is the highest loaded address plus one.
// A record at byte address 0140 with four bytes fills words A0 and A1: 2 used, A2 hex to write. In
// the ID case one word at 0 and four from 2000 give 5 used and 2004 hex to write. The record at
// the configuration address sets the configuration word and ends the load, so the record after it
// adds nothing.
TEST(HexFile, LoadsRecordsUpToTheConfigurationWord) {
    struct Case {
        const char* name;
        const char* hex;
        int words_used;
        int words_to_write;
        int config_word;  // -1: unchanged
        std::vector<std::string> listing;
    } cases[] = {
        {"end record first", ":00000001FF\n:0400000005280000CE\n", 0, 0, -1, {}},
        {"two records of sixteen bytes",
         ":1000000001280228032804280528062807280828B0\n"
         ":1000100009280A280B280C280D280E280F281028A0\n:00000001FF\n",
         16, 16, -1,
         {"0000:28012802280328042805280628072808", "0008:2809280A280B280C280D280E280F2810"}},
        {"address in lower case, words as in the file", ":04014000ab28ff3fxx\n:00000001FF\n", 2, 0xA2, -1,
         {"00a0:28ab3fff"}},
        {"configuration record stops the load",
         ":020000000528D1\n:02400E00F93F78\n:02420000AA0012\n:00000001FF\n", 1, 1, 0x3FF9, {"0000:2805"}},
        {"ID locations before the configuration word are loaded",
         ":020000000528D1\n:08400000010002000300040076\n:02400E00F93F78\n:00000001FF\n", 5, 0x2004, 0x3FF9,
         {"0000:2805", "2000:0001000200030004"}},
        {"blank lines are skipped", "\n:020000000528D1\n\n:00000001FF\n", 1, 1, -1, {"0000:2805"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HexFixture f;
        // A marker value, to show that a file without a configuration record leaves the old word
        // alone.
        f.cx.hex.config_word = 1234;
        ASSERT_TRUE(f.load(c.hex));
        EXPECT_EQ(f.cx.hex.words_used, c.words_used);
        EXPECT_EQ(f.cx.hex.words_to_write, c.words_to_write);
        EXPECT_EQ(f.cx.hex.config_word, c.config_word < 0 ? 1234 : c.config_word);
        EXPECT_EQ(f.host.hex_listing, c.listing);
        EXPECT_TRUE(f.host.messages.empty());
        EXPECT_TRUE(f.cx.loadfile.empty());
        EXPECT_EQ(f.cx.files.hex_path, f.dir.file("prog.hex"));
    }
}

// Byte address 0010 is word 8, and the bytes 05 28 make the word 2805, the low byte coming first.
TEST(HexFile, StoresWordsLowByteFirst) {
    HexFixture f;
    ASSERT_TRUE(f.load(":0600100005288316FF3F00\n:00000001FF\n"));
    EXPECT_TRUE(std::all_of(f.cx.hex.program_image.begin(), f.cx.hex.program_image.begin() + 8,
                            [](std::uint16_t w) { return w == 0x3FFF; }));
    EXPECT_EQ(f.cx.hex.program_image[8], 0x2805);
    EXPECT_EQ(f.cx.hex.program_image[9], 0x1683);
    EXPECT_EQ(f.cx.hex.program_image[10], 0x3FFF);
    EXPECT_TRUE(f.image_erased_from(11));
    // The third word equals the erased value but still counts, because its record names it: 8 + 3
    // = 11.
    EXPECT_EQ(f.cx.hex.words_to_write, 11);
}

// The image ends at word 8999. Byte address 4650 hex is 18000, word 9000, so that record lies
// wholly outside; 464E hex is word 8999, but its second word would fall on 9000.
TEST(HexFile, RefusesRecordsThatCannotBeStored) {
    struct Case {
        const char* name;
        const char* hex;
        const char* message;
    } cases[] = {
        {"record at word 9000", ":020000000528D1\n:0246500001000000\n:00000001FF\n",
         "HEX record outside program memory: :0246500001000000"},
        {"record running past word 8999", ":04464E000100020000\n:00000001FF\n",
         "HEX record outside program memory: :04464E000100020000"},
        {"record shorter than its count", ":10000000052805\n", "Invalid HEX record: :10000000052805"},
        {"not hexadecimal", ":0G000000052805\n", "Invalid HEX record: :0G000000052805"},
        {"too short for a header", ":0200\n", "Invalid HEX record: :0200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HexFixture f;
        f.cx.hex.words_to_write = 77;
        EXPECT_FALSE(f.load(c.hex));
        EXPECT_EQ(f.host.messages, std::vector<std::string>{c.message});
        // A refused file leaves nothing half loaded: in the first case a good record came before
        // the bad one, and its word is gone from the image again.
        EXPECT_TRUE(f.image_erased_from(0));
        EXPECT_EQ(f.cx.hex.words_used, 0);
        EXPECT_EQ(f.cx.hex.words_to_write, 0);
        EXPECT_TRUE(f.host.hex_listing.empty());
    }
}

// A file that is not there clears the image, the listing and the words used, but the words to
// write and the configuration word keep their values. A refused record differs: it sets the words
// to write to 0 too.
TEST(HexFile, MissingFileShowsAMessageBoxAndKeepsTheOldCounts) {
    HexFixture f;
    f.cx.hex.program_image[0] = 0x1234;
    f.cx.hex.words_used = 5;
    f.cx.hex.words_to_write = 9;
    f.cx.hex.config_word = 0x3FF1;
    f.host.hex_listing = {"old"};
    EXPECT_FALSE(load_hex_file(f.cx));
    EXPECT_EQ(f.host.message_boxes, std::vector<std::string>{"Unable to load " + f.dir.file("prog.hex")});
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_TRUE(f.host.hex_listing.empty());
    EXPECT_TRUE(f.image_erased_from(0));
    EXPECT_EQ(f.cx.hex.words_used, 0);
    EXPECT_EQ(f.cx.hex.words_to_write, 9);
    EXPECT_EQ(f.cx.hex.config_word, 0x3FF1);
}

// The result is 2 as soon as one line starts with a capital E and 0 when none does. Five such
// lines are copied and a sixth is replaced by one closing notice, so nine errors still give six
// messages.
TEST(ErrorFile, CopiesAtMostFiveErrorLines) {
    // Builds n numbered error lines; the line end is a parameter so that CR LF files can be tried
    // as well.
    auto errors = [](int n, const std::string& end) {
        std::string text;
        for (int i = 1; i <= n; ++i) text += "Error[181]   prog.asm " + std::to_string(i) + " : bad" + end;
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        int result;
        std::size_t lines;
        bool too_many;
    } cases[] = {
        {"empty", "", 0, 0, false},
        {"one error", errors(1, "\n"), 2, 1, false},
        {"exactly five", errors(5, "\n"), 2, 5, false},
        {"six", errors(6, "\n"), 2, 6, true},
        {"nine", errors(9, "\n"), 2, 6, true},
        {"CR LF lines", errors(2, "\r\n"), 2, 2, false},
        {"last line without line end", "Warning[1] x\nError[1] last", 2, 1, false},
        {"warnings, messages and lower-case e only",
         "Warning[202] prog.asm 3 : out of range\nMessage[302] x\nerror lower case\n\n", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HexFixture f;
        f.dir.write("prog.err", c.text);
        EXPECT_EQ(read_assembler_errors(f.cx), c.result);
        ASSERT_EQ(f.host.messages.size(), c.lines);
        for (std::size_t i = 0; i < f.host.messages.size(); ++i) {
            if (c.too_many && i == 5) {
                EXPECT_EQ(f.host.messages[i], "Too many ASSEMBLER ERRORS");
            } else {
                EXPECT_EQ(f.host.messages[i].front(), 'E');
                // A CR left from a CR LF line end would otherwise reach the message list.
                EXPECT_EQ(f.host.messages[i].find('\r'), std::string::npos);
            }
        }
    }
    // The loop above looks only at first characters, so this checks one copied line in full.
    HexFixture f;
    f.dir.write("prog.err", errors(2, "\n"));
    read_assembler_errors(f.cx);
    EXPECT_EQ(f.host.messages[1], "Error[181]   prog.asm 2 : bad");
}

// With 0 for no error lines and 2 for some, 1 tells the caller that there was no error file to
// read.
TEST(ErrorFile, MissingFileGivesOne) {
    HexFixture f;
    EXPECT_EQ(read_assembler_errors(f.cx), 1);
    EXPECT_EQ(f.cx.files.err_path, f.dir.file("prog.err"));
    EXPECT_TRUE(f.host.messages.empty());
}

}  // namespace
}  // namespace kivo
