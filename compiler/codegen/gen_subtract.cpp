/*
 * Emits the PIC instructions for a - b, with one function for each mix of left operand, right
 * operand and result kind. gen_subtract_family picks the function from a table, and the functions
 * are built from the helpers at the top, which mostly leave the low byte of the difference in W
 * for a store that follows. For a word result the carry of the low byte's arithmetic must survive
 * until the high byte has been corrected, so the instructions in between are ones that leave it
 * alone. split_constant puts the halves of a constant into cx.maths, so it has to run before
 * either half is used.
 */
#include "compiler/codegen/gen_subtract.h"

#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"

// Three members differ from the plain pattern of their neighbours, so that
// the high byte of the word result is right in every case:
// - gen_subtract_bi_bt_wd and gen_subtract_bi_wd_wd compute the low byte as
//   "Mov@fw b", "Btf@ss a,i", "Sublw 0", "Btf@sc a,i", "Sublw 1" (W := bit - b
//   with the carry a true no-borrow), where negating b and adding the bit
//   lost the borrow when the bit was set and b was 0.
// - gen_subtract_wd_bi_wd subtracts the bit ("Movlw 1", "Subwf") where adding
//   -1 under the bit test left the carry clear, and so lowered the high byte,
//   when the bit was clear.

namespace kivo {

namespace {

using S = const std::string&;

// The raw borrow line, in the bank the previous macro selected.
void raw_decf(CompileContext& cx, S f) { emit_line(cx, "\tDecf " + f + ",F"); }

// The high byte of the negated constant, left to the assembler.
void raw_negated_high(CompileContext& cx, S k) { emit_line(cx, "\tMovlw low((-(" + k + "))>>8)"); }

// W := x - y for two byte-sized operands: "Mov@fw y", "Subwf@W x".
void difference_w(CompileContext& cx, S x, S y) {
    // y goes into W first because Subwf takes W away from the register. The carry ends up set when
    // there was no borrow, which word results go on to read: 3 - 5 leaves 0xFE in W with the carry
    // clear.
    emit_mov_fw(cx, y);
    emit_subwf_w(cx, x);
}

// W := x - constant k: "Decf@W x" for 1 when allowed, else "Movlw k", "Subwf@W x".
void byte_minus_constant_w(CompileContext& cx, S x, S k, bool decrement_for_one) {
    // Decf does not touch the carry, so the short form suits callers that want W and no borrow.
    // The word results with a constant on the right do not come through here.
    if (decrement_for_one && constant_is_one(k)) {
        emit_decf_w(cx, x);
    } else {
        emit_movlw(cx, k);
        emit_subwf_w(cx, x);
    }
}

// W := x - bit (v, i): "Mov@fw x", "Btf@sc v,i", "Addlw -1".
void byte_minus_bit_w(CompileContext& cx, S x, S v, int i) {
    emit_mov_fw(cx, x);
    // With the bit clear no Addlw runs and the carry keeps its earlier value, so a caller that
    // needs the borrow must set the carry beforehand. With the bit set, adding 0xFF carries out
    // unless x is 0, which is exactly when x - 1 borrows.
    emit_btf_sc(cx, v, i);
    emit_addlw(cx, "-1");
}

// W := bit (v, i) - y for a byte-sized y (low byte only).
void bit_minus_byte_w(CompileContext& cx, S v, int i, S y) {
    // Complement plus one is -y, and a set bit adds one more. The final carry is not a borrow
    // flag: for y = 0 and a set bit, 0xFF + 1 carries, then 0 + 1 clears the carry again although
    // 1 - 0 does not borrow. Members that need a high byte therefore use
    // bit_minus_byte_with_borrow.
    emit_comf_w(cx, y);
    emit_addlw(cx, "1");
    emit_btf_sc(cx, v, i);
    emit_addlw(cx, "1");
}

// W := bit (v, i) - y, and the carry the no-borrow of that difference.
void bit_minus_byte_with_borrow(CompileContext& cx, S v, int i, S y) {
    emit_mov_fw(cx, y);
    // The two tests are opposites, so exactly one Sublw runs and the carry is fresh for either bit
    // value. With y = 1, a clear bit gives 0 - 1 = 0xFF with a borrow and a set bit gives 1 - 1 =
    // 0 without one.
    emit_btf_ss(cx, v, i);
    emit_sublw(cx, "0");
    emit_btf_sc(cx, v, i);
    emit_sublw(cx, "1");
}

// The high byte of a result with no operand high byte: 0, less one on borrow.
void high_from_borrow(CompileContext& cx, S r) {
    // Clearing comes first because it selects the bank for the raw Decf and leaves the carry
    // alone. Skpc skips a single instruction, so nothing may be placed between it and the Decf. On
    // a borrow 0 becomes 0xFF, and 3 - 5 ends as 0xFFFE.
    emit_clr_f(cx, r + "H");
    emit_skpc(cx);
    raw_decf(cx, r + "H");
}

// W := constant k - bit (v, j): "Movlw k", "Btf@sc v,j", "Addlw -1".
void constant_minus_bit_w(CompileContext& cx, S k, S v, int j) {
    emit_movlw(cx, k);
    // As in byte_minus_bit_w, a clear bit leaves the carry as the caller had it.
    emit_btf_sc(cx, v, j);
    emit_addlw(cx, "-1");
}

// W := bit (v, i) - constant k (low byte): "Movlw -lo", "Btf@sc v,i", "Addlw 1".
void bit_minus_constant_w(CompileContext& cx, S v, int i, S k) {
    split_constant(cx, k);
    // For a set bit and the constant 3, Movlw loads 0xFD and the Addlw makes it 0xFE, which is -2
    // in a byte.
    emit_movlw(cx, "-" + cx.maths.const_low_text);
    emit_btf_sc(cx, v, i);
    emit_addlw(cx, "1");
}

// An odd constant stores the inverse of the bit, an even one copies it.
void bit_and_constant_bit(CompileContext& cx, S k, S v, int i, S r, int l) {
    // Modulo 2 a subtraction is an exclusive or and the order of the operands does not matter, so
    // constant - bit and bit - constant share this. With the bit set, 5 - 1 = 4 has low bit 0, the
    // inverse, and 4 - 1 = 3 has low bit 1, a copy.
    if (constant_is_odd(k)) {
        store_inverted_bit(cx, v, i, r, l);
    } else {
        move_bit_to_bit(cx, v, i, r, l);
    }
}

// W := bit a - bit b.
void bit_minus_bit_w(CompileContext& cx, S a, int i, S b, int j) {
    // Neither Clrw nor Movlw writes the carry, so with b clear it is still the caller's. With b
    // set, 0 + 0xFF leaves it clear, a borrow, and 1 + 0xFF sets it.
    emit_clrw(cx);
    emit_btf_sc(cx, a, i);
    emit_movlw(cx, "1");
    emit_btf_sc(cx, b, j);
    emit_addlw(cx, "-1");
}

// W := constant k - y (low byte): "Mov@fw y", "Sublw k".
void constant_minus_byte_w(CompileContext& cx, S k, S y) {
    // Sublw computes its literal minus W, so the value to be taken away is the one loaded. The
    // carry is then the no-borrow of the difference.
    emit_mov_fw(cx, y);
    emit_sublw(cx, k);
}

}  // namespace

// ---- left operand a byte ----

void gen_subtract_bt_bt_wr(CompileContext& cx, const MathsArgs& m) { difference_w(cx, m.a, m.b); }

// When the result is also the left operand, Subwf writes straight back and no store is needed. A
// result that is also b takes the other path, which has read both operands before it writes. The
// member for a word on the right reuses this one, since b's high byte cannot change a byte result.
void gen_subtract_bt_bt_bt(CompileContext& cx, const MathsArgs& m) {
    if (same_variable(cx, m.r, m.a)) {
        emit_mov_fw(cx, m.b);
        emit_subwf_f(cx, m.r);
    } else {
        difference_w(cx, m.a, m.b);
        emit_mov_wf(cx, m.r);
    }
}

void gen_subtract_bt_bt_bi(CompileContext& cx, const MathsArgs& m) {
    difference_w(cx, m.a, m.b);
    move_wreg_to_bit(cx, m.r, m.l);
}

void gen_subtract_bt_bt_wd(CompileContext& cx, const MathsArgs& m) {
    difference_w(cx, m.a, m.b);
    emit_mov_wf(cx, m.r);
    high_from_borrow(cx, m.r);
}

void gen_subtract_bt_nm_wr(CompileContext& cx, const MathsArgs& m) { byte_minus_constant_w(cx, m.a, m.b, true); }

void gen_subtract_bt_nm_bt(CompileContext& cx, const MathsArgs& m) {
    if (same_variable(cx, m.r, m.a)) {
        if (constant_is_one(m.b)) {
            emit_decf_f(cx, m.r);
        } else {
            emit_movlw(cx, m.b);
            emit_subwf_f(cx, m.r);
        }
        return;
    }
    byte_minus_constant_w(cx, m.a, m.b, true);
    emit_mov_wf(cx, m.r);
}

void gen_subtract_bt_nm_bi(CompileContext& cx, const MathsArgs& m) {
    byte_minus_constant_w(cx, m.a, m.b, false);
    move_wreg_to_bit(cx, m.r, m.l);
}

// Adds the negated constant, so here a set carry means a carry into the high byte rather than a
// missing borrow, hence Skpnc before the increment. For 5 - 3, 5 + 0xFD = 0x102 stores 2 and
// carries, and the high byte 0xFF + 1 becomes 0.
void gen_subtract_bt_nm_wd(CompileContext& cx, const MathsArgs& m) {
    split_constant(cx, m.b);
    emit_movlw(cx, "-" + cx.maths.const_low_text);
    emit_addwf_w(cx, m.a);
    emit_mov_wf(cx, m.r);
    raw_negated_high(cx, m.b);
    emit_skpnc(cx);
    emit_addlw(cx, "1");
    emit_mov_wf(cx, m.r + "H");
}

void gen_subtract_bt_bi_wr(CompileContext& cx, const MathsArgs& m) { byte_minus_bit_w(cx, m.a, m.b, m.j); }

void gen_subtract_bt_bi_bt(CompileContext& cx, const MathsArgs& m) {
    // The short form selects one bank for both the bit test and the decrement, so the bit and the
    // result must share it. A bank selection after the test would be the instruction skipped, in
    // place of the Decf.
    if (same_variable(cx, m.r, m.a) && same_bank(cx, m.b, m.r)) {
        emit_select_bank(cx, m.r);
        emit_btfsc(cx, m.b, m.j);
        raw_decf(cx, m.r);
        return;
    }
    byte_minus_bit_w(cx, m.a, m.b, m.j);
    emit_mov_wf(cx, m.r);
}

void gen_subtract_bt_bi_bi(CompileContext& cx, const MathsArgs& m) {
    byte_minus_bit_w(cx, m.a, m.b, m.j);
    move_wreg_to_bit(cx, m.r, m.l);
}

void gen_subtract_bt_bi_wd(CompileContext& cx, const MathsArgs& m) {
    // Needed for a clear bit: no Addlw runs then, and a stale clear carry would pass for a borrow
    // and turn the high byte into 0xFF.
    emit_setc(cx);
    byte_minus_bit_w(cx, m.a, m.b, m.j);
    emit_mov_wf(cx, m.r);
    high_from_borrow(cx, m.r);
}

void gen_subtract_bt_wd_wr(CompileContext& cx, const MathsArgs& m) { difference_w(cx, m.a, m.b); }

void gen_subtract_bt_wd_bt(CompileContext& cx, const MathsArgs& m) { gen_subtract_bt_bt_bt(cx, m); }

void gen_subtract_bt_wd_bi(CompileContext& cx, const MathsArgs& m) {
    difference_w(cx, m.a, m.b);
    move_wreg_to_bit(cx, m.r, m.l);
}

void gen_subtract_bt_wd_wd(CompileContext& cx, const MathsArgs& m) {
    difference_w(cx, m.a, m.b);
    emit_mov_wf(cx, m.r);
    // The high byte is 0 - bH - borrow, which equals NOT bH plus the carry, and Comf keeps that
    // carry. For 5 - 0x0103 the low byte is 2 with the carry set, and 0xFE + 1 = 0xFF gives
    // 0xFF02, or -254. If r is b, its high byte is still intact here.
    emit_comf_w(cx, m.b + "H");
    emit_skpnc(cx);
    emit_addlw(cx, "1");
    emit_mov_wf(cx, m.r + "H");
}

// ---- left operand a constant ----

void gen_subtract_nm_bt_wr(CompileContext& cx, const MathsArgs& m) { constant_minus_byte_w(cx, m.a, m.b); }

void gen_subtract_nm_bt_bt(CompileContext& cx, const MathsArgs& m) {
    constant_minus_byte_w(cx, m.a, m.b);
    emit_mov_wf(cx, m.r);
}

void gen_subtract_nm_bt_bi(CompileContext& cx, const MathsArgs& m) {
    constant_minus_byte_w(cx, m.a, m.b);
    move_wreg_to_bit(cx, m.r, m.l);
}

void gen_subtract_nm_bt_wd(CompileContext& cx, const MathsArgs& m) {
    split_constant(cx, m.a);
    constant_minus_byte_w(cx, cx.maths.const_low_text, m.b);
    emit_mov_wf(cx, m.r);
    // Movlw keeps the carry of the low subtraction. For 0x0100 - 1 the low byte is 0xFF with a
    // borrow, so the high half 1 drops to 0 and the result is 0x00FF.
    emit_movlw(cx, cx.maths.const_high_text);
    emit_skpc(cx);
    emit_addlw(cx, "-1");
    emit_mov_wf(cx, m.r + "H");
}

// The factor 1LL makes the subtraction run in long long. The second argument is the result code: 0
// for W, 1 for a byte, 2 for a bit, 3 for a word. The W form passes empty MathsArgs because it has
// no destination to name.
void gen_subtract_nm_nm_wr(CompileContext& cx, const MathsArgs& m) {
    store_folded_constant(cx, 0, 1LL * number_text_value(m.a) - number_text_value(m.b), MathsArgs{});
}
void gen_subtract_nm_nm_bt(CompileContext& cx, const MathsArgs& m) {
    store_folded_constant(cx, 1, 1LL * number_text_value(m.a) - number_text_value(m.b), MathsArgs{"", 0, "", 0, m.r, 0});
}
void gen_subtract_nm_nm_bi(CompileContext& cx, const MathsArgs& m) {
    store_folded_constant(cx, 2, 1LL * number_text_value(m.a) - number_text_value(m.b), MathsArgs{"", 0, "", 0, m.r, m.l});
}
void gen_subtract_nm_nm_wd(CompileContext& cx, const MathsArgs& m) {
    store_folded_constant(cx, 3, 1LL * number_text_value(m.a) - number_text_value(m.b), MathsArgs{"", 0, "", 0, m.r, 0});
}

void gen_subtract_nm_bi_wr(CompileContext& cx, const MathsArgs& m) { constant_minus_bit_w(cx, m.a, m.b, m.j); }

void gen_subtract_nm_bi_bt(CompileContext& cx, const MathsArgs& m) {
    constant_minus_bit_w(cx, m.a, m.b, m.j);
    emit_mov_wf(cx, m.r);
}

void gen_subtract_nm_bi_bi(CompileContext& cx, const MathsArgs& m) { bit_and_constant_bit(cx, m.a, m.b, m.j, m.r, m.l); }

void gen_subtract_nm_bi_wd(CompileContext& cx, const MathsArgs& m) {
    split_constant(cx, m.a);
    // As in gen_subtract_bt_bi_wd, a clear bit would otherwise leave an old carry to be read as
    // the borrow.
    emit_setc(cx);
    constant_minus_bit_w(cx, cx.maths.const_low_text, m.b, m.j);
    emit_mov_wf(cx, m.r);
    emit_clr_f(cx, m.r + "H");
    emit_movlw(cx, cx.maths.const_high_text);
    emit_skpc(cx);
    emit_addlw(cx, "-1");
    emit_mov_wf(cx, m.r + "H");
}

// The low half of the constant is enough, because high bytes cannot affect the low byte of a
// difference. The byte and bit results build on this W.
void gen_subtract_nm_wd_wr(CompileContext& cx, const MathsArgs& m) {
    split_constant(cx, m.a);
    constant_minus_byte_w(cx, cx.maths.const_low_text, m.b);
}

void gen_subtract_nm_wd_bt(CompileContext& cx, const MathsArgs& m) {
    gen_subtract_nm_wd_wr(cx, m);
    emit_mov_wf(cx, m.r);
}

void gen_subtract_nm_wd_bi(CompileContext& cx, const MathsArgs& m) {
    gen_subtract_nm_wd_wr(cx, m);
    move_wreg_to_bit(cx, m.r, m.l);
}

void gen_subtract_nm_wd_wd(CompileContext& cx, const MathsArgs& m) {
    split_constant(cx, m.a);
    constant_minus_byte_w(cx, cx.maths.const_low_text, m.b);
    emit_mov_wf(cx, m.r);
    emit_mov_fw(cx, m.b + "H");
    // The borrow is added to the byte being subtracted, so one Sublw gives high half - (bH +
    // borrow). For 0x0200 - 0x0001 the low byte borrows, 0 + 1 = 1 and 2 - 1 = 1, giving 0x01FF. A
    // bH of 0xFF wraps to 0, which is still right modulo 256.
    emit_skpc(cx);
    emit_addlw(cx, "1");
    emit_sublw(cx, cx.maths.const_high_text);
    emit_mov_wf(cx, m.r + "H");
}

// ---- left operand a bit ----

void gen_subtract_bi_bt_wr(CompileContext& cx, const MathsArgs& m) { bit_minus_byte_w(cx, m.a, m.i, m.b); }

void gen_subtract_bi_bt_bt(CompileContext& cx, const MathsArgs& m) {
    bit_minus_byte_w(cx, m.a, m.i, m.b);
    emit_mov_wf(cx, m.r);
}

// Adds the bit instead of subtracting from it, which saves the negation: a sum and a difference
// have the same lowest bit. For a set bit and b = 2, 1 + 2 = 3 and 1 - 2 = -1 are both odd.
void gen_subtract_bi_bt_bi(CompileContext& cx, const MathsArgs& m) {
    emit_mov_fw(cx, m.b);
    emit_btf_sc(cx, m.a, m.i);
    emit_addlw(cx, "1");
    move_wreg_to_bit(cx, m.r, m.l);
}

void gen_subtract_bi_bt_wd(CompileContext& cx, const MathsArgs& m) {
    bit_minus_byte_with_borrow(cx, m.a, m.i, m.b);
    emit_mov_wf(cx, m.r);
    high_from_borrow(cx, m.r);
}

void gen_subtract_bi_nm_wr(CompileContext& cx, const MathsArgs& m) { bit_minus_constant_w(cx, m.a, m.i, m.b); }

void gen_subtract_bi_nm_bt(CompileContext& cx, const MathsArgs& m) {
    bit_minus_constant_w(cx, m.a, m.i, m.b);
    emit_mov_wf(cx, m.r);
}

void gen_subtract_bi_nm_bi(CompileContext& cx, const MathsArgs& m) { bit_and_constant_bit(cx, m.b, m.a, m.i, m.r, m.l); }

void gen_subtract_bi_nm_wd(CompileContext& cx, const MathsArgs& m) {
    split_constant(cx, m.b);
    // Unlike bit_minus_constant_w, this loads the bit first and adds the negated low half last, so
    // the Addlw that decides the carry runs for either bit value. With the constant 1, a set bit
    // gives 1 + 0xFF = 0 with a carry and a high byte of 0; a clear bit gives 0xFF, no carry, and
    // a high byte of 0xFF.
    emit_clrw(cx);
    emit_btf_sc(cx, m.a, m.i);
    emit_movlw(cx, "1");
    emit_addlw(cx, "-" + cx.maths.const_low_text);
    emit_mov_wf(cx, m.r);
    raw_negated_high(cx, m.b);
    emit_skpnc(cx);
    emit_addlw(cx, "1");
    emit_mov_wf(cx, m.r + "H");
}

void gen_subtract_bi_bi_wr(CompileContext& cx, const MathsArgs& m) { bit_minus_bit_w(cx, m.a, m.i, m.b, m.j); }

void gen_subtract_bi_bi_bt(CompileContext& cx, const MathsArgs& m) {
    bit_minus_bit_w(cx, m.a, m.i, m.b, m.j);
    emit_mov_wf(cx, m.r);
}

void gen_subtract_bi_bi_bi(CompileContext& cx, const MathsArgs& m) {
    // The lowest bit of the difference is the exclusive or of the two bits. Addlw is used where
    // Movlw would also load 1, because Addlw updates the zero flag too, so W and that flag agree
    // even when b is clear and the Xorlw is skipped.
    emit_clrw(cx);
    emit_btf_sc(cx, m.a, m.i);
    emit_addlw(cx, "1");
    emit_btf_sc(cx, m.b, m.j);
    emit_xorlw(cx, "1");
    store_not_zero(cx, m.r, m.l);
}

void gen_subtract_bi_bi_wd(CompileContext& cx, const MathsArgs& m) {
    // With b clear nothing in bit_minus_bit_w writes the carry, so it must already say "no
    // borrow".
    emit_setc(cx);
    bit_minus_bit_w(cx, m.a, m.i, m.b, m.j);
    emit_mov_wf(cx, m.r);
    high_from_borrow(cx, m.r);
}

void gen_subtract_bi_wd_wr(CompileContext& cx, const MathsArgs& m) { bit_minus_byte_w(cx, m.a, m.i, m.b); }

void gen_subtract_bi_wd_bt(CompileContext& cx, const MathsArgs& m) {
    bit_minus_byte_w(cx, m.a, m.i, m.b);
    emit_mov_wf(cx, m.r);
}

void gen_subtract_bi_wd_bi(CompileContext& cx, const MathsArgs& m) {
    gen_subtract_bi_bt_bi(cx, m);
}

void gen_subtract_bi_wd_wd(CompileContext& cx, const MathsArgs& m) {
    bit_minus_byte_with_borrow(cx, m.a, m.i, m.b);
    emit_mov_wf(cx, m.r);
    // High byte: 0 - bH - borrow = NOT bH + carry.
    emit_comf_w(cx, m.b + "H");
    // With the carry clear both Addlw run and cancel out, leaving NOT bH; with it set the first is
    // skipped and the result is NOT bH + 1. The first Addlw changes the carry, but it is not read
    // again.
    emit_skpc(cx);
    emit_addlw(cx, "-1");
    emit_addlw(cx, "1");
    emit_mov_wf(cx, m.r + "H");
}

// ---- left operand a word ----

void gen_subtract_wd_bt_wr(CompileContext& cx, const MathsArgs& m) { difference_w(cx, m.a, m.b); }

void gen_subtract_wd_bt_bt(CompileContext& cx, const MathsArgs& m) {
    difference_w(cx, m.a, m.b);
    emit_mov_wf(cx, m.r);
}

void gen_subtract_wd_bt_bi(CompileContext& cx, const MathsArgs& m) {
    difference_w(cx, m.a, m.b);
    move_wreg_to_bit(cx, m.r, m.l);
}

void gen_subtract_wd_bt_wd(CompileContext& cx, const MathsArgs& m) {
    const std::string rh = m.r + "H";
    if (same_variable(cx, m.r, m.a)) {
        emit_mov_fw(cx, m.b);
        emit_subwf_f(cx, m.r);
        // The bank is selected before Skpc because the skip covers one instruction, which has to
        // be the Decf. The carry from Subwf is still valid here.
        emit_select_bank(cx, rh);
        emit_skpc(cx);
        raw_decf(cx, rh);
        return;
    }
    difference_w(cx, m.a, m.b);
    emit_mov_wf(cx, m.r);
    emit_mov_fw(cx, m.a + "H");
    emit_skpc(cx);
    emit_addlw(cx, "-1");
    emit_mov_wf(cx, rh);
}

void gen_subtract_wd_nm_wr(CompileContext& cx, const MathsArgs& m) { byte_minus_constant_w(cx, m.a, m.b, true); }

void gen_subtract_wd_nm_bt(CompileContext& cx, const MathsArgs& m) {
    byte_minus_constant_w(cx, m.a, m.b, true);
    emit_mov_wf(cx, m.r);
}

void gen_subtract_wd_nm_bi(CompileContext& cx, const MathsArgs& m) {
    byte_minus_constant_w(cx, m.a, m.b, false);
    move_wreg_to_bit(cx, m.r, m.l);
}

void gen_subtract_wd_nm_wd(CompileContext& cx, const MathsArgs& m) {
    split_constant(cx, m.b);
    const std::string rh = m.r + "H";
    if (same_variable(cx, m.r, m.a)) {
        emit_movlw(cx, cx.maths.const_low_text);
        emit_subwf_f(cx, m.r);
        // The high half can be loaded between the two subtractions because Movlw does not alter
        // the carry. A borrow raises the amount to subtract by one: 0x0100 - 0x0001 leaves 0xFF
        // below, then 1 - (0 + 1) = 0 above.
        emit_movlw(cx, cx.maths.const_high_text);
        emit_skpc(cx);
        emit_addlw(cx, "1");
        emit_subwf_f(cx, rh);
        return;
    }
    emit_movlw(cx, cx.maths.const_low_text);
    emit_subwf_w(cx, m.a);
    emit_mov_wf(cx, m.r);
    emit_movlw(cx, cx.maths.const_high_text);
    emit_skpc(cx);
    emit_addlw(cx, "1");
    emit_subwf_w(cx, m.a + "H");
    emit_mov_wf(cx, rh);
}

void gen_subtract_wd_bi_wr(CompileContext& cx, const MathsArgs& m) { byte_minus_bit_w(cx, m.a, m.b, m.j); }

void gen_subtract_wd_bi_bt(CompileContext& cx, const MathsArgs& m) {
    byte_minus_bit_w(cx, m.a, m.b, m.j);
    emit_mov_wf(cx, m.r);
}

void gen_subtract_wd_bi_bi(CompileContext& cx, const MathsArgs& m) {
    byte_minus_bit_w(cx, m.a, m.b, m.j);
    move_wreg_to_bit(cx, m.r, m.l);
}

void gen_subtract_wd_bi_wd(CompileContext& cx, const MathsArgs& m) {
    const std::string rh = m.r + "H";
    // The bit becomes 0 or 1 in W so that Subwf runs for both values and sets the carry itself,
    // which is why no Setc is needed. For a = 0x0100, a clear bit leaves the carry set and the
    // high byte 1, while a set bit gives 0xFF, a borrow and a high byte of 0.
    emit_clrw(cx);
    emit_btf_sc(cx, m.b, m.j);
    emit_movlw(cx, "1");
    if (same_variable(cx, m.r, m.a)) {
        emit_subwf_f(cx, m.r);
        emit_select_bank(cx, rh);
        emit_skpc(cx);
        raw_decf(cx, rh);
        return;
    }
    emit_subwf_w(cx, m.a);
    emit_mov_wf(cx, m.r);
    emit_mov_fw(cx, m.a + "H");
    emit_skpc(cx);
    emit_addlw(cx, "-1");
    emit_mov_wf(cx, rh);
}

void gen_subtract_wd_wd_wr(CompileContext& cx, const MathsArgs& m) { difference_w(cx, m.a, m.b); }

void gen_subtract_wd_wd_bt(CompileContext& cx, const MathsArgs& m) {
    difference_w(cx, m.a, m.b);
    emit_mov_wf(cx, m.r);
}

void gen_subtract_wd_wd_bi(CompileContext& cx, const MathsArgs& m) {
    difference_w(cx, m.a, m.b);
    move_wreg_to_bit(cx, m.r, m.l);
}

// On both paths b's high byte is read after r's low byte is written but before r's high byte is,
// so r may also be b. For 0x0200 - 0x0101, the low byte is 0xFF with a borrow, and 2 - (1 + 1) = 0
// gives 0x00FF.
void gen_subtract_wd_wd_wd(CompileContext& cx, const MathsArgs& m) {
    const std::string rh = m.r + "H";
    if (same_variable(cx, m.r, m.a)) {
        emit_mov_fw(cx, m.b);
        emit_subwf_f(cx, m.r);
        emit_mov_fw(cx, m.b + "H");
        emit_skpc(cx);
        emit_addlw(cx, "1");
        emit_subwf_f(cx, rh);
        return;
    }
    difference_w(cx, m.a, m.b);
    emit_mov_wf(cx, m.r);
    emit_mov_fw(cx, m.b + "H");
    emit_skpc(cx);
    emit_addlw(cx, "1");
    emit_subwf_w(cx, m.a + "H");
    emit_mov_wf(cx, rh);
}

// ---- the dispatcher's entry ----

namespace {
using MemberCall = void (*)(CompileContext& cx, const MathsArgs& m);
// The position is 16*left + 4*right + result, with operands numbered byte, constant, bit, word and
// results W, byte, bit, word. Each row is one operand pair, so the order must not change:
// gen_subtract_wd_bi_wd sits at 48 + 8 + 3 = 59.
const MemberCall kMembers[64] = {
    gen_subtract_bt_bt_wr, gen_subtract_bt_bt_bt, gen_subtract_bt_bt_bi, gen_subtract_bt_bt_wd,
    gen_subtract_bt_nm_wr, gen_subtract_bt_nm_bt, gen_subtract_bt_nm_bi, gen_subtract_bt_nm_wd,
    gen_subtract_bt_bi_wr, gen_subtract_bt_bi_bt, gen_subtract_bt_bi_bi, gen_subtract_bt_bi_wd,
    gen_subtract_bt_wd_wr, gen_subtract_bt_wd_bt, gen_subtract_bt_wd_bi, gen_subtract_bt_wd_wd,
    gen_subtract_nm_bt_wr, gen_subtract_nm_bt_bt, gen_subtract_nm_bt_bi, gen_subtract_nm_bt_wd,
    gen_subtract_nm_nm_wr, gen_subtract_nm_nm_bt, gen_subtract_nm_nm_bi, gen_subtract_nm_nm_wd,
    gen_subtract_nm_bi_wr, gen_subtract_nm_bi_bt, gen_subtract_nm_bi_bi, gen_subtract_nm_bi_wd,
    gen_subtract_nm_wd_wr, gen_subtract_nm_wd_bt, gen_subtract_nm_wd_bi, gen_subtract_nm_wd_wd,
    gen_subtract_bi_bt_wr, gen_subtract_bi_bt_bt, gen_subtract_bi_bt_bi, gen_subtract_bi_bt_wd,
    gen_subtract_bi_nm_wr, gen_subtract_bi_nm_bt, gen_subtract_bi_nm_bi, gen_subtract_bi_nm_wd,
    gen_subtract_bi_bi_wr, gen_subtract_bi_bi_bt, gen_subtract_bi_bi_bi, gen_subtract_bi_bi_wd,
    gen_subtract_bi_wd_wr, gen_subtract_bi_wd_bt, gen_subtract_bi_wd_bi, gen_subtract_bi_wd_wd,
    gen_subtract_wd_bt_wr, gen_subtract_wd_bt_bt, gen_subtract_wd_bt_bi, gen_subtract_wd_bt_wd,
    gen_subtract_wd_nm_wr, gen_subtract_wd_nm_bt, gen_subtract_wd_nm_bi, gen_subtract_wd_nm_wd,
    gen_subtract_wd_bi_wr, gen_subtract_wd_bi_bt, gen_subtract_wd_bi_bi, gen_subtract_wd_bi_wd,
    gen_subtract_wd_wd_wr, gen_subtract_wd_wd_bt, gen_subtract_wd_wd_bi, gen_subtract_wd_wd_wd,
};
}  // namespace

// An index outside 0..63 emits nothing and reports nothing.
void gen_subtract_family(CompileContext& cx, int index, const MathsArgs& m) {
    if (index >= 0 && index < 64) kMembers[index](cx, m);
}

}  // namespace kivo
