/*
 * Emits PIC code that adds two operands and leaves the sum in W, a byte, a bit or a word, with one
 * member for every combination of operand and destination kinds. gen_add_family looks the member
 * up by index, and the member builds on the small helpers at the top; since addition commutes,
 * mirrored combinations can share a helper with the operands swapped. Word sums are made low byte
 * first, with the carry waiting in STATUS until the high byte is formed. Constants are split into
 * cx.maths, so split_constant has to run before anything that reads const_high. Byte and bit
 * results drop whatever lies above them.
 */
#include "compiler/codegen/gen_add.h"

#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"

namespace kivo {

namespace {

using S = const std::string&;

// Raw carry lines of the in-place word forms; the members differ in spelling.
void raw_incf(CompileContext& cx, S f) { emit_line(cx, "\tIncf " + f + ",F"); }
// Differs from raw_incf only by a blank after the tab. Both write a bare line without choosing a
// bank, so the caller selects the bank of f first; this also keeps the line a single instruction
// that a skip can pass over.
void raw_incf_blank(CompileContext& cx, S f) { emit_line(cx, "\t Incf " + f + ",F"); }

// The high byte of a word result built from the carry when no operand has one.
void high_from_carry(CompileContext& cx, S r) {
    // Clearing a register leaves C alone, and the rotate then moves C into bit 0. For 200 + 100
    // the low byte is 44 with C set, so the high byte becomes 1.
    emit_clr_f(cx, r + "H");
    emit_rlf_f(cx, r + "H");
}

// The high byte of a result whose other operand has none: hi != 0 adds the
// constant's high byte to the carry, hi = 0 takes the carry alone.
void constant_high_into_result(CompileContext& cx, S r) {
    // Reads the split left in cx.maths by split_constant and the C of the low-byte addition; both
    // must be current on entry.
    if (cx.maths.const_high != 0) {
        // Loading a literal does not disturb C. For 200 + 400 the low bytes 200 + 144 give 88 and
        // a carry, so W goes from 1 to 2: 2 * 256 + 88 = 600.
        emit_movlw(cx, cx.maths.const_high_text);
        emit_skpnc(cx);
        emit_addlw(cx, "1");
        emit_mov_wf(cx, r + "H");
    } else {
        high_from_carry(cx, r);
    }
}

// byte (or word low byte) x + constant k into W, a byte, a bit, a word.
void byte_plus_constant_w(CompileContext& cx, S x, S k) {
    // The increment saves an instruction but does not set C, so this helper serves only
    // destinations that need no carry.
    if (constant_is_one(k)) {
        emit_incf_w(cx, x);
    } else {
        emit_movlw(cx, k);
        emit_addwf_w(cx, x);
    }
}

void byte_plus_constant_bit(CompileContext& cx, S x, S k, S r, int l) {
    // Bit 0 of a sum depends only on the two low bits: an odd constant flips the bit of x, an even
    // one leaves it. With x = 6 and k = 3, bit 0 of x is 0 and the result is 1, as in 9. The
    // rotate goes to W, so x itself is unchanged and its bit 0 ends up in C.
    if (constant_is_odd(k)) {
        emit_rrf_w(cx, x);
        store_inverted_carry(cx, r, l);
    } else {
        move_byte_to_bit(cx, x, r, l);
    }
}

void byte_plus_constant_word(CompileContext& cx, S x, S k, S r) {
    // The split comes first because both the low literal below and constant_high_into_result take
    // their values from it.
    split_constant(cx, k);
    emit_movlw(cx, cx.maths.const_low_text);
    emit_addwf_w(cx, x);
    emit_mov_wf(cx, r);
    // Storing W changes no flag, so C still belongs to the low-byte addition here.
    constant_high_into_result(cx, r);
}

// word x + constant k into the word r.
void word_plus_constant_word(CompileContext& cx, S x, S k, S r, void (*raw)(CompileContext&, S)) {
    const std::string rh = r + "H";
    if (same_variable(cx, r, x)) {
        if (constant_is_one(k)) {
            // An increment reports its wrap in Z, not in C, so the high byte is stepped when the
            // low byte became 0: 255 turns into 0 and the high byte grows by one, giving 256.
            emit_incf_f(cx, r);
            // The bank is chosen before the skip, because a selection written after it would be
            // the instruction skipped in place of the increment.
            emit_select_bank(cx, rh);
            emit_skpnz(cx);
            raw(cx, rh);
            return;
        }
        split_constant(cx, k);
        emit_movlw(cx, cx.maths.const_low_text);
        emit_addwf_f(cx, r);
        emit_select_bank(cx, rh);
        if (cx.maths.const_high != 0) {
            emit_movlw(cx, cx.maths.const_high_text);
            // The carry is added to the constant's high byte first. If that byte is 255, W wraps
            // to 0, which is still right for a result kept to 16 bits.
            emit_skpnc(cx);
            emit_addlw(cx, "1");
            emit_addwf_f(cx, rh);
        } else {
            // With a high byte of 0 only the carry is left to add, so one conditional increment is
            // enough.
            emit_skpnc(cx);
            raw(cx, rh);
        }
        return;
    }
    // From here r is a different variable from x, so storing the low result first cannot spoil the
    // high byte of x read below.
    split_constant(cx, k);
    emit_movlw(cx, cx.maths.const_low_text);
    emit_addwf_w(cx, x);
    emit_mov_wf(cx, r);
    if (cx.maths.const_high != 0) {
        emit_movlw(cx, cx.maths.const_high_text);
        emit_skpnc(cx);
        emit_addlw(cx, "1");
        emit_addwf_w(cx, x + "H");
    } else {
        // Loading the high byte of x changes Z but not C, so the carry from the low byte can still
        // be tested afterwards.
        emit_mov_fw(cx, x + "H");
        emit_skpnc(cx);
        emit_addlw(cx, "1");
    }
    emit_mov_wf(cx, rh);
}

// W := x, then + bit (v, i): "Mov@fw x", "Btf@sc v,i", "Addlw 1".
void byte_plus_bit_w(CompileContext& cx, S x, S v, int i) {
    emit_mov_fw(cx, x);
    emit_btf_sc(cx, v, i);
    emit_addlw(cx, "1");
}

// byte x + bit (v, i) into the byte r; in place when r is x and v lies in r's bank.
void byte_plus_bit_byte(CompileContext& cx, S x, S v, int i, S r) {
    // One bank selection has to serve both the bit test and the increment behind it, since a
    // second selection between them would take the skipped place. Otherwise the sum goes through
    // W.
    if (same_variable(cx, r, x) && same_bank(cx, v, r)) {
        emit_select_bank(cx, r);
        emit_btfsc(cx, v, i);
        raw_incf(cx, r);
        return;
    }
    byte_plus_bit_w(cx, x, v, i);
    emit_mov_wf(cx, r);
}

// byte x + bit (v, i) into the word r (the high byte is the carry).
void byte_plus_bit_word(CompileContext& cx, S x, S v, int i, S r) {
    emit_mov_fw(cx, x);
    // When the bit is 0 the Addlw is skipped and C would keep an older value, which would end up
    // in the high byte. Cleared first, 255 + 0 gives high byte 0 and 255 + 1 gives low 0, high 1.
    emit_clrc(cx);
    emit_btf_sc(cx, v, i);
    emit_addlw(cx, "1");
    emit_mov_wf(cx, r);
    high_from_carry(cx, r);
}

// word x + bit (v, i) into the word r.
void word_plus_bit_word(CompileContext& cx, S x, S v, int i, S r) {
    // W becomes 0 or 1 and is then added in either case. The addition therefore always sets C, and
    // no clearing is needed beforehand.
    emit_clrw(cx);
    emit_btf_sc(cx, v, i);
    emit_movlw(cx, "1");
    if (same_variable(cx, r, x)) {
        emit_addwf_f(cx, r);
        // Selected ahead of the skip, as the raw increment brings no bank selection of its own.
        emit_select_bank(cx, r + "H");
        emit_skpnc(cx);
        raw_incf_blank(cx, r + "H");
        return;
    }
    emit_addwf_w(cx, x);
    emit_mov_wf(cx, r);
    emit_mov_fw(cx, x + "H");
    emit_skpnc(cx);
    emit_addlw(cx, "1");
    emit_mov_wf(cx, r + "H");
}

// constant k + bit (v, i) into W / a byte / a word.
void constant_plus_bit_w(CompileContext& cx, S k, S v, int i) {
    emit_movlw(cx, k);
    emit_btf_sc(cx, v, i);
    emit_addlw(cx, "1");
}

void constant_plus_bit_bit(CompileContext& cx, S k, S v, int i, S r, int l) {
    // Adding an odd constant flips the lowest bit and adding an even one keeps it, so no sum is
    // computed: 3 + 1 = 4 stores 0, 2 + 1 = 3 stores 1.
    if (constant_is_odd(k)) {
        store_inverted_bit(cx, v, i, r, l);
    } else {
        move_bit_to_bit(cx, v, i, r, l);
    }
}

void constant_plus_bit_word(CompileContext& cx, S k, S v, int i, S r) {
    split_constant(cx, k);
    // The bit is loaded first and the constant added without condition, so C is valid whether the
    // bit is 0 or 1. For 511 + 1 the low part 255 + 1 gives 0 with a carry, and the high byte
    // becomes 1 + 1 = 2.
    emit_clrw(cx);
    emit_btf_sc(cx, v, i);
    emit_movlw(cx, "1");
    emit_addlw(cx, cx.maths.const_low_text);
    emit_mov_wf(cx, r);
    constant_high_into_result(cx, r);
}

// Two bits: W := bit a + bit b ("Clrw", then a pair per bit).
void bit_plus_bit_w(CompileContext& cx, S a, int i, S b, int j) {
    // The sum is at most 2, so it cannot carry out of W.
    emit_clrw(cx);
    emit_btf_sc(cx, a, i);
    emit_addlw(cx, "1");
    emit_btf_sc(cx, b, j);
    emit_addlw(cx, "1");
}

// Two byte-sized operands into W: "Mov@fw x", "Addwf@W y".
void sum_w(CompileContext& cx, S x, S y) {
    // C is left as the ninth bit of the sum for callers that store a word. A word operand is named
    // by its low byte, so the same pair also serves words when only the low part of the sum is
    // wanted.
    emit_mov_fw(cx, x);
    emit_addwf_w(cx, y);
}

// byte x + word y into the word r (y's high byte plus the carry).
void byte_plus_word_word(CompileContext& cx, S x, S y, S r, void (*raw)(CompileContext&, S)) {
    // When r is y its high byte is already in place, and only a carry from the low byte has to be
    // added to it.
    if (same_variable(cx, r, y)) {
        emit_mov_fw(cx, x);
        emit_addwf_f(cx, r);
        emit_select_bank(cx, r + "H");
        emit_skpnc(cx);
        raw(cx, r + "H");
        return;
    }
    emit_mov_fw(cx, x);
    emit_addwf_w(cx, y);
    emit_mov_wf(cx, r);
    // The load keeps C, so the carry of the low bytes can be folded into W before the high byte is
    // stored.
    emit_mov_fw(cx, y + "H");
    emit_skpnc(cx);
    emit_addlw(cx, "1");
    emit_mov_wf(cx, r + "H");
}

}  // namespace

// ---- left operand a byte ----

void gen_add_bt_bt_wr(CompileContext& cx, const MathsArgs& m) { sum_w(cx, m.a, m.b); }

void gen_add_bt_bt_bt(CompileContext& cx, const MathsArgs& m) {
    // Adding into an operand that is also the destination saves the separate store. If both
    // operands are that variable, W holds its old value and the addition doubles it: 5 becomes 10.
    if (same_variable(cx, m.r, m.a)) {
        emit_mov_fw(cx, m.b);
        emit_addwf_f(cx, m.a);
    } else if (same_variable(cx, m.r, m.b)) {
        emit_mov_fw(cx, m.a);
        emit_addwf_f(cx, m.b);
    } else {
        sum_w(cx, m.a, m.b);
        emit_mov_wf(cx, m.r);
    }
}

void gen_add_bt_bt_bi(CompileContext& cx, const MathsArgs& m) {
    sum_w(cx, m.a, m.b);
    move_wreg_to_bit(cx, m.r, m.l);
}

void gen_add_bt_bt_wd(CompileContext& cx, const MathsArgs& m) {
    sum_w(cx, m.a, m.b);
    // The store leaves C untouched, and high_from_carry turns it into the high byte, so nothing
    // that changes C may come between the addition and that call.
    emit_mov_wf(cx, m.r);
    high_from_carry(cx, m.r);
}

void gen_add_bt_nm_wr(CompileContext& cx, const MathsArgs& m) { byte_plus_constant_w(cx, m.a, m.b); }

void gen_add_bt_nm_bt(CompileContext& cx, const MathsArgs& m) {
    if (same_variable(cx, m.r, m.a)) {
        // Incrementing in place needs neither a literal load nor W. The C it leaves stale does not
        // matter for a byte result.
        if (constant_is_one(m.b)) {
            emit_incf_f(cx, m.r);
        } else {
            emit_movlw(cx, m.b);
            emit_addwf_f(cx, m.a);
        }
        return;
    }
    byte_plus_constant_w(cx, m.a, m.b);
    emit_mov_wf(cx, m.r);
}

void gen_add_bt_nm_bi(CompileContext& cx, const MathsArgs& m) { byte_plus_constant_bit(cx, m.a, m.b, m.r, m.l); }
void gen_add_bt_nm_wd(CompileContext& cx, const MathsArgs& m) { byte_plus_constant_word(cx, m.a, m.b, m.r); }

void gen_add_bt_bi_wr(CompileContext& cx, const MathsArgs& m) { byte_plus_bit_w(cx, m.a, m.b, m.j); }
void gen_add_bt_bi_bt(CompileContext& cx, const MathsArgs& m) { byte_plus_bit_byte(cx, m.a, m.b, m.j, m.r); }

void gen_add_bt_bi_bi(CompileContext& cx, const MathsArgs& m) {
    byte_plus_bit_w(cx, m.a, m.b, m.j);
    move_wreg_to_bit(cx, m.r, m.l);
}

void gen_add_bt_bi_wd(CompileContext& cx, const MathsArgs& m) { byte_plus_bit_word(cx, m.a, m.b, m.j, m.r); }

void gen_add_bt_wd_wr(CompileContext& cx, const MathsArgs& m) { sum_w(cx, m.a, m.b); }

void gen_add_bt_wd_bt(CompileContext& cx, const MathsArgs& m) {
    // The destination is a byte, so it can coincide only with the byte operand. The word's high
    // byte plays no part: 10 + 300 stores 310 - 256 = 54.
    if (same_variable(cx, m.r, m.a)) {
        emit_mov_fw(cx, m.b);
        emit_addwf_f(cx, m.a);
    } else {
        sum_w(cx, m.a, m.b);
        emit_mov_wf(cx, m.r);
    }
}

void gen_add_bt_wd_bi(CompileContext& cx, const MathsArgs& m) {
    sum_w(cx, m.a, m.b);
    move_wreg_to_bit(cx, m.r, m.l);
}

void gen_add_bt_wd_wd(CompileContext& cx, const MathsArgs& m) { byte_plus_word_word(cx, m.a, m.b, m.r, raw_incf); }

// ---- left operand a constant ----

void gen_add_nm_bt_wr(CompileContext& cx, const MathsArgs& m) { byte_plus_constant_w(cx, m.b, m.a); }

void gen_add_nm_bt_bt(CompileContext& cx, const MathsArgs& m) {
    // Mirror of gen_add_bt_nm_bt, with the constant on the left and the variable tested against
    // the destination on the right.
    if (same_variable(cx, m.r, m.b)) {
        if (constant_is_one(m.a)) {
            emit_incf_f(cx, m.r);
        } else {
            emit_movlw(cx, m.a);
            emit_addwf_f(cx, m.r);
        }
        return;
    }
    byte_plus_constant_w(cx, m.b, m.a);
    emit_mov_wf(cx, m.r);
}

void gen_add_nm_bt_bi(CompileContext& cx, const MathsArgs& m) { byte_plus_constant_bit(cx, m.b, m.a, m.r, m.l); }
void gen_add_nm_bt_wd(CompileContext& cx, const MathsArgs& m) { byte_plus_constant_word(cx, m.b, m.a, m.r); }

void gen_add_nm_nm_wr(CompileContext& cx, const MathsArgs& m) {
    // Both values are known while compiling, so the sum is folded and no addition is emitted. The
    // 1LL factor widens it to long long, which keeps the sum of two int values from overflowing.
    // The number after cx tells the destination: 0 W, 1 byte, 2 bit, 3 word.
    store_folded_constant(cx, 0, 1LL * number_text_value(m.a) + number_text_value(m.b), MathsArgs{});
}
void gen_add_nm_nm_bt(CompileContext& cx, const MathsArgs& m) {
    // Only the destination is filled in, since the operands have already been merged into the
    // folded value.
    store_folded_constant(cx, 1, 1LL * number_text_value(m.a) + number_text_value(m.b), MathsArgs{"", 0, "", 0, m.r, 0});
}
void gen_add_nm_nm_bi(CompileContext& cx, const MathsArgs& m) {
    store_folded_constant(cx, 2, 1LL * number_text_value(m.a) + number_text_value(m.b), MathsArgs{"", 0, "", 0, m.r, m.l});
}
void gen_add_nm_nm_wd(CompileContext& cx, const MathsArgs& m) {
    store_folded_constant(cx, 3, 1LL * number_text_value(m.a) + number_text_value(m.b), MathsArgs{"", 0, "", 0, m.r, 0});
}

void gen_add_nm_bi_wr(CompileContext& cx, const MathsArgs& m) { constant_plus_bit_w(cx, m.a, m.b, m.j); }

void gen_add_nm_bi_bt(CompileContext& cx, const MathsArgs& m) {
    constant_plus_bit_w(cx, m.a, m.b, m.j);
    emit_mov_wf(cx, m.r);
}

void gen_add_nm_bi_bi(CompileContext& cx, const MathsArgs& m) { constant_plus_bit_bit(cx, m.a, m.b, m.j, m.r, m.l); }
void gen_add_nm_bi_wd(CompileContext& cx, const MathsArgs& m) { constant_plus_bit_word(cx, m.a, m.b, m.j, m.r); }

void gen_add_nm_wd_wr(CompileContext& cx, const MathsArgs& m) { byte_plus_constant_w(cx, m.b, m.a); }

void gen_add_nm_wd_bt(CompileContext& cx, const MathsArgs& m) {
    byte_plus_constant_w(cx, m.b, m.a);
    emit_mov_wf(cx, m.r);
}

void gen_add_nm_wd_bi(CompileContext& cx, const MathsArgs& m) { byte_plus_constant_bit(cx, m.b, m.a, m.r, m.l); }
// The operands are swapped so that the helper receives the word first. gen_add_wd_nm_wd uses the
// same helper but passes the other spelling of the increment line.
void gen_add_nm_wd_wd(CompileContext& cx, const MathsArgs& m) { word_plus_constant_word(cx, m.b, m.a, m.r, raw_incf); }

// ---- left operand a bit ----

void gen_add_bi_bt_wr(CompileContext& cx, const MathsArgs& m) { byte_plus_bit_w(cx, m.b, m.a, m.i); }
void gen_add_bi_bt_bt(CompileContext& cx, const MathsArgs& m) { byte_plus_bit_byte(cx, m.b, m.a, m.i, m.r); }

void gen_add_bi_bt_bi(CompileContext& cx, const MathsArgs& m) {
    byte_plus_bit_w(cx, m.b, m.a, m.i);
    move_wreg_to_bit(cx, m.r, m.l);
}

void gen_add_bi_bt_wd(CompileContext& cx, const MathsArgs& m) { byte_plus_bit_word(cx, m.b, m.a, m.i, m.r); }

void gen_add_bi_nm_wr(CompileContext& cx, const MathsArgs& m) { constant_plus_bit_w(cx, m.b, m.a, m.i); }

void gen_add_bi_nm_bt(CompileContext& cx, const MathsArgs& m) {
    constant_plus_bit_w(cx, m.b, m.a, m.i);
    emit_mov_wf(cx, m.r);
}

void gen_add_bi_nm_bi(CompileContext& cx, const MathsArgs& m) { constant_plus_bit_bit(cx, m.b, m.a, m.i, m.r, m.l); }
void gen_add_bi_nm_wd(CompileContext& cx, const MathsArgs& m) { constant_plus_bit_word(cx, m.b, m.a, m.i, m.r); }

void gen_add_bi_bi_wr(CompileContext& cx, const MathsArgs& m) { bit_plus_bit_w(cx, m.a, m.i, m.b, m.j); }

void gen_add_bi_bi_bt(CompileContext& cx, const MathsArgs& m) {
    bit_plus_bit_w(cx, m.a, m.i, m.b, m.j);
    emit_mov_wf(cx, m.r);
}

void gen_add_bi_bi_bi(CompileContext& cx, const MathsArgs& m) {
    // Bit 0 of the sum of two bits is their exclusive or. Clrw, Addlw and Xorlw each set Z from W,
    // and the bit tests leave it alone, so Z agrees with W on all four paths: with both bits set W
    // goes 0, 1, 0 and the result is 0, as for 1 + 1 = 2.
    emit_clrw(cx);
    emit_btf_sc(cx, m.a, m.i);
    emit_addlw(cx, "1");
    emit_btf_sc(cx, m.b, m.j);
    emit_xorlw(cx, "1");
    store_not_zero(cx, m.r, m.l);
}

void gen_add_bi_bi_wd(CompileContext& cx, const MathsArgs& m) {
    bit_plus_bit_w(cx, m.a, m.i, m.b, m.j);
    emit_mov_wf(cx, m.r);
    // Two bits add up to 2 at most, so the high byte is always 0 and needs no carry.
    emit_clr_f(cx, m.r + "H");
}

void gen_add_bi_wd_wr(CompileContext& cx, const MathsArgs& m) { byte_plus_bit_w(cx, m.b, m.a, m.i); }

void gen_add_bi_wd_bt(CompileContext& cx, const MathsArgs& m) {
    byte_plus_bit_w(cx, m.b, m.a, m.i);
    emit_mov_wf(cx, m.r);
}

void gen_add_bi_wd_bi(CompileContext& cx, const MathsArgs& m) {
    byte_plus_bit_w(cx, m.b, m.a, m.i);
    move_wreg_to_bit(cx, m.r, m.l);
}

void gen_add_bi_wd_wd(CompileContext& cx, const MathsArgs& m) { word_plus_bit_word(cx, m.b, m.a, m.i, m.r); }

// ---- left operand a word ----

void gen_add_wd_bt_wr(CompileContext& cx, const MathsArgs& m) { sum_w(cx, m.b, m.a); }

void gen_add_wd_bt_bt(CompileContext& cx, const MathsArgs& m) {
    // Only the byte operand can be the destination here; the low byte of the word is then added
    // straight into it.
    if (same_variable(cx, m.r, m.b)) {
        emit_mov_fw(cx, m.a);
        emit_addwf_f(cx, m.r);
    } else {
        sum_w(cx, m.b, m.a);
        emit_mov_wf(cx, m.r);
    }
}

void gen_add_wd_bt_bi(CompileContext& cx, const MathsArgs& m) {
    sum_w(cx, m.b, m.a);
    move_wreg_to_bit(cx, m.r, m.l);
}

// Shares its helper with gen_add_bt_wd_wd. Apart from the operand order only the increment's
// spelling differs, so a change to the carry handling there affects both.
void gen_add_wd_bt_wd(CompileContext& cx, const MathsArgs& m) { byte_plus_word_word(cx, m.b, m.a, m.r, raw_incf_blank); }

void gen_add_wd_nm_wr(CompileContext& cx, const MathsArgs& m) { byte_plus_constant_w(cx, m.a, m.b); }

void gen_add_wd_nm_bt(CompileContext& cx, const MathsArgs& m) {
    byte_plus_constant_w(cx, m.a, m.b);
    emit_mov_wf(cx, m.r);
}

void gen_add_wd_nm_bi(CompileContext& cx, const MathsArgs& m) { byte_plus_constant_bit(cx, m.a, m.b, m.r, m.l); }
void gen_add_wd_nm_wd(CompileContext& cx, const MathsArgs& m) { word_plus_constant_word(cx, m.a, m.b, m.r, raw_incf_blank); }

void gen_add_wd_bi_wr(CompileContext& cx, const MathsArgs& m) { byte_plus_bit_w(cx, m.a, m.b, m.j); }

void gen_add_wd_bi_bt(CompileContext& cx, const MathsArgs& m) {
    byte_plus_bit_w(cx, m.a, m.b, m.j);
    emit_mov_wf(cx, m.r);
}

void gen_add_wd_bi_bi(CompileContext& cx, const MathsArgs& m) {
    byte_plus_bit_w(cx, m.a, m.b, m.j);
    move_wreg_to_bit(cx, m.r, m.l);
}

void gen_add_wd_bi_wd(CompileContext& cx, const MathsArgs& m) { word_plus_bit_word(cx, m.a, m.b, m.j, m.r); }

void gen_add_wd_wd_wr(CompileContext& cx, const MathsArgs& m) { sum_w(cx, m.a, m.b); }

void gen_add_wd_wd_bt(CompileContext& cx, const MathsArgs& m) {
    // No in-place form is tried, because a byte destination cannot be one of the two word
    // operands.
    sum_w(cx, m.a, m.b);
    emit_mov_wf(cx, m.r);
}

void gen_add_wd_wd_bi(CompileContext& cx, const MathsArgs& m) {
    sum_w(cx, m.a, m.b);
    move_wreg_to_bit(cx, m.r, m.l);
}

void gen_add_wd_wd_wd(CompileContext& cx, const MathsArgs& m) {
    const std::string rh = m.r + "H";
    const bool r_is_a = same_variable(cx, m.r, m.a);
    // If both operands are r, other is r too. This still works, because the low byte is finished
    // before the high byte is read and changed: 384 + 384 gives low 128 + 128 = 0 with a carry,
    // then high 1 + (1 + 1) = 3, which is 768.
    if (r_is_a || same_variable(cx, m.r, m.b)) {
        // In place: the other operand is added into r.
        const std::string& other = r_is_a ? m.b : m.a;
        emit_mov_fw(cx, other);
        emit_addwf_f(cx, m.r);
        emit_mov_fw(cx, other + "H");
        emit_skpnc(cx);
        // A high byte of 255 plus the carry wraps to 0. The sum is still right modulo 65536, and
        // the carry lost this way is not used by this member.
        emit_addlw(cx, "1");
        emit_addwf_f(cx, rh);
        return;
    }
    // r is neither operand here, so its low byte can be stored before the operands' high bytes are
    // read.
    sum_w(cx, m.a, m.b);
    emit_mov_wf(cx, m.r);
    emit_mov_fw(cx, m.a + "H");
    emit_skpnc(cx);
    emit_addlw(cx, "1");
    emit_addwf_w(cx, m.b + "H");
    emit_mov_wf(cx, rh);
}

// ---- the dispatcher's entry ----

namespace {
using MemberCall = void (*)(CompileContext& cx, const MathsArgs& m);
// The order is fixed by the index: left kind * 16 + right kind * 4 + destination, with operand
// kinds counted byte 0, constant 1, bit 2, word 3 and destinations W 0, byte 1, bit 2, word 3. A
// bit plus a word into a byte is 2 * 16 + 3 * 4 + 1 = 45, gen_add_bi_wd_bt. Moving an entry
// silently changes which code is generated.
const MemberCall kMembers[64] = {
    gen_add_bt_bt_wr, gen_add_bt_bt_bt, gen_add_bt_bt_bi, gen_add_bt_bt_wd,
    gen_add_bt_nm_wr, gen_add_bt_nm_bt, gen_add_bt_nm_bi, gen_add_bt_nm_wd,
    gen_add_bt_bi_wr, gen_add_bt_bi_bt, gen_add_bt_bi_bi, gen_add_bt_bi_wd,
    gen_add_bt_wd_wr, gen_add_bt_wd_bt, gen_add_bt_wd_bi, gen_add_bt_wd_wd,
    gen_add_nm_bt_wr, gen_add_nm_bt_bt, gen_add_nm_bt_bi, gen_add_nm_bt_wd,
    gen_add_nm_nm_wr, gen_add_nm_nm_bt, gen_add_nm_nm_bi, gen_add_nm_nm_wd,
    gen_add_nm_bi_wr, gen_add_nm_bi_bt, gen_add_nm_bi_bi, gen_add_nm_bi_wd,
    gen_add_nm_wd_wr, gen_add_nm_wd_bt, gen_add_nm_wd_bi, gen_add_nm_wd_wd,
    gen_add_bi_bt_wr, gen_add_bi_bt_bt, gen_add_bi_bt_bi, gen_add_bi_bt_wd,
    gen_add_bi_nm_wr, gen_add_bi_nm_bt, gen_add_bi_nm_bi, gen_add_bi_nm_wd,
    gen_add_bi_bi_wr, gen_add_bi_bi_bt, gen_add_bi_bi_bi, gen_add_bi_bi_wd,
    gen_add_bi_wd_wr, gen_add_bi_wd_bt, gen_add_bi_wd_bi, gen_add_bi_wd_wd,
    gen_add_wd_bt_wr, gen_add_wd_bt_bt, gen_add_wd_bt_bi, gen_add_wd_bt_wd,
    gen_add_wd_nm_wr, gen_add_wd_nm_bt, gen_add_wd_nm_bi, gen_add_wd_nm_wd,
    gen_add_wd_bi_wr, gen_add_wd_bi_bt, gen_add_wd_bi_bi, gen_add_wd_bi_wd,
    gen_add_wd_wd_wr, gen_add_wd_wd_bt, gen_add_wd_wd_bi, gen_add_wd_wd_wd,
};
}  // namespace

void gen_add_family(CompileContext& cx, int index, const MathsArgs& m) {
    // An index outside the table writes nothing and reports nothing.
    if (index >= 0 && index < 64) kMembers[index](cx, m);
}

}  // namespace kivo
