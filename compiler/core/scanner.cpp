/*
 * Cuts the current source line into words and turns number texts into values. The readers share
 * cx.line_pos and cx.word_buf: they skip blanks, empty the word, try a quoted character and
 * otherwise copy a run of accepted characters. The same position indexes both line_buf and
 * line_text, the typed form, so the two must stay aligned. Since a reader overwrites word_buf, a
 * caller that still needs a word must copy it before reading on. parse_number works on a text
 * passed to it and leaves its results in further context fields.
 */
#include "compiler/core/scanner.h"

#include <climits>

#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"

namespace kivo {

// Answers whether a character can start a number, so a true result does not mean that c - '0' is a
// digit value; the converters below test '0' to '9' themselves.
bool is_digit(int c) { return (c >= '0' && c <= '9') || c == '$' || c == '%' || c == '"'; }
bool is_alpha(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_alnum(int c) { return is_alpha(c) || is_digit(c); }
bool is_separator(int c) {
    return c == ']' || c == '[' || c == ',' || c == ';' || c == ':' || c == '=' || c == '\\';
}
// The 0 that char_at returns outside the line counts as an end of statement, so callers need no
// separate test for the end of the line.
bool is_end_of_statement(int c) { return c == '\r' || c == '\n' || c == 0 || c == ':' || c == '\''; }
bool is_white(int c) { return c == ' ' || c == '\t'; }
bool is_addop(int c) { return c == '+' || c == '-'; }
bool is_mulop(int c) { return c == '*' || c == '/'; }
bool is_logop(int c) { return c == '&' || c == '|' || c == '^'; }
bool is_andop(int c) { return c == '&'; }
bool is_orop(int c) { return c == '|' || c == '^'; }
bool is_relop(int c) { return c == '<' || c == '>'; }
bool is_operator(int c) {
    return is_addop(c) || is_mulop(c) || is_logop(c) || is_andop(c) || is_orop(c) || is_relop(c) || c == '=';
}

char char_at(const CompileContext& cx, int pos) {
    // Testing both line_len and the buffer size lets callers look ahead past the end, or pass a
    // negative position, and simply get 0.
    if (pos < 0 || pos >= cx.line_len || pos >= static_cast<int>(cx.line_buf.size())) return 0;
    return cx.line_buf[static_cast<std::size_t>(pos)];
}

char text_char_at(const CompileContext& cx, int pos) {
    if (pos < 0 || pos >= cx.line_len || pos >= static_cast<int>(cx.line_text.size())) return 0;
    return cx.line_text[static_cast<std::size_t>(pos)];
}

namespace {

// Appends to `word_buf` while the characters satisfy `take`. A run longer than
// the word buffer is consumed whole but kept only up to kMaxWordBuf
// characters; `overlong` tells the caller.
template <typename Pred>
bool copy_run(CompileContext& cx, Pred take, bool from_typed_text) {
    bool overlong = false;
    while (cx.line_pos < cx.line_len) {
        char c = from_typed_text ? text_char_at(cx, cx.line_pos) : char_at(cx, cx.line_pos);
        if (!take(c)) break;
        // Characters beyond the limit are dropped, but line_pos still moves over them; otherwise
        // the tail of a long word would be read as the next word.
        if (static_cast<int>(cx.word_buf.size()) < kMaxWordBuf) {
            cx.word_buf += c;
        } else {
            overlong = true;
        }
        ++cx.line_pos;
    }
    return overlong;
}

void report_overlong(CompileContext& cx) {
    report_word_too_long(cx, kMaxWordBuf);
}

bool word_char(char c) { return is_alnum(c) || c == '#'; }
bool operand_char(char c) { return word_char(c) || c == '.'; }

// The common body of read_word and read_operand_word; reports an overlong
// word only when `report` is set (the peek forms stay silent).
template <typename Pred>
void read_run(CompileContext& cx, Pred take, bool report) {
    skip_spaces(cx);
    cx.word_buf.clear();
    // A quoted character has already put its decimal code into word_buf, so no run may be appended
    // to it.
    if (read_quoted_char(cx)) return;
    if (copy_run(cx, take, false) && report) report_overlong(cx);
}

}  // namespace

char skip_spaces(CompileContext& cx) {
    if (cx.line_pos >= cx.line_len) return 0;
    if (cx.line_pos < 0) cx.line_pos = 0;
    char c;
    do {
        c = char_at(cx, cx.line_pos++);
        if (c == '\t') c = ' ';
    } while (c == ' ' && cx.line_pos < cx.line_len);
    if (cx.line_pos > cx.line_len) cx.line_pos = cx.line_len;
    // The loop has stepped one past the character it returns, so this goes back onto it. When only
    // blanks are left, the result is ' ' and line_pos rests on the last blank, not at line_len.
    --cx.line_pos;
    return c;
}

char next_nonblank(CompileContext& cx) {
    const char c = skip_spaces(cx);
    // A ' ' from skip_spaces means that the blanks ran to the end of the line, so it is treated
    // like 0 here.
    if (c == 0 || c == ' ') {
        cx.line_pos = cx.line_len;
        return 0;
    }
    return c;
}

bool read_quoted_char(CompileContext& cx) {
    if (cx.line_pos >= cx.line_len || char_at(cx, cx.line_pos) != '"') return false;
    // The code is signed: "A" gives 65, while a character with the byte value 200 gives -56.
    // Taking it from line_text keeps the case as typed.
    const auto code = static_cast<signed char>(text_char_at(cx, cx.line_pos + 1));
    cx.line_pos += 3;  // opening quote, the character, the closing quote
    // A quote at the very end of the line must not leave line_pos past it.
    if (cx.line_pos > cx.line_len) cx.line_pos = cx.line_len;
    cx.word_buf = std::to_string(static_cast<int>(code));
    skip_spaces(cx);
    return true;
}

void read_word(CompileContext& cx) { read_run(cx, word_char, true); }

void read_operand_word(CompileContext& cx) { read_run(cx, operand_char, true); }

void peek_operand_word(CompileContext& cx) {
    // Only the position is restored. word_buf holds the peeked word afterwards, and what it held
    // before is lost.
    const int saved = cx.line_pos;
    read_run(cx, operand_char, false);
    cx.line_pos = saved;
}

void peek_alpha_word(CompileContext& cx) {
    const int saved = cx.line_pos;
    skip_spaces(cx);
    cx.word_buf.clear();
    if (!read_quoted_char(cx)) {
        // Underscores and digits end the run, so DATA1 is peeked as DATA.
        copy_run(cx, [](char c) { return is_alpha(c) && c != '_'; }, false);
    }
    cx.line_pos = saved;
}

void read_rest_of_statement(CompileContext& cx) {
    cx.word_buf.clear();
    skip_spaces(cx);
    if (read_quoted_char(cx)) return;
    if (copy_run(cx, [](char c) { return !is_end_of_statement(c); }, true)) report_overlong(cx);
}

namespace {

// Values are accumulated with saturation, so that a long digit string can
// never overflow; anything that large is refused by the range test anyway.
constexpr long long kSaturation = 1LL << 40;

// Clamping after every digit is enough: 2^40 * 16 + 15 is still far inside the range of long long.
long long saturate(long long v) { return v > kSaturation ? kSaturation : v; }

long long read_hex(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    long long v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else break;
        // For "1F" the value goes from 0 to 1 and then to 1 * 16 + 15 = 31. The first character
        // that is no hexadecimal digit ends the number without an error.
        v = saturate(v * 16 + d);
    }
    return v;  // no digit at all gives 0
}

long long read_decimal(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = saturate(v * 10 + (text[i] - '0'));
    return negative ? -v : v;
}

int to_int(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

int parse_binary(CompileContext& cx, const std::string& text) {
    // Weighing the first of n digits 2^(n-1) is the same as shifting in each
    // digit in turn; blanks count as zeros.
    long long v = 0;
    for (char c : text) {
        if (c != '0' && c != '1' && c != ' ') {
            report_invalid_binary_number(cx);
            return 0;
        }
        // For "101" v goes 1, 2, 5.
        v = saturate(v * 2 + (c == '1' ? 1 : 0));
    }
    return to_int(v);
}

int parse_number(CompileContext& cx, const std::string& text) {
    long long value;
    if (!text.empty() && text[0] == '$') {
        value = read_hex(text.substr(1));
    } else if (!text.empty() && text[0] == '%') {
        value = parse_binary(cx, " " + text.substr(1));
    } else {
        value = read_decimal(text);
    }
    // The texts and the two halves are set before the range test, so 300 gives high 1 and low 44,
    // and a value that is too large still leaves its text in token_text.
    const int v = to_int(value);
    cx.token_text = std::to_string(v);
    cx.number_high = v >> 8;
    cx.number_low = v & 255;
    cx.number_high_text = std::to_string(cx.number_high);
    cx.number_low_text = std::to_string(cx.number_low);
    // The 0 returned here looks like a valid number, so a caller that must tell them apart
    // compares pass.error_count before and after. Negative values pass this test.
    if (v > 65535) {
        report_number_over_16_bits(cx);
        return 0;
    }
    return v;
}

}  // namespace kivo
