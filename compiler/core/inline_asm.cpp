// "@" lines and ASM blocks: the user's assembler text is copied as typed.
#include "compiler/core/inline_asm.h"

#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/scanner.h"
#include "compiler/core/work_text.h"

namespace kivo {

// The "@" becomes a blank, so that the instruction never stands in the label
// column; the rest of the line is written as typed, trailing blanks kept.
// After a label or a ':' the line head has already dealt with what stands
// before the "@", so only the text from the "@" on is written.
void compile_asm_line(CompileContext& cx) {
    std::size_t at = cx.line_pos > 0 ? static_cast<std::size_t>(cx.line_pos - 1) : 0;
    if (at >= cx.raw_line.size() || cx.raw_line[at] != '@') at = cx.raw_line.find('@');
    std::string text = at == std::string::npos ? cx.raw_line : cx.raw_line.substr(at);
    if (!text.empty() && text[0] == '@') text[0] = ' ';
    emit_line(cx, text);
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
                emit_line(cx, cx.raw_line);
            }
        }
        ++cx.line_index;
        if (cx.line_index >= cx.line_count || cx.line_index >= cx.line_bound) {
            --cx.line_index;  // the line loop's own advance moves past the last line
            break;
        }
    }
    cx.line_pos = cx.line_len;
}

}  // namespace kivo
