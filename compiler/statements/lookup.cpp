/*
 * Writes the PIC code that picks an entry of a table in program memory by its index and stores it
 * in the destination. The list is read completely before any table code is written, because the
 * range test and the table jump need its count. A member function then writes the access code and
 * the reader head, ending with the table label, and the compiler adds the entries and the end
 * label right behind it. An index beyond the list goes straight to the end label and leaves the
 * destination as it was.
 */
#include "compiler/statements/lookup.h"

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

// Decides at compile time whether a constant index lies inside the list. Positions count from 0,
// so with 5 entries index 4 passes and 5 does not. The index is taken as an unsigned 16-bit
// number: -1 becomes 65535 and is out of range.
bool count_above(const std::string& count, const std::string& index)
{
    return static_cast<unsigned>(number_text_value(count)) >
           (static_cast<unsigned>(number_text_value(index)) & 0xFFFFu);
}

// The index into W: a byte (none when it is already in W), the low byte of a
// word, a bit as 0 or 1, or a constant.
void load_index(CompileContext& cx, IndexForm form, int in_w, const std::string& index, int bit)
{
    switch (form) {
        case IndexForm::byte:
            if (in_w != 1) move_byte_to_wreg(cx, index);
            break;
        case IndexForm::word: move_word_to_wreg(cx, index); break;
        case IndexForm::bit: move_bit_to_wreg(cx, index, bit); break;
        case IndexForm::num: move_num_to_wreg(cx, index); break;
    }
}

void lookup_member(CompileContext& cx, IndexForm form, DestForm dest_form, int in_w, const std::string& index,
                   int index_bit, const std::string& count, const std::string& end_label, const std::string& dest,
                   int dest_bit)
{
    // The label stems have the opposite roles to those in the LOOKDOWN members: here "lk@Lab"
    // marks the table and "l@lab" the reader.
    const std::string table = next_table_label(cx, "lk@Lab");
    const std::string reader = next_table_label(cx, "l@lab");
    const TableDestination d{dest_form, dest, dest_bit};

    // A constant index is checked here and needs no run-time test. When it is out of range only
    // the jump is written; the entries that the caller still adds are skipped by it.
    if (form == IndexForm::num) {
        if (!count_above(count, index)) {
            emit_far_goto(cx, end_label);
            return;
        }
    } else {
        load_index(cx, form, in_w, index, index_bit);
        const bool plain_number = form == IndexForm::byte && dest_form == DestForm::byte;
        // Both forms give the last valid position, for 5 entries either "4" or "5-1", which is
        // left to the assembler to work out.
        emit_table_range_test(cx, plain_number ? std::to_string(number_text_value(count) - 1) : count + "-1",
                              end_label);
    }
    emit_far_call(cx, reader);
    store_table_wreg(cx, d);
    // Control must jump over the reader and the table, which lie in line with the code that uses
    // them.
    emit_far_goto(cx, end_label);

    emit_table_reader_head(cx, reader, table);
    // The index is loaded a second time because W is not relied on across the call. Passing 0 for
    // in_w forces the load even when the first one was skipped.
    load_index(cx, form, 0, index, index_bit);  // from the temporary for an index that was in W
    // A constant index is loaded as a literal and involves no register, so it leaves no bank
    // selection to reset.
    if (form != IndexForm::num) emit_reset_bank(cx);
    emit_table_jump(cx, count);
    emit_line(cx, table);
}

// Each entry takes three table words, so the reader is called three times: two bytes go to PP0 and
// PP0H, and the third, the kind, stays in W for l@kl. Unlike in lookup_member, a constant index
// inside the list takes the same run-time path as a variable one.
void lookupl_member(CompileContext& cx, IndexForm form, DestForm dest_form, int in_w, const std::string& index,
                    int index_bit, const std::string& count, const std::string& end_label, const std::string& dest,
                    int dest_bit)
{
    const std::string table = next_table_label(cx, "lk@Lab");
    const std::string reader = next_table_label(cx, "l@lab");

    if (form == IndexForm::num && !count_above(count, index)) {
        emit_far_goto(cx, end_label);
        return;
    }
    load_index(cx, form, in_w, index, index_bit);
    // PP1 keeps the index for the tripling below, while W still holds it for the range test.
    emit_mov_wf(cx, "PP1");
    emit_table_range_test(cx, count + "-1", end_label);
    // Carry is cleared so that the rotate shifts in a 0. Index 2 gives W = 4, and adding the 2 in
    // PP1 makes 6, so words 6, 7 and 8 are read.
    emit_clrc(cx);  // PP1 := 3 x index
    emit_rlf_w(cx, "PP1");
    emit_addwf_f(cx, "PP1");
    emit_far_call(cx, reader);
    // Saved at once, because the next reader call returns its byte in W too.
    emit_mov_wf(cx, "PP0");
    emit_incf_f(cx, "PP1");
    emit_far_call(cx, reader);
    emit_mov_wf(cx, "PP0H");
    emit_incf_f(cx, "PP1");
    emit_far_call(cx, reader);  // the kind byte
    // Until this call PP0:PP0H hold what the table says about the entry; afterwards they hold its
    // value, so the store has to come later.
    call_runtime(cx, cx.pass.request.need_l_kl, "l@kl");

    // W takes only the low byte of the 16-bit value, whatever the destination form says.
    if (dest == "WREG") {
        emit_mov_fw(cx, "PP0");
    } else {
        switch (dest_form) {
            case DestForm::byte: move_word_to_byte(cx, "PP0", dest); break;
            case DestForm::word: move_word_to_word(cx, "PP0", dest); break;
            case DestForm::bit: move_byte_to_bit(cx, "PP0", dest, dest_bit); break;
        }
    }
    emit_far_goto(cx, end_label);

    emit_table_reader_head(cx, reader, table);
    emit_mov_fw(cx, "PP1");
    // The jump has to span all the words of the table, not the number of entries: 4 entries give
    // 12.
    emit_table_jump(cx, std::to_string(3 * number_text_value(count)));
    emit_line(cx, table);
}

// Reads "index, [" and the list of a LOOKUP or LOOKUPL; false after an error.
bool read_index_and_list(CompileContext& cx, const TableListStyle& style, const TableEntrySink& sink, TableIndex& index,
                         int& count)
{
    // The index is read before the list, as it stands in the source. LOOKUPL also asks for a byte
    // temporary, since the index only selects a position and is not compared on 16 bits.
    if (!read_table_index(cx, IndexTarget::byte_temp, true, index)) return false;
    if (!step_over_comma(cx) || !read_table_open(cx)) return false;
    return read_table_list(cx, style, sink, count);
}

}  // namespace

// ---- the function compilers ----

void compile_lookup_function(CompileContext& cx, int dkind, const std::string& dname, int dbit)
{
    OperandTypeKeeper keep_type(cx);
    const std::string end_label = begin_table_construct(cx, "LE@Lab");

    TableListStyle style;
    style.quoted_text = true;
    std::vector<int> values;
    // Called for each entry as the list is read. It returns false only after an error was
    // reported, and the compiler then gives up before writing the table.
    const auto sink = [&](const RawTableEntry& e) {
        if (e.quoted) {
            values.push_back(static_cast<unsigned char>(e.character));
            return true;
        }
        if (!resolve_operand_reported(cx, e.word)) return false;
        // A variable cannot be an entry here, because the table returns literals fixed at assembly
        // time; LOOKUPL takes variables.
        if (cx.current_operand.type != NUMBER) {
            report_lookup_constants_only(cx);
            return false;
        }
        values.push_back(parse_number(cx, cx.current_operand.asm_name));
        return true;
    };
    TableIndex index;
    int count = 0;
    if (!read_index_and_list(cx, style, sink, index, count)) return;

    IndexForm form;
    int in_w = 0;
    // A bit index is allowed, unlike in LOOKDOWN: load_index turns it into 0 or 1, which selects
    // one of the first two entries.
    if (!table_index_form(index, form, in_w)) {
        report_syntax_error(cx);
        return;
    }
    const TableDestination d = table_destination(dkind, dname, dbit);
    lookup_member(cx, form, d.form, in_w, index.name, index.bit, std::to_string(count), end_label, d.name, d.bit);
    if (count == 0) {
        report_syntax_error(cx);
        return;
    }
    // Must follow lookup_member directly, so that the first RETLW stands at the table label and
    // index 0 returns it.
    for (int v : values) emit_retlw(cx, std::to_string(v));
    emit_label(cx, end_label);
    skip_spaces(cx);
}

void compile_lookupl_function(CompileContext& cx, int dkind, const std::string& dname, int dbit)
{
    OperandTypeKeeper keep_type(cx);
    cx.pass.request.need_s_o = 1;
    emit_source_comment(cx);
    cx.pass.request.need_l_kl = 1;
    const std::string end_label = next_table_label(cx, "LE@Lab");

    TableListStyle style;
    style.quoted_text = true;
    style.operand_words = true;
    // 85 entries fill 255 words, so the tripled index plus 2 is at most 254 and PP1 does not
    // overflow.
    style.max_entries = 85;  // three table words per entry
    std::vector<OperandEntry> entries;
    const auto sink = [&](const RawTableEntry& e) {
        if (e.quoted) {
            entries.push_back({gpasm_form::character_constant(e.character), NUMBER, 0});
            return true;
        }
        if (!resolve_operand_reported(cx, e.word)) return false;
        const CurrentOperand& op = cx.current_operand;
        if (op.type != NUMBER && op.type != BYTE && op.type != WORD && op.type != BIT) {
            // Without its kind byte the entry would break the three-word step.
            report_lookupl_value_kind(cx);
            return false;
        }
        // The operand's name goes into the table, so the program sees the variable's contents at
        // the moment of the lookup.
        entries.push_back({op.asm_name, op.type, op.aux + 128});
        return true;
    };
    TableIndex index;
    int count = 0;
    if (!read_index_and_list(cx, style, sink, index, count)) return;

    IndexForm form;
    int in_w = 0;
    if (!table_index_form(index, form, in_w)) {
        report_syntax_error(cx);
        return;
    }
    const TableDestination d = table_destination(dkind, dname, dbit);
    lookupl_member(cx, form, d.form, in_w, index.name, index.bit, std::to_string(count), end_label, d.name, d.bit);
    if (count == 0) {
        report_syntax_error(cx);
        return;
    }
    // The entries have to be written in steps of exactly three words, matching the factor 3 in
    // lookupl_member.
    emit_operand_entries(cx, entries);
    emit_label(cx, end_label);
    skip_spaces(cx);
}

}  // namespace kivo
