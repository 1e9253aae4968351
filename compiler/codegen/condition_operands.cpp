#include "compiler/codegen/condition_operands.h"

#include <string_view>

#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/keywords.h"
#include "compiler/core/labels.h"
#include "compiler/core/operand_reads.h"
#include "compiler/core/scanner.h"
#include "compiler/core/user_macros.h"
#include "compiler/core/variable_table.h"

namespace kivo {

namespace {

constexpr const char* kLeftRegister = "PP7";
constexpr const char* kRightRegister = "PP1";

// A built-in function as a condition operand: the kind of its value, and
// whether the left operand takes it into PP7 (else into a temporary).
struct ConditionFunction {
    std::string_view word;
    int kind;
    bool left_in_pp7;
};

constexpr ConditionFunction kFunctions[] = {
    {"ADIN", WORD, false},     {"BUSIN", BYTE, true},     {"COUNTER", WORD, false}, {"CREAD", WORD, false},
    {"DIG", BYTE, false},      {"EREAD", BYTE, false},    {"INKEY", BYTE, true},    {"LOOKDOWN", BYTE, false},
    {"LOOKUP", BYTE, false},   {"LOOKDOWNL", WORD, false}, {"LOOKUPL", WORD, false}, {"PEEK", BYTE, false},
    {"POT", BYTE, false},      {"PULSIN", WORD, false},   {"RANDOM", WORD, true},   {"RCIN", WORD, false},
    {"RSIN", BYTE, true},      {"SIN", BYTE, false},      {"COS", BYTE, false},
};

// Any other reserved word: a WORD in the register, until a later step sets the slot.
constexpr ConditionFunction kOtherReserved{"", WORD, true};

const ConditionFunction& condition_function(const std::string& word) {
    for (const auto& f : kFunctions) {
        if (f.word == word) return f;
    }
    return kOtherReserved;
}

// Slot := the operand that resolve_operand has put into current_operand.
// An array element is loaded into `element_register` as a byte.
void take_resolved(CompileContext& cx, CompileContext::ConditionOperand& slot, const char* element_register) {
    const CurrentOperand& op = cx.current_operand;
    switch (op.type) {
    case NUMBER:
    case BYTE:
    case WORD:
        slot.kind = op.type;
        slot.name = op.asm_name;
        break;
    case BIT:
        slot.kind = BIT;
        slot.name = op.asm_name;
        slot.bit = op.aux;
        break;
    case BYTE_ARRAY:
    case WORD_ARRAY:
        slot.kind = BYTE;
        slot.name = element_register;
        cx.parts.load_array_element(cx, BYTE, element_register, 0);
        break;
    default:
        // WREG and the like select no test member; the dispatcher reports it.
        slot.kind = op.type;
        slot.name = op.asm_name;
        break;
    }
}

// Reads and resolves the single operand at line_pos into `slot`.
void read_plain_operand(CompileContext& cx, CompileContext::ConditionOperand& slot, const char* element_register) {
    if (!read_resolved_operand(cx)) {
        slot.kind = kNoConditionKind;
        return;
    }
    take_resolved(cx, slot, element_register);
}

// The code of the right operand may use PP7 (the expression compiler's first
// working register, and array and function code through it): a left value
// there is first copied into a temporary that stays taken until the test.
void keep_left_value(CompileContext& cx) {
    auto& left = cx.conditions.operands[0];
    if (left.name != kLeftRegister) return;
    const int kind = left.kind == WORD ? WORD : BYTE;
    const std::string temp = make_nvar(cx, kind);
    if (kind == WORD) {
        move_word_to_word(cx, kLeftRegister, temp);
    } else {
        move_byte_to_byte(cx, kLeftRegister, temp);
    }
    left.name = temp;
    ++cx.conditions.nvars_held;
}

}  // namespace

void release_condition_left(CompileContext& cx) {
    while (cx.conditions.nvars_held > 0) {
        release_nvar(cx);
        --cx.conditions.nvars_held;
    }
}

bool condition_left_is_variable(const CompileContext& cx) {
    const auto& left = cx.conditions.operands[0];
    return left.name != kLeftRegister && left.name.rfind("N@VAR", 0) != 0;
}

void load_condition_left(CompileContext& cx) {
    release_condition_left(cx);  // an earlier condition that never reached its test
    auto& slot = cx.conditions.operands[0];

    peek_operand_word(cx);
    const std::string word = cx.word_buf;
    if (keyword_index(word) >= 0) {
        const ConditionFunction& f = condition_function(word);
        slot.kind = f.kind;
        slot.bit = 0;
        bool took_temp = false;
        if (f.left_in_pp7) {
            slot.name = kLeftRegister;
        } else {
            slot.name = make_nvar(cx, f.kind);
            took_temp = true;
        }
        if (cx.parts.compile_function(cx, word, slot.kind, slot.name, slot.bit)) {
            // The temporary stays taken until the test has read it.
            if (took_temp) ++cx.conditions.nvars_held;
            skip_spaces(cx);
            return;
        }
        if (took_temp) release_nvar(cx);
    }

    if (find_macro(cx, 0, word)) {
        read_word(cx);
        slot.kind = WORD;
        slot.name = make_nvar(cx, WORD);
        ++cx.conditions.nvars_held;
        compile_macro(cx, true, word, WORD, slot.name, 0);
        return;
    }

    if (count_operands(cx) > 1) {
        compile_expression(cx, WORD, kLeftRegister, 0);
        slot.kind = WORD;
        slot.name = kLeftRegister;
        return;
    }

    read_plain_operand(cx, slot, kLeftRegister);
}

void load_condition_right(CompileContext& cx) {
    auto& slot = cx.conditions.operands[1];

    if (count_operands(cx) > 1) {
        keep_left_value(cx);
        compile_expression(cx, WORD, kRightRegister, 0);
        slot.kind = WORD;
        slot.name = kRightRegister;
        return;
    }

    peek_operand_word(cx);
    const std::string word = cx.word_buf;
    if (keyword_index(word) >= 0) {
        const ConditionFunction& f = condition_function(word);
        if (&f != &kOtherReserved) keep_left_value(cx);
        slot.kind = f.kind;
        slot.bit = 0;
        slot.name = kRightRegister;
        if (cx.parts.compile_function(cx, word, slot.kind, slot.name, slot.bit)) {
            skip_spaces(cx);
            return;
        }
    }

    read_operand_word(cx);
    if (find_macro(cx, 0, cx.word_buf)) {
        const std::string macro = cx.word_buf;
        keep_left_value(cx);
        slot.kind = WORD;
        slot.name = kRightRegister;
        compile_macro(cx, true, macro, WORD, kRightRegister, 0);
        return;
    }
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        slot.kind = kNoConditionKind;
        return;
    }
    if (!resolve_operand_reported(cx, cx.word_buf)) {
        slot.kind = kNoConditionKind;
        return;
    }
    if (is_array_kind(cx.current_operand.type)) {
        // Taking the temporary fills current_operand: the array is looked up again.
        const std::string array = cx.word_buf;
        keep_left_value(cx);
        cx.word_buf = array;
        resolve_operand(cx, 1, array);
    }
    take_resolved(cx, slot, kRightRegister);
}

void load_for_limit(CompileContext& cx) {
    if (count_operands(cx) != 1) {
        report_single_variable_after_to(cx);
        return;
    }
    auto& slot = cx.conditions.operands[2];
    read_operand_word(cx);
    if (cx.word_buf.empty()) {
        report_single_variable_after_to(cx);
        return;
    }
    if (!resolve_operand_reported(cx, cx.word_buf)) {
        slot.kind = kNoConditionKind;
        return;
    }
    const CurrentOperand& op = cx.current_operand;
    switch (op.type) {
    case NUMBER:
    case BYTE_ARRAY:
    case BYTE:
    case WORD_ARRAY:
    case WORD:
        slot.kind = op.type;
        slot.name = op.asm_name;
        break;
    case BIT:
        slot.kind = BIT;
        slot.name = op.asm_name;
        slot.bit = op.aux;
        break;
    default:
        slot.kind = kNoConditionKind;
        break;
    }
}

}  // namespace kivo
