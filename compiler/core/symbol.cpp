/*
 * Declares names that stand for a value or for storage that already exists. compile_symbol reads
 * and tests the new name, then declare_by_target reads the target and picks one of four declarers
 * by what it finds. A declarer looks the target up, adjusts the shared cx.current_operand, writes
 * a #Define line and enters the name at a fixed address through enter_at. Since each lookup
 * replaces current_operand, values needed after the next lookup must be copied first. Errors are
 * reported at once, and callers detect them by a change in cx.pass.error_count.
 */
#include "compiler/core/symbol.h"

#include "compiler/core/assembler_names.h"
#include "compiler/core/const_expr.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/keywords.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"

namespace kivo {

namespace {

void emit_define(CompileContext& cx, const std::string& name, const std::string& target) {
    emit_line(cx, "\t\t#Define " + name + " " + target);
}

// Enters `name` from current_operand at exactly `address`: these names take
// no RAM and carry the address of the storage (or the value) they stand for.
void enter_at(CompileContext& cx, std::string name, int address) {
    // Callers must have set the type, aux and asm_name of current_operand before this point, as
    // the entry is made from them.
    cx.variables.alloc_at_next_free = false;
    cx.variables.current_address = address;
    allocate_variable(cx, name);
}

// Takes the next non-blank character and steps over it (nothing to step over
// at the end of the line); returns it, 0 at the end of the line.
char take_next_char(CompileContext& cx) {
    const char c = skip_spaces(cx);
    if (cx.line_pos < cx.line_len) ++cx.line_pos;
    return c;
}

// Looks `name` up with the not-defined report; false when it is missing.
bool find_reported(CompileContext& cx, std::string name) { return find_variable(cx, 1, name); }

}  // namespace

int eval_const_value(CompileContext& cx, bool& failed) {
    // The value alone cannot show a failure, because 0 is also a valid result; a changed error
    // count can.
    const int errors_before = cx.pass.error_count;
    const int value = eval_const_expr(cx);
    failed = cx.pass.error_count != errors_before;
    // After an error the rest of the line is skipped, so one bad expression does not cause further
    // messages from its remains.
    if (failed || cx.expr.look_char == 0 || cx.line_pos > cx.line_len) {  // ended by the end of the line
        cx.line_pos = cx.line_len;
    } else if (cx.line_pos > 0) {
        // The evaluator has already read the character that ended the expression; stepping back
        // lets the caller see it, for example a ',' or ':'.
        --cx.line_pos;
    }
    return value;
}

bool is_declarable_name(const std::string& name) { return !name.empty() && !is_digit(name[0]); }

void declare_constant(CompileContext& cx, std::string name, const std::string& value_text) {
    const int errors_before = cx.pass.error_count;
    const int v = parse_number(cx, value_text);
    if (cx.pass.error_count != errors_before) return;  // above 16 bits: reported, nothing entered
    cx.current_operand.type = NUMBER;
    cx.current_operand.aux = -1;
    emit_define(cx, name, cx.token_text);
    cx.current_operand.asm_name = cx.token_text;
    const std::string high_text = cx.number_high_text;
    enter_at(cx, name, v);
    // A constant that needs more than one byte gets a second name for its high byte. With the
    // value 1000, X stands for 1000 and XH for 3, since 3 * 256 + 232 = 1000.
    if (v >= 256) {
        name += "H";
        emit_define(cx, name, high_text);
        cx.current_operand.type = NUMBER;
        cx.current_operand.aux = -1;
        cx.current_operand.asm_name = high_text;
        enter_at(cx, name, v >> 8);
    }
}

void declare_alias(CompileContext& cx, std::string name, std::string target) {
    if (!find_reported(cx, target)) return;
    emit_define(cx, name, target);
    // These copies keep the target's data, because current_operand is reused for the new entries
    // below.
    const int kind = cx.current_operand.type;
    const int address = cx.current_operand.address;
    const std::string asm_name = cx.current_operand.asm_name;
    enter_at(cx, name, address);
    // The alias of a WORD needs a name for its high byte too. If the target is at address 32, X is
    // entered as a WORD at 32 and XH as a BYTE at 33.
    if (kind == WORD) {
        name += "H";
        cx.current_operand.asm_name = asm_name + "H";
        emit_define(cx, name, cx.current_operand.asm_name);
        cx.current_operand.type = BYTE;
        enter_at(cx, name, address + 1);
    }
}

void declare_byte_alias(CompileContext& cx, std::string name, std::string target, const std::string& suffix) {
    if (suffix == "LOWBYTE" || suffix == "BYTE0") {
        if (!find_reported(cx, target)) return;
        const int kind = cx.current_operand.type;
        if (kind == BIT) return report_lowbyte_of_bit(cx);
        if (kind == NUMBER) return report_lowbyte_of_number(cx);
        // The low byte has the address of the variable itself, so only the type changes and the
        // address is used as found.
        cx.current_operand.type = BYTE;
        cx.current_operand.asm_name = target;
        emit_define(cx, name, target);
        enter_at(cx, name, cx.current_operand.address);
        return;
    }
    if (suffix == "HIGHBYTE" || suffix == "BYTE1") {
        if (!find_reported(cx, target)) return;
        const int kind = cx.current_operand.type;
        if (kind == BYTE || kind == BYTE_ARRAY)
            return report_highbyte_of_byte(cx);
        if (kind == BIT) return report_highbyte_of_bit(cx);
        if (kind == NUMBER) return report_highbyte_of_number(cx);
        cx.current_operand.type = BYTE;
        target += "H";
        cx.current_operand.asm_name = target;
        emit_define(cx, name, target);
        // The high byte follows the low one, hence address + 1 and the "H" added to the assembler
        // name.
        enter_at(cx, name, cx.current_operand.address + 1);
        return;
    }
    // Any other word names the constant that holds the bit number.
    if (!find_reported(cx, suffix)) return;
    // Kind and value are saved now because looking up the target below overwrites current_operand.
    // The range is tested before the kind, so a suffix whose address is above 15 gets the range
    // message even when it names a variable.
    const int suffix_kind = cx.current_operand.type;
    int bit = cx.current_operand.address;  // a constant's value
    if (bit > 15 || bit < 0) return report_symbol_bit_out_of_range(cx);
    // With a constant of 10, the name becomes bit 2 of the target's "H" name. The lookup that
    // follows finds the high byte itself, so its address is used later without adding 1.
    if (bit >= 8) {
        bit -= 8;
        target += "H";
    }
    if (!find_reported(cx, target)) return;
    // The suffix kind is tested after the target has been found, so an undefined target is
    // reported first.
    if (suffix_kind == BIT) return report_cannot_assign_bit_to_bit(cx);
    if (suffix_kind != NUMBER) return report_variable_as_symbol_bit(cx);
    // The target must be storage that has bits.
    const int kind = cx.current_operand.type;
    if (kind == NUMBER) return report_bit_of_constant_declaration(cx);
    if (kind == BIT) return report_bit_of_bit_declaration(cx);
    if (is_array_kind(kind)) return report_array_not_supported(cx, "BIT declarations");
    emit_define(cx, name, target + "," + std::to_string(bit));
    cx.current_operand.type = BIT;
    cx.current_operand.aux = bit;
    enter_at(cx, name, cx.current_operand.address);
}

void declare_bit_alias(CompileContext& cx, std::string name, std::string target, const std::string& bit_text) {
    const int errors_before = cx.pass.error_count;
    int bit = parse_number(cx, bit_text);
    if (cx.pass.error_count != errors_before) return;
    // 15 is the highest bit of a WORD; the narrower limit for a BYTE is tested once the kind of
    // the target is known.
    if (bit > 15) return report_bit_out_of_range(cx);
    if (!find_reported(cx, target)) return;
    const int kind = cx.current_operand.type;
    if (kind == NUMBER) return report_bit_of_constant_declaration(cx);
    if (kind == BIT) return report_bit_of_bit_declaration(cx);
    if (is_array_kind(kind)) return report_array_not_supported(cx, "BIT declarations");
    int address = cx.current_operand.address;
    if (kind == BYTE) {
        if (bit > 7) return report_only_8_bits(cx, target);
    } else if (bit >= 8) {  // a WORD: bits 8 to 15 are bits 0 to 7 of its high byte
        bit -= 8;
        target += "H";
        address += 1;
    }
    cx.current_operand.type = BIT;
    cx.current_operand.aux = bit;
    cx.current_operand.asm_name = target;
    emit_define(cx, name, target + "," + std::to_string(bit));
    enter_at(cx, name, address);
}

bool declare_by_target(CompileContext& cx, const std::string& name, int target_pos) {
    cx.line_pos = target_pos;
    const char first = skip_spaces(cx);
    // The start is remembered because a target that proves to be an expression is read again from
    // its first character.
    const int start = cx.line_pos;
    read_word(cx);
    std::string target = cx.word_buf;
    mangle_name(cx, target);
    const int after_target = cx.line_pos;

    std::string probe = target;
    if (!target.empty() && find_variable(cx, 0, probe)) {
        // take_next_char steps over the character even if it is no dot; line_pos is put back to
        // after_target below when no suffix follows.
        if (take_next_char(cx) == '.') {
            read_word(cx);
            const std::string suffix = cx.word_buf;
            // A word after the dot selects a byte or a named bit, as in X.HIGHBYTE, and a digit
            // selects a bit by number, as in X.7.
            if (!suffix.empty() && is_alpha(suffix[0])) {
                declare_byte_alias(cx, name, target, suffix);
                return true;
            }
            if (!suffix.empty() && is_digit(suffix[0])) {
                declare_bit_alias(cx, name, target, suffix);
                return true;
            }
        }
        cx.line_pos = after_target;
        if (!find_reported(cx, target)) return true;
        if (cx.current_operand.type == NUMBER) {
            // A constant starts a constant expression: all of it counts.
            cx.line_pos = start;
            // With K a constant of 5, "K + 1" is evaluated from K onwards and gives 6; without
            // going back to `start` only K would count.
            bool failed = false;
            const int value = eval_const_value(cx, failed);
            // The value passes through text so that declare_constant, by way of parse_number,
            // applies the 16-bit limit and sets the high and low parts.
            if (!failed) declare_constant(cx, name, std::to_string(value));
            return true;
        }
        declare_alias(cx, name, target);
        return true;
    }
    // The target is no known name here, so only a number or a bracketed expression can still give
    // a constant.
    if ((!target.empty() && is_digit(target[0])) || first == '(') {
        cx.line_pos = start;
        bool failed = false;
        const int value = eval_const_value(cx, failed);
        if (!failed) declare_constant(cx, name, std::to_string(value));
        // True is returned even when the evaluation failed: the error is already reported, and
        // false would make the caller add its own message.
        return true;
    }
    return false;
}

void compile_symbol(CompileContext& cx) {
    cx.current_operand.asm_name.clear();
    cx.current_operand.name.clear();
    if (cx.line_loop.label_on_line) return report_label_with_symbol(cx);
    read_word(cx);
    std::string name = cx.word_buf;
    // The keyword test uses the word as read, before mangle_name may change it.
    if (keyword_index(name) >= 0) return report_reserved_keyword(cx, name);
    if (!is_declarable_name(name)) return report_syntax_error(cx);
    mangle_name(cx, name);
    std::string probe = name;
    if (find_variable(cx, 0, probe)) return report_duplicate_declaration(cx);
    if (refuse_variable_name(cx, name)) return;
    // The '=' is optional, so "SYMBOL X = 5" and "SYMBOL X 5" declare the same constant.
    if (skip_spaces(cx) == '=') ++cx.line_pos;
    if (!declare_by_target(cx, name, cx.line_pos)) {
        return report_symbol_type_missing(cx);
    }
    // SYMBOL declares exactly one name; anything but the end of the statement
    // after its target (SYMBOL X = B + 1 with B a variable) would otherwise be
    // dropped without a word.
    const char c = skip_spaces(cx);
    if (cx.line_pos < cx.line_len && !is_end_of_statement(c)) report_syntax_error(cx);
}

}  // namespace kivo
