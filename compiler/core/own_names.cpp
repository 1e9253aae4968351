/*
 * Remembers which of the compiler's own assembler names a program declares, and respells exactly
 * those in the text the compiler writes. The noting functions fill the set `own_taken`; `own_name`
 * and `rename_own_names` only read it. Declarations therefore have to be noted before any text
 * that uses the names is written, because text already written is not revisited.
 * `rename_own_names` splits a line into whole names and passes each through `own_name`.
 */
#include "compiler/core/own_names.h"

#include <algorithm>
#include <iterator>
#include <cctype>

#include "compiler/core/ascii_case.h"
#include "compiler/core/gpasm_forms.h"
#include "compiler/core/scanner.h"

namespace kivo {

namespace {

// What the library file defines (routine labels, macros, equates and the
// assembler variables of the DECLARE settings) and the code generators call.
constexpr const char* kOwnNames[] = {
    "ADIN_RES",   "ADIN_STIME",  "ADIN_TAD",   "BANK0_END",  "BANK0_START", "BANK1_END",     "BANK1_START",
    "BANK2_END",  "BANK2_START", "BANK3_END",  "BANK3_START", "RAM_BANKS",  "LCD_DTPIN",     "LCD_DTPORT",
    "LCD_ENPIN",  "LCD_ENPORT",  "LCD_INTERFACE", "LCD_LINES", "LCD_RSPIN", "LCD_RSPORT",    "LCD_TYPE",
    "RSIN_MODE",  "RSIN_PIN",    "RSIN_PORT",  "RSOUT_MODE", "RSOUT_PIN",   "RSOUT_PORT",    "SCL_PIN",
    "SCL_PORT",   "SDA_PIN",     "SDA_PORT",   "SERIAL_BAUD", "BSTART",     "BUSCHR",        "BUSIN2",
    "BUSOUT2",    "CONRES",      "CONSAVE",    "COUNT",      "CRIN",        "CURS",          "DEST",
    "EE_RD",      "EE_WR",       "HDIG",       "JUMP",       "LCD_CLS",     "LCD_CRS",       "LCD_CUR",
    "NOISE",      "OUT_BIN",     "OUT_BIN2",   "OUT_BINB",   "OUT_HEX",     "OUT_HEX1",      "OUT_HEX2",
    "OUT_HEX3",   "OUT_HEX4",    "REP",        "RNDM",       "RSIN2",       "CONFIG_REQ",
    // Reserved words cannot name a variable, but a label may be one (PRINT:).
    "BIT_BIT",    "BIT_BYTE",    "BIT_WORD",   "BIT_WREG",   "BUSIN",       "BUSOUT",        "BYTE_BIT",
    "BYTE_BYTE",  "BYTE_WORD",   "BYTE_WREG",  "CLS",        "COS",         "CURSOR",        "DIG",
    "INKEY",      "NUM_BIT",     "NUM_BYTE",   "NUM_WORD",   "NUM_WREG",    "POT",           "PRINT",
    "PWM",        "RETURN_BIT",  "RETURN_BYTE", "RETURN_WORD", "RETURN_WREG", "RSIN",        "RSOUT",
    "SERIN",      "SEROUT",      "SIN",        "WORD_BIT",   "WORD_BYTE",   "WORD_WORD",     "WORD_WREG",
    "WREG_BIT",   "WREG_BYTE",   "WREG_WORD",
};

// The match is exact, so the caller must pass upper case: "COUNT" is found, "count" is not.
bool is_own(const std::string& upper_name) {
    return std::any_of(std::begin(kOwnNames), std::end(kOwnNames), [&](const char* n) { return upper_name == n; });
}

// Characters of one assembler name: '@', '#' and '?' belong to the compiler's
// names ("i@nt"), so such a name is never split into parts.
bool name_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#' || c == '?';
}

}  // namespace

std::span<const char* const> own_names() { return kOwnNames; }

void note_program_name(CompileContext& cx, const std::string& asm_name) {
    // The set holds upper-case spellings only, and `own_name` relies on this when it looks a name
    // up.
    std::string u = upper_ascii(asm_name);
    if (is_own(u)) cx.assembler_names.own_taken.insert(std::move(u));
}

void note_declared_names(CompileContext& cx) {
    const int kept = cx.line_pos;
    const std::string kept_word = cx.word_buf;
    // Only DIM goes on to further items; after any other command word the loop ends with the first
    // name.
    const bool dim = cx.command_word == "DIM";
    for (;;) {
        read_word(cx);
        if (cx.word_buf.empty()) break;
        note_program_name(cx, cx.word_buf);
        if (!dim) break;
        // The next item follows a ',' outside brackets and quotes.
        int depth = 0;
        bool quoted = false;
        char c = 0;
        // For `COUNT[4], REP` the '[' raises `depth` to 1 and the ']' returns it to 0, so the scan
        // stops at the comma and REP is read next.
        for (; cx.line_pos < cx.line_len; ++cx.line_pos) {
            c = char_at(cx, cx.line_pos);
            if (c == '"') quoted = !quoted;
            if (quoted) continue;
            if (c == '[' || c == '(') ++depth;
            if (c == ']' || c == ')') --depth;
            // A surplus closing bracket makes `depth` negative, and a comma still ends the item.
            if (depth <= 0 && (c == ',' || is_end_of_statement(c))) break;
        }
        if (cx.line_pos >= cx.line_len || c != ',') break;
        ++cx.line_pos;
    }
    // Both are put back because `read_word` and the scan change them.
    cx.line_pos = kept;
    cx.word_buf = kept_word;
}

std::string own_name(const CompileContext& cx, const std::string& name) {
    if (cx.assembler_names.own_taken.empty()) return name;
    // The lookup ignores case, but the name is passed on as spelled.
    return cx.assembler_names.own_taken.count(upper_ascii(name)) ? gpasm_form::freed_own_name(name) : name;
}

std::string rename_own_names(const CompileContext& cx, const std::string& line) {
    if (cx.assembler_names.own_taken.empty()) return line;
    std::string out;
    out.reserve(line.size() + 4);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        // The newline itself is left for the next round, which copies it and clears `quoted`.
        if (!quoted && c == ';') {  // the comment runs to the end of its inner line
            const std::size_t end = line.find('\n', i);
            out += line.substr(i, end == std::string::npos ? std::string::npos : end - i);
            if (end == std::string::npos) break;
            i = end;
            continue;
        }
        if (c == '"' || c == '\'') quoted = !quoted;
        // A quote left open, such as a lone apostrophe, must not block renaming on the next inner
        // line.
        if (c == '\n') quoted = false;
        if (quoted || !name_char(c)) {
            out += c;
            ++i;
            continue;
        }
        // Taking the whole run keeps longer names intact: with COUNT taken, "count" changes but
        // "count2" does not. An already renamed "@count" is one run too, so a second pass leaves
        // it alone.
        std::size_t j = i;
        while (j < line.size() && name_char(line[j])) ++j;
        out += own_name(cx, line.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace kivo
