// The "=" and "<>" test members. Where the zero flag decides, "=" jumps on Z
// set and "<>" on Z clear. Word against byte or bit looks at the word's high
// byte first: when it is not 0 the values differ, so "=" skips to its local
// label and "<>" jumps. A word against a constant goes through the library
// routines t@e / t@ne (left in PP0:PP0H, right high byte in PP1H, low byte in W).
#include "compiler/codegen/compare_equality.h"

#include "compiler/codegen/condition_test_support.h"
#include "compiler/core/diagnostics.h"

namespace kivo {

namespace {

using namespace condition_test;

// z is the state of Z that causes the jump: 1 for equal, 0 for different. Z must still come from
// the comparison, so nothing that changes it may be emitted in between.
void jump_if_z(CompileContext& cx, int z, const std::string& label) { jump_on_status(cx, z, kZero, label); }

// Word against constant through the library.
void word_against_num(CompileContext& cx, const std::string& word, const std::string& num, const std::string& routine,
                      const std::string& label) {
    // The word is moved first because the constant's low byte must still be in W when the routine
    // is called.
    move_word_to_word(cx, word, "PP0");
    num_into_pp1h_and_w(cx, num);
    call_routine_and_jump(cx, routine, label);
}

// W := the bit as 0 or 1, written "Movlw 0; Btf@sc; Movlw 1".
void bit_into_w(CompileContext& cx, const std::string& v, int b) {
    // The skip guards the second Movlw, so W stays 0 when the bit is clear. Movlw changes no
    // flags, so callers can't use Z from here.
    emit_movlw(cx, "0");
    emit_btf_sc(cx, v, b);
    emit_movlw(cx, "1");
}

// Byte against constant, "=": the byte tested in place for 0 and 255.
void eq_byte_against_num(CompileContext& cx, const std::string& byte, int k, const std::string& c,
                         const std::string& label) {
    if (k == 0) {
        // Moving the byte onto itself sets Z when it is 0 and leaves W unchanged.
        emit_mov_ff(cx, byte);
    } else if (k == 255) {
        // 255 + 1 wraps to 0 and sets Z. The sum goes to W, so the variable keeps its value.
        emit_incf_w(cx, byte);
    } else {
        move_num_to_wreg(cx, c);
        emit_subwf_w(cx, byte);
    }
    jump_if_z(cx, 1, label);
}

// Byte against bit: W := byte, then W := 1 - byte when the bit is 1.
void byte_against_bit(CompileContext& cx, const std::string& byte, const std::string& v, int b, int z,
                      const std::string& label) {
    emit_clrwdt(cx);
    // This load must set Z from the byte, because with the bit at 0 the Sublw is skipped and Z
    // alone decides. With the bit at 1, 1 - byte is zero only for byte 1. So byte 5 against bit 0
    // leaves Z clear, and byte 1 against bit 1 sets it.
    move_byte_to_wreg(cx, byte);
    emit_btf_sc(cx, v, b);
    emit_sublw(cx, "1");
    jump_if_z(cx, z, label);
}

// Bit against bit: Z ends set exactly when both bits are equal.
void bit_against_bit(CompileContext& cx, const std::string& l, int lb, const std::string& r, int rb, int z,
                     const std::string& label) {
    emit_clrwdt(cx);
    // Clrw also sets Z, which settles the case of two 0 bits where both later instructions are
    // skipped. Left 1 alone gives W = 1, right 1 alone gives 1 - 0 = 1, and both give 1 - 1 = 0
    // with Z set again.
    emit_clrw(cx);
    emit_btf_sc(cx, l, lb);
    emit_addlw(cx, "1");
    emit_btf_sc(cx, r, rb);
    emit_sublw(cx, "1");
    jump_if_z(cx, z, label);
}

// The names compared for two words: the left names for both when they share an address.
std::string right_word(CompileContext& cx, const std::string& l, const std::string& r) {
    // Only the name written into the code changes. Both names stand for the same RAM, so the
    // comparison has the same result.
    return lookup_variable_address(cx, l) == lookup_variable_address(cx, r) ? l : r;
}

}  // namespace

// ---- "=" ----

void test_eq_byte_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    emit_clrwdt(cx);
    move_byte_to_wreg(cx, o.left);
    // The difference goes to W, so neither variable is changed.
    emit_subwf_w(cx, o.right);
    jump_if_z(cx, 1, label);
}

void test_eq_byte_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // The constant is evaluated at compile time. Outside 0 to 255 nothing is emitted, and the
    // program simply runs on past the test.
    const int k = number_text_value(o.right);
    if (k < 0 || k > 255) return;  // never equal
    emit_clrwdt(cx);
    eq_byte_against_num(cx, o.left, k, o.right, label);
}

void test_eq_byte_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // The final 1 asks for a jump on Z set. The "<>" form passes 0 and shares the rest.
    byte_against_bit(cx, o.left, o.right, o.right_bit, 1, label);
}

void test_eq_byte_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const std::string lc = next_local_label(cx);
    emit_clrwdt(cx);
    // Word 0x0105 against byte 5 has high byte 1, so the code skips to the local label and the
    // equal low bytes are never compared.
    emit_mov_ff(cx, high_byte_name(o.right));
    jump_if_z(cx, 0, lc);
    move_byte_to_wreg(cx, o.right);
    emit_subwf_w(cx, o.left);
    jump_if_z(cx, 1, label);
    emit_label(cx, lc);
}

void test_eq_num_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const int k = number_text_value(o.left);
    emit_clrwdt(cx);
    // A constant that no byte can hold never matches, so no jump is emitted. The Clrwdt has
    // already gone out by then.
    if (k < 0 || k > 255) return;
    eq_byte_against_num(cx, o.right, k, o.left, label);
}

void test_eq_num_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // Decided at compile time: equal constants give an unconditional jump, different ones give no
    // code.
    if (number_text_value(o.left) == number_text_value(o.right)) emit_far_goto(cx, label);
}

void test_eq_num_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const int k = number_text_value(o.left);
    // A bit is never equal to a constant other than 0 or 1, so such a test emits nothing.
    if (k != 0 && k != 1) return;
    emit_clrwdt(cx);
    // k doubles as the bit value that makes the code jump.
    emit_test_goto(cx, k, o.right, o.right_bit, label);
}

void test_eq_num_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // The operands change places because the library takes the word as its left side, which makes
    // no difference to equality.
    word_against_num(cx, o.right, o.left, "t@e", label);
    cx.pass.request.need_t_e = 1;
}

void test_eq_bit_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // The byte always goes first into the helper, whichever side of the "=" it stood on.
    byte_against_bit(cx, o.right, o.left, o.left_bit, 1, label);
}

void test_eq_bit_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const int k = number_text_value(o.right);
    if (k != 0 && k != 1) return;
    emit_clrwdt(cx);
    emit_test_goto(cx, k, o.left, o.left_bit, label);
}

void test_eq_bit_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    bit_against_bit(cx, o.left, o.left_bit, o.right, o.right_bit, 1, label);
}

void test_eq_bit_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const std::string lc = next_local_label(cx);
    emit_clrwdt(cx);
    // The bit waits in W while the high byte is tested. That test only sets Z, and nothing put
    // between here and the subtraction may change W.
    bit_into_w(cx, o.left, o.left_bit);
    emit_mov_ff(cx, high_byte_name(o.right));
    jump_if_z(cx, 0, lc);
    emit_subwf_w(cx, o.right);
    jump_if_z(cx, 1, label);
    emit_label(cx, lc);
}

void test_eq_word_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const std::string lc = next_local_label(cx);
    emit_clrwdt(cx);
    emit_mov_ff(cx, high_byte_name(o.left));
    jump_if_z(cx, 0, lc);
    // Reached only when the high byte is 0, so comparing the low byte with the other operand
    // settles the whole word.
    move_byte_to_wreg(cx, o.left);
    emit_subwf_w(cx, o.right);
    jump_if_z(cx, 1, label);
    emit_label(cx, lc);
}

void test_eq_word_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    word_against_num(cx, o.left, o.right, "t@e", label);
    // Set next to the call so that the request for t@e goes with each use of it.
    cx.pass.request.need_t_e = 1;
}

void test_eq_word_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const std::string lc = next_local_label(cx);
    emit_clrwdt(cx);
    // As in the mirrored form, the bit must be in W before the high byte is tested, because the
    // subtraction below uses it.
    bit_into_w(cx, o.right, o.right_bit);
    emit_mov_ff(cx, high_byte_name(o.left));
    jump_if_z(cx, 0, lc);
    emit_subwf_w(cx, o.left);
    jump_if_z(cx, 1, label);
    emit_label(cx, lc);
}

void test_eq_word_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const std::string r = right_word(cx, o.left, o.right);
    const std::string lc = next_local_label(cx);
    emit_clrwdt(cx);
    // The high bytes are compared first. 0x0105 and 0x0205 differ there and skip to the local
    // label, while 0x0105 and 0x0106 pass and are told apart by the low bytes.
    move_byte_to_wreg(cx, high_byte_name(r));
    emit_subwf_w(cx, high_byte_name(o.left));
    jump_if_z(cx, 0, lc);
    move_byte_to_wreg(cx, r);
    emit_subwf_w(cx, o.left);
    jump_if_z(cx, 1, label);
    emit_label(cx, lc);
}

// ---- "<>" ----

void test_ne_byte_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    emit_clrwdt(cx);
    move_byte_to_wreg(cx, o.left);
    emit_subwf_w(cx, o.right);
    // Same subtraction as for "=", with the jump taken on a nonzero difference.
    jump_if_z(cx, 0, label);
}

void test_ne_byte_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // No byte can equal a constant above 255, so the jump needs no test.
    if (number_text_value(o.right) > 255) {
        emit_far_goto(cx, label);
        return;
    }
    emit_clrwdt(cx);
    move_byte_to_wreg(cx, o.left);
    // Computes constant - W with the constant as a literal, so only the byte has to be loaded. A
    // byte of 7 against 7 gives 0 and no jump.
    emit_sublw(cx, o.right);
    jump_if_z(cx, 0, label);
}

void test_ne_byte_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    byte_against_bit(cx, o.left, o.right, o.right_bit, 0, label);
}

void test_ne_byte_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    emit_clrwdt(cx);
    // A nonzero high byte already proves the difference, so it jumps straight to the target and no
    // local label is needed. Only two equal values run past both jumps.
    emit_mov_ff(cx, high_byte_name(o.right));
    jump_if_z(cx, 0, label);
    move_byte_to_wreg(cx, o.right);
    emit_subwf_w(cx, o.left);
    jump_if_z(cx, 0, label);
}

void test_ne_num_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    if (number_text_value(o.left) > 255) {
        emit_far_goto(cx, label);
        return;
    }
    emit_clrwdt(cx);
    move_byte_to_wreg(cx, o.right);
    // The mirrored form gives the same code, since the byte is loaded and the constant subtracted
    // as a literal on either side.
    emit_sublw(cx, o.left);
    jump_if_z(cx, 0, label);
}

void test_ne_num_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    if (number_text_value(o.left) != number_text_value(o.right)) emit_far_goto(cx, label);
}

void test_ne_num_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const int k = number_text_value(o.left);
    // A bit always differs from such a constant, so the jump is unconditional.
    if (k != 0 && k != 1) {
        emit_far_goto(cx, label);
        return;
    }
    emit_clrwdt(cx);
    // Differing from k means holding the other bit value: with k = 0 the code jumps when the bit
    // is 1.
    emit_test_goto(cx, 1 - k, o.right, o.right_bit, label);
}

void test_ne_num_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // Uses the routine for "not equal", so call_routine_and_jump serves both operators without an
    // inverted sense.
    word_against_num(cx, o.right, o.left, "t@ne", label);
    cx.pass.request.need_t_ne = 1;
}

void test_ne_bit_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    byte_against_bit(cx, o.right, o.left, o.left_bit, 0, label);
}

void test_ne_bit_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const int k = number_text_value(o.right);
    if (k != 0 && k != 1) {
        emit_far_goto(cx, label);
        return;
    }
    emit_clrwdt(cx);
    emit_test_goto(cx, 1 - k, o.left, o.left_bit, label);
}

void test_ne_bit_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    bit_against_bit(cx, o.left, o.left_bit, o.right, o.right_bit, 0, label);
}

void test_ne_bit_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    // W carries the bit through the high byte test to the subtraction. With word 0x0001 and bit 1
    // the high byte is 0 and 1 - 1 gives 0, so neither jump is taken.
    bit_into_w(cx, o.left, o.left_bit);
    emit_mov_ff(cx, high_byte_name(o.right));
    jump_if_z(cx, 0, label);
    emit_subwf_w(cx, o.right);
    jump_if_z(cx, 0, label);
}

void test_ne_word_byte(CompileContext& cx, const TestOperands& o, const std::string& label) {
    emit_clrwdt(cx);
    emit_mov_ff(cx, high_byte_name(o.left));
    jump_if_z(cx, 0, label);
    // The word's low byte is loaded only after its high byte proved to be 0. Before that, equal
    // low bytes would say nothing about the whole word.
    move_byte_to_wreg(cx, o.left);
    emit_subwf_w(cx, o.right);
    jump_if_z(cx, 0, label);
}

void test_ne_word_num(CompileContext& cx, const TestOperands& o, const std::string& label) {
    word_against_num(cx, o.left, o.right, "t@ne", label);
    cx.pass.request.need_t_ne = 1;
}

void test_ne_word_bit(CompileContext& cx, const TestOperands& o, const std::string& label) {
    bit_into_w(cx, o.right, o.right_bit);
    // Tests the word's high byte without disturbing the bit value that waits in W.
    emit_mov_ff(cx, high_byte_name(o.left));
    jump_if_z(cx, 0, label);
    emit_subwf_w(cx, o.left);
    jump_if_z(cx, 0, label);
}

void test_ne_word_word(CompileContext& cx, const TestOperands& o, const std::string& label) {
    const std::string r = right_word(cx, o.left, o.right);
    emit_clrwdt(cx);
    move_byte_to_wreg(cx, high_byte_name(r));
    emit_subwf_w(cx, high_byte_name(o.left));
    // Either pair of bytes is enough to prove a difference, so each has its own jump to the
    // target. Equal words take neither and run on.
    jump_if_z(cx, 0, label);
    move_byte_to_wreg(cx, r);
    emit_subwf_w(cx, o.left);
    jump_if_z(cx, 0, label);
}

}  // namespace kivo
