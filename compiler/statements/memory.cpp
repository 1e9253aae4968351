// CREAD, CWRITE, EREAD and EWRITE: each loads the device's own address
// registers (EEADR, and EEADRH for program memory) and calls one library
// routine per byte or word:
//   c@read   W := low byte of the program word, EEDATH := its upper bits;
//   c@write  writes W and EEDATH as one program word, then advances EEADRH:EEADR;
//   ee_rd    EEADR := W, W := the EEPROM byte (EEADR keeps the address);
//   ee_wr    writes W at EEADR (EEADR unchanged, so the caller advances it).
// The EEPROM routines are called as "EE_RD" and "EE_WR"; the assembler runs
// case-insensitive. A CWRITE item that gives only a byte (a text, a constant
// below 256, a BYTE or BIT variable, an array element) clears EEDATH first, so
// that its program word's upper bits are 0.
#include "compiler/statements/memory.h"

#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/gpasm_forms.h"
#include "compiler/core/labels.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/conventions.h"

namespace kivo {

namespace {

bool has_program_memory_access(CompileContext& cx, const char* keyword) {
    if (cx.device.info.wrt_mask != -1) return true;
    report_device_not_compatible(cx, keyword);
    return false;
}

bool has_eeprom(CompileContext& cx) {
    if (cx.device.info.eeprom_size != 0) return true;
    report_no_eeprom_on_device(cx);
    return false;
}

// The operand word at line_pos is a program label (no message when it is not).
bool at_label(CompileContext& cx) {
    skip_spaces(cx);
    peek_operand_word(cx);
    return !cx.word_buf.empty() && find_label(cx, 0, cx.word_buf) >= 0;
}

// An expression of more than one operand compiled into a destination; false
// when it reported an error.
bool compile_checked_expression(CompileContext& cx, int kind, const std::string& name) {
    const int errors = cx.pass.error_count;
    compile_expression(cx, kind, name, 0);
    return cx.pass.error_count == errors;
}

// The element that current_operand names loaded into `reg` ("WREG" for W).
bool load_element(CompileContext& cx, const std::string& reg) {
    const int errors = cx.pass.error_count;
    load_array_element(cx, BYTE, reg, 0);
    return cx.pass.error_count == errors;
}

// A constant text's value.
int constant_value(CompileContext& cx, const std::string& text) { return parse_number(cx, text); }

// The program-memory address of CREAD (word_high_first) or CWRITE into
// EEADR and EEADRH.
bool load_program_address(CompileContext& cx, bool cread) {
    if (at_label(cx)) {
        read_operand_word(cx);
        const std::string label = cx.word_buf;
        emit_movlw(cx, "low " + label);
        emit_mov_wf(cx, "EEADR");
        emit_movlw(cx, "high " + label);
        emit_mov_wf(cx, "EEADRH");
        return true;
    }
    if (count_operands(cx) > 1) {
        if (cread) return compile_checked_expression(cx, WORD, "EEADR");
        if (!compile_checked_expression(cx, WORD, "PP7")) return false;
        move_byte_to_byte(cx, "PP7", "EEADR");
        move_byte_to_byte(cx, "PP7H", "EEADRH");
        return true;
    }
    if (!read_value_operand(cx)) return false;
    const CurrentOperand op = cx.current_operand;
    switch (op.type) {
    case NUMBER: {
        const int value = constant_value(cx, op.asm_name);
        if (value < 256) {
            move_num_to_byte(cx, op.asm_name, "EEADR");
            emit_clr_f(cx, "EEADRH");
        } else {
            move_num_to_byte(cx, std::to_string(value & 255), "EEADR");
            move_num_to_byte(cx, std::to_string((value >> 8) & 255), "EEADRH");
        }
        break;
    }
    case BYTE:
        move_byte_to_byte(cx, op.asm_name, "EEADR");
        emit_clr_f(cx, "EEADRH");
        break;
    case WORD:
        if (cread) {
            move_byte_to_byte(cx, op.asm_name + "H", "EEADRH");
            move_byte_to_byte(cx, op.asm_name, "EEADR");
        } else {
            move_byte_to_byte(cx, op.asm_name, "EEADR");
            move_byte_to_byte(cx, op.asm_name + "H", "EEADRH");
        }
        break;
    case BIT:
        move_bit_to_wreg(cx, op.asm_name, op.aux);
        emit_mov_wf(cx, "EEADR");
        emit_clr_f(cx, "EEADRH");
        break;
    case BYTE_ARRAY:
    case WORD_ARRAY:
        if (!load_element(cx, "EEADR")) return false;
        emit_clr_f(cx, "EEADRH");
        break;
    default: break;
    }
    return true;
}

// The EEPROM address of EWRITE into EEADR (one byte: addresses 0 to 255).
bool load_eeprom_address(CompileContext& cx) {
    skip_spaces(cx);
    if (count_operands(cx) > 1) return compile_checked_expression(cx, BYTE, "EEADR");
    if (!read_value_operand(cx)) return false;
    const CurrentOperand op = cx.current_operand;
    switch (op.type) {
    case NUMBER: move_num_to_byte(cx, op.asm_name, "EEADR"); break;
    case BYTE:
    case WORD: move_byte_to_byte(cx, op.asm_name, "EEADR"); break;
    case BIT:
        move_bit_to_wreg(cx, op.asm_name, op.aux);
        emit_mov_wf(cx, "EEADR");
        break;
    case BYTE_ARRAY:
    case WORD_ARRAY: return load_element(cx, "EEADR");
    default: break;
    }
    return true;
}

// The address or channel of a value function into W.
bool load_value_operand(CompileContext& cx) {
    const int errors = cx.pass.error_count;
    return load_operand_to_wreg(cx) && cx.pass.error_count == errors;
}

// ---- CWRITE / EWRITE item lists ----

struct ItemWriter {
    // The call after each character of a text (its "\tMovlw '<c>'" written).
    void (*text_char)(CompileContext& cx);
    // One item (not a text) at line_pos, with its final call; false after a report.
    bool (*item)(CompileContext& cx);
    // Written once before the characters of a text that is not empty, or nullptr.
    void (*before_text)(CompileContext& cx);
};

// A quoted text, each character as typed; an unterminated text runs to the
// end of the line.
void write_text(CompileContext& cx, const ItemWriter& writer) {
    int end = cx.line_pos + 1;
    while (end < cx.line_len && char_at(cx, end) != '"') ++end;
    if (end > cx.line_pos + 1 && writer.before_text != nullptr) writer.before_text(cx);
    for (int i = cx.line_pos + 1; i < end; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const char c = at < cx.line_text.size() ? cx.line_text[at] : char_at(cx, i);
        emit_movlw(cx, gpasm_form::character_constant(c));
        writer.text_char(cx);
    }
    cx.line_pos = end < cx.line_len ? end + 1 : end;
}

// "," and "[" after the address, then the items up to "]".
void write_item_list(CompileContext& cx, const ItemWriter& writer) {
    if (!step_over_comma(cx)) return;
    if (skip_spaces(cx) != '[') {
        report_open_bracket_missing(cx);
        return;
    }
    ++cx.line_pos;
    for (;;) {
        if (skip_spaces(cx) == '"') {
            write_text(cx, writer);
        } else if (!writer.item(cx)) {
            return;
        }
        const char next = skip_spaces(cx);
        if (cx.line_pos >= cx.line_len || is_end_of_statement(next)) {
            report_close_bracket_missing(cx);
            return;
        }
        ++cx.line_pos;
        if (next == ']') return;
        if (next != ',') {
            report_comma_missing(cx);
            return;
        }
        skip_spaces(cx);
        if (cx.line_pos >= cx.line_len || is_end_of_statement(char_at(cx, cx.line_pos))) {
            report_close_bracket_missing(cx);  // a "," that ends the line
            return;
        }
    }
}

// True when the next non-blank character is ",".
bool comma_follows(CompileContext& cx) { return skip_spaces(cx) == ','; }

void cwrite_call(CompileContext& cx) { emit_far_call(cx, "c@write"); }

// Items that load only W (a byte) write a program word whose upper bits are
// zero, not what EEDATH kept from an earlier word or CREAD.
void clear_upper_bits(CompileContext& cx) { emit_clr_f(cx, "EEDATH"); }

bool cwrite_item(CompileContext& cx) {
    skip_spaces(cx);
    if (count_operands(cx) > 1) {
        if (!compile_checked_expression(cx, WORD, "PP7")) return false;
        move_byte_to_byte(cx, "PP7H", "EEDATH");
        emit_mov_fw(cx, "PP7");
    } else {
        if (!read_value_operand(cx)) return false;
        const CurrentOperand op = cx.current_operand;
        switch (op.type) {
        case NUMBER: {
            const int value = constant_value(cx, op.asm_name);
            if (value >= 256) move_num_to_byte(cx, std::to_string((value >> 8) & 255), "EEDATH");
            else clear_upper_bits(cx);
            move_num_to_wreg(cx, op.asm_name);
            break;
        }
        case BYTE:
            clear_upper_bits(cx);
            emit_mov_fw(cx, op.asm_name);
            break;
        case WORD:
            move_byte_to_byte(cx, op.asm_name + "H", "EEDATH");
            emit_mov_fw(cx, op.asm_name);
            break;
        case BIT:
            clear_upper_bits(cx);
            move_bit_to_wreg(cx, op.asm_name, op.aux);
            break;
        case BYTE_ARRAY:
        case WORD_ARRAY:
            clear_upper_bits(cx);
            if (!load_element(cx, "WREG")) return false;
            break;
        default: break;
        }
    }
    cwrite_call(cx);
    return true;
}

void ee_write_call(CompileContext& cx) { emit_far_call(cx, "EE_WR"); }

// One byte written and EEADR advanced: the first byte of a two-byte item.
void ee_write_and_advance(CompileContext& cx) {
    ee_write_call(cx);
    emit_incf_f(cx, "EEADR");
}

bool ewrite_item(CompileContext& cx) {
    skip_spaces(cx);
    if (count_operands(cx) > 1) {
        if (!compile_checked_expression(cx, WORD, "PP7")) return false;
        emit_mov_fw(cx, "PP7H");
        ee_write_and_advance(cx);
        emit_mov_fw(cx, "PP7");
    } else {
        if (!read_value_operand(cx)) return false;
        const CurrentOperand op = cx.current_operand;
        switch (op.type) {
        case NUMBER: {
            const int value = constant_value(cx, op.asm_name);
            if (value >= 256) {
                move_num_to_wreg(cx, std::to_string((value >> 8) & 255));
                ee_write_and_advance(cx);
                move_num_to_wreg(cx, std::to_string(value & 255));
            } else {
                move_num_to_wreg(cx, op.asm_name);
            }
            break;
        }
        case BYTE: emit_mov_fw(cx, op.asm_name); break;
        case WORD:
            emit_mov_fw(cx, op.asm_name + "H");
            ee_write_and_advance(cx);
            emit_mov_fw(cx, op.asm_name);
            break;
        case BIT: move_bit_to_wreg(cx, op.asm_name, op.aux); break;
        case BYTE_ARRAY:
        case WORD_ARRAY:
            if (!load_element(cx, "WREG")) return false;
            break;
        default: break;
        }
    }
    ee_write_call(cx);
    if (comma_follows(cx)) emit_incf_f(cx, "EEADR");
    return true;
}

}  // namespace

void compile_cread_function(CompileContext& cx, int dkind, const std::string& dname, int dbit) {
    OperandTypeKeeper keep(cx);
    emit_source_comment(cx);
    if (!has_program_memory_access(cx, "CREAD")) return;
    cx.pass.request.need_c_read = 1;
    if (!load_program_address(cx, true)) return;
    emit_far_call(cx, "c@read");
    skip_spaces(cx);
    switch (dkind) {
    case BYTE: emit_mov_wf(cx, dname); break;
    case WORD:
    case WORD_ARRAY:
        emit_mov_wf(cx, dname);
        move_byte_to_byte(cx, "EEDATH", dname + "H");
        break;
    case BIT: move_wreg_to_bit(cx, dname, dbit); break;
    default: break;  // the low byte stays in W
    }
}

void compile_cwrite(CompileContext& cx) {
    emit_source_comment(cx);
    if (!has_program_memory_access(cx, "CWRITE")) return;
    cx.pass.request.need_c_write = 1;
    if (!load_program_address(cx, false)) return;
    write_item_list(cx, ItemWriter{cwrite_call, cwrite_item, clear_upper_bits});
}

void compile_eread_function(CompileContext& cx, int dkind, const std::string& dname, int dbit) {
    OperandTypeKeeper keep(cx);
    const std::string high = dname + "H";
    emit_source_comment(cx);
    if (!has_eeprom(cx)) return;
    cx.pass.request.need_ee_rd = 1;
    if (!load_value_operand(cx)) return;
    emit_far_call(cx, "EE_RD");
    skip_spaces(cx);
    switch (dkind) {
    case BYTE: emit_mov_wf(cx, dname); break;
    case WORD:
    case WORD_ARRAY:
        emit_mov_wf(cx, high);
        emit_incf_w(cx, "EEADR");
        emit_far_call(cx, "EE_RD");
        emit_mov_wf(cx, dname);
        break;
    case BIT: move_wreg_to_bit(cx, dname, dbit); break;
    default: break;  // the byte stays in W
    }
}

void compile_ewrite(CompileContext& cx) {
    emit_source_comment(cx);
    if (!has_eeprom(cx)) return;
    cx.pass.request.need_ee_wr = 1;
    if (!load_eeprom_address(cx)) return;
    write_item_list(cx, ItemWriter{ee_write_and_advance, ewrite_item, nullptr});
}

}  // namespace kivo
