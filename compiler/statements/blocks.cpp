#include "compiler/statements/blocks.h"

#include <algorithm>
#include <string>

#include "compiler/codegen/condition_dispatch.h"
#include "compiler/codegen/condition_operands.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/labels.h"
#include "compiler/core/line_loop.h"
#include "compiler/core/scanner.h"
#include "compiler/core/source_comment.h"
#include "compiler/statements/statements.h"

namespace kivo {

namespace {

struct OperatorRow {
    const char* text;
    TestRelation jump_when;  // the complementary relation: jump when the condition is false
};

// Two-character operators are tried first; the first match wins.
constexpr OperatorRow kOperators[] = {
    {"<>", TestRelation::eq}, {"!=", TestRelation::eq}, {">=", TestRelation::lt}, {"=>", TestRelation::lt},
    {"!<", TestRelation::lt}, {"<=", TestRelation::gt}, {"=<", TestRelation::gt}, {"!>", TestRelation::gt},
    {"==", TestRelation::ne}, {"<", TestRelation::ge},  {">", TestRelation::le},  {"=", TestRelation::ne},
};

std::string next_block_label(CompileContext& cx, const char* prefix) {
    ++cx.pass.labels.block_counter;
    return local_label(cx, prefix + std::to_string(cx.pass.labels.block_counter));
}

// The opening line's number for the missing-end message: the line number in
// its source file, as every other message shows it.
int opening_line(const CompileContext& cx) { return cx.current_line + 1; }

// After the block has consumed its end word.
void end_block(CompileContext& cx) { cx.line_pos = std::min(cx.line_pos, cx.line_len); }

// The word at line_pos is `word`: it is read; otherwise nothing moves.
bool take_word(CompileContext& cx, const std::string& word) {
    const int pos = cx.line_pos;
    read_word(cx);
    if (cx.word_buf == word) return true;
    cx.line_pos = pos;
    return false;
}

// Compiles the body lines that follow the current one; returns the block-end
// word that ended a line (or none at the end).
BlockEnd compile_body_lines(CompileContext& cx) {
    ++cx.pass.line_index;
    return compile_lines(cx);
}

}  // namespace

bool rest_of_line_is_empty(CompileContext& cx) {
    const char c = skip_spaces(cx);
    return c == 0 || c == '\'' || c == ';';
}

BlockEnd compile_rest_of_line(CompileContext& cx) {
    if (rest_of_line_is_empty(cx)) return BlockEnd::none;
    return compile_line(cx);
}

void report_missing_block_end(CompileContext& cx, int open_line, const std::string& what) {
    if (cx.pass.line_index >= cx.pass.line_bound) return;  // the compile was stopped inside the body
    report_block_not_closed(cx, open_line, what);
}

bool compile_condition_test(CompileContext& cx, const std::string& false_label) {
    skip_spaces(cx);
    for (const auto& row : kOperators) {
        const std::string op = row.text;
        if (cx.line_buf.compare(static_cast<std::size_t>(std::min(cx.line_pos, cx.line_len)), op.size(), op) != 0)
            continue;
        cx.line_pos += static_cast<int>(op.size());
        test_relation(cx, row.jump_when, false_label);
        return true;
    }
    release_condition_left(cx);
    report_unknown_operator(cx);
    return false;
}

// ---- IF ----

namespace {

// One-line IF: the THEN part (a label to jump to and/or statements), an
// optional ELSE part and an optional ENDIF, all on the IF's line.
BlockEnd compile_one_line_if(CompileContext& cx, const std::string& false_label, const std::string& else_end) {
    const int pos = cx.line_pos;
    read_word(cx);
    if (!cx.word_buf.empty() && find_label(cx, 0, cx.word_buf) == 1) {
        emit_far_goto(cx, cx.word_buf);
    } else {
        cx.line_pos = pos;
    }
    BlockEnd end = compile_rest_of_line(cx);

    if (end == BlockEnd::else_part) {
        emit_far_goto(cx, else_end);
        emit_line(cx, "; Else");
        emit_label(cx, false_label);
        end = compile_rest_of_line(cx);
        if (end == BlockEnd::endif) {
            emit_line(cx, "; Endif");
            emit_label(cx, else_end);
            return compile_rest_of_line(cx);
        }
        emit_label(cx, else_end);
        return end;
    }
    emit_label(cx, false_label);
    if (end == BlockEnd::endif) return compile_rest_of_line(cx);
    return end;  // any other end word belongs to an enclosing one-line block
}

}  // namespace

BlockEnd compile_if(CompileContext& cx) {
    const int open_line = opening_line(cx);
    emit_source_comment(cx);
    load_condition_left(cx);
    const std::string false_label = next_block_label(cx, "I@Lb");
    const std::string else_end = next_block_label(cx, "Els@Lb");
    if (!compile_condition_test(cx, false_label)) return BlockEnd::none;
    take_word(cx, "THEN");  // THEN may be left out

    if (!rest_of_line_is_empty(cx)) return compile_one_line_if(cx, false_label, else_end);

    BlockEnd end = compile_body_lines(cx);
    if (end == BlockEnd::else_part) {
        emit_far_goto(cx, else_end);
        emit_source_comment(cx);
        emit_label(cx, false_label);
        // Statements behind ELSE on its own line begin the ELSE part.
        end = BlockEnd::none;
        if (!rest_of_line_is_empty(cx)) end = compile_line(cx);
        if (end == BlockEnd::none) end = compile_body_lines(cx);
        if (end == BlockEnd::endif) {
            emit_source_comment(cx);
            emit_label(cx, else_end);
        } else {
            report_missing_block_end(cx, open_line, "IF without ENDIF");
        }
    } else if (end == BlockEnd::endif) {
        emit_source_comment(cx);
        emit_label(cx, false_label);
    } else {
        report_missing_block_end(cx, open_line, "IF without ENDIF");
    }
    end_block(cx);
    return BlockEnd::none;
}

// ---- REPEAT ... UNTIL ----

namespace {

// At UNTIL: the condition jumps back to the loop top while it is false; what
// follows it on the line is compiled.
BlockEnd compile_until(CompileContext& cx, const std::string& top) {
    load_condition_left(cx);
    if (!compile_condition_test(cx, top)) {
        end_block(cx);
        return BlockEnd::none;
    }
    return compile_rest_of_line(cx);
}

}  // namespace

BlockEnd compile_repeat(CompileContext& cx) {
    const int open_line = opening_line(cx);
    emit_source_comment(cx);
    const std::string top = next_block_label(cx, "Rpt@Lb");
    emit_label(cx, top);

    if (!rest_of_line_is_empty(cx)) {
        const BlockEnd end = compile_line(cx);
        if (end == BlockEnd::until) return compile_until(cx, top);
        if (end != BlockEnd::none) {  // another block's end word
            report_missing_block_end(cx, open_line, "REPEAT without UNTIL");
            end_block(cx);
            return BlockEnd::none;
        }
        // The body goes on in the following lines.
    }

    if (compile_body_lines(cx) == BlockEnd::until) {
        emit_source_comment(cx);
        const BlockEnd after = compile_until(cx, top);
        cx.line_pos = std::min(cx.line_pos, cx.line_len);
        return after;
    }
    report_missing_block_end(cx, open_line, "REPEAT without UNTIL");
    end_block(cx);
    return BlockEnd::none;
}

// ---- WHILE ... WEND ----

BlockEnd compile_while(CompileContext& cx) {
    const int open_line = opening_line(cx);
    emit_source_comment(cx);
    const std::string top = next_block_label(cx, "Whl@Lb");
    const std::string exit = next_block_label(cx, "Wnd@Lb");
    emit_label(cx, top);
    // Both operands are computed after the top label: the whole condition
    // is evaluated on every pass.
    load_condition_left(cx);
    if (!compile_condition_test(cx, exit)) return BlockEnd::none;

    if (!rest_of_line_is_empty(cx)) {
        const BlockEnd end = compile_line(cx);
        if (end == BlockEnd::wend) {
            emit_far_goto(cx, top);
            emit_label(cx, exit);
            return compile_rest_of_line(cx);
        }
        if (end != BlockEnd::none) {
            report_missing_block_end(cx, open_line, "WHILE without WEND");
            end_block(cx);
            return BlockEnd::none;
        }
    }

    if (compile_body_lines(cx) == BlockEnd::wend) {
        emit_source_comment(cx);
        emit_far_goto(cx, top);
        emit_label(cx, exit);
    } else {
        report_missing_block_end(cx, open_line, "WHILE without WEND");
    }
    end_block(cx);
    return BlockEnd::none;
}

// The loop label of END and STOP: the next block label, written as a label line.
// REM writes no source comment of its own; with REMARKS on it copies the rest
// of the line, as typed, behind ";". Nothing after REM on the line is compiled.
void compile_rem(CompileContext& cx) {
    if (cx.pass.remarks_on) {
        const auto from = static_cast<std::size_t>(std::min(cx.line_pos, cx.line_len));
        emit_line(cx, ";" + (from < cx.line_text.size() ? cx.line_text.substr(from) : std::string()));
    }
    cx.line_pos = cx.line_len;
}

}  // namespace kivo
