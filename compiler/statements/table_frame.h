// The frame that BRANCH, BRANCHL, LOOKUP, LOOKUPL, LOOKDOWN and LOOKDOWNL
// share: "keyword index, [entry, entry, ...]" with the index read into a form
// the table code can use, the list read entry by entry (a word ending in "_"
// continues the list on the next line), the labels numbered from
// pass.labels.table_counter, and the page-safe computed jump "\ts@o <words>".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "compiler/core/context.h"
#include "compiler/core/error_reports.h"

namespace kivo
{

// The index (or, for the search functions, the value searched for).
struct TableIndex {
    std::string name;  // assembler name, constant text, or the temporary's name
    int kind = BYTE;   // BYTE, WORD, BIT, NUMBER, IN_W, or whatever resolve_operand left
    int bit = 0;       // the bit number of a BIT
};

// Where a computed index (a built-in function, an array element, an
// expression) is put.
enum class IndexTarget {
    byte_temp,  // a BYTE temporary N@VAR<n>; its value is also left in W
    wreg,       // W alone
    pp1_word,   // PP1:PP1H as a WORD
};

// One entry as the list reader found it: a word, or one character of a
// quoted text (as typed).
struct RawTableEntry {
    std::string word;
    bool quoted = false;
    char character = 0;
};

// How the entries of one construct are read.
struct TableListStyle {
    bool quoted_text = false;         // "..." gives one entry per character
    bool operand_words = false;       // read_operand_word (NAME.2 as one word) instead of read_word
    int max_entries = 255;            // a table must fit one 256-word page
    ErrorReport report_empty_entry = report_syntax_error;  // the error for an empty entry
};

// Tests and stores one entry; reports and returns false to end the list.
using TableEntrySink = std::function<bool(const RawTableEntry&)>;

// prefix + pass.labels.table_counter; the counter moves on by one.
std::string next_table_label(CompileContext& cx, const std::string& prefix);

// The source comment, then the construct's end label (prefix + counter).
std::string begin_table_construct(CompileContext& cx, const std::string& prefix);

// need_s_o := 1 and "\ts@o <words>": the line before a table label.
void emit_table_jump(CompileContext& cx, const std::string& words);

// Reads the index at line_pos. With `array_elements` a BYTE_ARRAY (or
// WORD_ARRAY) operand is an element and is loaded into the target; otherwise
// it keeps its kind for the caller to refuse. False after an error.
bool read_table_index(CompileContext& cx, IndexTarget target, bool array_elements, TableIndex& index);

// The "," after the index is read with step_over_comma (conventions.h).
// "[" before the list ("'[' missing" when missing); line_pos steps over it.
bool read_table_open(CompileContext& cx);

// Reads the entries up to "]", handing each to `sink`. `count` is the number
// taken. False after an error (reported here or by the sink); a list without
// entries is not refused here.
bool read_table_list(CompileContext& cx, const TableListStyle& style, const TableEntrySink& sink, int& count);

// The range test on W: "\tSublw <range>" then "\tT@G 0,STATUS,0,<end label>".
void emit_table_range_test(CompileContext& cx, const std::string& range, const std::string& end_label);

// "<subroutine> Movlw high <table>" and "\tMovwf PCLATH": the head of a
// table's read subroutine.
void emit_table_reader_head(CompileContext& cx, const std::string& subroutine, const std::string& table);

// ---- the value functions (LOOKUP, LOOKUPL, LOOKDOWN, LOOKDOWNL) ----

// The index kinds and destination kinds that pick a generator member.
enum class IndexForm { byte, num, bit, word };
enum class DestForm { byte, bit, word };

// The member's index form: NUMBER, BYTE, WORD, BIT, and IN_W as byte (with
// in_w = 1). False for any other kind.
bool table_index_form(const TableIndex& index, IndexForm& form, int& in_w);

// The destination as the generators take it: BYTE, BYTE_ARRAY and WREG (the
// name "WREG") the byte member, WORD and WORD_ARRAY the word member, BIT the
// bit member; any other kind the byte member with "WREG" (nothing stored).
struct TableDestination {
    DestForm form = DestForm::byte;
    std::string name;
    int bit = 0;
};
TableDestination table_destination(int dkind, const std::string& dname, int dbit);

// One entry of a LOOKUPL or LOOKDOWNL table: its operand text, kind and bit
// number + 128.
struct OperandEntry {
    std::string text;
    int kind = NUMBER;
    int bit = 0;
};

// The table words of the entries, three an entry: "Retlw low <text>",
// "Retlw high <text>", then its kind (0 constant, 1 byte, 2 word) or, for a
// bit, its bit number + 128.
void emit_operand_entries(CompileContext& cx, const std::vector<OperandEntry>& entries);

// A result in W into the destination: nothing for "WREG", "\tMov@wf d",
// `move_wreg_to_word` or `move_wreg_to_bit`.
void store_table_wreg(CompileContext& cx, const TableDestination& d);

}  // namespace kivo
