// The ">" and "<" test members. Byte comparisons subtract the side that must
// be the larger from the one that must be the smaller and jump on carry clear
// (a borrow); a constant k turned around becomes ">= k + 1" and jumps on carry
// set. Where a subtraction can come out 0, "equal" first skips past the jump.
// Words compare their high bytes first. A word against a constant or a bit, a
// constant or a bit against a word, and a bit below a byte go through the
// library routines t@gt / t@lt (t@gtw / t@ltw for a bit on the right, t@ltb).
#include "compiler/codegen/compare_strict.h"

#include "compiler/codegen/condition_test_support.h"
#include "compiler/core/diagnostics.h"

namespace kivo {

using namespace condition_test;

namespace {

void subtract_and_jump_on_carry(CompileContext& cx, const std::string& from, int carry, const std::string& label) {
    // Computes `from` - W, so the caller loads the other operand into W first. Carry clear means
    // `from` < W, carry set means `from` >= W.
    emit_subwf_w(cx, from);
    jump_on_status(cx, carry, kCarry, label);
}

// After a subtraction: equal skips to `lc`, no borrow jumps to `label`; then the line of `lc`.
void unless_equal_jump_on_carry(CompileContext& cx, const std::string& lc, const std::string& label) {
    // The zero test must come first, because an equal pair also leaves carry set and would
    // otherwise jump. 5 - 5 goes to `lc`, 6 - 5 jumps to `label`, and 4 - 5 borrows and falls
    // through to `lc`.
    jump_on_status(cx, 1, kZero, lc);
    jump_on_status(cx, 1, kCarry, label);
    emit_label(cx, lc);
}

// Words, `big` > `small`: high bytes decide unless equal, then the low bytes.
void word_word(CompileContext& cx, const std::string& big, const std::string& small, const std::string& label) {
    const std::string lc = next_local_label(cx);
    emit_clrwdt(cx);
    move_byte_to_wreg(cx, high_byte_name(small));
    emit_subwf_w(cx, high_byte_name(big));
    // A borrow from the high bytes means `big` is smaller, whatever the low bytes say: 0x01FF
    // against 0x0200 stops here.
    jump_on_status(cx, 0, kCarry, lc);
    move_byte_to_wreg(cx, high_byte_name(small));
    emit_subwf_w(cx, high_byte_name(big));
    // With the smaller case gone, a nonzero difference means `big` has the greater high byte, so
    // 0x0200 against 0x01FF jumps without looking at the low bytes.
    jump_on_status(cx, 0, kZero, label);
    move_byte_to_wreg(cx, small);
    emit_subwf_w(cx, big);
    // The high bytes are equal at this point. Equal low bytes mean equal words, which must not
    // jump, and `lc` is also where the borrow exit above lands, so its line has to be written
    // last.
    unless_equal_jump_on_carry(cx, lc, label);
}

// Bits: jump when the left bit is `left_value` and the right one is not.
void bit_bit(CompileContext& cx, const std::string& l, int lb, const std::string& r, int rb, int left_value,
             const std::string& label) {
    const std::string pl = next_local_label(cx, "P@LB");
    // A left bit other than `left_value` leaves for `pl`. Past that, the right bit must hold the
    // opposite value: with `left_value` 1 only the pair 1, 0 reaches `label`, with 0 only the pair
    // 0, 1.
    emit_test_goto(cx, 1 - left_value, l, lb, pl);
    emit_test_goto(cx, 1 - left_value, r, rb, label);
    // The label shares its line with an instruction, so both ways of failing the test run this
    // Clrwdt, while the jump to `label` bypasses it.
    emit_line(cx, pl + "\tClrwdt");
}

}  // namespace

// ---- ">" ----

void test_gt_byte_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    emit_clrwdt(cx);
    // W takes the left byte, so right - left borrows exactly when left > right. An equal pair
    // gives 0 without a borrow and needs no separate check.
    move_byte_to_wreg(cx, o.left);
    subtract_and_jump_on_carry(cx, o.right, 0, label);
}

void test_gt_byte_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const int k = number_text_value(o.right);
    // No byte is above 255, so nothing is written; the return also keeps k + 1 within a byte. For
    // k = 9, W becomes 10 and byte 10 jumps while byte 9 borrows and falls through.
    if (k >= 255) return;  // never true
    emit_clrwdt(cx);
    move_num_to_wreg(cx, std::to_string(k + 1));
    subtract_and_jump_on_carry(cx, o.left, 1, label);
}

void test_gt_byte_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const std::string lc = next_local_label(cx);
    emit_clrwdt(cx);
    move_bit_to_wreg(cx, o.right, o.right_bit);
    // Subtracts the bit from the byte, so equality has to be filtered out: with the bit set, byte
    // 1 gives zero and skips, byte 2 jumps, byte 0 borrows.
    emit_subwf_w(cx, o.left);
    unless_equal_jump_on_carry(cx, lc, label);
}

void test_gt_byte_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const std::string lc = next_local_label(cx);
    emit_clrwdt(cx);
    emit_mov_ff(cx, high_byte_name(o.right));
    // A word of 256 or more cannot be below a byte, so the test fails without comparing low bytes.
    jump_on_status(cx, 0, kZero, lc);
    move_byte_to_wreg(cx, o.right);
    emit_subwf_w(cx, o.left);
    unless_equal_jump_on_carry(cx, lc, label);
}

void test_gt_num_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // A constant above 255 beats any byte and would not fit in W. From 255 down, right - constant
    // borrows exactly when the constant is larger.
    if (number_text_value(o.left) > 255) {
        emit_far_goto(cx, label);
        return;
    }
    emit_clrwdt(cx);
    move_num_to_wreg(cx, o.left);
    subtract_and_jump_on_carry(cx, o.right, 0, label);
}

void test_gt_num_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    if (number_text_value(o.left) > number_text_value(o.right)) emit_far_goto(cx, label);
}

void test_gt_num_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const int k = number_text_value(o.left);
    // 2 or more exceeds both bit values and 1 exceeds only a clear bit. 0 exceeds neither, so no
    // code is written.
    if (k >= 2) {
        emit_far_goto(cx, label);
    } else if (k == 1) {
        emit_clrwdt(cx);
        emit_test_goto(cx, 0, o.right, o.right_bit, label);
    }
}

void test_gt_num_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    num_vs_word(cx, o.left, o.right, "t@gt", label);
    // This flag belongs to the routine named in the call above; the two must change together.
    cx.pass.request.need_t_gt = 1;
}

void test_gt_bit_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    emit_clrwdt(cx);
    move_bit_to_wreg(cx, o.left, o.left_bit);
    // byte - bit borrows only for byte 0 with the bit set, which is the single case where a bit is
    // greater than a byte.
    subtract_and_jump_on_carry(cx, o.right, 0, label);
}

void test_gt_bit_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // A bit is at most 1, so it cannot exceed a nonzero constant and control simply falls through.
    // Against 0, a set bit decides.
    if (number_text_value(o.right) != 0) return;
    emit_clrwdt(cx);
    emit_test_goto(cx, 1, o.left, o.left_bit, label);
}

void test_gt_bit_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // Greater means left 1 and right 0, hence `left_value` 1.
    bit_bit(cx, o.left, o.left_bit, o.right, o.right_bit, 1, label);
}

void test_gt_bit_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    bit_vs_word(cx, o.left, o.left_bit, o.right, "t@gt", label);
    cx.pass.request.need_t_gt = 1;
}

void test_gt_word_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const std::string lc = next_local_label(cx);
    emit_clrwdt(cx);
    emit_mov_ff(cx, high_byte_name(o.left));
    // A nonzero high byte makes the word larger than any byte and jumps at once. If it is zero,
    // the low bytes decide and equality must still skip to `lc`.
    jump_on_status(cx, 0, kZero, label);
    move_byte_to_wreg(cx, o.right);
    emit_subwf_w(cx, o.left);
    unless_equal_jump_on_carry(cx, lc, label);
}

void test_gt_word_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    word_vs_num(cx, o.left, o.right, "t@gt", label);
    cx.pass.request.need_t_gt = 1;
}

void test_gt_word_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    word_vs_bit(cx, o.left, o.right, o.right_bit, "t@gtw", label);
    // With a bit on the right the routine is t@gtw, which has a flag of its own apart from t@gt.
    cx.pass.request.need_t_gtw = 1;
}

void test_gt_word_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // The left word has to be the greater one, so it is passed as `big`.
    word_word(cx, o.left, o.right, label);
}

// ---- "<" ----

void test_lt_byte_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    emit_clrwdt(cx);
    // left - right borrows exactly when left < right; equal bytes leave carry set and fall
    // through.
    move_byte_to_wreg(cx, o.right);
    subtract_and_jump_on_carry(cx, o.left, 0, label);
}

void test_lt_byte_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // Any byte is below a constant over 255, so the jump is unconditional and the constant never
    // has to fit in W.
    if (number_text_value(o.right) > 255) {
        emit_far_goto(cx, label);
        return;
    }
    emit_clrwdt(cx);
    move_num_to_wreg(cx, o.right);
    subtract_and_jump_on_carry(cx, o.left, 0, label);
}

void test_lt_byte_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // The preset carry stands for "not less" and survives when a clear right bit skips the Addlw,
    // since no byte is below 0. With the bit set, byte + 255 leaves carry clear only for byte 0,
    // so only 0 < 1 jumps.
    emit_setc(cx);
    emit_clrwdt(cx);
    move_byte_to_wreg(cx, o.left);
    emit_btf_sc(cx, o.right, o.right_bit);
    emit_addlw(cx, "-1");
    jump_on_status(cx, 0, kCarry, label);
}

void test_lt_byte_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const std::string lc = next_local_label(cx);
    emit_mov_ff(cx, high_byte_name(o.right));
    // A word of 256 or more is above any byte. Otherwise right - left on the low bytes decides,
    // with equality skipped because it would also show carry set.
    jump_on_status(cx, 0, kZero, label);
    move_byte_to_wreg(cx, o.left);
    emit_subwf_w(cx, o.right);
    unless_equal_jump_on_carry(cx, lc, label);
}

void test_lt_num_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const int k = number_text_value(o.left);
    // No byte lies above 255, so nothing is written and k + 1 stays within a byte. k < byte is
    // then tested as byte >= k + 1: for k = 9, byte 10 minus 10 sets carry and jumps.
    if (k >= 255) return;  // never true
    emit_clrwdt(cx);
    move_num_to_wreg(cx, std::to_string(k + 1));
    subtract_and_jump_on_carry(cx, o.right, 1, label);
}

void test_lt_num_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    if (number_text_value(o.left) < number_text_value(o.right)) emit_far_goto(cx, label);
}

void test_lt_num_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // A bit can exceed only 0, and only when it is set; a nonzero constant writes no code.
    if (number_text_value(o.left) != 0) return;
    emit_clrwdt(cx);
    emit_test_goto(cx, 1, o.right, o.right_bit, label);
}

void test_lt_num_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    num_vs_word(cx, o.left, o.right, "t@lt", label);
    cx.pass.request.need_t_lt = 1;
}

void test_lt_bit_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // The bit is first stored as a whole byte in PP0, overwriting what was there. The right byte
    // is loaded into W afterwards, so it is the last thing set up before the call.
    move_bit_to_byte(cx, o.left, o.left_bit, "PP0");
    move_byte_to_wreg(cx, o.right);
    call_routine_and_jump(cx, "t@ltb", label);
    cx.pass.request.need_t_ltb = 1;
}

void test_lt_bit_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const int k = number_text_value(o.right);
    // Both bit values are below 2 or more, only a clear bit is below 1, and neither is below 0,
    // which writes no code.
    if (k >= 2) {
        emit_far_goto(cx, label);
    } else if (k == 1) {
        emit_clrwdt(cx);
        emit_test_goto(cx, 0, o.left, o.left_bit, label);
    }
}

void test_lt_bit_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // Less means left 0 and right 1, so the shared helper runs with `left_value` 0.
    bit_bit(cx, o.left, o.left_bit, o.right, o.right_bit, 0, label);
}

void test_lt_bit_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    bit_vs_word(cx, o.left, o.left_bit, o.right, "t@lt", label);
    cx.pass.request.need_t_lt = 1;
}

void test_lt_word_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const std::string lc = next_local_label(cx);
    emit_mov_ff(cx, high_byte_name(o.left));
    // A word above 255 cannot be below a byte, so it goes to `lc`, the same line that equal low
    // bytes reach.
    jump_on_status(cx, 0, kZero, lc);
    move_byte_to_wreg(cx, o.left);
    emit_subwf_w(cx, o.right);
    unless_equal_jump_on_carry(cx, lc, label);
}

void test_lt_word_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    word_vs_num(cx, o.left, o.right, "t@lt", label);
    cx.pass.request.need_t_lt = 1;
}

void test_lt_word_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    word_vs_bit(cx, o.left, o.right, o.right_bit, "t@ltw", label);
    // Keep this flag paired with t@ltw; the word and constant forms of "<" set the one for t@lt.
    cx.pass.request.need_t_ltw = 1;
}

void test_lt_word_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // left < right is right > left, so the right word is passed as `big`.
    word_word(cx, o.right, o.left, label);
}

}  // namespace kivo
