// Small pieces shared by the condition-test members: local labels, jumps on a
// STATUS flag, and the operand loads of the tests that call a library routine
// (left value in PP0:PP0H, right high byte in PP1H, right low byte in W).
#pragma once

#include <string>

#include "compiler/codegen/moves.h"
#include "compiler/core/context.h"
#include "compiler/core/emitters.h"
#include "compiler/core/labels.h"
#include "compiler/core/variable_table.h"

namespace kivo::condition_test {

constexpr int kCarry = 0;  // STATUS bit C
constexpr int kZero = 2;   // STATUS bit Z

// A fresh "<prefix><n>" (n one past pass.labels.compare_counter) for a target just past a member's own code.
inline std::string next_local_label(CompileContext& cx, const std::string& prefix = "CP@LB") {
    ++cx.pass.labels.compare_counter;
    return local_label(cx, prefix + std::to_string(cx.pass.labels.compare_counter));
}

// Jumps to `label` when STATUS bit `flag` equals `value`.
inline void jump_on_status(CompileContext& cx, int value, int flag, const std::string& label) {
    emit_test_goto(cx, value, "STATUS", flag, label);
}

// The right operand as a constant: its high part (sign kept) into PP1H, its low byte into W.
inline void num_into_pp1h_and_w(CompileContext& cx, const std::string& num) {
    const int k = number_text_value(num);
    move_num_to_byte(cx, std::to_string(k >> 8), "PP1H");
    move_num_to_wreg(cx, std::to_string(k & 255));
}

// The call of a comparison routine and the jump taken when it reports the relation holds (Z clear).
inline void call_routine_and_jump(CompileContext& cx, const std::string& routine, const std::string& label) {
    emit_far_call(cx, routine);
    jump_on_status(cx, 0, kZero, label);
}

// The operand loads of the ordering tests that call a routine, by the kinds of
// the two operands, then the call and the jump.
inline void word_vs_num(CompileContext& cx, const std::string& word, const std::string& num, const std::string& routine,
                        const std::string& label) {
    move_word_to_word(cx, word, "PP0");
    num_into_pp1h_and_w(cx, num);
    call_routine_and_jump(cx, routine, label);
}

inline void num_vs_word(CompileContext& cx, const std::string& num, const std::string& word, const std::string& routine,
                        const std::string& label) {
    move_num_to_word(cx, num, "PP0");
    move_word_to_wreg_and_high(cx, word, "PP1");
    call_routine_and_jump(cx, routine, label);
}

inline void bit_vs_word(CompileContext& cx, const std::string& v, int b, const std::string& word,
                        const std::string& routine, const std::string& label) {
    move_bit_to_word(cx, v, b, "PP0");
    move_word_to_wreg_and_high(cx, word, "PP1");
    call_routine_and_jump(cx, routine, label);
}

inline void word_vs_bit(CompileContext& cx, const std::string& word, const std::string& v, int b,
                        const std::string& routine, const std::string& label) {
    move_word_to_word(cx, word, "PP0");
    move_bit_to_wreg(cx, v, b);
    call_routine_and_jump(cx, routine, label);
}

}  // namespace kivo::condition_test
