// FOR variable = start TO limit [STEP [-]step] ... NEXT [variable]
//
// Layout of one loop: the operands' code, the start assignment, the top label
// "fr@lab<n>", the end test (variable > limit counting up, < counting down,
// jumping to the exit), the body, the step code at NEXT (back to the top
// unless the variable left its range) and the exit label "nx@lab<n+1>".
// compile_for hands its loop head to compile_next in `cx.for_loop_head`.

#include <algorithm>
#include <string>

#include "compiler/codegen/condition_dispatch.h"
#include "compiler/codegen/condition_operands.h"
#include "compiler/codegen/for_step.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/labels.h"
#include "compiler/core/line_loop.h"
#include "compiler/core/scanner.h"
#include "compiler/core/source_comment.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/blocks.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/statements.h"

namespace kivo {

namespace {

std::string next_block_label(CompileContext& cx, const char* prefix) {
    ++cx.pass.labels.block_counter;
    return local_label(cx, prefix + std::to_string(cx.pass.labels.block_counter));
}

// variable := start, by the two kinds.
void assign_start(CompileContext& cx, const CompileContext::ConditionOperand& var,
                  const CompileContext::ConditionOperand& start) {
    const bool word = var.kind == WORD;
    switch (start.kind) {
    case BYTE:
        word ? move_byte_to_word(cx, start.name, var.name) : move_byte_to_byte(cx, start.name, var.name);
        break;
    case WORD:
        word ? move_word_to_word(cx, start.name, var.name) : move_word_to_byte(cx, start.name, var.name);
        break;
    case NUMBER:
        word ? move_num_to_word(cx, start.name, var.name) : move_num_to_byte(cx, start.name, var.name);
        break;
    default:
        break;
    }
}

// Reads "STEP [-]operand" when it follows; false after an error.
bool read_step(CompileContext& cx, CompileContext::ForLoopHead& head) {
    const int pos = cx.line_pos;
    read_word(cx);
    if (cx.word_buf != "STEP") {
        cx.line_pos = pos;
        return true;
    }
    if (skip_spaces(cx) == '-') {
        head.down = true;
        ++cx.line_pos;
    }
    if (!read_resolved_operand(cx)) return false;
    const CurrentOperand& op = cx.current_operand;
    if (op.type == BIT) {
        report_bit_not_valid_for_step(cx);
        return false;
    }
    if (op.type != BYTE && op.type != WORD && op.type != NUMBER) {
        // NEXT has no step code for it: the loop would never count.
        report_step_kind(cx);
        return false;
    }
    head.step_text = op.asm_name;
    head.step_kind = op.type;
    return true;
}

// Reads the loop head up to its end test; false after an error.
bool compile_for_head(CompileContext& cx, CompileContext::ForLoopHead& head) {
    load_condition_left(cx);
    const auto var = cx.conditions.operands[0];
    head.top_label = next_block_label(cx, "fr@lab");
    head.exit_label = next_block_label(cx, "nx@lab");
    if (var.kind == kNoConditionKind) return false;
    // Only a plain BYTE or WORD variable can count: an array element or a
    // function value sits in a register that the loop would not keep.
    if ((var.kind != BYTE && var.kind != WORD) || !condition_left_is_variable(cx)) {
        release_condition_left(cx);
        report_byte_or_word_required(cx);
        return false;
    }
    head.var_name = var.name;
    head.var_kind = var.kind;

    if (skip_spaces(cx) != '=') {
        report_for_assignment_missing(cx);
        return false;
    }
    ++cx.line_pos;

    int errors = cx.pass.error_count;
    load_condition_right(cx);
    const auto start = cx.conditions.operands[1];
    if (cx.pass.error_count != errors || start.kind == kNoConditionKind) return false;
    if (start.kind == BIT) {
        report_bit_not_valid_in_for(cx);
        return false;
    }

    read_word(cx);
    if (cx.word_buf != "TO") {
        report_for_to_missing(cx);
        return false;
    }

    errors = cx.pass.error_count;
    load_for_limit(cx);
    if (cx.pass.error_count != errors) return false;
    if (cx.conditions.operands[2].kind == BIT) {
        report_bit_not_valid_in_for(cx);
        return false;
    }

    if (!read_step(cx, head)) return false;

    assign_start(cx, var, start);
    emit_label(cx, head.top_label);
    // Leave the loop once the variable has passed the limit.
    write_condition_test(cx, head.down ? TestRelation::lt : TestRelation::gt, 0, 2, head.exit_label);
    return true;
}

}  // namespace

BlockEnd compile_for(CompileContext& cx) {
    const int open_line = cx.current_line + 1;
    emit_source_comment(cx);
    CompileContext::ForLoopHead head;
    if (!compile_for_head(cx, head)) return BlockEnd::none;

    if (!rest_of_line_is_empty(cx)) {
        const BlockEnd end = compile_line(cx);
        if (end == BlockEnd::next) {
            cx.for_loop_head = head;
            compile_next(cx);
            return compile_rest_of_line(cx);
        }
        if (end != BlockEnd::none) {
            report_missing_block_end(cx, open_line, "FOR without next");
            return BlockEnd::none;
        }
    }

    ++cx.pass.line_index;
    if (compile_lines(cx) == BlockEnd::next) {
        emit_source_comment(cx);
        cx.for_loop_head = head;
        compile_next(cx);
    } else {
        report_missing_block_end(cx, open_line, "FOR without next");
    }
    cx.line_pos = std::min(cx.line_pos, cx.line_len);
    return BlockEnd::none;
}

void compile_next(CompileContext& cx) {
    const CompileContext::ForLoopHead head = cx.for_loop_head;
    emit_source_comment(cx);
    const int pos = cx.line_pos;
    read_word(cx);
    if (cx.word_buf.empty()) {
        cx.line_pos = pos;
    } else {
        std::string name = cx.word_buf;
        find_variable(cx, 1, name);  // any variable is accepted, not only the loop's own
    }
    gen_for_step(cx, head.down, head.var_kind, head.var_name, head.step_kind, head.step_text, head.top_label);
    emit_label(cx, head.exit_label);
}

}  // namespace kivo
