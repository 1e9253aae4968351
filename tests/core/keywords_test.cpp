// Keyword table, label table and macro table.
#include "compiler/core/keywords.h"
#include "compiler/whole_compiler.h"

#include <gtest/gtest.h>

#include <set>

#include "compiler/core/labels.h"
#include "tests/support/recording_host.h"

namespace kivo {
namespace {

TEST(Keywords, NumbersOfWords) {
    struct Case { const char* word; int number; };
    // Numbers are not unique: REPEAT and SIN share 85, UNTIL and COS share 86, so a number alone
    // does not identify a word. Lookup needs the whole word in capitals; "repeat", the prefix
    // "GOT" and the longer "GOTOX" all give -1.
    const Case cases[] = {
        {"ADIN", 0}, {"BUSIN", 5}, {"COUNTER", 11}, {"CREAD", 12}, {"DIG", 20}, {"END", 23},
        {"EREAD", 24}, {"INKEY", 40}, {"LOOKDOWN", 45}, {"LOOKUP", 46}, {"LOOKDOWNL", 47},
        {"LOOKUPL", 48}, {"PEEK", 54}, {"POT", 58}, {"PULSIN", 60}, {"RANDOM", 63}, {"RCIN", 64},
        {"RSIN", 68}, {"REPEAT", 85}, {"SIN", 85}, {"UNTIL", 86}, {"COS", 86}, {"SEROUT", 99},
        {"OREAD", 101}, {"STR", 105}, {"NUM_WREG", 200}, {"RETURN_BIT", 222},
        {"HPWM", -1}, {"repeat", -1}, {"", -1}, {"GOT", -1}, {"GOTOX", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(keyword_index(c.word), c.number) << c.word;
    EXPECT_TRUE(is_reserved_word("THEN"));
    // An instruction mnemonic is not a reserved word.
    EXPECT_FALSE(is_reserved_word("NOP"));
}

TEST(Keywords, TableHas130UniqueWords) {
    // Sets drop duplicates, so a word entered twice would make this set smaller than the table.
    // The numbers come to 105 (0 to 105 without 100) plus 23 (200 to 222), which is 128, two fewer
    // than the words because of the two shared numbers.
    std::set<std::string> words;
    std::set<int> numbers;
    for (const auto& k : keyword_table()) {
        words.insert(k.word);
        numbers.insert(k.number);
    }
    EXPECT_EQ(keyword_table().size(), 130u);
    EXPECT_EQ(words.size(), 130u);
    EXPECT_EQ(numbers.size(), 128u);  // 0..105 without 100, and 200..222
    EXPECT_EQ(numbers.count(100), 0u);
}

struct Tables {
    test::RecordingHost host;
    CompileContext cx{host, whole_compiler()};
    Tables() {
        // The current line and file name are set because the messages quote them; line_len must
        // match the six characters of "GOTO X".
        cx.line_buf = "GOTO X";
        cx.line_len = 6;
        cx.current_file = "P.BAS";
    }
};

TEST(Labels, RecordedInPassOneFoundInPassTwo) {
    Tables t;
    t.cx.pass_number = 1;
    add_label(t.cx, "LOOP");
    // Adding a name a second time leaves one entry and gives no message.
    add_label(t.cx, "LOOP");
    add_macro(t.cx, "BLINK");
    // The second argument asks for a message when the name is missing. In pass 1 the search fails
    // silently even so, because a label further down may not have been recorded yet.
    EXPECT_EQ(find_label(t.cx, 1, "LOOP"), -1);  // not resolved in pass 1
    EXPECT_FALSE(find_macro(t.cx, 1, "BLINK"));
    EXPECT_EQ(t.cx.labels.names.size(), 1u);
    t.cx.pass_number = 2;
    add_label(t.cx, "LATER");  // nothing is added in pass 2
    EXPECT_EQ(find_label(t.cx, 1, "LOOP"), 1);
    EXPECT_TRUE(find_macro(t.cx, 1, "BLINK"));
    EXPECT_TRUE(t.host.messages.empty());
    // With 0 as the second argument a missing name stays silent, and so does an empty macro name
    // even with 1. Only the two searches below may add messages.
    EXPECT_EQ(find_label(t.cx, 0, "LATER"), -1);
    EXPECT_FALSE(find_macro(t.cx, 1, ""));
    EXPECT_TRUE(t.host.messages.empty());
    EXPECT_EQ(find_label(t.cx, 1, "LATER"), -1);
    EXPECT_FALSE(find_macro(t.cx, 1, "FLASH"));
    ASSERT_EQ(t.host.messages.size(), 2u);
    EXPECT_EQ(t.host.messages[0], "Error at Line [1]\tIn file [P.BAS]\tGOTO X\t*** Label 'LATER' not found! ***");
    EXPECT_EQ(t.host.messages[1], "Error at Line [1]\tIn file [P.BAS]\tGOTO X\t*** Macro 'FLASH' not found! ***");
}

TEST(Labels, LimitsAreReportedAtTheDefinition) {
    struct Case {
        void (*add)(CompileContext&, const std::string&);
        // Captureless lambdas convert to plain function pointers, which lets one test body serve
        // both labels and macros.
        std::vector<std::string>& (*table)(CompileContext&);
        int capacity;
        const char* full_message;
    };
    const Case cases[] = {
        {add_label, [](CompileContext& cx) -> std::vector<std::string>& { return cx.labels.names; }, kLabelTableSize,
         "Too many Labels (more than 1000)"},
        {add_macro, [](CompileContext& cx) -> std::vector<std::string>& { return cx.macros.names; }, kMacroTableSize,
         "Too many Macros (more than 200)"},
    };
    for (const auto& c : cases) {
        Tables t;
        t.cx.pass_number = 1;
        // One name more than fits: for labels N0 to N999 are stored and N1000 is dropped, so the
        // last entry is N999.
        for (int i = 0; i < c.capacity + 1; ++i) c.add(t.cx, "N" + std::to_string(i));
        // One character over the limit of 32.
        const std::string long_name(33, 'L');
        c.add(t.cx, long_name);
        c.add(t.cx, std::string(32, 'K'));  // 32 characters still fit... if there were room
        EXPECT_EQ(c.table(t.cx).size(), static_cast<std::size_t>(c.capacity));
        EXPECT_EQ(c.table(t.cx).back(), "N" + std::to_string(c.capacity - 1));
        t.cx.pass_number = 2;
        // Pass 1 drops names silently; the report comes when pass 2 reaches a definition that was
        // not recorded. N0 was recorded, so it passes without a message.
        c.add(t.cx, "N0");  // recorded: silent
        EXPECT_TRUE(t.host.messages.empty());
        c.add(t.cx, "N" + std::to_string(c.capacity));
        // The table is full as well, but a name that is too long gets the message about its
        // length.
        c.add(t.cx, long_name);
        ASSERT_EQ(t.host.messages.size(), 2u);
        EXPECT_NE(t.host.messages[0].find(c.full_message), std::string::npos) << t.host.messages[0];
        EXPECT_NE(t.host.messages[1].find("longer than 32 characters"), std::string::npos) << t.host.messages[1];
    }
    // An empty table shows that exactly 32 characters are accepted, which the full tables above
    // could not.
    Tables t;
    t.cx.pass_number = 1;
    add_label(t.cx, std::string(32, 'K'));
    EXPECT_EQ(t.cx.labels.names.size(), 1u);
}

}  // namespace
}  // namespace kivo
