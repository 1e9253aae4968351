// The "&", "|" and "^" families: inline code only, no routine and no request
// flag. A BIT operand counts as the value 0 or 1, a byte as a word whose high
// byte is 0; two constants are folded. The "|" members write the "^" members'
// lines with the inclusive-or mnemonics, except where a constant and a bit
// make a BIT result, which "|" sets directly for an odd constant.
#include "compiler/codegen/arith_families.h"
#include "compiler/codegen/arith_shared.h"
#include "compiler/codegen/gen_multiply.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/emitters.h"

namespace kivo {

namespace {

using S = const std::string&;

enum class Logic { And, Or, Xor };

// One operator's mnemonics.
struct Bitwise {
    Logic logic;
    // "op_w" leaves the result in W and the register as it was, "op_f" writes it back into the
    // register. The callers below pick "op_f" when the result variable is also an operand, which
    // saves the separate store.
    void (*op_w)(CompileContext&, S);  // Andwf@W / Iorwf@W / Xorwf@W
    void (*op_f)(CompileContext&, S);  // Andwf@F / Iorwf@F / Xorwf@F
    void (*op_l)(CompileContext&, S);  // Andlw / Iorlw / Xorlw

    // AND has its own branches because a 0 operand gives 0, while x | 0 and x ^ 0 both give x. An
    // absent high byte or a clear bit therefore clears the result under "&" but leaves the other
    // operand unchanged under "|" and "^".
    bool is_and() const { return logic == Logic::And; }
};

const Bitwise kAnd{Logic::And, emit_andwf_w, emit_andwf_f, emit_andlw};
const Bitwise kOr{Logic::Or, emit_iorwf_w, emit_iorwf_f, emit_iorlw};
const Bitwise kXor{Logic::Xor, emit_xorwf_w, emit_xorwf_f, emit_xorlw};

std::string bit0_text(S k) { return constant_is_odd(k) ? "1" : "0"; }

// Bit l of r := 1 when Z is set (W was 0), else 0.
void store_zero(CompileContext& cx, S r, int l) {
    // The bank is selected before the tests because a skip passes over one instruction: a bank
    // switch between the test and the bit write would be skipped in place of the write. Neither
    // bit write changes Z, so both tests see the same flag and exactly one write runs.
    emit_select_bank(cx, r);
    emit_skpnz(cx);
    emit_bsf(cx, r, l);
    emit_skpz(cx);
    emit_bcf(cx, r, l);
}

// The value in W stored as a byte-wide result: W, byte, bit 0, word with a
// clear high byte.
void store_w(CompileContext& cx, int result, const MathsArgs& m) {
    switch (result) {
        case kToW: break;
        case kToByte: move_wreg_to_byte(cx, m.r); break;
        case kToBit: move_wreg_to_bit(cx, m.r, m.l); break;
        default: move_wreg_to_word(cx, m.r); break;
    }
}

// ---- two byte-wide operands ----

void two_bytes(const Bitwise& op, CompileContext& cx, const MathsArgs& m, int result) {
    if (result == kToByte) {
        // Working in place is possible for either operand because the three operators are
        // commutative: the operand that is not the result goes into W and the result register is
        // combined with it.
        if (same_variable(cx, m.r, m.a)) {
            emit_mov_fw(cx, m.b);
            op.op_f(cx, m.a);
            return;
        }
        if (same_variable(cx, m.r, m.b)) {
            emit_mov_fw(cx, m.a);
            op.op_f(cx, m.b);
            return;
        }
    }
    emit_mov_fw(cx, m.a);
    op.op_w(cx, m.b);
    store_w(cx, result, m);
}

// A byte x and a word y, in either order.
void byte_and_word(const Bitwise& op, CompileContext& cx, const MathsArgs& m, int result, S x, S y) {
    // A byte result depends on the low bytes alone, so the word's high byte is not read here or in
    // the last path below.
    if (result == kToByte && same_variable(cx, m.r, x)) {
        emit_mov_fw(cx, y);
        op.op_f(cx, x);
        return;
    }
    if (result == kToWord) {
        emit_mov_fw(cx, x);
        // With the result in the word operand, its high byte already holds the right value for "|"
        // and "^" (0 op high = high). Only "&" has to clear it.
        if (same_variable(cx, m.r, y)) {
            op.op_f(cx, m.r);
            if (op.is_and()) emit_clr_f(cx, m.r + "H");
            return;
        }
        op.op_w(cx, y);
        // The low byte is stored before the high byte is dealt with, since the copy of the high
        // byte may go through W.
        emit_mov_wf(cx, m.r);
        if (op.is_and()) {
            emit_clr_f(cx, m.r + "H");
        } else {
            move_byte_to_byte(cx, y + "H", m.r + "H");
        }
        return;
    }
    emit_mov_fw(cx, x);
    op.op_w(cx, y);
    store_w(cx, result, m);
}

void two_words(const Bitwise& op, CompileContext& cx, const MathsArgs& m, int result) {
    // W, byte and bit results come from the low bytes: the operators work bit by bit, so nothing
    // carries down from the high bytes.
    if (result != kToWord) {
        emit_mov_fw(cx, m.a);
        op.op_w(cx, m.b);
        store_w(cx, result, m);
        return;
    }
    // When both operands are the result variable, "other" is that same variable and the code still
    // holds, because each byte is read into W before it is rewritten.
    const bool r_is_a = same_variable(cx, m.r, m.a);
    if (r_is_a || same_variable(cx, m.r, m.b)) {
        const std::string& other = r_is_a ? m.b : m.a;
        emit_mov_fw(cx, other);
        op.op_f(cx, m.r);
        emit_mov_fw(cx, other + "H");
        op.op_f(cx, m.r + "H");
        return;
    }
    // The halves are independent: for 0x1234 & 0x0FF0 the low bytes give 0x30 and the high bytes
    // 0x02, so the result is 0x0230.
    emit_mov_fw(cx, m.a);
    op.op_w(cx, m.b);
    emit_mov_wf(cx, m.r);
    emit_mov_fw(cx, m.a + "H");
    op.op_w(cx, m.b + "H");
    emit_mov_wf(cx, m.r + "H");
}

// ---- a constant k with a byte or word x ----

// A BIT result of x op k.
void constant_into_bit(const Bitwise& op, CompileContext& cx, const MathsArgs& m, S x, S k, bool or_sets) {
    if (op.is_and()) {
        // W gets 1 or 0 from the constant's bit 0, so the AND with x drops the other bits of x and
        // Z alone tells the result. For an even constant W is 0 and the result bit becomes 0.
        emit_movlw(cx, bit0_text(k));
        emit_andwf_w(cx, x);
        store_not_zero(cx, m.r, m.l);
    } else if (!constant_is_odd(k)) {
        // An even constant has bit 0 clear, so for "|" and "^" the result is bit 0 of x unchanged.
        move_byte_to_bit(cx, x, m.r, m.l);
    } else if (or_sets && op.logic == Logic::Or) {
        emit_bs_f(cx, m.r, m.l);
    } else {
        emit_mov_fw(cx, x);
        op.op_l(cx, k);
        move_wreg_to_bit(cx, m.r, m.l);
    }
}

void byte_with_constant(const Bitwise& op, CompileContext& cx, const MathsArgs& m, int result, S x, S k) {
    switch (result) {
        case kToBit: constant_into_bit(op, cx, m, x, k, false); return;
        case kToWord:
            // The two halves are left in cx.maths as text. The low half is combined with x, and
            // the high half meets the zero high byte of x.
            split_constant(cx, k);
            emit_movlw(cx, cx.maths.const_low_text);
            op.op_w(cx, x);
            emit_mov_wf(cx, m.r);
            if (op.is_and()) {
                emit_clr_f(cx, m.r + "H");
            } else {
                emit_mov_lf(cx, cx.maths.const_high_text, m.r + "H");  // 0 op hi = hi
            }
            return;
        default:
            emit_movlw(cx, k);
            // Here k is already in W, so a result that is x itself needs just the one instruction
            // on the register.
            if (result == kToByte && same_variable(cx, m.r, x)) {
                op.op_f(cx, x);
                return;
            }
            op.op_w(cx, x);
            if (result == kToByte) emit_mov_wf(cx, m.r);
            return;
    }
}

void word_with_constant(const Bitwise& op, CompileContext& cx, const MathsArgs& m, int result, S x, S k,
                        bool constant_first) {
    switch (result) {
        // "constant_first" goes on as "or_sets": an odd constant written before the word sets a
        // "|" result directly, one written after it takes the computed form.
        case kToBit: constant_into_bit(op, cx, m, x, k, constant_first); return;
        case kToWord:
            split_constant(cx, k);
            {
                // Both halves are copied because the emit calls receive the same context; the
                // copies do not depend on what those calls do to cx.maths.
                const std::string lo = cx.maths.const_low_text;
                const std::string hi = cx.maths.const_high_text;
                emit_movlw(cx, lo);
                // In place, W is reloaded between the halves. The constant 384, for example,
                // splits into 128 for the low byte and 1 for the high byte.
                if (same_variable(cx, m.r, x)) {
                    op.op_f(cx, m.r);
                    emit_movlw(cx, hi);
                    op.op_f(cx, m.r + "H");
                    return;
                }
                op.op_w(cx, x);
                emit_mov_wf(cx, m.r);
                emit_movlw(cx, hi);
                op.op_w(cx, x + "H");
                emit_mov_wf(cx, m.r + "H");
            }
            return;
        default:
            emit_movlw(cx, k);
            op.op_w(cx, x);
            if (result == kToByte) emit_mov_wf(cx, m.r);
            return;
    }
}

// ---- a bit v.vb with a byte or word x ----

// W := x op bit (bit 0 only for "&").
void bit_with_byte_w(const Bitwise& op, CompileContext& cx, S x, S v, int vb) {
    emit_mov_fw(cx, x);
    // "&" keeps bit 0 of x and clears W when the bit is 0; a set bit skips the clear. For "|" and
    // "^" a clear bit skips the operation, leaving x as it was. With x = 6 and the bit set, W ends
    // as 0 for "&" and 7 for the other two.
    if (op.is_and()) {
        emit_andlw(cx, "1");
        emit_btf_ss(cx, v, vb);
        emit_clrw(cx);
    } else {
        emit_btf_sc(cx, v, vb);
        op.op_l(cx, "1");
    }
}

// W := (x AND 1) op bit, Z set when it is 0.
void bit_with_byte_low_bit(const Bitwise& op, CompileContext& cx, S x, S v, int vb) {
    emit_mov_fw(cx, x);
    // Masking to bit 0 first is what makes Z usable: otherwise the upper bits of x would keep W
    // nonzero. If the later instruction is skipped, Z still stands from this AND. For x = 5 ^ 1, W
    // goes 5, 1, 0 and Z is set.
    emit_andlw(cx, "1");
    if (op.is_and()) {
        emit_btf_ss(cx, v, vb);
        emit_clrw(cx);
    } else {
        emit_btf_sc(cx, v, vb);
        op.op_l(cx, "1");
    }
}

void bit_with_byte(const Bitwise& op, CompileContext& cx, const MathsArgs& m, int result, S x, S v, int vb,
                   bool byte_first) {
    // The same-bank condition matters for "|" and "^", where the operation on the result directly
    // follows the skip test: a bank switch placed between them would be skipped instead of the
    // operation.
    if (result == kToByte && same_variable(cx, m.r, x) && same_bank(cx, v, m.r)) {
        if (op.is_and()) {
            emit_clrw(cx);
            emit_btf_sc(cx, v, vb);
            emit_movlw(cx, "1");
        } else {
            emit_movlw(cx, "1");
            emit_btf_sc(cx, v, vb);
        }
        // For "&" this runs in both cases, with W holding the bit's value. For "|" and "^" it is
        // skipped when the bit is clear, which leaves the result register unchanged.
        op.op_f(cx, m.r);
        return;
    }
    if (result == kToBit) {
        // Both forms give the same bit. The first tests Z after masking; the second leaves the
        // upper bits of x in W, so it has to copy bit 0 rather than test Z.
        if (op.is_and() || !byte_first) {
            bit_with_byte_low_bit(op, cx, x, v, vb);
            store_not_zero(cx, m.r, m.l);
        } else {
            bit_with_byte_w(op, cx, x, v, vb);
            move_wreg_to_bit(cx, m.r, m.l);
        }
        return;
    }
    bit_with_byte_w(op, cx, x, v, vb);
    store_w(cx, result, m);
}

void bit_with_word(const Bitwise& op, CompileContext& cx, const MathsArgs& m, int result, S x, S v, int vb) {
    if (result == kToBit) {
        bit_with_byte_low_bit(op, cx, x, v, vb);
        store_not_zero(cx, m.r, m.l);
        return;
    }
    if (result != kToWord) {
        bit_with_byte_w(op, cx, x, v, vb);
        store_w(cx, result, m);
        return;
    }
    const bool in_place = same_variable(cx, m.r, x);
    // W becomes the bit's value, 0 or 1, before the AND. The AND itself is not skipped, so this
    // path needs no check that the bit and the result share a bank.
    if (op.is_and()) {
        emit_clrw(cx);
        emit_btf_sc(cx, v, vb);
        emit_movlw(cx, "1");
        if (in_place) {
            emit_andwf_f(cx, m.r);
        } else {
            emit_andwf_w(cx, x);
            emit_mov_wf(cx, m.r);
        }
        emit_clr_f(cx, m.r + "H");
        return;
    }
    // A bit can change just bit 0 of the word, so in place the high byte stays untouched.
    if (in_place && same_bank(cx, v, m.r)) {
        emit_movlw(cx, "1");
        emit_btf_sc(cx, v, vb);
        op.op_f(cx, m.r);
        return;
    }
    bit_with_byte_w(op, cx, x, v, vb);
    emit_mov_wf(cx, m.r);
    // An in-place result in another bank than the bit also comes here, and its high byte is then
    // copied onto itself.
    move_byte_to_byte(cx, x + "H", m.r + "H");
}

// ---- a constant k with a bit v.vb ----

void bit_with_constant(const Bitwise& op, CompileContext& cx, const MathsArgs& m, int result, S k, S v, int vb) {
    if (result == kToBit) {
        const bool odd = constant_is_odd(k);
        if (op.is_and()) {
            if (odd) {
                // k & bit has the bit's value when k is odd and 0 when k is even; for "|" and "^"
                // an even k likewise leaves the bit as it is.
                move_bit_to_bit(cx, v, vb, m.r, m.l);
            } else {
                emit_bc_f(cx, m.r, m.l);
            }
        } else if (!odd) {
            move_bit_to_bit(cx, v, vb, m.r, m.l);
        } else if (op.logic == Logic::Or) {
            emit_bs_f(cx, m.r, m.l);
        } else {
            // An odd constant inverts the bit under "^". W takes the bit's value and the
            // exclusive-or with 1 flips it and sets Z to match: a set bit gives 1 ^ 1 = 0, so the
            // result is cleared.
            emit_clrw(cx);
            emit_btf_sc(cx, v, vb);
            emit_movlw(cx, "1");
            emit_xorlw(cx, "1");
            store_not_zero(cx, m.r, m.l);
        }
        return;
    }
    std::string high;
    if (op.is_and()) {
        emit_movlw(cx, bit0_text(k));
        emit_btf_ss(cx, v, vb);
        emit_clrw(cx);
    } else {
        // The high half is kept for the store after the test, since the bit affects the low half
        // alone. For 258 ^ 1 the low byte 2 becomes 3 and the high byte stays 1, giving 259.
        if (result == kToWord) {
            split_constant(cx, k);
            high = cx.maths.const_high_text;
            emit_movlw(cx, cx.maths.const_low_text);
        } else {
            emit_movlw(cx, k);
        }
        emit_btf_sc(cx, v, vb);
        op.op_l(cx, "1");
    }
    // The high byte of a "&" word result is 0, so that case goes to store_w, which clears it.
    if (result == kToWord && !op.is_and()) {
        emit_mov_wf(cx, m.r);
        emit_mov_lf(cx, high, m.r + "H");
        return;
    }
    store_w(cx, result, m);
}

// ---- two bits ----

void two_bits(const Bitwise& op, CompileContext& cx, const MathsArgs& m, int result) {
    if (op.is_and()) {
        if (result == kToBit) {
            // Counts the clear bits: none clear sets the result.
            emit_clrw(cx);
            // Z follows W throughout: the clear sets it and an addition of 1 resets it, so it is
            // still set at the end just when both tests skipped their addition.
            emit_btf_ss(cx, m.a, m.i);
            emit_addlw(cx, "1");
            emit_btf_ss(cx, m.b, m.j);
            emit_addlw(cx, "1");
            store_zero(cx, m.r, m.l);
            return;
        }
        // W starts at 1 and either clear bit zeroes it. Loading a literal does not update Z, so
        // this shorter form suits results taken from W but not the bit result above.
        emit_movlw(cx, "1");
        emit_btf_ss(cx, m.a, m.i);
        emit_clrw(cx);
        emit_btf_ss(cx, m.b, m.j);
        emit_clrw(cx);
        store_w(cx, result, m);
        return;
    }
    // W becomes the first bit's value, then a set second bit combines it with 1. Two set bits give
    // 1 for "|" and 0 for "^", and Z agrees with W at the end.
    emit_clrw(cx);
    emit_btf_sc(cx, m.a, m.i);
    emit_addlw(cx, "1");
    emit_btf_sc(cx, m.b, m.j);
    op.op_l(cx, "1");
    if (result == kToBit) {
        store_not_zero(cx, m.r, m.l);
    } else {
        store_w(cx, result, m);
    }
}

// The operation runs on the full values; fitting the outcome to the result kind is left to
// store_folded_constant.
void fold(const Bitwise& op, CompileContext& cx, const MathsArgs& m, int result) {
    const long long a = constant_operand_value(m.a);
    const long long b = constant_operand_value(m.b);
    const long long v = op.logic == Logic::And ? (a & b) : op.logic == Logic::Or ? (a | b) : (a ^ b);
    store_folded_constant(cx, result, v, m);
}

void bitwise_family(const Bitwise& op, CompileContext& cx, int index, const MathsArgs& m) {
    // An index outside the 64 members emits nothing and reports nothing.
    if (index < 0 || index > 63) return;
    const MemberKinds k = member_kinds(index);
    const int r = k.result;
    // One number stands for the pair of operand kinds. Mirrored pairs share a handler with the
    // operands exchanged, and the bit number moves with its operand: m.i belongs to m.a and m.j to
    // m.b. The true and false arguments pass on the written order where it changes the
    // instructions chosen.
    switch (k.left * 4 + k.right) {
        case kByte * 4 + kByte: two_bytes(op, cx, m, r); break;
        case kByte * 4 + kNumber: byte_with_constant(op, cx, m, r, m.a, m.b); break;
        case kByte * 4 + kBit: bit_with_byte(op, cx, m, r, m.a, m.b, m.j, true); break;
        case kByte * 4 + kWord: byte_and_word(op, cx, m, r, m.a, m.b); break;
        case kNumber * 4 + kByte: byte_with_constant(op, cx, m, r, m.b, m.a); break;
        case kNumber * 4 + kNumber: fold(op, cx, m, r); break;
        case kNumber * 4 + kBit: bit_with_constant(op, cx, m, r, m.a, m.b, m.j); break;
        case kNumber * 4 + kWord: word_with_constant(op, cx, m, r, m.b, m.a, true); break;
        case kBit * 4 + kByte: bit_with_byte(op, cx, m, r, m.b, m.a, m.i, false); break;
        case kBit * 4 + kNumber: bit_with_constant(op, cx, m, r, m.b, m.a, m.i); break;
        case kBit * 4 + kBit: two_bits(op, cx, m, r); break;
        case kBit * 4 + kWord: bit_with_word(op, cx, m, r, m.b, m.a, m.i); break;
        case kWord * 4 + kByte: byte_and_word(op, cx, m, r, m.b, m.a); break;
        case kWord * 4 + kNumber: word_with_constant(op, cx, m, r, m.a, m.b, false); break;
        case kWord * 4 + kBit: bit_with_word(op, cx, m, r, m.a, m.b, m.j); break;
        default: two_words(op, cx, m, r); break;
    }
}

}  // namespace

void gen_and_family(CompileContext& cx, int index, const MathsArgs& m) { bitwise_family(kAnd, cx, index, m); }
void gen_or_family(CompileContext& cx, int index, const MathsArgs& m) { bitwise_family(kOr, cx, index, m); }
void gen_xor_family(CompileContext& cx, int index, const MathsArgs& m) { bitwise_family(kXor, cx, index, m); }

}  // namespace kivo
