// Stubs of the statement compilers that are not built yet: each reports the
// statement as an error, so that nothing is silently skipped. Whoever builds
// one deletes its line here and defines it in their own file.
//
// new_loop_label and compile_rem at the end are real, because END, STOP and
// every comment line need them; move them when their statement group lands.
#include <algorithm>

#include "compiler/core/diagnostics.h"
#include "compiler/statements/statements.h"

namespace kivo {

void report_not_built(CompileContext& cx, const std::string& what) {
    report_error(cx, 1, (what.empty() ? cx.command_word : what) + " is not supported yet");
}



// ---- real ones ----

void new_loop_label(CompileContext& cx) {
    ++cx.block_label_counter;
    cx.loop_label = "Mv@lab" + std::to_string(cx.block_label_counter);
    emit_label(cx, cx.loop_label);
}

// REM writes no source comment of its own; with REMARKS on it copies the rest
// of the line, as typed, behind ";". Nothing after REM on the line is compiled.
void compile_rem(CompileContext& cx) {
    if (cx.remarks_on) {
        const auto from = static_cast<std::size_t>(std::min(cx.line_pos, cx.line_len));
        emit_line(cx, ";" + (from < cx.line_text.size() ? cx.line_text.substr(from) : std::string()));
    }
    cx.line_pos = cx.line_len;
}

}  // namespace kivo
