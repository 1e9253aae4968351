#include "compiler/core/dispatcher.h"

#include "compiler/core/diagnostics.h"
#include "compiler/core/labels.h"
#include "compiler/core/user_macros.h"

namespace kivo {

void compile_include(CompileContext&) {}

void compile_statement(CompileContext& cx) {
    const std::string& word = cx.command_word;
    const StatementRow* row = cx.parts.find_statement(word);
    if (row != nullptr && row->both_passes) {
        row->compile(cx);
        return;
    }
    if (cx.pass_number == 1) return;

    // The first statement after the DATA statements closes their table.
    if (word != "DATA" && cx.data.used && !cx.data.end_emitted) {
        cx.data.end_emitted = true;
        emit_label(cx, cx.data.end_label);
    }
    if (row != nullptr && row->ends != BlockEnd::none) return;
    // A user macro comes before every row, so a macro may take the name of a
    // word that is not reserved (most PIC instruction words).
    if (find_macro(cx, 0, word)) {
        compile_macro(cx, false, word, 0, "X", 0);
        return;
    }
    if (row != nullptr) {
        row->compile(cx);
        return;
    }
    cx.parts.compile_assignment(cx);
}

}  // namespace kivo
