/*
 * Answers whether a word is reserved, and under which number, from one constant table. The
 * yes-or-no test goes through the number lookup, so the two cannot disagree. Nothing here changes
 * at run time, so calls may come in any order.
 */
#include "compiler/core/keywords.h"

#include <array>

namespace kivo {

namespace {

// The size is written out, so a new word needs it raised too: with too many entries the array does
// not compile, while a size left too large adds entries whose word is null, which keyword_index
// would then compare against. Each word stands here once, but a number may stand twice, so 85
// alone does not tell REPEAT from SIN.
constexpr std::array<Keyword, 130> kKeywords{{
    {"ADIN", 0}, {"ASM", 1}, {"ENDASM", 2}, {"BRANCH", 3}, {"BRANCHL", 4},
    {"BUSIN", 5}, {"BUSOUT", 6}, {"CALL", 7}, {"CDATA", 8}, {"CLS", 9},
    {"CONFIG", 10}, {"COUNTER", 11}, {"CREAD", 12}, {"CURSOR", 13}, {"CWRITE", 14},
    {"DATA", 15}, {"DECLARE", 16}, {"DELAYMS", 17}, {"DELAYUS", 18}, {"DEVICE", 19},
    {"DIG", 20}, {"DIM", 21}, {"EDATA", 22}, {"END", 23}, {"EREAD", 24},
    {"EWRITE", 25}, {"FOR", 26}, {"TO", 27}, {"NEXT", 28}, {"STEP", 29},
    {"GOSUB", 30}, {"RETURN", 31}, {"GOTO", 32}, {"HIGH", 33}, {"SET", 34},
    {"IF", 35}, {"THEN", 36}, {"ELSE", 37}, {"ENDIF", 38}, {"INCLUDE", 39},
    {"INKEY", 40}, {"INPUT", 41}, {"LET", 42}, {"LCDREAD", 43}, {"LCDWRITE", 44},
    {"LOOKDOWN", 45}, {"LOOKUP", 46}, {"LOOKDOWNL", 47}, {"LOOKUPL", 48}, {"LOW", 49},
    {"CLEAR", 50}, {"ON_INTERRUPT", 51}, {"OUTPUT", 52}, {"ORG", 53}, {"PEEK", 54},
    {"PIXEL", 55}, {"PLOT", 56}, {"POKE", 57}, {"POT", 58}, {"PRINT", 59},
    {"PULSIN", 60}, {"PULSOUT", 61}, {"PWM", 62}, {"RANDOM", 63}, {"RCIN", 64},
    {"READ", 65}, {"REM", 66}, {"RESTORE", 67}, {"RSIN", 68}, {"RSOUT", 69},
    {"SERVO", 70}, {"SET_OSCCAL", 71}, {"SHIN", 72}, {"SHOUT", 73}, {"SNOOZE", 74},
    {"SLEEP", 75}, {"SOUND", 76}, {"STOP", 77}, {"SWAP", 78}, {"SYMBOL", 79},
    {"UNPLOT", 80}, {"WHILE", 81}, {"WEND", 82}, {"INC", 83}, {"DEC", 84},
    {"REPEAT", 85}, {"SIN", 85}, {"UNTIL", 86}, {"COS", 86}, {"ENDM", 87},
    {"EXITM", 88}, {"CONTEXT", 89}, {"PAUSE", 90}, {"PAUSEUS", 91}, {"LOCAL", 92},
    {"MACRO_PARAMS", 93}, {"REMARKS", 94}, {"S_ASM", 95}, {"TOGGLE", 96}, {"DEFINE", 97},
    {"SERIN", 98}, {"SEROUT", 99}, {"OREAD", 101}, {"OWRITE", 102}, {"DTMFOUT", 103},
    {"FREQOUT", 104}, {"STR", 105},
    {"NUM_WREG", 200}, {"NUM_BYTE", 201}, {"NUM_WORD", 202}, {"NUM_BIT", 203},
    {"BYTE_WREG", 204}, {"BYTE_BYTE", 205}, {"BYTE_WORD", 206}, {"BYTE_BIT", 207},
    {"WORD_WREG", 208}, {"WORD_BYTE", 209}, {"WORD_WORD", 210}, {"WORD_BIT", 211},
    {"BIT_WREG", 212}, {"BIT_BYTE", 213}, {"BIT_WORD", 214}, {"BIT_BIT", 215},
    {"WREG_BYTE", 216}, {"WREG_WORD", 217}, {"WREG_BIT", 218},
    {"RETURN_WREG", 219}, {"RETURN_BYTE", 220}, {"RETURN_WORD", 221}, {"RETURN_BIT", 222},
}};

}  // namespace

std::span<const Keyword> keyword_table() { return kKeywords; }

// Scans from the front and stops at the first equal word; "print" in lower case runs through the
// whole table and gives -1.
int keyword_index(const std::string& word) {
    for (const auto& k : kKeywords) {
        if (word == k.word) return k.number;
    }
    return -1;
}

// Zero has to count as found, because ADIN has number 0; a plain truth test of the index would let
// ADIN through as a name and take -1 for reserved.
bool is_reserved_word(const std::string& word) { return keyword_index(word) >= 0; }

}  // namespace kivo
