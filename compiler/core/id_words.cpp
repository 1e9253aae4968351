#include "compiler/core/id_words.h"

#include <cctype>

#include "compiler/core/ascii_case.h"

namespace kivo {

namespace {

// The digits of `text` in `base`; -1 when one is missing or not a digit.
long digits_value(const std::string& text, int base) {
    if (text.empty() || text.size() > 8) return -1;
    long value = 0;
    for (char c : text) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (d < 0 || d >= base) return -1;
        value = value * base + d;
    }
    return value;
}

// An assembler number as the generated file's radix (decimal) reads it: 0x2000,
// 2000h, h'2000', d'8192', .8192 or 8192. -1 for anything else, an expression too.
long number_value(const std::string& text) {
    if (text.size() > 2 && text[0] == '0' && text[1] == 'x') return digits_value(text.substr(2), 16);
    if (text.size() > 3 && text[1] == '\'' && text.back() == '\'') {
        const std::string digits = text.substr(2, text.size() - 3);
        if (text[0] == 'h') return digits_value(digits, 16);
        if (text[0] == 'd') return digits_value(digits, 10);
        return -1;
    }
    if (text.size() > 1 && text.back() == 'h' && std::isdigit(static_cast<unsigned char>(text[0])))
        return digits_value(text.substr(0, text.size() - 1), 16);
    if (text.size() > 1 && text[0] == '.') return digits_value(text.substr(1), 10);
    return digits_value(text, 10);
}

}  // namespace

bool line_sets_id_words(const std::string& asm_line) {
    std::string code = lower_ascii(asm_line.substr(0, asm_line.find(';')));
    if (code.find("__idlocs") != std::string::npos) return true;

    // The directive's word: the first one, or the second after a label in column 1.
    const auto blank = [&](std::size_t k) { return k < code.size() && (code[k] == ' ' || code[k] == '\t'); };
    const auto word_at = [&](std::size_t& k) {
        while (blank(k)) ++k;
        const std::size_t start = k;
        while (k < code.size() && !blank(k) && code[k] != '\r' && code[k] != '\n') ++k;
        return code.substr(start, k - start);
    };
    std::size_t pos = 0;
    std::string word = word_at(pos);
    if (!code.empty() && !blank(0) && word != "org") word = word_at(pos);
    if (word != "org") return false;
    const long address = number_value(word_at(pos));
    return address >= kIdAddress && address < kIdAddress + kIdWordCount;
}

}  // namespace kivo
