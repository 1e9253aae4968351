#include "compiler/statements/data_tables.h"

#include <algorithm>
#include <string>

#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/statements.h"

namespace kivo {

namespace {

// Characters of one data line before it is written and a new one begun.
constexpr int kDataLineCharacters = 70;


bool ends_statement(char c) { return c == ':' || c == '\'' || c == ';'; }

// A list without a single item is a missing operand: "Syntax Error" (true).
bool refuse_empty_list(CompileContext& cx) {
    const int start = cx.line_pos;
    const char c = next_nonblank(cx);
    cx.line_pos = start;
    if (c != 0 && !ends_statement(c)) return false;
    report_syntax_error(cx);
    return true;
}

// The comma-separated item list of DATA, CDATA and EDATA. A string item calls
// on_string with `line_pos` after its opening quote; a number, or a constant
// symbol, calls on_value with its value. A variable is refused with
// `report_variable`. Ends on the first error, or with `line_pos` on the
// character that ended the statement.
template <typename OnString, typename OnValue>
void read_data_items(CompileContext& cx, ErrorReport report_variable, OnString on_string, OnValue on_value) {
    for (;;) {
        const int errors = cx.pass.error_count;
        const char c = next_nonblank(cx);
        if (c == '"') {
            ++cx.line_pos;
            on_string();
        } else if (c >= '0' && c <= '9') {
            read_word(cx);
            const int value = parse_number(cx, cx.word_buf);
            if (cx.pass.error_count == errors) on_value(value);
        } else if (is_alpha(c)) {
            read_operand_word(cx);
            resolve_operand(cx, 1, cx.word_buf);
            if (cx.pass.error_count != errors) return;
            if (cx.current_operand.type != NUMBER) {
                report_variable(cx);
                return;
            }
            const int value = parse_number(cx, cx.current_operand.asm_name);
            if (cx.pass.error_count == errors) on_value(value);
        }
        // Any other first character gives no entry; the separator test reports it.
        if (cx.pass.error_count != errors || cx.line_pos >= cx.line_len) return;

        const char separator = next_nonblank(cx);
        if (separator == 0) return;
        if (ends_statement(separator)) return;  // line_pos stays on the terminator
        ++cx.line_pos;
        if (separator == ',') {
            if (cx.line_pos >= cx.line_len) return;  // a comma at the very end of the line
            continue;
        }
        report_comma_missing(cx);
        return;
    }
}

// ---- DATA ----

bool in_bank0(CompileContext& cx, const std::string& name) {
    const CurrentOperand kept = cx.current_operand;
    const int address = lookup_variable_address(cx, name);
    cx.current_operand = kept;
    return (address & 0x180) == 0;
}

// The first DATA of a pass: the pointer, the jump over the table, the read
// routine and the table's start label. The read routine adds the pointer to
// the table's address into PCLATH:PCL, counts the pointer on and jumps into
// the table, whose Retlw hands the byte back to the routine's caller.
void write_table_head(CompileContext& cx) {
    cx.pass.data.used = true;
    cx.pass.data.read_label = "Dat@rd" + std::to_string(cx.pass.data.read_counter++);
    cx.pass.data.end_label = "Dat@end" + std::to_string(cx.pass.labels.block_counter++);
    // Never given back: the pointer stays reserved for the rest of the pass.
    cx.pass.data.pointer_name = reserve_nvar(cx, WORD);
    const std::string& pointer = cx.pass.data.pointer_name;
    const std::string pointer_high = pointer + "H";

    emit_clr_f(cx, pointer);
    emit_clr_f(cx, pointer_high);
    emit_far_goto(cx, cx.pass.data.end_label);
    emit_label(cx, cx.pass.data.read_label);
    emit_movlw(cx, "high T@Start");
    emit_addwf_w(cx, pointer_high);
    emit_line(cx, "\tMovwf PCLATH");
    emit_movlw(cx, "low T@Start");
    emit_addwf_w(cx, pointer);
    emit_line(cx, "\tSkpnc");
    emit_line(cx, "\tIncf PCLATH,F");
    emit_incf_f(cx, pointer);
    emit_line(cx, "\tSkpnz");
    emit_incf_f(cx, pointer_high);
    // The table's Retlw returns straight to the caller, and code after an F@C
    // counts on bank 0: a pointer outside bank 0 needs the bank reset here.
    if (!in_bank0(cx, pointer) || !in_bank0(cx, pointer_high)) emit_reset_bank(cx);
    emit_line(cx, "\tMovwf PCL");
    emit_line(cx, "T@Start");
}

// One number of the DATA table: one entry below 256, else the low byte and
// then the high byte.
void write_table_value(CompileContext& cx, int value) {
    if (value < 256) {
        emit_retlw(cx, std::to_string(value));
        return;
    }
    emit_retlw(cx, std::to_string(value & 255));
    emit_retlw(cx, std::to_string(value >> 8));
}

// ---- EDATA ----

// Appends one byte to the EEPROM data. The table, and the device's EEPROM,
// hold only so many bytes: one more is refused.
void append_edata(CompileContext& cx, int byte) {
    const auto limit =
        static_cast<std::uint32_t>(std::min<int>(kEdataTableSize, std::max(cx.device.info.eeprom_size, 0)));
    if (cx.edata_count >= limit) {
        report_too_many_edata_values(cx);
        return;
    }
    cx.edata_table[cx.edata_count++] = static_cast<std::uint32_t>(byte & 255);
}

// A string of EDATA: one byte per character, the character's code as typed.
void append_edata_string(CompileContext& cx) {
    for (;;) {
        if (cx.line_pos >= cx.line_len) {
            report_end_quote_expected(cx);
            return;
        }
        const char c = text_char_at(cx, cx.line_pos++);
        if (c == '"') return;
        const int errors = cx.pass.error_count;
        append_edata(cx, static_cast<unsigned char>(c));
        if (cx.pass.error_count != errors) return;
    }
}

}  // namespace

void emit_quoted_data(CompileContext& cx, int mode) {
    const std::string head = mode == 0 ? "\tDE \"" : "\tDT \"";
    int data_line_length = 1;
    std::string buffer;
    for (;;) {
        if (cx.line_pos >= cx.line_len) {
            report_end_quote_expected(cx);
            return;
        }
        const char c = text_char_at(cx, cx.line_pos++);
        if (c == '"') return;
        if (cx.line_pos >= cx.line_len) {  // the line ends inside the string
            report_end_quote_expected(cx);
            return;
        }
        if (c == '\'')
            buffer += "\\'";
        else
            buffer += c;
        if (data_line_length == kDataLineCharacters) data_line_length = 0;
        if (data_line_length == 0 || text_char_at(cx, cx.line_pos) == '"') {
            emit_line(cx, head + buffer + "\"");
            buffer.clear();
        }
        ++data_line_length;
    }
}

void compile_data(CompileContext& cx) {
    emit_source_comment(cx);
    if (cx.pass.data.used && cx.pass.data.end_emitted) {
        // Its bytes would land in the program's flow, where the read routine
        // never finds them.
        report_data_not_together(cx);
        return;
    }
    if (refuse_empty_list(cx)) return;
    if (!cx.pass.data.used) write_table_head(cx);
    read_data_items(
        cx, report_variable_in_data, [&] { emit_quoted_data(cx, 1); },
        [&](int value) { write_table_value(cx, value); });
}

void compile_cdata(CompileContext& cx) {
    emit_source_comment(cx);
    if (refuse_empty_list(cx)) return;
    read_data_items(
        cx, report_variable_in_cdata, [&] { emit_quoted_data(cx, 0); },
        [&](int value) { emit_line(cx, "\tDATA " + std::to_string(value)); });
}

void compile_edata(CompileContext& cx) {
    if (cx.device.info.eeprom_size == 0) {
        report_no_eeprom_memory(cx);
        return;
    }
    emit_source_comment(cx);
    cx.pass.request.need_eeprom_data = 1;
    if (refuse_empty_list(cx)) return;
    read_data_items(
        cx, report_variable_in_data, [&] { append_edata_string(cx); },
        [&](int value) {
            if (value < 256) {
                append_edata(cx, value);
                return;
            }
            const int errors = cx.pass.error_count;
            append_edata(cx, value >> 8);
            if (cx.pass.error_count == errors) append_edata(cx, value & 255);
        });
}

void compile_read(CompileContext& cx) {
    emit_source_comment(cx);
    if (!cx.pass.data.used) {
        report_no_data_to_read(cx);
        return;
    }
    read_operand_word(cx);
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return;
    }
    if (!resolve_operand_reported(cx, cx.word_buf)) return;
    const CurrentOperand& v = cx.current_operand;
    switch (v.type) {
        case BYTE:
        case NUMBER:  // the register at that address
            emit_far_call(cx, cx.pass.data.read_label);
            emit_mov_wf(cx, v.asm_name);
            break;
        case WORD:  // low byte first, as DATA stores words
            emit_far_call(cx, cx.pass.data.read_label);
            emit_mov_wf(cx, v.asm_name);
            emit_far_call(cx, cx.pass.data.read_label);
            emit_mov_wf(cx, v.asm_name + "H");
            break;
        case BIT:
            emit_far_call(cx, cx.pass.data.read_label);
            move_wreg_to_bit(cx, v.asm_name, v.aux);
            break;
        case BYTE_ARRAY:
        case WORD_ARRAY:
            report_array_not_supported(cx, "READ");
            break;
        default:
            break;
    }
}

void compile_restore(CompileContext& cx) {
    emit_source_comment(cx);
    if (!cx.pass.data.used) {
        report_no_data_to_restore(cx);
        return;
    }
    const std::string pointer = cx.pass.data.pointer_name;
    peek_operand_word(cx);
    if (cx.word_buf.empty()) {
        emit_clr_f(cx, pointer);
        emit_clr_f(cx, pointer + "H");
        return;
    }
    if (count_operands(cx) > 1) {
        compile_expression(cx, WORD, pointer, 0);
        return;
    }
    read_operand_word(cx);
    if (!resolve_operand_reported(cx, cx.word_buf)) return;
    const CurrentOperand v = cx.current_operand;
    if (v.type == BYTE_ARRAY)
        load_array_element(cx, WORD, pointer, 0);
    else if (v.type == WORD_ARRAY)
        report_array_not_supported(cx, "RESTORE");
    else
        move_operand_to_word(cx, v.type, v.asm_name, v.aux, pointer);
}

}  // namespace kivo
