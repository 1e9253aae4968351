// The item compiler of PRINT and RSOUT. An item is recognised by its first
// character and, for the words, by a look-ahead that does not move line_pos:
// VSTR and CLS by the whole operand word, the refused LCD words likewise,
// AT, STR, HEX, BIN, DEC and REP by their letters alone (so "HEX4", "DEC3"
// and "AT2" are found). Anything else is a character item.
//
// Registers the items load: W the character (or the column, or the low byte
// of an address), PP2:PP2H the number, GEN4H a digit or repeat count (or the
// high byte of a label), GEN4 a STR element count, GEN the cursor line, and
// BPF bit 3 cleared by the counted forms so that leading zeros are printed.
#include "compiler/statements/text_items.h"

#include <cctype>

#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/gpasm_forms.h"
#include "compiler/core/keywords.h"
#include "compiler/core/labels.h"
#include "compiler/core/scanner.h"
#include "compiler/core/user_macros.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/lcd_commands.h"
#include "compiler/statements/statements.h"

namespace kivo {

namespace {

bool is_plain_digit(char c) { return c >= '0' && c <= '9'; }

void channel_line(CompileContext& cx, const TextStatement& st) { emit_bs_f(cx, "BPFH", st.channel_bit); }

// '{' macro '}' used as a value: the macro's result into dest. False (nothing
// consumed but the '{') when the word after the brace is no user macro.
bool compile_macro_value(CompileContext& cx, const TextStatement& st, int dest_kind) {
    ++cx.line_pos;  // the '{'
    peek_operand_word(cx);
    if (!find_macro(cx, 0, cx.word_buf)) return false;
    read_word(cx);
    const std::string name = cx.word_buf;
    compile_macro(cx, true, name, dest_kind, "PP2", 0, /*body_value_taken=*/true);
    ++cx.line_pos;  // the '}'
    // The macro's body may hold a text statement that ended with "Clr@F BPFH".
    channel_line(cx, st);
    return true;
}

// ---- character item ----

bool compile_character_item(CompileContext& cx, const TextStatement& st) {
    const int errors = cx.pass.error_count;
    peek_operand_word(cx);
    const std::string ahead = cx.word_buf;
    if (keyword_index(ahead) >= 0 && cx.parts.compile_function(cx, ahead, WREG, "NONE", 0)) {
        if (cx.pass.error_count != errors) return false;
        emit_far_call(cx, st.char_routine);
        return true;
    }
    if (skip_spaces(cx) == '{' && compile_macro_value(cx, st, BYTE)) {
        if (cx.pass.error_count != errors) return false;
        // The return macro that stored the value into PP2 leaves it in W too.
        emit_far_call(cx, st.char_routine);
        return true;
    }
    if (count_operands(cx) > 1) {
        compile_expression(cx, BYTE, "PP2", 0);
        if (cx.pass.error_count != errors) return false;
        emit_mov_fw(cx, "PP2");  // a constant expression does not leave its value in W
        emit_far_call(cx, st.char_routine);
        return true;
    }
    if (!read_resolved_operand(cx)) return false;
    load_resolved_low_byte_to_wreg(cx);
    if (cx.pass.error_count != errors) return false;
    emit_far_call(cx, st.char_routine);
    return true;
}

// ---- STR operands ----

struct StrOperand {
    std::string array;  // the array's assembler name
    int count = 0;
};

// "STR" array ['\' count]. False after a report.
bool read_str_operand(CompileContext& cx, StrOperand& out) {
    read_word(cx);  // "STR" (with any digits run into it)
    if (!read_resolved_operand(cx)) return false;
    if (cx.current_operand.type != BYTE_ARRAY) {
        report_str_needs_byte_array_variable(cx);
        return false;
    }
    out.array = cx.current_operand.asm_name;
    const int size = cx.current_operand.aux;
    out.count = size;
    if (skip_spaces(cx) == '\\') {
        ++cx.line_pos;
        read_word(cx);
        const std::string word = cx.word_buf;
        if (word.empty()) {
            report_syntax_error(cx);
            return false;
        }
        if (!resolve_operand_reported(cx, word)) return false;
        if (cx.current_operand.type != NUMBER) {
            report_str_length_not_constant(cx);
            return false;
        }
        out.count = parse_number(cx, cx.current_operand.asm_name);
        // A longer count would send the RAM bytes behind the array.
        if (out.count > size) {
            report_str_length_over_array(cx);
            return false;
        }
    }
    return true;
}

// ---- number items ----

// The number routine of a modifier word and its digit count (-1: none).
struct NumberForm {
    std::string routine;
    int count = -1;
    int byte_limit = 0;  // a count up to this takes a byte expression
    bool at_form = false;
};

// HEX, BIN or DEC at line_pos: the routine, the count lines, the word consumed.
// False after a report.
bool read_number_modifier(CompileContext& cx, const std::string& letters, NumberForm& form) {
    const char c1 = char_at(cx, cx.line_pos + 3);
    const char c2 = char_at(cx, cx.line_pos + 4);
    const bool counted = is_plain_digit(c1);
    if (letters == "HEX") {
        cx.pass.request.need_out_hex = 1;
        form.routine = "Out_Hex";
        form.byte_limit = 2;
        if (counted) {
            form.count = c1 - '0';
            // There is no routine for no digits at all.
            if (form.count > 4 || form.count == 0) {
                report_invalid_hex(cx);
                return false;
            }
            form.routine += c1;
        }
    } else if (letters == "BIN") {
        cx.pass.request.need_out_bin = 1;
        form.routine = "Out_Bin2";
        form.byte_limit = 8;
        if (counted) {
            form.count = c1 - '0';
            if (is_plain_digit(c2)) form.count = form.count * 10 + (c2 - '0');
            if (form.count > 16) {
                report_invalid_bin(cx);
                return false;
            }
            form.routine = "Out_Binb";
        }
    } else {
        cx.pass.request.need_o_dec = 1;
        form.routine = "o@dec2";
        form.byte_limit = 3;
        if (counted) {
            form.count = c1 - '0';
            if (form.count > 5) {
                report_invalid_dec(cx);
                return false;
            }
            form.routine = "o@decb";
        }
    }
    if (counted && letters != "HEX") {
        move_num_to_byte(cx, std::to_string(form.count), "GEN4H");
        emit_bc_f(cx, "BPF", 3);
    }
    read_word(cx);
    return true;
}

// The value of a number item into PP2:PP2H and the routine's call.
bool compile_number_value(CompileContext& cx, const TextStatement& st, NumberForm& form) {
    const int errors = cx.pass.error_count;
    const auto call = [&](const std::string& routine) {
        if (cx.pass.error_count != errors) return false;
        emit_far_call(cx, routine);
        return true;
    };
    // "@" names its routine by the size of the value.
    const auto sized = [&](bool word) { return form.at_form ? (word ? "o@dec2" : "o@dec2b") : form.routine; };

    peek_operand_word(cx);
    const std::string ahead = cx.word_buf;
    if (keyword_index(ahead) >= 0 && cx.parts.compile_function(cx, ahead, WORD, "PP2", 0)) return call(sized(true));
    if (skip_spaces(cx) == '{' && compile_macro_value(cx, st, WORD)) return call(sized(true));

    peek_alpha_word(cx);
    if (cx.word_buf == "STR") {
        StrOperand s;
        if (!read_str_operand(cx, s)) return false;
        emit_array_output(cx, 0, s.array, sized(true), "PP2", WORD, s.count);
        return cx.pass.error_count == errors;
    }

    if (count_operands(cx) > 1) {
        // A short count needs only the low byte; no count or count 0 (all digits) the word.
        if (!form.at_form && form.count > 0 && form.count <= form.byte_limit) {
            emit_clr_f(cx, "PP2H");
            compile_expression(cx, BYTE, "PP2", 0);
        } else {
            compile_expression(cx, WORD, "PP2", 0);
        }
        return call(sized(true));
    }

    if (!read_resolved_operand(cx)) return false;
    const CurrentOperand op = cx.current_operand;
    const auto clear_high = [&] {
        if (!form.at_form) emit_clr_f(cx, "PP2H");
    };
    switch (op.type) {
    case NUMBER: {
        const int value = parse_number(cx, op.asm_name);
        if (value <= 255) {
            clear_high();
            move_num_to_byte(cx, cx.number_low_text, "PP2");
            return call(sized(false));
        }
        move_num_to_word(cx, op.asm_name, "PP2");
        return call(sized(true));
    }
    case BYTE_ARRAY:
    case WORD_ARRAY:
        clear_high();
        load_array_element(cx, BYTE, "PP2", 0);
        return call(sized(false));
    case BYTE:
        clear_high();
        move_byte_to_byte(cx, op.asm_name, "PP2");
        return call(sized(false));
    case WORD:
        move_word_to_word(cx, op.asm_name, "PP2");
        return call(sized(true));
    case BIT:
        clear_high();
        move_bit_to_byte(cx, op.asm_name, op.aux, "PP2");
        return call(sized(false));
    default: return call(sized(false));
    }
}

// ---- REP c '\' n ----

bool compile_rep_item(CompileContext& cx) {
    const int errors = cx.pass.error_count;
    read_word(cx);  // "REP"
    std::string code;  // a constant character code
    std::string name;  // or the variable holding the character
    int bit = -1;
    if (skip_spaces(cx) == '"') {
        ++cx.line_pos;
        const auto pos = static_cast<std::size_t>(cx.line_pos);
        const unsigned char c = pos < cx.line_text.size() ? static_cast<unsigned char>(cx.line_text[pos]) : 0;
        code = std::to_string(c);
        ++cx.line_pos;
        if (skip_spaces(cx) != '"') {
            report_missing_quote(cx);
            return false;
        }
        ++cx.line_pos;
    } else {
        if (!read_resolved_operand(cx)) return false;
        const CurrentOperand op = cx.current_operand;
        if (op.type == NUMBER) {
            parse_number(cx, op.asm_name);
            code = cx.number_low_text;
        } else if (is_array_kind(op.type)) {
            report_array_in_rep(cx);
            return false;
        } else {
            name = op.asm_name;
            if (op.type == BIT) bit = op.aux;
        }
    }
    if (skip_spaces(cx) != '\\') {
        report_invalid_rep(cx);
        return false;
    }
    ++cx.line_pos;
    if (count_operands(cx) > 1) {
        compile_expression(cx, BYTE, "GEN4H", 0);
    } else {
        if (!read_resolved_operand(cx)) return false;
        const CurrentOperand op = cx.current_operand;
        switch (op.type) {
        case NUMBER:
            parse_number(cx, op.asm_name);
            move_num_to_byte(cx, cx.number_low_text, "GEN4H");
            break;
        case BYTE_ARRAY:
        case WORD_ARRAY: report_array_in_rep(cx); return false;
        case BYTE: move_byte_to_byte(cx, op.asm_name, "GEN4H"); break;
        case WORD: move_word_to_byte(cx, op.asm_name, "GEN4H"); break;
        case BIT: move_bit_to_byte(cx, op.asm_name, op.aux, "GEN4H"); break;
        default: break;
        }
    }
    if (cx.pass.error_count != errors) return false;
    if (!code.empty())
        emit_movlw(cx, code);
    else if (bit >= 0)
        move_bit_to_wreg(cx, name, bit);  // the bit's value, not its byte
    else
        emit_mov_fw(cx, name);
    emit_far_call(cx, "Rep");
    return true;
}

// ---- VSTR label ----

bool compile_vstr_item(CompileContext& cx) {
    if (cx.device.info.wrt_mask == -1) {
        report_no_cdata_strings(cx);
        return false;
    }
    read_word(cx);  // "VSTR"
    read_word(cx);
    const std::string label = cx.word_buf;
    if (label.empty()) {
        report_syntax_error(cx);
        return false;
    }
    const int errors = cx.pass.error_count;
    find_label(cx, 1, label);
    cx.pass.request.need_c_strout = 1;
    emit_movlw(cx, "high " + label);
    emit_mov_wf(cx, "GEN4H");
    emit_movlw(cx, "low " + label);
    emit_far_call(cx, "c@strout");
    return cx.pass.error_count == errors;
}

// The item after its first character and look-ahead have chosen it.
bool compile_item_body(CompileContext& cx, const TextStatement& st) {
    const char c = skip_spaces(cx);
    const int errors = cx.pass.error_count;

    peek_operand_word(cx);
    const std::string word = cx.word_buf;
    if (c == 'V' && word == "VSTR") return compile_vstr_item(cx);
    if (c == 'C' && word == "CLS") {
        read_word(cx);
        cx.pass.request.need_lcd_cls = 1;
        emit_far_call(cx, "Cls");
        return true;
    }
    if (st.refuse_lcd_words && (word == "INVERSE" || word == "FONT" || word == "XOR" || word == "OR")) {
        report_invalid_lcd_type_for(cx, word);
        return false;
    }

    peek_alpha_word(cx);
    const std::string letters = cx.word_buf;
    if (c == 'A' && letters == "AT") {
        read_word(cx);
        if (load_cursor_operands(cx, st.const_cursor_routine) && cx.pass.error_count == errors) {
            cx.pass.request.need_lcd_cur = 1;
            emit_far_call(cx, "Cursor");
        }
        return cx.pass.error_count == errors;
    }
    if (c == '"') {
        emit_print_text(cx, st.text_mode);
        if (cx.line_pos < cx.line_len) ++cx.line_pos;  // the closing quote
        skip_spaces(cx);
        return true;
    }
    if (c == 'S' && letters == "STR") {
        StrOperand s;
        if (!read_str_operand(cx, s)) return false;
        emit_array_output(cx, 1, s.array, st.char_routine, "WREG", WREG, s.count);
        return cx.pass.error_count == errors;
    }
    if ((c == 'H' && letters == "HEX") || (c == 'B' && letters == "BIN") || (c == 'D' && letters == "DEC")) {
        NumberForm form;
        if (!read_number_modifier(cx, letters, form)) return false;
        return compile_number_value(cx, st, form);
    }
    if (c == 'R' && letters == "REP") {
        cx.pass.request.need_rep = 1;
        return compile_rep_item(cx);
    }
    if (c == '@') {
        ++cx.line_pos;
        cx.pass.request.need_o_dec = 1;
        NumberForm form;
        form.at_form = true;
        return compile_number_value(cx, st, form);
    }
    return compile_character_item(cx, st);
}

}  // namespace

bool compile_text_item(CompileContext& cx, const TextStatement& st) { return compile_item_body(cx, st); }

void compile_text_items(CompileContext& cx, const TextStatement& st) {
    for (;;) {
        const int errors = cx.pass.error_count;
        if (!compile_text_item(cx, st) || cx.pass.error_count != errors) break;
        const char c = skip_spaces(cx);
        ++cx.line_pos;
        if (c != ',' && !is_end_of_statement(c)) {
            report_comma_missing(cx);
            break;
        }
        if (c != ',' || cx.line_pos >= cx.line_len) break;
    }
    --cx.line_pos;
    emit_clr_f(cx, "BPFH");
}

void emit_print_text(CompileContext& cx, int mode) {
    const std::string routine = mode == 0 ? "Print" : "Rsout";
    const std::string& text = cx.line_text;
    ++cx.line_pos;  // the opening quote
    while (cx.line_pos < cx.line_len && static_cast<std::size_t>(cx.line_pos) < text.size()) {
        const char c = text[static_cast<std::size_t>(cx.line_pos)];
        if (c == '"') break;
        if (c != text[static_cast<std::size_t>(cx.line_pos) - 1]) {
            emit_movlw(cx, gpasm_form::character_constant(c));
        }
        emit_far_call(cx, routine);
        ++cx.line_pos;
    }
}

void emit_array_output(CompileContext& cx, int mode, const std::string& array, const std::string& routine,
                       const std::string& dest_reg, int dest_kind, int count) {
    if (mode == 1) {
        resolve_operand(cx, 0, array);
        const int size = cx.current_operand.aux;
        const bool in_bank = is_array_in_one_bank(cx, array, size);
        parse_number(cx, std::to_string(lookup_variable_address(cx, array)));
        const std::string low = cx.number_low_text;
        const std::string high = cx.number_high_text;
        emit_movlw(cx, std::to_string(count));
        emit_mov_wf(cx, "GEN4");
        if (in_bank) {
            cx.pass.request.need_sb_strout = 1;
            move_num_to_byte(cx, high, "PP2H");
            move_num_to_wreg(cx, low);
            emit_far_call(cx, "sb@strout");
        } else {
            cx.pass.request.need_mb_strout = 1;
            move_num_to_wreg(cx, low);
            emit_far_call(cx, "mb@strout");
        }
        return;
    }
    // A loop that tests after counting would run 256 times for a count of 0.
    if (count <= 0) return;
    const std::string index = make_nvar(cx, BYTE);
    emit_clr_f(cx, index);
    const std::string top = new_loop_label(cx);
    load_array_byte(cx, array, index);
    if (dest_kind == BYTE) {
        emit_mov_wf(cx, dest_reg);
    } else if (dest_kind == WORD) {
        emit_mov_wf(cx, dest_reg);
        emit_clr_f(cx, dest_reg + "H");
    }
    emit_far_call(cx, routine);
    emit_incf_f(cx, index);
    emit_mov_fw(cx, index);
    emit_sublw(cx, std::to_string(count));
    emit_test_goto(cx, 0, "STATUS", 2, top);
    release_nvar(cx);
}

}  // namespace kivo
