// The reserved words of the BASIC dialect with their numbers. The numbers are
// part of the interface: the built-in function compiler selects functions by
// them (ADIN 0, BUSIN 5, ... SIN 85, COS 86), and 200..222 are the
// operand-moving statements of macro bodies.
#pragma once

#include <span>
#include <string>

namespace kivo {

struct Keyword {
    const char* word;
    int number;
};

// All 130 reserved words, in table order. REPEAT and SIN share 85, UNTIL and
// COS share 86; 100 is unused.
std::span<const Keyword> keyword_table();

// The number of `word` (exact, case-sensitive match), or -1 when the word is
// not reserved.
int keyword_index(const std::string& word);

// True when `word` is a reserved word and so cannot name a variable, a
// constant or a macro.
bool is_reserved_word(const std::string& word);

}  // namespace kivo
