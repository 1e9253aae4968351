// The jumps GOTO and GOSUB, the unchecked call CALL, the direct register
// write POKE and the increment and decrement INC and DEC. Jumps and calls go
// through the far macros F@G and F@C, which select the target's code page.
#include "compiler/core/error_reports.h"
#include "compiler/statements/statements.h"

#include "compiler/codegen/gen_add.h"
#include "compiler/codegen/gen_subtract.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/labels.h"
#include "compiler/core/scanner.h"
#include "compiler/core/source_comment.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/functions.h"

namespace kivo {

namespace {

// CALL's text (its leading blank included) is held in the 100-character word
// buffer: a longer one is refused, not cut.
constexpr std::size_t kMaxCallText = 100;

// One word of POKE. A name (beginning with a letter or '_') is mangled and
// looked up, reporting an undefined one; a number is kept as written.
struct PokeWord {
    std::string text;     // as read; a name in its mangled form
    bool is_name = false;
};

bool read_poke_word(CompileContext& cx, PokeWord& w) {
    read_word(cx);
    w.text = cx.word_buf;
    if (w.text.empty()) {
        report_syntax_error(cx);
        return false;
    }
    w.is_name = is_alpha(static_cast<unsigned char>(w.text[0]));
    if (!w.is_name) return true;
    // POKE writes register names, not computed values.
    if (find_builtin_function(w.text) != nullptr) {
        report_function_value_not_usable(cx, w.text);
        return false;
    }
    mangle_name(cx, w.text);
    const int errors = cx.pass.error_count;
    find_variable(cx, 1, w.text);
    return cx.pass.error_count == errors;
}

// What POKE writes for a word: a variable's assembler name, or a number's
// low byte in decimal. A name of a symbol constant stands for its value, so
// it is written as a number too (reading the register at that address would
// write the wrong value).
struct PokeOperand {
    std::string text;
    bool is_register = false;  // text names a register to read or write
};

PokeOperand poke_operand(CompileContext& cx, PokeWord& w, bool as_address) {
    PokeOperand out;
    std::string number = w.text;
    if (w.is_name) {
        find_variable(cx, 0, w.text);
        if (cx.current_operand.type != NUMBER) {
            out.text = cx.current_operand.asm_name;
            out.is_register = true;
            return out;
        }
        number = cx.current_operand.asm_name;
    }
    parse_number(cx, number);
    // A numeric address names the register at that RAM address: written in
    // decimal so that "$" and "%" forms reach the assembler as numbers.
    out.text = as_address ? cx.token_text : cx.number_low_text;
    return out;
}

// INC and DEC: the constant 1 added to or subtracted from the variable itself.
void compile_step_by_one(CompileContext& cx, bool up) {
    emit_source_comment(cx);
    if (!read_resolved_operand(cx)) return;
    const CurrentOperand& op = cx.current_operand;
    const std::string v = op.asm_name;
    switch (op.type) {
    case NUMBER:
        report_step_of_constant(cx, up);
        return;
    case BYTE_ARRAY:
    case WORD_ARRAY: report_array_not_supported(cx, up ? "INC" : "DEC"); return;
    case BYTE:
        if (up)
            gen_add_bt_nm_bt(cx, {.a = v, .b = "1", .r = v});
        else
            gen_subtract_bt_nm_bt(cx, {.a = v, .b = "1", .r = v});
        break;
    case WORD:
        if (up)
            gen_add_wd_nm_wd(cx, {.a = v, .b = "1", .r = v});
        else
            gen_subtract_wd_nm_wd(cx, {.a = v, .b = "1", .r = v});
        break;
    case BIT: {
        const int bit = op.aux;
        if (up)
            gen_add_bi_nm_bi(cx, {.a = v, .i = bit, .b = "1", .r = v, .l = bit});
        else
            gen_subtract_bi_nm_bi(cx, {.a = v, .i = bit, .b = "1", .r = v, .l = bit});
        break;
    }
    default: break;
    }
}

}  // namespace

void compile_goto(CompileContext& cx) {
    emit_source_comment(cx);
    read_word(cx);
    const std::string label = cx.word_buf;
    find_label(cx, 1, label);
    cx.pass.request.need_f_g = 1;
    emit_far_goto(cx, label);
}

void compile_gosub(CompileContext& cx) {
    emit_source_comment(cx);
    read_word(cx);
    const std::string label = cx.word_buf;
    find_label(cx, 1, label);
    emit_far_call_as_written(cx, label);
}

// The text up to the end of the statement, blank after CALL included, is the
// call's target as written; the assembler checks it.
void compile_call(CompileContext& cx) {
    std::string text;
    while (cx.line_pos < cx.line_len && !is_end_of_statement(char_at(cx, cx.line_pos)))
        text += char_at(cx, cx.line_pos++);
    if (text.size() > kMaxCallText) {
        report_call_text_too_long(cx);
        return;
    }
    cx.word_buf = text;
    emit_far_call_as_written(cx, text);
}

void compile_poke(CompileContext& cx) {
    emit_source_comment(cx);
    if (skip_spaces(cx) == '(') {
        report_braces_not_for_poke(cx);
        return;
    }
    PokeWord address, value;
    if (!read_poke_word(cx, address)) return;
    cx.operand_text1 = address.text;
    if (!step_over_comma(cx)) return;
    if (!read_poke_word(cx, value)) return;
    const PokeOperand v = poke_operand(cx, value, false);
    const PokeOperand a = poke_operand(cx, address, true);  // current_operand: the address variable

    if (cx.device.info.poke_mode > 1) {
        if (v.is_register) {
            emit_mov_fw(cx, v.text);
            emit_mov_wf(cx, a.text);
        } else {
            emit_line(cx, "\tMov@lf " + v.text + "," + a.text);
        }
    } else {
        // Through FSR and INDF: a variable as the address holds the address.
        if (a.is_register) {
            emit_mov_fw(cx, a.text);
        } else {
            parse_number(cx, a.text);
            emit_movlw(cx, cx.number_low_text);
        }
        emit_mov_wf(cx, "FSR");
        if (v.is_register)
            emit_mov_fw(cx, v.text);
        else
            emit_movlw(cx, v.text);
        emit_mov_wf(cx, "INDF");
    }
    skip_spaces(cx);
}

void compile_inc(CompileContext& cx) { compile_step_by_one(cx, true); }
void compile_dec(CompileContext& cx) { compile_step_by_one(cx, false); }

}  // namespace kivo
