#include "compiler/statements/arrays.h"

#include <array>

#include "compiler/codegen/array_stores.h"
#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/keywords.h"
#include "compiler/core/labels.h"
#include "compiler/core/scanner.h"
#include "compiler/core/user_macros.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/statements.h"

namespace kivo {

namespace {

constexpr int kIrpThreshold = 255;      // RAM addresses above it need IRP for FSR
constexpr int kExpressionIndex = -1;    // index kind of an index of more than one operand

// The array's RAM address lies in the upper half, reached by FSR only with IRP set.
bool needs_irp(CompileContext& cx, const std::string& array) {
    return lookup_variable_address(cx, array) > kIrpThreshold;
}

std::string element_symbol(const std::string& array, const std::string& constant_text) {
    return array + "#" + std::to_string(number_text_value(constant_text));
}

// The index as read: BYTE, WORD, BIT (name and bit), NUMBER (its decimal
// text), or an expression that starts at `start` in the line.
struct Index {
    int kind = BYTE;
    std::string name;
    int bit = 0;
    int start = 0;
};

// One value: a constant's text, a byte, a word by its low byte, or a bit.
struct Value {
    int kind = BYTE;
    std::string name;
    int bit = 0;
};

// "[" must stand at line_pos (blanks skipped); steps over it.
bool open_bracket(CompileContext& cx) {
    if (skip_spaces(cx) != '[') {
        report_open_bracket_missing(cx);
        return false;
    }
    ++cx.line_pos;
    return true;
}

bool close_bracket(CompileContext& cx) {
    if (skip_spaces(cx) != ']') {
        report_close_bracket_missing(cx);
        return false;
    }
    ++cx.line_pos;
    return true;
}

// Reads the index after the "[". An expression (more than one operand) is
// only located: line_pos stays on its first character. False after an error.
bool read_index(CompileContext& cx, Index& index) {
    peek_operand_word(cx);
    if (!cx.word_buf.empty()) {
        if (!resolve_operand_reported(cx, cx.word_buf)) return false;
        if (is_array_kind(cx.current_operand.type)) {
            report_array_in_array_index(cx);
            return false;
        }
    }
    if (count_operands(cx) > 1) {
        skip_spaces(cx);
        index.kind = kExpressionIndex;
        index.start = cx.line_pos;
        return true;
    }
    if (!read_resolved_operand(cx)) return false;
    const CurrentOperand& op = cx.current_operand;
    switch (op.type) {
    case BYTE:
    case WORD:
    case BIT:
    case NUMBER:
        index.kind = op.type;
        index.name = op.asm_name;
        index.bit = op.type == BIT ? op.aux : 0;
        return true;
    default:
        // W and the like are no index.
        report_syntax_error(cx);
        return false;
    }
}

// Passes over an expression index up to the separator or the statement's end.
void pass_over_index(CompileContext& cx) {
    while (cx.line_pos < cx.line_len) {
        const auto c = static_cast<unsigned char>(char_at(cx, cx.line_pos));
        if (is_separator(c) || is_end_of_statement(c)) break;
        ++cx.line_pos;
    }
}

// The element's address into FSR for an array inside one bank, with IRP set
// when the array lies above address 255 (returned, for the closing Bcf).
bool inline_address(CompileContext& cx, const std::string& array, const Index& index) {
    switch (index.kind) {
    case kExpressionIndex:
        compile_expression(cx, WREG, "NONE", 0);
        emit_addlw(cx, array);
        break;
    case BIT:
        emit_movlw(cx, array);
        emit_btf_sc(cx, index.name, index.bit);
        emit_addlw(cx, "1");
        break;
    default:  // BYTE, WORD: the low byte
        emit_mov_fw(cx, index.name);
        emit_addlw(cx, array);
        break;
    }
    emit_line(cx, "\tMovwf FSR");
    const bool irp = needs_irp(cx, array);
    if (irp) emit_line(cx, "\tBsf STATUS,IRP");
    return irp;
}

void end_inline_access(CompileContext& cx, bool irp) {
    if (irp) emit_line(cx, "\tBcf STATUS,IRP");
}

// The index (not a constant) into W: the low byte, 0 or 1 for a bit.
void index_to_wreg(CompileContext& cx, const Index& index) {
    switch (index.kind) {
    case kExpressionIndex: compile_expression(cx, WREG, "NONE", 0); break;
    case BIT: move_bit_to_wreg(cx, index.name, index.bit); break;
    default: emit_mov_fw(cx, index.name); break;
    }
}

// put@array's base and index: the array's low address byte into GEN4, the
// index (not a constant) into GEN4H.
void library_store_address(CompileContext& cx, const std::string& array, const Index& index) {
    emit_movlw(cx, array);
    emit_mov_wf(cx, "GEN4");
    switch (index.kind) {
    case kExpressionIndex: compile_expression(cx, BYTE, "GEN4H", 0); break;
    case BIT:
        move_bit_to_wreg(cx, index.name, index.bit);
        emit_mov_wf(cx, "GEN4H");
        break;
    case WORD: move_word_to_byte(cx, index.name, "GEN4H"); break;
    default: move_byte_to_byte(cx, index.name, "GEN4H"); break;
    }
}

// A value into W.
void value_to_wreg(CompileContext& cx, const Value& value) {
    if (!move_operand_to_wreg(cx, value.kind, value.name, value.bit)) emit_mov_fw(cx, value.name);
}

// A value into a byte (an element symbol).
void value_to_byte(CompileContext& cx, const Value& value, const std::string& byte) {
    if (!move_operand_to_byte(cx, value.kind, value.name, value.bit, byte)) move_byte_to_byte(cx, value.name, byte);
}

// The element, in W, into the load's destination.
void deliver_element(CompileContext& cx, int dest_kind, const std::string& dest_name, int dest_bit) {
    if (dest_name == "WREG" || dest_name == "NONE") return;
    switch (dest_kind) {
    case BYTE:
    case BYTE_ARRAY: emit_mov_wf(cx, dest_name); break;
    case WORD:
    case WORD_ARRAY:
        emit_mov_wf(cx, dest_name);
        emit_clr_f(cx, dest_name + "H");
        break;
    case BIT: move_wreg_to_bit(cx, dest_name, dest_bit); break;
    default: break;
    }
}

// The right side of an element assignment into W, for arrays reached
// through put@array (or by their element symbol). False after an error.
bool right_side_to_wreg(CompileContext& cx) {
    const int errors = cx.pass.error_count;
    peek_operand_word(cx);
    const std::string word = cx.word_buf;
    if (keyword_index(word) >= 0 && cx.parts.compile_function(cx, word, BYTE_ARRAY, "PP7", 0))
        return cx.pass.error_count == errors;
    if (!word.empty() && find_macro(cx, 0, word)) {
        read_operand_word(cx);
        compile_macro(cx, true, word, BYTE, "PP7", 0);
        skip_spaces(cx);
        return cx.pass.error_count == errors;
    }
    if (count_operands(cx) > 1) {
        compile_expression(cx, WREG, "NONE", 0);
        return cx.pass.error_count == errors;
    }
    if (!read_resolved_operand(cx)) return false;
    const CurrentOperand& op = cx.current_operand;
    switch (op.type) {
    case BYTE_ARRAY:
    case WORD_ARRAY: load_array_element(cx, BYTE, "WREG", 0); break;
    case NUMBER:
    case BYTE:
    case WORD:
    case BIT: value_to_wreg(cx, Value{op.type, op.asm_name, op.type == BIT ? op.aux : 0}); break;
    default: report_syntax_error(cx); return false;
    }
    return cx.pass.error_count == errors;
}

// The element assignment for an array inside one bank, entered after the "[".
// The right side's code uses W, so the element's address is written last,
// right before the store: an index expression is passed over first and
// compiled at the end.
void assign_in_one_bank(CompileContext& cx, const std::string& array) {
    const int errors = cx.pass.error_count;
    Index index;
    if (!read_index(cx, index)) return;
    int index_operands = 1;
    if (index.kind == kExpressionIndex) {
        index_operands = count_operands(cx);
        pass_over_index(cx);
    }
    if (!close_bracket(cx)) return;
    if (skip_spaces(cx) != '=') {
        report_syntax_error(cx);
        return;
    }
    ++cx.line_pos;

    const bool constant_index = index.kind == NUMBER;
    const std::string symbol = constant_index ? element_symbol(array, index.name) : std::string();
    // An index expression of three or more operands works in PP7 itself.
    const bool own_register = index_operands > 2;
    const std::string r = own_register ? make_nvar(cx, BYTE) : std::string("PP7");
    Value value{BYTE, r, 0};
    bool stored = false;  // a constant index's element symbol already written

    peek_operand_word(cx);
    const std::string word = cx.word_buf;
    if (keyword_index(word) >= 0 && cx.parts.compile_function(cx, word, BYTE, r, 0)) {
        // the function's value is in R
    } else if (!word.empty() && find_macro(cx, 0, word)) {
        read_operand_word(cx);
        compile_macro(cx, true, word, BYTE, r, 0);
        skip_spaces(cx);
    } else if (count_operands(cx) > 1) {
        compile_expression(cx, BYTE, constant_index ? symbol : r, 0);
        stored = constant_index;
    } else {
        if (read_resolved_operand(cx)) {
            const CurrentOperand& op = cx.current_operand;
            switch (op.type) {
            case BYTE_ARRAY:
            case WORD_ARRAY:
                load_array_element(cx, BYTE, constant_index ? symbol : r, 0);
                stored = constant_index;
                break;
            case NUMBER:
            case BYTE:
            case WORD:
            case BIT:
                value = Value{op.type, op.asm_name, op.type == BIT ? op.aux : 0};
                if (constant_index) {
                    value_to_byte(cx, value, symbol);
                    stored = true;
                }
                break;
            default: report_syntax_error(cx); break;
            }
        }
    }

    if (cx.pass.error_count == errors && !stored) {
        if (constant_index) {
            move_byte_to_byte(cx, r, symbol);  // a function's or macro's value
        } else if (index.kind != kExpressionIndex) {
            gen_array_store(cx, array, index.kind, index.name, index.bit, value.kind, value.name, value.bit);
        } else {
            const int kept = cx.line_pos;
            cx.line_pos = index.start;
            compile_expression(cx, WREG, "NONE", 0);
            gen_array_store(cx, array, WREG, "", 0, value.kind, value.name, value.bit);
            cx.line_pos = kept;
        }
    }
    if (own_register) release_nvar(cx);
}

}  // namespace

bool is_array_in_one_bank(CompileContext& cx, const std::string& array_name, int count) {
    const int first = lookup_variable_address(cx, array_name);
    const int last = first + count - 1;
    const DeviceInfo& d = cx.device.info;
    const int shift = cx.interrupts_used ? 1 : 0;
    const std::array<std::array<int, 2>, 4> banks{{{d.first_gpr, d.bank0_end},
                                                   {d.bank1_start, d.bank1_end},
                                                   {d.bank2_start, d.bank2_end},
                                                   {d.bank3_start, d.bank3_end}}};
    for (const auto& [start, end] : banks) {
        if (start + shift <= first && last <= end) return true;
    }
    return false;
}

void load_array_element(CompileContext& cx, int dest_kind, const std::string& dest_name, int dest_bit) {
    cx.maths.result.aux = 0;
    OperandTypeKeeper keep_kind(cx);
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return;
    }
    if (!resolve_operand_reported(cx, cx.word_buf)) return;
    const std::string array = cx.current_operand.asm_name;
    const int count = cx.current_operand.aux;
    if (!open_bracket(cx)) return;
    const bool in_bank = is_array_in_one_bank(cx, array, count);

    Index index;
    if (!read_index(cx, index)) return;
    const bool constant_index = index.kind == NUMBER;
    if (constant_index) {
        const std::string symbol = element_symbol(array, index.name);
        cx.current_operand.asm_name = symbol;
        if (dest_bit != 255) emit_mov_fw(cx, symbol);
    } else if (in_bank) {
        const bool irp = inline_address(cx, array, index);
        emit_line(cx, "\tMovfw INDF");
        end_inline_access(cx, irp);
    } else {
        emit_movlw(cx, array);
        emit_mov_wf(cx, "GEN3H");
        index_to_wreg(cx, index);
    }
    if (!close_bracket(cx)) return;
    if (!in_bank && !constant_index) call_runtime(cx, cx.pass.request.need_get_array, "get@array");

    if (constant_index && dest_bit == 255) {
        cx.maths.result.aux = 255;  // the caller takes the element symbol itself
        return;
    }
    deliver_element(cx, dest_kind, dest_name, dest_bit);
}

void store_array_element(CompileContext& cx, int value_kind, const std::string& value_text, int value_bit) {
    OperandTypeKeeper keep_kind(cx);
    const std::string array = cx.current_operand.asm_name;
    const int count = cx.current_operand.aux;
    if (!open_bracket(cx)) return;
    const bool in_bank = is_array_in_one_bank(cx, array, count);

    Index index;
    if (!read_index(cx, index)) return;
    Value value{value_kind, value_text, value_kind == BIT ? value_bit : 0};

    if (index.kind == NUMBER) {
        if (!close_bracket(cx)) return;
        const std::string symbol = element_symbol(array, index.name);
        if (in_bank || value.kind == NUMBER || value.kind == BIT)
            value_to_byte(cx, value, symbol);
        else
            emit_mov_wf(cx, symbol);  // the value register's byte is also in W
        return;
    }

    // An index expression may call run-time routines that work in the
    // registers the value waits in (PP0 to PP3): the value is kept in a
    // temporary of its own until the index is known.
    const bool keep_value = index.kind == kExpressionIndex && (value.kind == BYTE || value.kind == WORD);
    if (keep_value) {
        const std::string temp = make_nvar(cx, BYTE);
        move_byte_to_byte(cx, value.name, temp);
        value = Value{BYTE, temp, 0};
    }

    if (in_bank) {
        if (index.kind == kExpressionIndex) {
            compile_expression(cx, BYTE, "PP7", 0);
            index = Index{BYTE, "PP7", 0, 0};
        }
        if (close_bracket(cx))
            gen_array_store(cx, array, index.kind, index.name, index.bit, value.kind, value.name, value.bit);
    } else {
        library_store_address(cx, array, index);
        if (close_bracket(cx)) {
            value_to_wreg(cx, value);
            call_runtime(cx, cx.pass.request.need_put_array, "put@array");
        }
    }
    if (keep_value) release_nvar(cx);
}

void load_array_byte(CompileContext& cx, const std::string& array_name, const std::string& index_name) {
    const CurrentOperand kept = cx.current_operand;
    resolve_operand(cx, 0, array_name);
    const int count = cx.current_operand.aux;
    cx.current_operand = kept;
    if (is_array_in_one_bank(cx, array_name, count)) {
        const bool irp = inline_address(cx, array_name, Index{BYTE, index_name, 0, 0});
        emit_line(cx, "\tMovfw INDF");
        end_inline_access(cx, irp);
        return;
    }
    cx.pass.request.need_get_array = 1;
    emit_movlw(cx, array_name);
    emit_mov_wf(cx, "GEN3H");
    emit_mov_fw(cx, index_name);
    emit_far_call(cx, "get@array");
}

void store_array_byte(CompileContext& cx, const std::string& array_name, const std::string& index_name,
                      const std::string& value_name) {
    const CurrentOperand kept = cx.current_operand;
    resolve_operand(cx, 0, array_name);
    const int count = cx.current_operand.aux;
    cx.current_operand = kept;
    if (is_array_in_one_bank(cx, array_name, count)) {
        gen_array_store(cx, array_name, BYTE, index_name, 0, BYTE, value_name, 0);
        return;
    }
    cx.pass.request.need_put_array = 1;
    emit_movlw(cx, array_name);
    emit_mov_wf(cx, "GEN4");
    emit_mov_fw(cx, index_name);
    emit_mov_wf(cx, "GEN4H");
    emit_mov_fw(cx, value_name);
    emit_far_call(cx, "put@array");
}

// The statement "array[index] = value". The assignment compiler hands it over
// with the array's name in word_buf and line_pos before the "[".
void compile_array_assign_direct(CompileContext& cx) {
    OperandTypeKeeper keep_kind(cx);
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return;
    }
    if (!resolve_operand_reported(cx, cx.word_buf)) return;
    const std::string array = cx.current_operand.asm_name;
    const int count = cx.current_operand.aux;
    if (!open_bracket(cx)) return;
    if (is_array_in_one_bank(cx, array, count)) {
        assign_in_one_bank(cx, array);
        return;
    }

    Index index;
    if (!read_index(cx, index)) return;
    const bool constant_index = index.kind == NUMBER;
    if (!constant_index) library_store_address(cx, array, index);
    if (!close_bracket(cx)) return;
    if (skip_spaces(cx) != '=') {
        report_syntax_error(cx);
        return;
    }
    ++cx.line_pos;
    if (!right_side_to_wreg(cx)) return;
    if (constant_index)
        emit_mov_wf(cx, element_symbol(array, index.name));
    else
        call_runtime(cx, cx.pass.request.need_put_array, "put@array");
}

}  // namespace kivo
