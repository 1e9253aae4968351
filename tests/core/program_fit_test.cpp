// The check after the HEX file is read: a program must lie within the device's
// program memory, by its word count and by every address it uses.
#include "compiler/core/assembler_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "compiler/whole_compiler.h"
#include "tests/support/recording_host.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// INHX8M records of `words` words from `word_address` on, 16 bytes a record as the
// assembler writes them (checksums are not read).
std::string records(int word_address, int words) {
    // For records(0x3F9, 9) the loop writes eight words at 3F9h to 400h, then one word at 401h in
    // a shorter record.
    std::string text;
    while (words > 0) {
        const int n = std::min(words, 8);
        char head[16];
        // The format counts bytes, so both the length and the address are doubled: eight words
        // from 3F8h give ":1007F000", that is 10h bytes at byte address 7F0h.
        std::snprintf(head, sizeof head, ":%02X%04X00", n * 2, word_address * 2);
        text += head;
        // The words are 0000, which differs from the 3FFFh of an unloaded image, so a word that
        // reached the image would show.
        for (int k = 0; k < n; ++k) text += "0000";
        text += "00\n";
        word_address += n;
        words -= n;
    }
    return text;
}

// Two bytes at byte address 400Eh, which is word 2007h, the config_address set in FitFixture.
const std::string kConfig = ":02400E00723FFF\n";
// Record type 01 ends the file; a test case places code after it to show that reading stops here.
const std::string kEnd = ":00000001FF\n";

// Sets the device limits by hand instead of loading them, so a case can pair a device name with
// its memory size without the installed device files.
struct FitFixture {
    test::TempDir dir{"kivo fit"};
    test::RecordingHost host;
    // Built from host, which must therefore be declared before it, as members are initialised in
    // the order of their declaration.
    CompileContext cx{host, whole_compiler()};
    FitFixture(const char* device, int program_size) {
        // The path of the HEX file is derived from this name, so check() has to write prog.hex
        // into the same directory.
        cx.files.source_file_name = dir.file("prog.bas");
        cx.device.name = device;
        cx.device.info.program_size = program_size;
        cx.device.info.config_address = 0x2007;
        cx.device.info.eeprom_data_address = 0x2100;
    }
    // Checks the HEX file, then loads it when it fits, as the driver does.
    bool check(const std::string& hex, bool sets_id_words) {
        dir.write("prog.hex", hex);
        // A refused file must not reach load_hex_file, because the tests then expect the image,
        // the listing and the word counts as they were before.
        if (!program_fits_device(cx, sets_id_words)) return false;
        EXPECT_TRUE(load_hex_file(cx));
        return true;
    }
};

// The address is inserted as given, so callers pass four hex digits, such as "0400" for word 1024.
std::string past_end(const char* address, int size, const char* device) {
    return std::string("PROGRAM TOO LARGE! Code at address ") + address + "h is past the " + std::to_string(size) +
           " words of program memory of the " + device;
}

TEST(ProgramFit, AMissingFileIsLeftToTheLoad) {
    FitFixture f("16F84", 1024);
    EXPECT_TRUE(program_fits_device(f.cx, false));
    EXPECT_TRUE(f.host.messages.empty());
    // The path is set even though there is no file to read at it.
    EXPECT_EQ(f.cx.files.hex_path, f.dir.file("prog.hex"));
}

// The cases sit on the borders. Eight words from 3F9h end at 400h, the first address past 1024
// words, while eight from 3F8h end at 3FFh and fit. When the word count alone exceeds the device,
// the message gives the count instead of an address; the configuration word is not part of it, so
// 1046 code words are reported as 1046.
TEST(ProgramFit, EveryWordMustLieInProgramMemory) {
    struct Case {
        const char* name;
        const char* device;
        int size;
        // Decides whether 2000h to 2003h may hold words: with true four words there are accepted
        // and a fifth is refused at 2004h, with false the first is already refused at 2000h.
        bool sets_id_words;
        std::string hex;
        std::string refusal;  // empty: accepted
    } cases[] = {
        {"1K ending at the last word", "16F84", 1024, false, records(0, 4) + records(0x3F8, 8) + kConfig + kEnd, ""},
        {"1K one word past", "16F84", 1024, false, records(0x3F9, 8) + kConfig + kEnd, past_end("0400", 1024, "16F84")},
        {"ID words, configuration word and EEPROM data at their addresses", "16F84", 1024, true,
         records(0, 8) + records(0x2000, 4) + kConfig + records(0x2100, 8) + kEnd, ""},
        {"code at the ID addresses of a program that sets no ID words", "16F84", 1024, false,
         records(0, 8) + records(0x2000, 2) + kConfig + kEnd, past_end("2000", 1024, "16F84")},
        {"a word between the ID words and the configuration word", "16F84", 1024, true,
         records(0, 8) + records(0x2000, 5) + kConfig + kEnd, past_end("2004", 1024, "16F84")},
        {"2K one word past", "16F872", 2048, false, records(0x7F9, 8) + kConfig + kEnd, past_end("0800", 2048, "16F872")},
        {"4K one word past", "16F873", 4096, false, records(0xFF9, 8) + kConfig + kEnd, past_end("1000", 4096, "16F873")},
        {"8K ending at the last word", "16F877", 8192, false, records(0x1FF8, 8) + kConfig + kEnd, ""},
        {"8K code running on into the ID addresses", "16F877", 8192, false,
         records(0x1FF8, 9) + kConfig + kEnd, past_end("2000", 8192, "16F877")},
        {"8K with ID words the program sets", "16F877", 8192, true,
         records(0x1FF8, 8) + records(0x2000, 4) + kConfig + kEnd, ""},
        {"8K ID words set, code past them", "16F877", 8192, true,
         records(0x2000, 6) + kConfig + kEnd, past_end("2004", 8192, "16F877")},
        {"code after the configuration word, which the load leaves out", "16F877", 8192, false,
         records(0, 8) + kConfig + records(0x2010, 2) + kEnd, past_end("2010", 8192, "16F877")},
        {"records after the end record are not read", "16F84", 1024, false,
         records(0, 8) + kEnd + records(0x400, 8), ""},
        {"more words than the device holds", "16F84", 1024, false, records(0, 1046) + kConfig + kEnd,
         "PROGRAM TOO LARGE! 1046 Words used, the 16F84 has 1024 words of program memory"},
        {"more words than the HEX load can hold", "16F877", 8192, false, records(0, 8192) + kConfig + records(0x2200, 900) + kEnd,
         "PROGRAM TOO LARGE! 9092 Words used, the 16F877 has 8192 words of program memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FitFixture f(c.device, c.size);
        // A marker that no case's HEX file is expected to produce; finding 77 again after a
        // refusal shows that the configuration word was not stored.
        f.cx.hex.config_word = 77;
        const bool fits = f.check(c.hex, c.sets_id_words);
        EXPECT_EQ(fits, c.refusal.empty());
        if (c.refusal.empty()) {
            EXPECT_TRUE(f.host.messages.empty());
            // The listing is filled by the load, so this shows that an accepted file went through
            // both steps.
            EXPECT_FALSE(f.host.hex_listing.empty());
            continue;
        }
        // Nothing of the file is kept for the programmer.
        EXPECT_EQ(f.host.messages, std::vector<std::string>{c.refusal});
        EXPECT_EQ(f.cx.hex.words_used, 0);
        EXPECT_EQ(f.cx.hex.words_to_write, 0);
        EXPECT_EQ(f.cx.hex.config_word, 77);
        EXPECT_TRUE(f.host.hex_listing.empty());
        EXPECT_TRUE(f.cx.loadfile.empty());
        // The whole image must still hold 3FFFh, including the addresses below the limit whose
        // words were valid in themselves.
        EXPECT_TRUE(std::all_of(f.cx.hex.program_image.begin(), f.cx.hex.program_image.end(),
                                [](std::uint16_t w) { return w == 0x3FFF; }));
    }
}

}  // namespace
}  // namespace kivo
