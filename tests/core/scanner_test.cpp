/*
 * Checks the readers that cut a source line into words, numbers and statement rests. A Fixture
 * places one line in the context, and the readers take their text from line_pos on, leave it in
 * word_buf and move the position, except for the peeking ones, which leave it where it was.
 * parse_number works on text passed to it and fills the token and the low and high byte fields. An
 * error reported by one call changes what later reads on the same context return.
 */
#include "compiler/core/scanner.h"
#include "compiler/whole_compiler.h"

#include <gtest/gtest.h>

#include <cctype>

#include "tests/support/recording_host.h"

namespace kivo {
namespace {

// Holds the line twice, as typed and in upper case. Words come out in upper case, while a quoted
// character and the rest of a statement keep the typed case: "a" gives 97, not 65.
struct Fixture {
    test::RecordingHost host;
    CompileContext cx{host, whole_compiler()};
    explicit Fixture(const std::string& typed, int pass = 2) {
        cx.pass_number = pass;
        cx.line_text = typed;
        cx.line_buf = typed;
        // toupper is defined for unsigned char values and EOF, so a character such as E9h,
        // negative where char is signed, has to be cast first.
        for (auto& c : cx.line_buf) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        cx.line_len = static_cast<int>(typed.size());
        cx.line_pos = 0;
    }
};

enum Reader { WORD, OPERAND, PEEK_OPERAND, PEEK_ALPHA, REST };

// Lets the tables below name a reader as data; the result is found in cx, not returned.
void run(CompileContext& cx, Reader r) {
    switch (r) {
        case WORD: read_word(cx); break;
        case OPERAND: read_operand_word(cx); break;
        case PEEK_OPERAND: peek_operand_word(cx); break;
        case PEEK_ALPHA: peek_alpha_word(cx); break;
        case REST: read_rest_of_statement(cx); break;
    }
}

// The position after the read is as much a part of the result as the word. For VAR.3 the word
// reader stops on the dot at 3, while the operand reader takes the suffix and ends at 5. The rest
// reader stops on the colon at 20 or before a comment.
TEST(Scanner, WordReaders) {
    struct Case { const char* line; Reader reader; const char* word; int pos_after; };
    const Case cases[] = {
        {"\"A\"", WORD, "65", 3},
        {"\"a\"", WORD, "97", 3},
        {"\"\xE9\"", WORD, "-23", 3},         // above 127: code - 256
        {"\"AB\"", WORD, "65", 3},            // rests on the closing quote
        {"  x$1 + 2", WORD, "X$1", 5},
        {"ABC%2", WORD, "ABC%2", 5},
        {"LABEL#2 rest", WORD, "LABEL#2", 7},
        {"VAR.3", WORD, "VAR", 3},
        {"VAR.3", OPERAND, "VAR.3", 5},
        {"\tcount.highbyte,1", OPERAND, "COUNT.HIGHBYTE", 15},
        {"PORTA.2 = 1", PEEK_OPERAND, "PORTA.2", 0},
        {"  \"q\"", PEEK_OPERAND, "113", 0},
        {"  dec2 x", PEEK_ALPHA, "DEC", 0},
        {"_ab", PEEK_ALPHA, "", 0},
        {"= 5", WORD, "", 0},
        {"", WORD, "", 0},
        {"movlw  Hello World  : nop", REST, "movlw  Hello World  ", 20},
        {"  abc 'comment", REST, "abc ", 6},
        {"\"x\" more", REST, "120", 4},
        {"\"", WORD, "0", 1},                 // a lone quote never moves past the line end
    };
    for (const auto& c : cases) {
        Fixture f(c.line);
        run(f.cx, c.reader);
        EXPECT_EQ(f.cx.word_buf, c.word) << c.line;
        EXPECT_EQ(f.cx.line_pos, c.pos_after) << c.line;
        // The lone quote and the empty line must pass without a message as well.
        EXPECT_TRUE(f.host.messages.empty()) << c.line;
    }
}

// The first read ends at position 3, on the closing quote. The second takes that quote as an
// opening one, finds the end of the line behind it, gives 0 and stops at 4, the line length.
TEST(Scanner, TwoLettersInQuotesReadAsTwoWords) {
    Fixture f("\"AB\"");
    read_word(f.cx);
    EXPECT_EQ(f.cx.word_buf, "65");
    read_word(f.cx);  // the closing quote starts another quoted character
    EXPECT_EQ(f.cx.word_buf, "0");
    EXPECT_EQ(f.cx.line_pos, f.cx.line_len);
}

// The result is the character at the new position, taken from the upper-case line, so x comes back
// as X.
TEST(Scanner, SkipSpaces) {
    struct Case { const char* line; int start; char result; int pos_after; };
    const Case cases[] = {
        {"  \t x", 0, 'X', 4},
        {"x", 0, 'X', 0},
        {"ab   ", 2, ' ', 4},  // only blanks left: rests on the last one
        {"ab", 2, 0, 2},       // at the end: terminator, unchanged
        {"a\t", 1, ' ', 1},    // a TAB reads as a blank
    };
    for (const auto& c : cases) {
        Fixture f(c.line);
        f.cx.line_pos = c.start;
        EXPECT_EQ(skip_spaces(f.cx), c.result) << c.line;
        EXPECT_EQ(f.cx.line_pos, c.pos_after) << c.line;
    }
}

TEST(Scanner, AfterAnErrorReadersGiveEmptyWords) {
    Fixture f("X = 65536 + Y");
    // Position 4 is the first digit of 65536, after "X = ".
    f.cx.line_pos = 4;
    read_word(f.cx);
    parse_number(f.cx, f.cx.word_buf);
    ASSERT_EQ(f.host.messages.size(), 1u);
    read_word(f.cx);
    EXPECT_EQ(f.cx.word_buf, "");
    // Text is still left on the line here, so the empty word comes from the reported error and not
    // from reaching the end.
    read_rest_of_statement(f.cx);
    EXPECT_EQ(f.cx.word_buf, "");
}

// The value is split into value modulo 256 and value divided by 256: 258 gives 2 and 1. A number
// above 65535 returns 0, yet the token and both parts still hold it, so 65536 leaves 0 and 256.
// For -1 the parts are 255 and -1.
TEST(Scanner, Numbers) {
    struct Case { const char* text; int value; const char* token; int low; int high; const char* error; };
    const Case cases[] = {
        {"$FF", 255, "255", 255, 0, nullptr},
        {"$ff", 255, "255", 255, 0, nullptr},
        {"%1010", 10, "10", 10, 0, nullptr},
        {"65535", 65535, "65535", 255, 255, nullptr},
        {"258", 258, "258", 2, 1, nullptr},
        {"12AB", 12, "12", 12, 0, nullptr},
        {"$1G", 1, "1", 1, 0, nullptr},
        {"$", 0, "0", 0, 0, nullptr},
        {"-1", -1, "-1", 255, -1, nullptr},
        {"65536", 0, "65536", 0, 256, "Number larger than 16-bits (0 to 65535)"},
        {"$10000", 0, "65536", 0, 256, "Number larger than 16-bits (0 to 65535)"},
        {"%102", 0, "0", 0, 0, "Not a Valid binary number"},
        {"%11111111111111111", 0, "131071", 255, 511, "Number larger than 16-bits (0 to 65535)"},
        {"0000000000000000000000000012", 12, "12", 12, 0, nullptr},
        {"99999999999999999999999999", 0, nullptr, 0, 0, "Number larger than 16-bits (0 to 65535)"},
    };
    for (const auto& c : cases) {
        // The line serves as the text shown in the error message; the number itself is passed as
        // an argument.
        Fixture f("N");
        EXPECT_EQ(parse_number(f.cx, c.text), c.value) << c.text;
        // A null token marks the row whose digits exceed what the fields can hold; there the
        // returned 0 and the error are what is checked.
        if (c.token) {
            EXPECT_EQ(f.cx.token_text, c.token) << c.text;
            EXPECT_EQ(f.cx.number_low, c.low) << c.text;
            EXPECT_EQ(f.cx.number_high, c.high) << c.text;
            EXPECT_EQ(f.cx.number_low_text, std::to_string(c.low)) << c.text;
            EXPECT_EQ(f.cx.number_high_text, std::to_string(c.high)) << c.text;
        }
        if (c.error) {
            ASSERT_EQ(f.host.messages.size(), 1u) << c.text;
            EXPECT_EQ(f.host.messages[0], std::string("Error at Line [1]\tIn file []\tN\t*** ") + c.error + "! ***");
        } else {
            EXPECT_TRUE(f.host.messages.empty()) << c.text;
        }
    }
}

// A word keeps its first 99 characters and one message is reported. The colon after the name ends
// the word for the rest reader too, so the three readers see the same 120 letters.
TEST(Scanner, OverlongWordIsCutAndReported) {
    const std::string name(120, 'A');
    for (Reader r : {WORD, OPERAND, REST}) {
        Fixture f(name + ":X");
        run(f.cx, r);
        EXPECT_EQ(f.cx.word_buf, std::string(99, 'A'));
        ASSERT_EQ(f.host.messages.size(), 1u);
        EXPECT_NE(f.host.messages[0].find("Word longer than 99 characters"), std::string::npos);
    }
    // Peeking cuts the word to the same length but reports nothing and leaves the position at 0.
    Fixture peek(name);
    peek_operand_word(peek.cx);
    EXPECT_EQ(peek.cx.word_buf.size(), 99u);
    EXPECT_EQ(peek.cx.line_pos, 0);
    EXPECT_TRUE(peek.host.messages.empty());
}

// The classes overlap: the equals sign is both a separator and an operator, and the colon both a
// separator and an end of statement. The digit class includes the characters that open a hex
// number, a binary number and a quoted character.
TEST(Scanner, CharacterClasses) {
    EXPECT_TRUE(is_digit('$') && is_digit('%') && is_digit('"') && is_digit('7'));
    EXPECT_FALSE(is_digit('A'));
    EXPECT_TRUE(is_alnum('_') && is_alnum('$'));
    // E9h is tried both as 233 and as -23, the two values it can have depending on whether char is
    // signed.
    EXPECT_FALSE(is_alpha(0xE9) || is_alnum(-23) || is_alpha('#'));
    for (char c : std::string("][,;:=\\")) EXPECT_TRUE(is_separator(c)) << c;
    for (int c : {int('\r'), int('\n'), 0, int(':'), int('\'')}) EXPECT_TRUE(is_end_of_statement(c)) << c;
    for (char c : std::string("+-*/&|^<>=")) EXPECT_TRUE(is_operator(c)) << c;
    EXPECT_FALSE(is_operator('!'));
    EXPECT_TRUE(is_orop('^') && is_andop('&') && !is_andop('|'));
}

}  // namespace
}  // namespace kivo
