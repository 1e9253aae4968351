/*
 * Compiles the two computed-jump statements, which pick a label from a list by a zero-based index.
 * The shared statement routine reads the index and the whole list before writing the table code,
 * because the range test and the jump need the number of entries. A generator chosen by index kind
 * then writes the code up to and including the table label, and the entries must follow it
 * directly. BRANCH jumps into a table of gotos; BRANCHL fetches a full address from a table of
 * Retlw pairs, using PP0 and PP0H, and so can reach labels in other pages. An index past the list
 * goes to the end label behind the table.
 */
#include "compiler/statements/branch.h"

#include <vector>

#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/labels.h"
#include "compiler/core/page_checks.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/statements.h"
#include "compiler/statements/table_frame.h"

namespace kivo
{

namespace
{

// A constant index as the unsigned 16-bit value the table code would see.
unsigned constant_index(const std::string& text)
{
    // A negative constant wraps to a large value, so -1 becomes 65535 and counts as past the end
    // of the list.
    return static_cast<unsigned>(number_text_value(text)) & 0xFFFFu;
}

// True when the index selects an entry: with a count of 3, index 2 passes and index 3 does not.
bool count_above(const std::string& count, const std::string& index)
{
    return static_cast<unsigned>(number_text_value(count)) > constant_index(index);
}

// The part every BRANCH member shares once W holds the index for the second
// time: the page of the table, the computed jump and the table label.
void branch_jump(CompileContext& cx, const std::string& table, const std::string& count,
                 void (*load_again)(CompileContext&, const std::string&, int), const std::string& index, int bit,
                 bool reset_bank)
{
    // PCLATH has to hold the table's page before the computed jump writes PCL. Loading it goes
    // through W and destroys the index there, which is why load_again fetches the index
    // afterwards.
    emit_movlw(cx, "high " + table);
    emit_line(cx, "\tMovwf PCLATH");
    load_again(cx, index, bit);
    if (reset_bank) emit_reset_bank(cx);
    emit_table_jump(cx, count);
    emit_line(cx, table);
}

// These four wrappers give the moves to W one common signature, so that branch_jump can take any
// of them as load_again. The last argument is used by the bit version alone.
void load_byte(CompileContext& cx, const std::string& index, int)
{
    move_byte_to_wreg(cx, index);
}
void load_word(CompileContext& cx, const std::string& index, int)
{
    move_word_to_wreg(cx, index);
}
void load_bit(CompileContext& cx, const std::string& index, int bit)
{
    move_bit_to_wreg(cx, index, bit);
}
void load_num(CompileContext& cx, const std::string& index, int)
{
    move_num_to_wreg(cx, index);
}

// BRANCHL once PP0H holds the index and W the same: range test, offset of
// the entry's low byte, the two reads, the jump, then the read subroutine.
void branchl_after_offset(CompileContext& cx, const std::string& table, const std::string& reader,
                          const std::string& count, const std::string& end_label, bool range_test)
{
    // A constant index skips this part, because its range was checked at compile time and PP0H
    // already holds the finished offset. Otherwise the test must come directly before the rotate,
    // which shifts the carry into bit 0: index 3 becomes 7. With at most 127 entries the largest
    // offset is 253, which still fits a byte.
    if (range_test) {
        emit_table_range_test(cx, count + "-1", end_label);
        emit_rlf_f(cx, "PP0H");  // the carry is set: 2 x index + 1
    }
    // Each pair is stored high byte first, so the odd offset reads the low byte, kept in PP0.
    // Clearing bit 0 then gives the high byte's offset, for example 7 becomes 6.
    emit_far_call(cx, reader);
    emit_mov_wf(cx, "PP0");
    emit_bc_f(cx, "PP0H", 0);
    emit_far_call(cx, reader);
    // Loaded after the last far call, which may itself change PCLATH, and before PCL, because the
    // write to PCL performs the jump with whatever PCLATH holds.
    emit_line(cx, "\tMovwf PCLATH");
    emit_mov_fw(cx, "PP0");
    emit_line(cx, "\tMovwf PCL");
    // The reader stands behind the jump above, so execution enters it by call and not by falling
    // through. Its table has two words per label, so 3 labels give a table of 6.
    emit_table_reader_head(cx, reader, table);
    emit_mov_fw(cx, "PP0H");
    emit_table_jump(cx, std::to_string(2 * number_text_value(count)));
    emit_line(cx, table);
}

}  // namespace

// ---- BRANCH ----

void gen_branch_byte(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                     const std::string& end_label)
{
    const std::string table = next_table_label(cx, "JP@Lab");
    // Even when W already holds the index, the register named by index must hold it too, because
    // branch_jump loads it a second time from there.
    if (in_w != 1) move_byte_to_wreg(cx, index);
    emit_table_range_test(cx, count + "-1", end_label);
    branch_jump(cx, table, count, load_byte, index, 0, true);
}

void gen_branch_word(CompileContext& cx, int, const std::string& index, const std::string& count,
                     const std::string& end_label)
{
    const std::string table = next_table_label(cx, "JP@Lab");
    move_word_to_wreg(cx, index);
    emit_table_range_test(cx, count + "-1", end_label);
    emit_mov_fw(cx, index + "H");  // a high byte other than 0 is out of range too
    // Bit 2 of STATUS is the zero flag, clear here when the high byte is not 0. With 3 entries,
    // index 258 has low byte 2 and passes the first test, but its high byte 1 sends it to the end
    // label.
    emit_test_goto(cx, 0, "STATUS", 2, end_label);
    branch_jump(cx, table, count, load_word, index, 0, true);
}

void gen_branch_bit(CompileContext& cx, int, const std::string& index, int bit, const std::string& count,
                    const std::string& end_label)
{
    const std::string table = next_table_label(cx, "JP@Lab");
    move_bit_to_wreg(cx, index, bit);
    emit_table_range_test(cx, count + "-1", end_label);
    branch_jump(cx, table, count, load_bit, index, bit, true);
}

void gen_branch_num(CompileContext& cx, int, const std::string& index, const std::string& count,
                    const std::string& end_label)
{
    const std::string table = next_table_label(cx, "JP@Lab");
    // The range is settled at compile time. Past the list, a plain goto replaces the table head,
    // and the entries the caller still writes behind it are never reached.
    if (!count_above(count, index)) {
        emit_far_goto(cx, end_label);
        return;
    }
    branch_jump(cx, table, count, load_num, index, 0, true);
}

// ---- BRANCHL ----

void gen_branchl_byte(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                      const std::string& end_label)
{
    const std::string table = next_table_label(cx, "JP@Lab");
    const std::string reader = next_table_label(cx, "b@lab");
    // Both ways must leave the index in W as well as in PP0H, since the range test works on W and
    // the rotate on PP0H.
    if (in_w == 1)
        emit_mov_wf(cx, "PP0H");
    else
        move_byte_to_byte(cx, index, "PP0H");
    branchl_after_offset(cx, table, reader, count, end_label, true);
}

void gen_branchl_word(CompileContext& cx, int, const std::string& index, const std::string& count,
                      const std::string& end_label)
{
    const std::string table = next_table_label(cx, "JP@Lab");
    const std::string reader = next_table_label(cx, "b@lab");
    move_word_to_byte(cx, index, "PP0H");  // the low byte only
    branchl_after_offset(cx, table, reader, count, end_label, true);
}

void gen_branchl_bit(CompileContext& cx, int, const std::string& index, int bit, const std::string& count,
                     const std::string& end_label)
{
    const std::string table = next_table_label(cx, "JP@Lab");
    const std::string reader = next_table_label(cx, "b@lab");
    move_bit_to_byte(cx, index, bit, "PP0H");
    branchl_after_offset(cx, table, reader, count, end_label, true);
}

void gen_branchl_num(CompileContext& cx, int, const std::string& index, const std::string& count,
                     const std::string& end_label)
{
    const std::string table = next_table_label(cx, "JP@Lab");
    const std::string reader = next_table_label(cx, "b@lab");
    if (!count_above(count, index)) {
        emit_far_goto(cx, end_label);
        return;
    }
    // Stores the offset of the low byte directly, so index 2 gives 5, and passes false below to
    // leave out the range test and the rotate.
    emit_movlw(cx, std::to_string(2 * constant_index(index) + 1));
    emit_mov_wf(cx, "PP0H");
    branchl_after_offset(cx, table, reader, count, end_label, false);
}

// ---- the statements ----

namespace
{

void compile_branch_statement(CompileContext& cx, bool long_form)
{
    const std::string keyword = long_form ? "BRANCHL" : "BRANCH";
    const std::string end_label = begin_table_construct(cx, "JE@Lab");

    TableIndex index;
    // BRANCH loads its index twice and so asks for a register that keeps it; BRANCHL copies it to
    // PP0H at once and can take it in W.
    if (!read_table_index(cx, long_form ? IndexTarget::wreg : IndexTarget::byte_temp, false, index)) return;
    if (!step_over_comma(cx) || !read_table_open(cx)) return;

    TableListStyle style;
    style.max_entries = long_form ? 127 : 255;  // two table words per BRANCHL entry
    style.report_empty_entry = report_label_name_missing;
    std::vector<std::string> labels;
    std::vector<std::string> far_messages;  // BRANCH: each label's refusal, formed on the line that names it
    int count = 0;
    const bool listed = read_table_list(
        cx, style,
        [&](const RawTableEntry& e) {
            // Labels are collected here and written later, because the table head needs the final
            // count first. The two vectors grow together, so one position serves both in the
            // output loop.
            if (find_label(cx, 1, e.word) < 0) return false;
            labels.push_back(e.word);
            far_messages.push_back(far_label_message(cx, e.word, "BRANCHL"));
            return true;
        },
        count);
    if (!listed) return;

    const std::string count_text = std::to_string(count);
    // The chosen generator ends by writing the table label, except for a constant past the list,
    // so no other code may come between this switch and the entries.
    switch (index.kind) {
        case NUMBER: (long_form ? gen_branchl_num : gen_branch_num)(cx, 0, index.name, count_text, end_label); break;
        case BYTE: (long_form ? gen_branchl_byte : gen_branch_byte)(cx, 0, index.name, count_text, end_label); break;
        // The index is already in W; the byte generators serve this case too, with in_w set to 1.
        case IN_W: (long_form ? gen_branchl_byte : gen_branch_byte)(cx, 1, index.name, count_text, end_label); break;
        case WORD: (long_form ? gen_branchl_word : gen_branch_word)(cx, 0, index.name, count_text, end_label); break;
        case BIT:
            (long_form ? gen_branchl_bit : gen_branch_bit)(cx, 0, index.name, index.bit, count_text, end_label);
            break;
        case BYTE_ARRAY:
        case WORD_ARRAY: report_array_not_supported(cx, keyword); return;
        default:
            // W or another register kind: no table code could take it, and the
            // entries written without it would run as code.
            report_syntax_error(cx);
            return;
    }
    if (count == 0) {
        report_syntax_error(cx);
        return;
    }

    // The plain gotos of a BRANCH table run with the table's page in PCLATH; a
    // table that is never entered (a constant index past the list) needs no check.
    const bool table_entered = index.kind != NUMBER || count_above(count_text, index.name);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (long_form) {
            // High byte before low byte, the order on which the 2 x index + 1 offset in
            // branchl_after_offset relies.
            emit_line(cx, "\tRetlw high " + labels[i]);
            emit_line(cx, "\tRetlw low " + labels[i]);
        } else {
            // One word per entry, so the index itself is the offset into the table.
            emit_line(cx, "\tGoto " + labels[i]);
            if (table_entered) emit_page_check(cx, labels[i], far_messages[i]);
        }
    }
    // Out-of-range jumps land here, behind the entries, and the program goes on with the next
    // statement.
    emit_label(cx, end_label);
}

}  // namespace

void compile_branch(CompileContext& cx)
{
    compile_branch_statement(cx, false);
}

void compile_branchl(CompileContext& cx)
{
    compile_branch_statement(cx, true);
}

}  // namespace kivo
