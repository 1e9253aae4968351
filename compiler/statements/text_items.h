// The item language of the text statements PRINT and RSOUT: a list of items
// separated by ',' (quoted text, a character value, HEX/BIN/DEC numbers with
// an optional digit count, "@" numbers, STR byte arrays, REP, AT, CLS, VSTR).
// A character item calls the statement's own character routine; every other
// item calls a formatting routine of the library, which sends through the
// dispatcher ch@snd to the channel whose BPFH bit the statement set.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// What differs between the statements that use the items.
struct TextStatement {
    int channel_bit;                   // the BPFH bit of the channel line "\tBs@f BPFH,<bit>"
    const char* char_routine;          // "Print" or "Rsout"
    int text_mode;                     // emit_print_text: 0 "Print", 1 "Rsout"
    const char* const_cursor_routine;  // "LCD_crs" or "curs"
    bool refuse_lcd_words;             // INVERSE, FONT, XOR and OR are refused (PRINT)
};

inline constexpr TextStatement kPrintStatement{7, "Print", 0, "LCD_crs", true};
inline constexpr TextStatement kRsoutStatement{6, "Rsout", 1, "curs", false};

// The item loop, after the statement's channel line: the items from line_pos
// on, then "\tClr@F BPFH" (also after an error). line_pos ends on the
// statement's terminator.
void compile_text_items(CompileContext& cx, const TextStatement& st);

// One item at line_pos. False when an error was reported.
bool compile_text_item(CompileContext& cx, const TextStatement& st);

// The quoted text that starts at line_pos (on the opening quote), one
// character routine call per character ("Print" for mode 0, "Rsout" for 1);
// a character equal to the one before it is not loaded again. Leaves
// line_pos on the closing quote, or at the end of the line.
void emit_print_text(CompileContext& cx, int mode);

// A byte array sent as text. Mode 1: one call of sb@strout (array in one RAM
// bank) or mb@strout, which stop at a 0 element. Mode 0: a loop over exactly
// `count` elements, each loaded into dest_reg by dest_kind (BYTE, WORD, or
// WREG for W alone) and handed to `routine`.
void emit_array_output(CompileContext& cx, int mode, const std::string& array, const std::string& routine,
                       const std::string& dest_reg, int dest_kind, int count);

}  // namespace kivo
