/*
 * Copies the source line into the assembler output, without the text up to the first colon when a
 * label stands on the line, and clears comment_pending so that later statements on the line add no
 * second copy.
 */
#include "compiler/core/source_comment.h"

#include <string>

#include "compiler/core/diagnostics.h"

namespace kivo {

void emit_source_comment(CompileContext& cx) {
    if (!cx.pass.remarks_on || !cx.line_loop.comment_pending) return;
    std::string text = cx.line_text;
    if (cx.line_loop.label_on_line) {
        const auto colon = text.find(':');
        if (colon != std::string::npos) text = text.substr(colon + 1);
    }
    emit_line(cx, ";" + text);
    cx.line_loop.comment_pending = false;
}

}  // namespace kivo
