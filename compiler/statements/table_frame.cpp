/*
 * Parses the "index, [entry, ...]" part of a table statement and emits the assembler pieces that
 * such statements share. A caller reads the index, opens the bracket and then reads the list,
 * since these readers move the one cursor `line_pos` forward and share `word_buf` and
 * `current_operand` in the context. Entries are not stored here: each goes to the caller's sink as
 * soon as it is read. Readers return false once an error has been reported. The emitters build
 * labels, the range test, the reader head and the table words, and the destination helpers decide
 * how a result in W is stored.
 */
#include "compiler/statements/table_frame.h"

#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/keywords.h"
#include "compiler/core/labels.h"
#include "compiler/core/scanner.h"
#include "compiler/core/source_comment.h"
#include "compiler/core/variable_table.h"
#include "compiler/core/work_text.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/statements.h"

namespace kivo
{

namespace
{

// The destination triple of a computed index.
struct TargetTriple {
    int kind;
    std::string name;
};

// Computes an index into its target with `produce` (kind, name). A byte
// temporary is taken just before and given back right after, its name kept.
// The table code takes the value from W and its read subroutine from the
// temporary, so the two must agree: when the producer's code does not end
// storing W into the temporary (a value folded to 0 and cleared, a function
// that left the destination unchanged), W is loaded from the temporary after it.
template <typename Produce>
std::string compute_index(CompileContext& cx, IndexTarget target, Produce&& produce)
{
    switch (target) {
        case IndexTarget::byte_temp: {
            const std::string temp = make_nvar(cx, BYTE);
            // The lines are held back so that the last one can be inspected; they are then emitted
            // unchanged, ahead of any reload of W.
            const CapturedLines code = capture_lines(cx, [&] {
                produce(BYTE, temp);
                return true;
            });
            // From here the name is no longer reserved, so the caller's code must use the value
            // before another temporary is taken.
            release_nvar(cx);
            for (const std::string& line : code.lines) emit_line(cx, line);
            if (code.lines.empty() || code.lines.back() != "\tMov@wf " + temp) emit_mov_fw(cx, temp);
            return temp;
        }
        case IndexTarget::wreg: produce(WREG, "NONE"); return "NONE";
        case IndexTarget::pp1_word: produce(WORD, "PP1"); return "PP1";
    }
    return {};
}

bool at_line_end(const CompileContext& cx)
{
    return cx.line_pos >= cx.line_len;
}

// A quoted text at line_pos: each character as typed goes to the sink.
// line_pos ends behind the closing quote.
bool read_quoted_entries(CompileContext& cx, const TableListStyle& style, const TableEntrySink& sink, int& count)
{
    const std::size_t open = static_cast<std::size_t>(cx.line_pos);
    // Bounded by both the logical line length and the buffer size, so the search for the quote
    // cannot index past either.
    const std::size_t end = std::min<std::size_t>(static_cast<std::size_t>(cx.line_len), cx.line_buf.size());
    std::size_t close = open + 1;
    while (close < end && cx.line_buf[close] != '"') ++close;
    if (close >= end) {
        report_end_quote_expected(cx);
        report_close_bracket_missing(cx);
        return false;
    }
    // With the text "AB" opening at position 5, `close` is 8, positions 6 and 7 become entries and
    // `line_pos` ends at 9. An empty text adds no entry and leaves `count` as it was.
    for (std::size_t i = open + 1; i < close; ++i) {
        // Tested before the sink runs: with a limit of 255 the 256th entry is reported and never
        // handed on.
        if (count >= style.max_entries) {
            report_too_many_table_entries(cx, style.max_entries);
            return false;
        }
        RawTableEntry e;
        e.quoted = true;
        // The quotes are located in `line_buf` but the character comes from `line_text`, so both
        // must keep the same positions. `line_buf` serves only where `line_text` is shorter.
        e.character = i < cx.line_text.size() ? cx.line_text[i] : cx.line_buf[i];
        e.word = std::string(1, e.character);
        if (!sink(e)) return false;
        ++count;
    }
    cx.line_pos = static_cast<int>(close) + 1;
    return true;
}

}  // namespace

std::string next_table_label(CompileContext& cx, const std::string& prefix)
{
    // With the counter at 7 the label is built from the prefix and "7", and the counter is left at
    // 8, so a later table gets another number.
    return local_label(cx, prefix + std::to_string(cx.pass.labels.table_counter++));
}

std::string begin_table_construct(CompileContext& cx, const std::string& prefix)
{
    emit_source_comment(cx);
    // The label is only named here; the caller has to place it behind the construct's code.
    return next_table_label(cx, prefix);
}

void emit_table_jump(CompileContext& cx, const std::string& words)
{
    cx.pass.request.need_s_o = 1;
    emit_line(cx, "\ts@o " + words);
}

bool read_table_index(CompileContext& cx, IndexTarget target, bool array_elements, TableIndex& index)
{
    // The compile calls below signal failure through the error count, so success means that it has
    // not moved since this point.
    const int errors = cx.pass.error_count;
    peek_operand_word(cx);
    const std::string first = cx.word_buf;

    // The look-ahead leaves `line_pos` on the word, so the function compiler starts at its own
    // name. A keyword that yields no value falls through to the operand cases.
    if (keyword_index(first) >= 0 && cx.parts.function_value_kind(first) >= 0) {
        index.name = compute_index(
            cx, target, [&](int kind, const std::string& name) { cx.parts.compile_function(cx, first, kind, name, 0); });
        index.kind = IN_W;
        return cx.pass.error_count == errors;
    }

    if (count_operands(cx) > 1) {
        index.name = compute_index(cx, target,
                                   [&](int kind, const std::string& name) { compile_expression(cx, kind, name, 0); });
        index.kind = IN_W;
        return cx.pass.error_count == errors;
    }

    read_operand_word(cx);
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return false;
    }
    const std::string word = cx.word_buf;
    resolve_operand(cx, 1, word);
    if (cx.pass.error_count != errors) return false;

    const CurrentOperand found = cx.current_operand;
    if (array_elements && is_array_kind(found.type)) {
        index.name = compute_index(cx, target, [&](int kind, const std::string& name) {
            // The temporary's declaration used current_operand; the element
            // load reads the array from it and its name from word_buf.
            cx.current_operand = found;
            cx.word_buf = word;
            load_array_element(cx, kind == WREG ? BYTE : kind, name, 0);
        });
        index.kind = IN_W;
        return cx.pass.error_count == errors;
    }

    // A plain operand produces no code; the caller loads it in the way its kind needs. `aux` is
    // copied for a BIT only, because for an array it holds the element count.
    index.name = found.asm_name;
    index.kind = found.type;
    index.bit = found.type == BIT ? found.aux : 0;
    return true;
}

bool read_table_open(CompileContext& cx)
{
    if (skip_spaces(cx) != '[') {
        report_open_bracket_missing(cx);
        return false;
    }
    ++cx.line_pos;
    return true;
}

bool read_table_list(CompileContext& cx, const TableListStyle& style, const TableEntrySink& sink, int& count)
{
    // After a failure `count` holds the number of entries the sink had already accepted.
    count = 0;
    for (;;) {
        // One entry (or one quoted text).
        const char c = skip_spaces(cx);
        bool continued = false;
        if (c == '"' && style.quoted_text) {
            if (!read_quoted_entries(cx, style, sink, count)) return false;
        } else {
            if (style.operand_words)
                read_operand_word(cx);
            else
                read_word(cx);
            if (cx.word_buf.empty()) {
                style.report_empty_entry(cx);
                return false;
            }
            RawTableEntry e;
            e.word = cx.word_buf;
            // "20_" is handed on as "20" and continues the list; a lone "_" stays an ordinary
            // word. No comma is expected after the marker, so "[10, 20_" followed by a line "30]"
            // gives three entries.
            if (e.word.size() > 1 && e.word.back() == '_') {
                e.word.pop_back();
                continued = true;
            }
            if (count >= style.max_entries) {
                report_too_many_table_entries(cx, style.max_entries);
                return false;
            }
            if (!sink(e)) return false;
            ++count;
        }

        if (continued) {
            // The list goes on with the next entry at the start of the next
            // line, which belongs to this construct.
            ++cx.pass.line_index;
            if (!read_next_line(cx)) {
                report_close_bracket_missing(cx);
                return false;
            }
            cx.line_pos = 0;
            continue;
        }

        // The separator.
        const char sep = skip_spaces(cx);
        // Tested before the separator is judged, so a list that just stops is reported as lacking
        // its bracket, not a comma.
        if (at_line_end(cx)) {
            report_close_bracket_missing(cx);
            return false;
        }
        ++cx.line_pos;
        if (sep == ']') return true;
        if (sep != ',') {
            report_comma_missing(cx);
            return false;
        }
        // A comma does not continue the list on the next line; only the "_" marker does.
        if (at_line_end(cx)) {
            report_close_bracket_missing(cx);
            return false;
        }
    }
}

void emit_table_range_test(CompileContext& cx, const std::string& range, const std::string& end_label)
{
    // Sublw leaves range - W in W and clears carry (STATUS bit 0) when W is larger. With range 2,
    // W = 2 gives 0 and goes on, while W = 3 borrows and jumps to the end label. The index in W is
    // lost, so later code must load it again.
    emit_sublw(cx, range);
    emit_test_goto(cx, 0, "STATUS", 0, end_label);
}

void emit_table_reader_head(CompileContext& cx, const std::string& subroutine, const std::string& table)
{
    // PCLATH must hold the table's high address byte before a computed jump writes PCL, or the
    // jump lands in the wrong page. The Movlw overwrites W, so the subroutine has to fetch its
    // index afterwards.
    emit_line(cx, subroutine + " Movlw high " + table);
    emit_line(cx, "\tMovwf PCLATH");
}

bool table_index_form(const TableIndex& index, IndexForm& form, int& in_w)
{
    // Cleared first so that only IN_W sets it; `form` is left untouched when the kind is refused.
    in_w = 0;
    switch (index.kind) {
        case BYTE: form = IndexForm::byte; return true;
        case IN_W:
            form = IndexForm::byte;
            in_w = 1;
            return true;
        case NUMBER: form = IndexForm::num; return true;
        case BIT: form = IndexForm::bit; return true;
        case WORD: form = IndexForm::word; return true;
        default: return false;
    }
}

TableDestination table_destination(int dkind, const std::string& dname, int dbit)
{
    TableDestination d;
    switch (dkind) {
        case BYTE:
        case BYTE_ARRAY: d.name = dname; break;
        case WORD:
        case WORD_ARRAY:
            d.form = DestForm::word;
            d.name = dname;
            break;
        case BIT:
            d.form = DestForm::bit;
            d.name = dname;
            d.bit = dbit;
            break;
        default: d.name = "WREG"; break;
    }
    return d;
}

void store_table_wreg(CompileContext& cx, const TableDestination& d)
{
    // The name is tested, not the form, because a result that stays in W shares the byte form with
    // real byte destinations.
    if (d.name == "WREG") return;
    switch (d.form) {
        case DestForm::byte: move_wreg_to_byte(cx, d.name); break;
        case DestForm::word: move_wreg_to_word(cx, d.name); break;
        case DestForm::bit: move_wreg_to_bit(cx, d.name, d.bit); break;
    }
}

void emit_operand_entries(CompileContext& cx, const std::vector<OperandEntry>& entries)
{
    // Three words an entry put entry n at offset 3 * n, so the third starts at 6, and 85 entries
    // fill 255 words.
    for (const auto& e : entries) {
        emit_retlw(cx, "low " + e.text);
        emit_retlw(cx, "high " + e.text);
        switch (e.kind) {
            case NUMBER: emit_retlw(cx, "0"); break;
            case BYTE: emit_retlw(cx, "1"); break;
            case WORD: emit_retlw(cx, "2"); break;
            // `bit` already includes the 128, so bit 3 is written as 131 and cannot be mistaken
            // for the kinds 0 to 2.
            default: emit_retlw(cx, std::to_string(e.bit)); break;
        }
    }
}

}  // namespace kivo
