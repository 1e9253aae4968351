#include "compiler/core/line_loop.h"

#include <string>

#include "compiler/core/assembler_names.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/dispatcher.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/host.h"
#include "compiler/core/keywords.h"
#include "compiler/core/labels.h"
#include "compiler/core/scanner.h"
#include "compiler/core/source_comment.h"
#include "compiler/core/work_text.h"

namespace kivo {

namespace {

bool is_head_word_char(char c) { return is_alnum(c) || c == '.' || c == '#'; }

// Copies the run of head word characters at `line_pos` into `command_word`;
// a run ended by "'" or ";" is a comment and gives "REM". Leaves `line_pos`
// on the ending character.
void read_head_word(CompileContext& cx) {
    cx.command_word.clear();
    while (cx.line_pos < cx.line_len && is_head_word_char(char_at(cx, cx.line_pos))) {
        cx.command_word += char_at(cx, cx.line_pos++);
    }
    const char end = char_at(cx, cx.line_pos);
    if (end == '\'' || end == ';') cx.command_word = "REM";
}

void skip_blanks(CompileContext& cx) {
    while (cx.line_pos < cx.line_len && is_white(char_at(cx, cx.line_pos))) ++cx.line_pos;
}

// The word right after a label's ':' (for the CDATA test), without moving.
std::string word_after(const CompileContext& cx, int pos) {
    while (pos < cx.line_len && is_white(char_at(cx, pos))) ++pos;
    std::string word;
    while (pos < cx.line_len && is_head_word_char(char_at(cx, pos))) word += char_at(cx, pos++);
    return word;
}

// A stray block-end word and the statement that it would close.
const char* block_end_word(BlockEnd end) {
    switch (end) {
    case BlockEnd::else_part: return "ELSE";
    case BlockEnd::endif: return "ENDIF";
    case BlockEnd::wend: return "WEND";
    case BlockEnd::next: return "NEXT";
    case BlockEnd::until: return "UNTIL";
    case BlockEnd::none: break;
    }
    return "";
}

const char* block_start_of(BlockEnd end) {
    if (end == BlockEnd::wend) return "WHILE";
    if (end == BlockEnd::next) return "FOR";
    if (end == BlockEnd::until) return "REPEAT";
    return "IF";  // ELSE, ENDIF
}

// Counts the open line loops, so that the loop knows whether a block waits
// for a block-end word.
struct LoopDepth {
    CompileContext& cx;
    explicit LoopDepth(CompileContext& c) : cx(c) { ++cx.line_loop.loop_depth; }
    ~LoopDepth() { --cx.line_loop.loop_depth; }
    LoopDepth(const LoopDepth&) = delete;
    LoopDepth& operator=(const LoopDepth&) = delete;
};

// Counts the open compile_line calls. Every block statement compiles its body
// or the rest of its line through a nested call, so this is the depth of the
// open blocks (one-line blocks in a row on one line each add one).
struct LineDepth {
    CompileContext& cx;
    explicit LineDepth(CompileContext& c) : cx(c) { ++cx.line_loop.line_depth; }
    ~LineDepth() { --cx.line_loop.line_depth; }
    LineDepth(const LineDepth&) = delete;
    LineDepth& operator=(const LineDepth&) = delete;
};

bool opens_block(const CompileContext& cx) {
    const StatementRow* row = cx.parts.find_statement(cx.command_word);
    return row != nullptr && row->block != nullptr;
}

// The statement would open a block beyond the nesting limit (or some other
// statement has nested the line loop past it). Nesting goes through the call
// stack, so going on could overrun it.
bool nesting_too_deep(const CompileContext& cx) {
    if (cx.line_loop.line_depth <= kMaxBlockNesting) return false;
    return opens_block(cx) || cx.line_loop.line_depth > kMaxBlockNesting + 1;
}

// Reports the limit at the current line and stops the compile, as the error
// stop does: every open block then returns without a message of its own.
void stop_at_nesting_limit(CompileContext& cx) {
    report_blocks_too_deep(cx, kMaxBlockNesting);
    cx.pass.line_index = cx.pass.line_bound;
}

}  // namespace

BlockEnd compile_lines(CompileContext& cx) {
    LoopDepth depth(cx);
    if (cx.pass.line_index >= cx.line_count) return BlockEnd::none;
    for (;;) {
        if (read_next_line(cx)) {
            cx.line_loop.comment_pending = true;
            cx.line_pos = 0;
            const BlockEnd end = compile_line(cx);
            if (cx.pass_number == 2 && end != BlockEnd::none) {
                if (cx.line_loop.loop_depth > 1) return end;  // the block compiler takes it from here
                // No block is open: the word ends nothing. Report it and go on
                // with the next line instead of dropping the rest of the program.
                report_block_end_without_start(cx, block_end_word(end), block_start_of(end));
            }
        }
        ++cx.pass.line_index;
        if (cx.pass.error_count >= 2) {
            // Said once: each open block's loop passes here again as it returns.
            if (!cx.pass.error_stop_announced) cx.host.append_message("\tToo many COMPILER ERRORS.");
            cx.pass.error_stop_announced = true;
            cx.pass.line_index = cx.pass.line_bound;
            return BlockEnd::none;
        }
        if (cx.pass.line_index >= cx.line_count || cx.pass.line_index >= cx.pass.line_bound) return BlockEnd::none;
    }
}

BlockEnd compile_line(CompileContext& cx) {
    LineDepth depth(cx);
    for (;;) {
        cx.line_loop.no_command = false;
        parse_line_head(cx, cx.line_pos);
        if (!cx.line_loop.no_command && nesting_too_deep(cx)) {
            stop_at_nesting_limit(cx);
            return BlockEnd::none;
        }
        if (!cx.line_loop.no_command) {
            const BlockEnd end = compile_statement(cx);
            if (end != BlockEnd::none) return end;
        }
        if (cx.line_pos < cx.line_len) find_statement_separator(cx);
        if (cx.line_pos >= cx.line_len - 1) return BlockEnd::none;
    }
}

namespace {

// An '@' at line_pos: the rest of the line is an assembler line, the
// command word "S_ASM"; line_pos steps over the '@'.
bool read_inline_assembler_mark(CompileContext& cx) {
    if (char_at(cx, cx.line_pos) != '@') return false;
    cx.command_word = "S_ASM";
    ++cx.line_pos;
    return true;
}

}  // namespace

void parse_line_head(CompileContext& cx, int start) {
    cx.line_pos = start;
    cx.command_word.clear();
    cx.word_buf.clear();
    cx.operand_text1.clear();
    cx.operand_text2.clear();
    cx.line_loop.label_on_line = false;

    // Blanks first: a block compiler that regains control after its end word
    // calls compile_line with line_pos still right behind that word.
    skip_blanks(cx);
    if (char_at(cx, cx.line_pos) == ':') {
        ++cx.line_pos;
        skip_blanks(cx);
    }
    if (read_inline_assembler_mark(cx)) return;
    read_head_word(cx);
    const StatementRow* row = cx.parts.find_statement(cx.command_word);
    if (row != nullptr && row->bare_word) return;

    peek_operand_word(cx);  // stays in word_buf, where SYMBOL takes it
    if (cx.word_buf == "MACRO") {
        if (keyword_index(cx.command_word) >= 0) {
            report_reserved_keyword(cx, cx.command_word);
        } else {
            refuse_assembler_name(cx, cx.command_word);
            add_macro(cx, cx.command_word);
        }
        return;
    }

    if (char_at(cx, cx.line_pos) != ':') return;  // the first word is the command

    const std::string label = cx.command_word;
    const bool dash = char_at(cx, cx.line_pos + 1) == '-';
    const bool plain = dash || word_after(cx, cx.line_pos + 1) == "CDATA" ||
                       (!cx.pass.interrupt_label.empty() && label == cx.pass.interrupt_label);
    emit_line(cx, plain ? label : label + "\tR@B");
    // A label without the bank reset still merges the page state (no code).
    if (plain && cx.device.info.code_pages > 1) emit_line(cx, "\tP@L");
    cx.line_loop.label_on_line = true;
    add_label(cx, label);
    if (!label.empty() && is_digit(label[0])) {
        report_label_starts_with_number(cx);
        return;
    }
    refuse_label_name(cx, label);
    cx.line_pos += dash ? 2 : 1;
    skip_blanks(cx);
    // "LABEL: @ nop": the assembler line after a label is compiled, not lost.
    if (read_inline_assembler_mark(cx)) return;
    read_head_word(cx);
    if (cx.command_word.empty()) cx.line_loop.no_command = true;
}

char find_statement_separator(CompileContext& cx) {
    if (skip_spaces(cx) == ':') return ':';
    // The statement is complete without it: the rest of the line is not
    // compiled, and the program may compute something else than it reads.
    // A comment there is what it looks like.
    const std::string rest = cx.line_pos < cx.line_len ? cx.line_buf.substr(cx.line_pos) : std::string();
    const bool comment = !rest.empty() && (rest[0] == '\'' || rest[0] == ';' ||
                                           (rest.rfind("REM", 0) == 0 && (rest.size() == 3 || !is_alnum(rest[3]))));
    if (!rest.empty() && !comment) warn_text_after_statement(cx, rest);
    cx.line_pos = cx.line_len;
    return 0;
}

}  // namespace kivo
