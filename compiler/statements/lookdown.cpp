/*
 * Writes the PIC code that searches a table in program memory for a value and delivers the
 * position of the first match. Both compilers work in the same order: read the value, collect the
 * whole list in a vector, let a member function write the search loop and the head of a reader
 * routine, then write the table entries and the end label. The entries must follow the member's
 * output directly, because its last line is the table label. At run time the loop calls the reader
 * once per position and leaves through the end label, with the destination untouched, when the
 * positions run out.
 */
#include "compiler/statements/lookdown.h"

#include <vector>

#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/gpasm_forms.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/table_frame.h"

namespace kivo
{

namespace
{

// The position found (in `position`) into the destination.
void store_position(CompileContext& cx, const std::string& position, DestForm form, const std::string& dest,
                    int dest_bit)
{
    // "WREG" means W itself and not a register to move into, so it is tested first and the
    // destination form is then ignored.
    if (dest == "WREG") {
        emit_mov_fw(cx, position);
        return;
    }
    switch (form) {
        case DestForm::byte: move_byte_to_byte(cx, position, dest); break;
        case DestForm::word: move_byte_to_word(cx, position, dest); break;
        case DestForm::bit: move_byte_to_bit(cx, position, dest, dest_bit); break;
    }
}

// For the list 10, 20, 30 and the value 20, PP1 becomes 0 and the reader returns 10, so the loop
// repeats; PP1 becomes 1, the entry 20 is equal and 1 is stored. The value 40 runs on until PP1 is
// 3, which fails the range test against 3-1 and jumps to the end label.
void lookdown_member(CompileContext& cx, IndexForm form, DestForm dest_form, int, const std::string& value, int,
                     const std::string& count, const std::string& end_label, const std::string& dest, int dest_bit)
{
    const std::string loop = next_table_label(cx, "lk@Loop");
    const std::string reader = next_table_label(cx, "lk@Lab");
    const std::string table = next_table_label(cx, "l@lab");

    move_num_to_byte(cx, "-1", "PP1");  // one before position 0
    emit_line(cx, loop);
    emit_incf_f(cx, "PP1");
    emit_mov_fw(cx, "PP1");
    emit_table_range_test(cx, count + "-1", end_label);
    emit_far_call(cx, reader);
    // Only the zero flag of the difference is used, so the order of the subtraction does not
    // matter. The value is fetched by name on each pass because W holds the table entry here.
    if (form == IndexForm::num)
        emit_sublw(cx, value);
    else
        emit_subwf_w(cx, value);  // a word by its low byte
    // STATUS bit 2 is the zero flag: clear means the entry differs and the next position is tried.
    emit_test_goto(cx, 0, "STATUS", 2, loop);
    store_position(cx, "PP1", dest_form, dest, dest_bit);
    emit_far_goto(cx, end_label);

    emit_table_reader_head(cx, reader, table);
    // The reader takes the position from PP1 again, so it does not depend on W surviving the range
    // test and the far call.
    emit_mov_fw(cx, "PP1");
    emit_table_jump(cx, count);
    emit_line(cx, table);
}

// The loop shares out the PP registers: PP1:PP1H hold the value, PP0:PP0H the current entry, PP2
// the position and PP2H the offset into the table. PP2 must stay a plain count, since it is what
// store_position delivers.
void lookdownl_member(CompileContext& cx, IndexForm form, DestForm dest_form, int in_w, const std::string& value,
                      int value_bit, const std::string& count, const std::string& end_label, int op,
                      const std::string& dest, int dest_bit)
{
    cx.pass.request.need_t_st = 1;
    cx.pass.request.need_l_kl = 1;
    const std::string loop = next_table_label(cx, "lk@Loop");
    const std::string reader = next_table_label(cx, "lk@Lab");
    const std::string table = next_table_label(cx, "l@lab");

    switch (form) {  // the value into PP1:PP1H
        case IndexForm::byte:
            // in_w is 1 when read_table_index has already left the value in PP1, the target its
            // caller asked for; a move would then be superfluous.
            if (in_w != 1) move_byte_to_word(cx, value, "PP1");
            break;
        case IndexForm::num: move_num_to_word(cx, value, "PP1"); break;
        case IndexForm::bit: move_bit_to_word(cx, value, value_bit, "PP1"); break;
        case IndexForm::word:
            if (in_w != 1) move_word_to_word(cx, value, "PP1");
            break;
    }
    move_num_to_byte(cx, "-1", "PP2");
    emit_line(cx, loop);
    emit_incf_f(cx, "PP2");
    emit_mov_fw(cx, "PP2");
    // Copied while W still holds the position; PP2H is then tripled without disturbing PP2.
    emit_mov_wf(cx, "PP2H");
    emit_table_range_test(cx, count + "-1", end_label);
    // Carry is cleared after the range test so that the rotate shifts in a 0. Position 2 gives W =
    // 4, and adding 2 makes PP2H 6, so the entry is read from words 6, 7 and 8. With 85 entries
    // the last offset is 3 x 84 + 2 = 254, which still fits a byte.
    emit_clrc(cx);  // PP2H := 3 x position
    emit_rlf_w(cx, "PP2H");
    emit_addwf_f(cx, "PP2H");
    emit_far_call(cx, reader);
    emit_mov_wf(cx, "PP0");
    emit_incf_f(cx, "PP2H");
    emit_far_call(cx, reader);
    emit_mov_wf(cx, "PP0H");
    emit_incf_f(cx, "PP2H");
    emit_far_call(cx, reader);  // the kind byte
    // Called with the kind byte still in W; it turns the two bytes in PP0:PP0H into the entry's
    // value, so it must run before the comparison.
    emit_far_call(cx, "l@kl");
    emit_movlw(cx, std::to_string(op));
    emit_far_call(cx, "t@st");
    // The sense is the reverse of lookdown_member: a set zero flag after t@st means the relation
    // does not hold, and the search goes on.
    emit_test_goto(cx, 1, "STATUS", 2, loop);
    store_position(cx, "PP2", dest_form, dest, dest_bit);
    emit_far_goto(cx, end_label);

    emit_table_reader_head(cx, reader, table);
    emit_mov_fw(cx, "PP2H");
    emit_table_jump(cx, std::to_string(3 * number_text_value(count)));
    emit_line(cx, table);
}

// The comparison operator between the comma and "[" (2, equality, when none
// is written); false after "Unknown operator".
bool read_operator(CompileContext& cx, int& op)
{
    op = 2;
    const char c = skip_spaces(cx);
    // The bracket is left unread because read_table_open expects to find it.
    if (c == '[') return true;
    if (cx.line_pos < cx.line_len) ++cx.line_pos;
    const char next = char_at(cx, cx.line_pos);
    struct Pair {
        char first, second;
        int code;
    };
    static constexpr Pair pairs[] = {{'!', '=', 5}, {'<', '>', 5}, {'>', '=', 3},
                                     {'=', '>', 3}, {'<', '=', 6}, {'=', '<', 6}};
    // Pairs are tried before single characters: "<=" gives 6 here, while '<' alone would give 4
    // and leave the '=' standing before the bracket. "!" is accepted only as part of "!=".
    for (const auto& p : pairs) {
        if (c == p.first && next == p.second) {
            ++cx.line_pos;
            op = p.code;
            return true;
        }
    }
    switch (c) {
        case '<': op = 4; return true;
        case '>': op = 1; return true;
        case '=': op = 2; return true;
        default: report_unknown_operator(cx); return false;
    }
}

}  // namespace

// ---- the function compilers ----

void compile_lookdown_function(CompileContext& cx, int dkind, const std::string& dname, int dbit)
{
    OperandTypeKeeper keep_type(cx);
    const std::string end_label = begin_table_construct(cx, "LDE@Lab");

    TableIndex value;
    if (!read_table_index(cx, IndexTarget::byte_temp, true, value)) return;
    if (!step_over_comma(cx) || !read_table_open(cx)) return;

    TableListStyle style;
    style.quoted_text = true;
    std::vector<int> values;
    int count = 0;
    const bool listed = read_table_list(
        cx, style,
        [&](const RawTableEntry& e) {
            if (e.quoted) {
                // The cast keeps characters above 127 positive: code 233 is stored as 233, not as
                // -23.
                values.push_back(static_cast<unsigned char>(e.character));
                return true;
            }
            if (!resolve_operand_reported(cx, e.word)) return false;
            // Each entry becomes the literal of a RETLW, so a name is accepted only when it
            // resolves to a constant.
            if (cx.current_operand.type != NUMBER) {
                report_lookdown_constants_only(cx);
                return false;
            }
            values.push_back(parse_number(cx, cx.current_operand.asm_name));
            return true;
        },
        count);
    if (!listed) return;

    IndexForm form;
    int in_w = 0;
    // A bit value is refused because lookdown_member compares whole registers and would take in
    // the neighbouring bits.
    if (!table_index_form(value, form, in_w) || form == IndexForm::bit) {
        report_syntax_error(cx);
        return;
    }
    const TableDestination d = table_destination(dkind, dname, dbit);
    lookdown_member(cx, form, d.form, in_w, value.name, 0, std::to_string(count), end_label, d.name, d.bit);
    if (count == 0) {
        report_syntax_error(cx);
        return;
    }
    // One RETLW per entry, in list order, so that a jump to offset k returns entry k.
    for (int v : values) emit_retlw(cx, std::to_string(v));
    emit_label(cx, end_label);
    skip_spaces(cx);
}

void compile_lookdownl_function(CompileContext& cx, int dkind, const std::string& dname, int dbit)
{
    OperandTypeKeeper keep_type(cx);
    cx.pass.request.need_s_o = 1;
    const std::string end_label = begin_table_construct(cx, "LE@Lab");

    // The value goes to the word PP1, not to a byte temporary, because the comparison is made on
    // 16 bits.
    TableIndex value;
    if (!read_table_index(cx, IndexTarget::pp1_word, true, value)) return;
    if (!step_over_comma(cx)) return;
    int op = 2;
    if (!read_operator(cx, op) || !read_table_open(cx)) return;

    TableListStyle style;
    style.quoted_text = true;
    style.operand_words = true;
    style.max_entries = 85;  // three table words per entry
    std::vector<OperandEntry> entries;
    int count = 0;
    const bool listed = read_table_list(
        cx, style,
        [&](const RawTableEntry& e) {
            if (e.quoted) {
                entries.push_back({gpasm_form::character_constant(e.character), NUMBER, 0});
                return true;
            }
            if (!resolve_operand_reported(cx, e.word)) return false;
            const CurrentOperand& o = cx.current_operand;
            if (o.type != NUMBER && o.type != BYTE && o.type != WORD && o.type != BIT) {
                // Without its kind byte the entry would break the three-word step.
                report_lookdownl_value_kind(cx);
                return false;
            }
            // Variables are entered by name and kind, not by value; their contents are fetched at
            // run time each time the loop reaches them.
            entries.push_back({o.asm_name, o.type, o.aux + 128});
            return true;
        },
        count);
    if (!listed) return;

    IndexForm form;
    int in_w = 0;
    if (!table_index_form(value, form, in_w)) {
        report_syntax_error(cx);
        return;
    }
    const TableDestination d = table_destination(dkind, dname, dbit);
    lookdownl_member(cx, form, d.form, in_w, value.name, value.bit, std::to_string(count), end_label, op, d.name,
                     d.bit);
    if (count == 0) {
        report_syntax_error(cx);
        return;
    }
    // Writes the three words of each entry in the order the loop reads them: two bytes for PP0 and
    // PP0H, then the kind.
    emit_operand_entries(cx, entries);
    emit_label(cx, end_label);
    skip_spaces(cx);
}

}  // namespace kivo
