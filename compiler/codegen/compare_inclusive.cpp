// The ">=" and "<=" test members. Byte comparisons subtract the side that must
// be the smaller from the one that must be the larger and jump on carry set
// (no borrow); a constant k turned around becomes "less than k + 1" and jumps
// on carry clear. Words compare their high bytes first. A word against a
// constant or a bit, and a constant or a bit against a word, go through the
// library routines t@ge / t@le (t@gew / t@lew for a bit on the right).
#include "compiler/codegen/compare_inclusive.h"

#include "compiler/codegen/condition_test_support.h"
#include "compiler/core/diagnostics.h"

namespace kivo {

using namespace condition_test;

namespace {

// W := the bit as 0 or 1, written "Movlw 0; Btf@sc; Movlw 1".
void bit_into_w(CompileContext& cx, const std::string& v, int b) {
    // The skip drops exactly one instruction, so the second Movlw has to follow the bit test
    // directly: a clear bit leaves the 0 in W, a set bit replaces it with 1.
    emit_movlw(cx, "0");
    emit_btf_sc(cx, v, b);
    emit_movlw(cx, "1");
}

// `big` >= W where W is already loaded: jump on carry set.
void subtract_and_jump_on_carry(CompileContext& cx, const std::string& big, int carry, const std::string& label) {
    // Subwf leaves `big` - W in W and sets carry when there is no borrow, so `carry` = 1 jumps on
    // `big` >= W and `carry` = 0 on `big` < W. With W = 10, a byte of 10 gives 0 with carry set,
    // while a byte of 9 borrows and clears it.
    emit_subwf_w(cx, big);
    jump_on_status(cx, carry, kCarry, label);
}

// Byte `big` against bit (W := bit): jump when equal or when `big` < bit.
void byte_minus_bit_le(CompileContext& cx, const std::string& v, int b, const std::string& byte,
                       const std::string& label) {
    emit_clrwdt(cx);
    bit_into_w(cx, v, b);
    emit_subwf_w(cx, byte);
    // Byte <= bit needs two jumps, because a zero result also sets carry and the carry test alone
    // would miss equality. With the bit set, byte 1 gives zero, byte 0 borrows, and byte 2 leaves
    // 1 with carry set and falls through.
    jump_on_status(cx, 1, kZero, label);
    jump_on_status(cx, 0, kCarry, label);
}

// Words: high bytes `big`H - `small`H decide unless equal, then the low bytes.
void word_word(CompileContext& cx, const std::string& big, const std::string& small, const std::string& label) {
    const std::string lc = next_local_label(cx);
    emit_clrwdt(cx);
    move_byte_to_wreg(cx, high_byte_name(small));
    emit_subwf_w(cx, high_byte_name(big));
    // A borrow here means `big` is the smaller word whatever the low bytes hold, so the low
    // comparison must be skipped: for 0x0180 against 0x0205, 1 - 2 borrows and control goes to
    // `lc`.
    jump_on_status(cx, 0, kCarry, lc);
    move_byte_to_wreg(cx, high_byte_name(small));
    emit_subwf_w(cx, high_byte_name(big));
    // The smaller case has already left, so a nonzero difference now means a greater high byte:
    // 0x0205 against 0x0180 jumps although 0x05 is below 0x80.
    jump_on_status(cx, 0, kZero, label);
    move_byte_to_wreg(cx, small);
    // Reached only with equal high bytes. Equal low bytes leave carry set, so equal words jump
    // too.
    subtract_and_jump_on_carry(cx, big, 1, label);
    emit_label(cx, lc);
}

}  // namespace

// ---- ">=" ----

void test_ge_byte_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    emit_clrwdt(cx);
    move_byte_to_wreg(cx, o.right);
    subtract_and_jump_on_carry(cx, o.left, 1, label);
}

void test_ge_byte_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // A byte holds at most 255, so for a larger constant no code is written and control falls
    // through to whatever follows.
    if (number_text_value(o.right) > 255) return;  // never true
    emit_clrwdt(cx);
    move_num_to_wreg(cx, o.right);
    subtract_and_jump_on_carry(cx, o.left, 1, label);
}

void test_ge_byte_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    emit_clrwdt(cx);
    // Carry is set beforehand because a clear right bit skips the Addlw, and the jump must then be
    // taken (any byte >= 0). With the bit set, adding -1 (255) carries for a nonzero byte: 1 + 255
    // = 256 jumps, 0 + 255 clears carry and falls through.
    emit_setc(cx);
    move_byte_to_wreg(cx, o.left);
    emit_btf_sc(cx, o.right, o.right_bit);
    emit_addlw(cx, "-1");
    jump_on_status(cx, 1, kCarry, label);
}

void test_ge_byte_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const std::string lc = next_local_label(cx);
    emit_clrwdt(cx);
    emit_mov_ff(cx, high_byte_name(o.right));
    // A nonzero high byte puts the word at 256 or more, above any byte, so the low bytes are not
    // compared.
    jump_on_status(cx, 0, kZero, lc);
    move_byte_to_wreg(cx, o.right);
    subtract_and_jump_on_carry(cx, o.left, 1, label);
    emit_label(cx, lc);
}

void test_ge_num_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const int k = number_text_value(o.left);
    // The turned test loads k + 1, which for k = 255 would be 256 and no longer fit in W. Since no
    // byte exceeds 255, the relation holds there anyway and becomes a plain goto.
    if (k >= 255) {
        emit_far_goto(cx, label);
        return;
    }
    emit_clrwdt(cx);
    move_num_to_wreg(cx, std::to_string(k + 1));
    // k >= byte is tested as byte < k + 1. For k = 9, W is 10: byte 9 borrows and jumps, byte 10
    // gives 0 without a borrow and falls through.
    subtract_and_jump_on_carry(cx, o.right, 0, label);
}

void test_ge_num_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // Both values are known while compiling, so the outcome is either an unconditional goto or no
    // code.
    if (number_text_value(o.left) >= number_text_value(o.right)) emit_far_goto(cx, label);
}

void test_ge_num_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // A nonzero constant is at least as large as either bit value. Only 0 needs a run-time test,
    // and it holds just for a clear bit.
    if (number_text_value(o.left) != 0) {
        emit_far_goto(cx, label);
        return;
    }
    emit_clrwdt(cx);
    emit_test_goto(cx, 0, o.right, o.right_bit, label);
}

void test_ge_num_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    num_vs_word(cx, o.left, o.right, "t@ge", label);
    // The flag must name the same routine as the string passed above. Setting it again for a later
    // test changes nothing.
    cx.pass.request.need_t_ge = 1;
}

void test_ge_bit_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // bit >= byte is byte <= bit, so the operands are passed in swapped roles.
    byte_minus_bit_le(cx, o.left, o.left_bit, o.right, label);
}

void test_ge_bit_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const int k = number_text_value(o.right);
    // 0 is reached by either bit value, 1 only by a set bit. A constant of 2 or more is out of
    // reach and writes no code.
    if (k == 0) {
        emit_far_goto(cx, label);
    } else if (k == 1) {
        emit_clrwdt(cx);
        emit_test_goto(cx, 1, o.left, o.left_bit, label);
    }
}

void test_ge_bit_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    emit_clrwdt(cx);
    // Either jump alone proves the relation: a set left bit is >= both values, and a clear right
    // bit is <= both. Only left 0 with right 1 passes both tests and falls through.
    emit_test_goto(cx, 1, o.left, o.left_bit, label);
    emit_test_goto(cx, 0, o.right, o.right_bit, label);
}

void test_ge_bit_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    bit_vs_word(cx, o.left, o.left_bit, o.right, "t@ge", label);
    cx.pass.request.need_t_ge = 1;
}

void test_ge_word_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    emit_clrwdt(cx);
    emit_mov_ff(cx, high_byte_name(o.left));
    // A nonzero high byte makes the word larger than any byte, so this jumps straight to `label`;
    // otherwise the low byte alone is the word's value.
    jump_on_status(cx, 0, kZero, label);
    move_byte_to_wreg(cx, o.right);
    subtract_and_jump_on_carry(cx, o.left, 1, label);
}

void test_ge_word_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    word_vs_num(cx, o.left, o.right, "t@ge", label);
    cx.pass.request.need_t_ge = 1;
}

void test_ge_word_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    word_vs_bit(cx, o.left, o.right, o.right_bit, "t@gew", label);
    // A bit on the right uses t@gew with its own flag, not t@ge.
    cx.pass.request.need_t_gew = 1;
}

void test_ge_word_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // The left word is `big` here; "<=" calls the same helper with the words exchanged.
    word_word(cx, o.left, o.right, label);
}

// ---- "<=" ----

void test_le_byte_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // The left byte goes into W, so the subtraction is right - left and carry set means left <=
    // right. Clrwdt leaves W alone and may stand between the two steps.
    move_byte_to_wreg(cx, o.left);
    emit_clrwdt(cx);
    subtract_and_jump_on_carry(cx, o.right, 1, label);
}

void test_le_byte_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const int k = number_text_value(o.right);
    // From 255 up the relation holds for every byte, and k + 1 would not fit in W. Below that,
    // byte <= k is tested as byte < k + 1: for k = 9, byte 9 minus 10 borrows and jumps.
    if (k >= 255) {
        emit_far_goto(cx, label);
        return;
    }
    emit_clrwdt(cx);
    move_num_to_wreg(cx, std::to_string(k + 1));
    subtract_and_jump_on_carry(cx, o.left, 0, label);
}

void test_le_byte_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    byte_minus_bit_le(cx, o.right, o.right_bit, o.left, label);
}

void test_le_byte_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    emit_clrwdt(cx);
    emit_mov_ff(cx, high_byte_name(o.right));
    // A word of 256 or more is above any byte, so the relation already holds.
    jump_on_status(cx, 0, kZero, label);
    move_byte_to_wreg(cx, o.left);
    subtract_and_jump_on_carry(cx, o.right, 1, label);
}

void test_le_num_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // The guard keeps constants that do not fit a byte out of W; within range, right - constant
    // without a borrow means constant <= right.
    if (number_text_value(o.left) > 255) return;  // never true
    emit_clrwdt(cx);
    move_num_to_wreg(cx, o.left);
    subtract_and_jump_on_carry(cx, o.right, 1, label);
}

void test_le_num_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    if (number_text_value(o.left) <= number_text_value(o.right)) emit_far_goto(cx, label);
}

void test_le_num_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const int k = number_text_value(o.left);
    // 0 is <= either bit value, 1 only <= a set bit, and a larger constant writes nothing.
    if (k == 0) {
        emit_far_goto(cx, label);
    } else if (k == 1) {
        emit_clrwdt(cx);
        emit_test_goto(cx, 1, o.right, o.right_bit, label);
    }
}

void test_le_num_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    num_vs_word(cx, o.left, o.right, "t@le", label);
    cx.pass.request.need_t_le = 1;
}

void test_le_bit_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    emit_clrwdt(cx);
    // With the bit in W, byte - bit borrows only for byte 0 and a set bit, the one pair that falls
    // through.
    move_bit_to_wreg(cx, o.left, o.left_bit);
    subtract_and_jump_on_carry(cx, o.right, 1, label);
}

void test_le_bit_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // Any nonzero constant covers both bit values; against 0 only a clear bit qualifies.
    if (number_text_value(o.right) != 0) {
        emit_far_goto(cx, label);
        return;
    }
    emit_clrwdt(cx);
    emit_test_goto(cx, 0, o.left, o.left_bit, label);
}

void test_le_bit_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    emit_clrwdt(cx);
    // Mirrors the ">=" pair: left 0 or right 1 is enough, so only left 1 with right 0 falls
    // through.
    emit_test_goto(cx, 0, o.left, o.left_bit, label);
    emit_test_goto(cx, 1, o.right, o.right_bit, label);
}

void test_le_bit_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    bit_vs_word(cx, o.left, o.left_bit, o.right, "t@le", label);
    cx.pass.request.need_t_le = 1;
}

void test_le_word_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const std::string lc = next_local_label(cx);
    emit_clrwdt(cx);
    emit_mov_ff(cx, high_byte_name(o.left));
    // A word above 255 cannot be <= a byte, so it skips past the jump to `lc`.
    jump_on_status(cx, 0, kZero, lc);
    move_byte_to_wreg(cx, o.left);
    subtract_and_jump_on_carry(cx, o.right, 1, label);
    emit_label(cx, lc);
}

void test_le_word_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    word_vs_num(cx, o.left, o.right, "t@le", label);
    cx.pass.request.need_t_le = 1;
}

void test_le_word_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    word_vs_bit(cx, o.left, o.right, o.right_bit, "t@lew", label);
    cx.pass.request.need_t_lew = 1;
}

void test_le_word_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // left <= right is right >= left, hence the exchanged words.
    word_word(cx, o.right, o.left, label);
}

}  // namespace kivo
