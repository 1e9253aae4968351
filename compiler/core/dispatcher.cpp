#include "compiler/core/dispatcher.h"

#include "compiler/core/diagnostics.h"
#include "compiler/core/labels.h"
#include "compiler/core/own_names.h"
#include "compiler/core/user_macros.h"

namespace kivo {

// The work text already holds the file: the line itself is done.
void compile_include(CompileContext& cx) { cx.line_pos = cx.line_len; }

BlockEnd compile_statement(CompileContext& cx) {
    const std::string& word = cx.command_word;
    const StatementRow* row = cx.parts.find_statement(word);
    const BlockEnd ends = row != nullptr ? row->ends : BlockEnd::none;
    if (row != nullptr && row->both_passes) {
        row->compile(cx);
        return BlockEnd::none;
    }
    if (cx.pass_number == 1) {
        if (word == "DIM" || word == "SYMBOL") note_declared_names(cx);
        return ends;
    }

    // The first statement after the DATA statements closes their table.
    if (word != "DATA" && cx.pass.data.used && !cx.pass.data.end_emitted) {
        cx.pass.data.end_emitted = true;
        emit_label(cx, cx.pass.data.end_label);
    }
    if (ends != BlockEnd::none) return ends;
    // A user macro comes before every row, so a macro may take the name of a
    // word that is not reserved (most PIC instruction words).
    if (find_macro(cx, 0, word)) {
        compile_macro(cx, false, word, 0, "X", 0);
        return BlockEnd::none;
    }
    if (row != nullptr && row->block != nullptr) return row->block(cx);
    if (row != nullptr) {
        row->compile(cx);
        return BlockEnd::none;
    }
    cx.parts.compile_assignment(cx);
    return BlockEnd::none;
}

}  // namespace kivo
