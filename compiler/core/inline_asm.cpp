// "@" lines and ASM blocks: the user's assembler text is copied as typed.
#include "compiler/core/inline_asm.h"

#include <cctype>
#include <string>

#include "compiler/core/code_pages.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/id_words.h"
#include "compiler/core/labels.h"
#include "compiler/core/scanner.h"
#include "compiler/core/user_macros.h"
#include "compiler/core/work_text.h"

namespace kivo {

namespace {

// An assembler line inside a macro body may call a user macro itself: its
// first word after an optional label in column 1. Such a call counts like a
// BASIC call of the macro, so a body that comes back to its own macro is
// refused before the assembler would expand it without end.
void note_macro_call(CompileContext& cx, const std::string& text) {
    if (cx.pass.macros.being_defined.empty()) return;
    std::size_t i = 0;
    const auto blank = [&](std::size_t k) { return k < text.size() && (text[k] == ' ' || text[k] == '\t'); };
    const auto word_end = [&](std::size_t k) {
        while (k < text.size() && !blank(k) && text[k] != ':' && text[k] != ';' && text[k] != ',') ++k;
        return k;
    };
    if (!text.empty() && !blank(0)) {  // a label in column 1
        i = word_end(0);
        if (i < text.size() && text[i] == ':') ++i;
    }
    while (blank(i)) ++i;
    std::string word = text.substr(i, word_end(i) - i);
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!word.empty() && find_macro(cx, 0, word)) refuse_recursive_macro_call(cx, word);
}

// Writes one line of the program's own assembler text, noting when it sets the ID words.
void emit_user_line(CompileContext& cx, const std::string& text) {
    note_macro_call(cx, text);
    if (cx.pass_number == 2 && line_sets_id_words(text)) cx.pass.id_words_set = true;
    emit_asm_line_with_pages(cx, text);
}

}  // namespace

// The "@" becomes a blank, so that the instruction never stands in the label
// column; the rest of the line is written as typed, trailing blanks kept.
// After a label or a ':' the line head has already dealt with what stands
// before the "@", so only the text from the "@" on is written.
void compile_asm_line(CompileContext& cx) {
    std::size_t at = cx.line_pos > 0 ? static_cast<std::size_t>(cx.line_pos - 1) : 0;
    if (at >= cx.raw_line.size() || cx.raw_line[at] != '@') at = cx.raw_line.find('@');
    std::string text = at == std::string::npos ? cx.raw_line : cx.raw_line.substr(at);
    if (!text.empty() && text[0] == '@') text[0] = ' ';
    emit_user_line(cx, text);
    cx.line_pos = cx.line_len;
}

void compile_asm_block(CompileContext& cx) {
    for (;;) {
        if (read_next_line(cx)) {
            cx.line_pos = 0;
            read_word(cx);
            if (cx.word_buf == "ASM") {
                emit_reset_bank(cx);
                emit_line(cx, "; Start of Inline Code");
            } else if (cx.word_buf == "ENDASM") {
                emit_line(cx, "; End of Inline Code");
                break;
            } else {
                // "name:" at the head of a block line is one of the program's labels.
                if (char_at(cx, cx.line_pos) == ':') note_label_compiled(cx, cx.word_buf);
                emit_user_line(cx, cx.raw_line);
            }
        }
        ++cx.pass.line_index;
        if (cx.pass.line_index >= cx.line_count || cx.pass.line_index >= cx.pass.line_bound) {
            --cx.pass.line_index;  // the line loop's own advance moves past the last line
            break;
        }
    }
    cx.line_pos = cx.line_len;
}

}  // namespace kivo
