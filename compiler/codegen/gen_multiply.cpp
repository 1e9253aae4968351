#include "compiler/codegen/gen_multiply.h"

#include "compiler/codegen/arith_families.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"

namespace kivo {

// Gives a routine its operand as a full word, whatever its kind. "bit" is read just for a BIT
// operand, and the last case takes a word. The divide family loads its operands through this
// function too.
void load_routine_word(CompileContext& cx, int code, const std::string& name, int bit, const std::string& reg) {
    switch (code) {
        case kByte: move_byte_to_word(cx, name, reg); break;
        case kNumber: move_num_to_word(cx, name, reg); break;
        case kBit: move_bit_to_word(cx, name, bit, reg); break;
        default: move_word_to_word(cx, name, reg); break;
    }
}

long long constant_operand_value(const std::string& k) { return number_text_value(k); }

namespace {

using S = const std::string&;

// For the product 0x12345678, Low is 0x5678, High is 0x1234 and Middle is 0x3456.
enum class Product { Low, High, Middle };  // "*", "**", "*/"

// W (the low byte of a value) into the result: W, byte, bit (bit 0), word
// (high byte cleared).
void store_w(CompileContext& cx, int result, const MathsArgs& m) {
    switch (result) {
        case kToW: break;
        case kToByte: move_wreg_to_byte(cx, m.r); break;
        case kToBit: move_wreg_to_bit(cx, m.r, m.l); break;
        default: move_wreg_to_word(cx, m.r); break;
    }
}

// The result taken from the product registers after the call.
void store_product(CompileContext& cx, Product p, int result, const MathsArgs& m) {
    switch (p) {
        case Product::Low:
            // This relies on W still holding the product's lowest byte when the routine returns,
            // so nothing that changes W may be emitted between the call and this store.
            if (result == kToWord) {
                move_wreg_and_high_to_word(cx, "PP2", m.r);
            } else {
                store_w(cx, result, m);  // W holds PP2
            }
            break;
        case Product::High:
            switch (result) {
                case kToW: move_byte_to_wreg(cx, "PP0"); break;
                case kToByte: move_byte_to_byte(cx, "PP0", m.r); break;
                // The bit result is bit 0 of the selected part, so here it is bit 16 of the
                // product, and bit 8 for the middle part below.
                case kToBit: move_byte_to_bit(cx, "PP0", m.r, m.l); break;
                default: move_word_to_word(cx, "PP0", m.r); break;
            }
            break;
        case Product::Middle:
            switch (result) {
                case kToW: move_byte_to_wreg(cx, "PP2H"); break;
                case kToByte: move_byte_to_byte(cx, "PP2H", m.r); break;
                case kToBit: move_byte_to_bit(cx, "PP2H", m.r, m.l); break;
                default:
                    // The middle part straddles two registers: its low byte is the high byte of
                    // PP2 and its high byte is the low byte of PP0.
                    move_byte_to_byte(cx, "PP2H", m.r);
                    move_byte_to_byte(cx, "PP0", m.r + "H");
                    break;
            }
            break;
    }
}

// The general multiply: first factor into PP3, second into PP1 (swapped: the
// second into PP3), the call, the result.
void general_multiply(CompileContext& cx, Product p, const MemberKinds& k, const MathsArgs& m, bool swapped = false) {
    // Requests the routine that the far call below needs, so a path that emits the call has to
    // come through here.
    cx.pass.request.need_m_py = 1;
    // Swapping changes which operand goes into which register, not the product. Callers use it to
    // put the variable into PP3 and the constant into PP1 when the constant was written first.
    if (swapped) {
        load_routine_word(cx, k.right, m.b, m.j, "PP3");
        load_routine_word(cx, k.left, m.a, m.i, "PP1");
    } else {
        load_routine_word(cx, k.left, m.a, m.i, "PP3");
        load_routine_word(cx, k.right, m.b, m.j, "PP1");
    }
    emit_far_call(cx, "m@py");
    store_product(cx, p, k.result, m);
}

void fold(CompileContext& cx, Product p, int result, const MathsArgs& m) {
    const long long product = constant_operand_value(m.a) * constant_operand_value(m.b);
    long long value = product;
    if (p == Product::High) value = product / 65536;
    if (p == Product::Middle) value = product / 256;
    store_folded_constant(cx, result, value, m);
}

// The pair "Clrc", "Rlf@F r", `times` times.
void double_in_place(CompileContext& cx, S r, int times) {
    for (int n = 0; n < times; ++n) {
        // The carry is cleared before each rotation because the previous one left its old bit 7
        // there. Doubling 0xC1 gives 0x82 with carry 1; without the clear, the next step would
        // give 0x05 instead of 0x04.
        emit_clrc(cx);
        emit_rlf_f(cx, r);
    }
}

// ---- "*" with a BIT operand: the bit selects the value ----

// x (byte or word low byte) AND-selected by v.vb, then stored.
void select_byte(CompileContext& cx, S x, S v, int vb, int result, const MathsArgs& m) {
    // Multiplying by a bit either keeps x or gives 0, so a set bit skips the clear of W and no
    // multiplication is needed.
    emit_mov_fw(cx, x);
    emit_btf_ss(cx, v, vb);
    emit_clrw(cx);
    store_w(cx, result, m);
}

void select_constant(CompileContext& cx, S k, S v, int vb, int result, const MathsArgs& m) {
    switch (result) {
        case kToW:
        case kToByte:
            move_num_to_wreg(cx, k);
            emit_btf_ss(cx, v, vb);
            emit_clrw(cx);
            if (result == kToByte) emit_mov_wf(cx, m.r);
            break;
        case kToBit:
            // Bit 0 of the product is bit 0 of k AND the bit: an odd k passes the bit through, an
            // even k gives 0.
            if (constant_is_odd(k)) {
                move_bit_to_bit(cx, v, vb, m.r, m.l);
            } else {
                emit_bc_f(cx, m.r, m.l);
            }
            break;
        default:
            split_constant(cx, k);
            {
                // The high half is copied out before further calls receive the context, so it does
                // not depend on cx.maths staying unchanged while the low half is written.
                const std::string high = cx.maths.const_high_text;
                move_num_to_wreg(cx, cx.maths.const_low_text);
                emit_btf_ss(cx, v, vb);
                emit_clrw(cx);
                emit_mov_wf(cx, m.r);
                move_num_to_wreg(cx, high);
                // The bit is tested again because W carries one half at a time and the first clear
                // affected the low half alone.
                emit_btf_ss(cx, v, vb);
                emit_clrw(cx);
                emit_mov_wf(cx, m.r + "H");
            }
            break;
    }
}

void select_word(CompileContext& cx, S x, S v, int vb, int result, const MathsArgs& m) {
    // Results narrower than a word need just the low byte of x, which select_byte reads under the
    // word's own name.
    if (result != kToWord) {
        select_byte(cx, x, v, vb, result, m);
        return;
    }
    emit_mov_fw(cx, x);
    emit_btf_ss(cx, v, vb);
    emit_clrw(cx);
    emit_mov_wf(cx, m.r);
    emit_mov_fw(cx, x + "H");
    emit_btf_ss(cx, v, vb);
    emit_clrw(cx);
    emit_mov_wf(cx, m.r + "H");
}

void two_bits(CompileContext& cx, int result, const MathsArgs& m) {
    if (result == kToBit) {
        // Z serves as the accumulator and W is not used for the tests: Z starts clear and either
        // clear bit sets it. The result is 1 when Z is still clear, that is, when both bits are 1.
        emit_clrz(cx);
        emit_btf_ss(cx, m.a, m.i);
        emit_setz(cx);
        emit_btf_ss(cx, m.b, m.j);
        emit_setz(cx);
        store_not_zero(cx, m.r, m.l);
        return;
    }
    emit_movlw(cx, "1");
    emit_btf_ss(cx, m.a, m.i);
    emit_clrw(cx);
    emit_btf_ss(cx, m.b, m.j);
    emit_clrw(cx);
    store_w(cx, result, m);
}

void multiply_by_bit(CompileContext& cx, const MemberKinds& k, const MathsArgs& m) {
    // Two bits are taken out first because the code below expects one BIT operand and treats the
    // other as a byte, a constant or a word.
    if (k.left == kBit && k.right == kBit) {
        two_bits(cx, k.result, m);
        return;
    }
    const bool bit_left = k.left == kBit;
    const int other = bit_left ? k.right : k.left;
    const std::string& x = bit_left ? m.b : m.a;
    // From here x is the other operand and v.vb the bit, whichever was written first, so the
    // select functions need no left and right versions.
    const std::string& v = bit_left ? m.a : m.b;
    const int vb = bit_left ? m.i : m.j;
    switch (other) {
        case kByte: select_byte(cx, x, v, vb, k.result, m); break;
        case kNumber: select_constant(cx, x, v, vb, k.result, m); break;
        default: select_word(cx, x, v, vb, k.result, m); break;
    }
}

// ---- "*" with a constant: shortcuts for small values ----

// K1: a byte or a word (its low byte) times k into W.
void times_constant_into_w(CompileContext& cx, const MemberKinds& k, const MathsArgs& m, S x, long long c,
                           bool swapped) {
    if (c == 0) {
        emit_clrw(cx);
    } else if (c == 1) {
        emit_mov_fw(cx, x);
    } else if (c == 2) {
        // The rotation takes the carry into bit 0, so it must be 0 first. The bit shifted out is
        // dropped: 200 x 2 = 400 leaves 144 in W. A word needs no more than this, as its high byte
        // cannot affect the low byte of the product.
        emit_clrc(cx);
        emit_rlf_w(cx, x);
    } else {
        general_multiply(cx, Product::Low, k, m, swapped);
    }
}

// K2: a byte times k into a byte.
void byte_times_constant_byte(CompileContext& cx, const MemberKinds& k, const MathsArgs& m, S x, long long c) {
    const bool constant_first = k.left == kNumber;
    const bool in_place = same_variable(cx, x, m.r);
    if (c == 0) {
        move_num_to_byte(cx, "0", m.r);
    } else if (c == 1) {
        // A factor of 1 in place leaves the value as it is. The written order decides how: the
        // constant first goes through move_byte_to_byte, the byte first is loaded and stored back.
        if (in_place && constant_first) {
            move_byte_to_byte(cx, m.r, m.r);
        } else if (in_place) {
            emit_mov_fw(cx, m.r);
            emit_mov_wf(cx, m.r);
        } else {
            emit_mov_fw(cx, x);
            emit_mov_wf(cx, m.r);
        }
    } else if (c == 2) {
        emit_clrc(cx);
        if (in_place) {
            emit_rlf_f(cx, m.r);
        } else {
            emit_rlf_w(cx, x);
            emit_mov_wf(cx, m.r);
        }
    } else if (c == 4 || c == 8) {
        // The value is brought into the result first and then doubled there, twice for 4 and three
        // times for 8. For 50 x 8 it goes 50, 100, 200, 144, which is the low byte of 400.
        if (!in_place) {
            emit_mov_fw(cx, x);
            emit_mov_wf(cx, m.r);
        }
        double_in_place(cx, m.r, c == 4 ? 2 : 3);
    } else {
        // With the constant written first the operands are swapped, so the byte is loaded into PP3
        // and the constant into PP1 in both orders.
        general_multiply(cx, Product::Low, k, m, constant_first);
    }
}

// K3: a byte times k into a bit.
void byte_times_constant_bit(CompileContext& cx, const MemberKinds& k, const MathsArgs& m, S x, long long c) {
    // Just the factor 1 has a shortcut for a bit result; other constants, 0 and 2 included, go
    // through the routine.
    if (c == 1) {
        emit_mov_fw(cx, x);
        move_wreg_to_bit(cx, m.r, m.l);
    } else {
        general_multiply(cx, Product::Low, k, m);
    }
}

// K4: a byte times k into a word.
void byte_times_constant_word(CompileContext& cx, const MemberKinds& k, const MathsArgs& m, S x, long long c) {
    const std::string rh = m.r + "H";
    if (c == 0) {
        move_num_to_word(cx, "0", m.r);
    } else if (c == 1) {
        move_byte_to_word(cx, x, m.r);
    } else if (c == 2) {
        emit_clrc(cx);
        emit_rlf_w(cx, x);
        emit_mov_wf(cx, m.r);
        // Storing W and clearing the high byte both leave the carry alone, so the next rotation
        // brings the bit lost from the low byte into the high byte. For 200 x 2 the low byte is
        // 144 and the high byte 1, which is 400.
        emit_clr_f(cx, rh);
        emit_rlf_f(cx, rh);
    } else if (c == 4) {
        emit_mov_fw(cx, x);
        emit_mov_wf(cx, m.r);
        emit_clr_f(cx, rh);
        emit_clrc(cx);
        emit_rlf_f(cx, m.r);
        emit_rlf_f(cx, rh);
        // No second clear of the carry is needed: the high byte started at 0, so rotating it
        // shifted out a 0. For 200 x 4 the pair low, high goes 200, 0 then 144, 1 then 32, 3,
        // which is 800.
        emit_rlf_f(cx, m.r);
        emit_rlf_f(cx, rh);
    } else {
        general_multiply(cx, Product::Low, k, m, k.left == kNumber);
    }
}

// K5: a constant times a word into a byte.
void word_times_constant_byte(CompileContext& cx, const MemberKinds& k, const MathsArgs& m, S x, long long c) {
    if (c == 0) {
        emit_clr_f(cx, m.r);
    } else if (c == 1) {
        move_word_to_byte(cx, x, m.r);
    } else if (c == 2) {
        emit_clrc(cx);
        emit_rlf_w(cx, x);
        emit_mov_wf(cx, m.r);
    } else if (c == 4 || c == 8) {
        // The low byte of the word is enough because doubling moves bits upwards, so the high byte
        // cannot reach a byte result.
        move_word_to_byte(cx, x, m.r);
        double_in_place(cx, m.r, c == 4 ? 2 : 3);
    } else {
        general_multiply(cx, Product::Low, k, m);
    }
}

// K6: a word times k into a word.
void word_times_constant_word(CompileContext& cx, const MemberKinds& k, const MathsArgs& m, S x, long long c) {
    // A word result has a shortcut for doubling alone; 0, 1, 4 and 8 are left to the routine here.
    if (c != 2) {
        general_multiply(cx, Product::Low, k, m);
        return;
    }
    emit_clrc(cx);
    if (same_variable(cx, x, m.r)) {
        // The low byte must be rotated first so that its top bit travels through the carry into
        // the high byte. 0x0180 becomes 0x00 with carry 1, then 0x03, giving 0x0300. In the other
        // branch the stores between the rotations do not disturb the carry.
        emit_rlf_f(cx, m.r);
        emit_rlf_f(cx, m.r + "H");
    } else {
        emit_rlf_w(cx, x);
        emit_mov_wf(cx, m.r);
        emit_rlf_w(cx, x + "H");
        emit_mov_wf(cx, m.r + "H");
    }
}

// K7: a word times k into W or a byte.
void word_times_constant_low(CompileContext& cx, const MemberKinds& k, const MathsArgs& m, S x, long long c) {
    if (c != 2) {
        general_multiply(cx, Product::Low, k, m);
        return;
    }
    emit_clrc(cx);
    emit_rlf_w(cx, x);
    // The result is W or a byte here, so for W the value is already in place.
    if (k.result == kToByte) emit_mov_wf(cx, m.r);
}

void multiply_by_constant(CompileContext& cx, const MemberKinds& k, const MathsArgs& m) {
    const bool constant_first = k.left == kNumber;
    const int other = constant_first ? k.right : k.left;
    // x is the variable and c the constant's value in either order. The caller has already dealt
    // with two constants and with BIT operands, so x is a byte or a word.
    const std::string& x = constant_first ? m.b : m.a;
    const long long c = constant_operand_value(constant_first ? m.a : m.b);
    if (other == kByte) {
        switch (k.result) {
            case kToW: times_constant_into_w(cx, k, m, x, c, constant_first); break;
            case kToByte: byte_times_constant_byte(cx, k, m, x, c); break;
            case kToBit: byte_times_constant_bit(cx, k, m, x, c); break;
            default: byte_times_constant_word(cx, k, m, x, c); break;
        }
        return;
    }
    // A word: the constant first has K1, K5, G, K6; the word first K7, K7, G, K6.
    switch (k.result) {
        case kToW:
            if (constant_first) {
                // The swap is off for a word, so in the general case the constant goes into PP3 as
                // the first factor, unlike the byte case above.
                times_constant_into_w(cx, k, m, x, c, false);
            } else {
                word_times_constant_low(cx, k, m, x, c);
            }
            break;
        case kToByte:
            if (constant_first) {
                word_times_constant_byte(cx, k, m, x, c);
            } else {
                word_times_constant_low(cx, k, m, x, c);
            }
            break;
        case kToBit: general_multiply(cx, Product::Low, k, m); break;
        default: word_times_constant_word(cx, k, m, x, c); break;
    }
}

// ---- "*/" with a BIT operand ----

void middle_with_bit(CompileContext& cx, const MemberKinds& k, const MathsArgs& m) {
    const bool bit_left = k.left == kBit;
    const int other = bit_left ? k.right : k.left;
    // Two bits also leave here, so below this point exactly one operand is a bit and the other is
    // a constant or a word.
    if (other == kByte || other == kBit) {
        // At most 255 x 1: nothing reaches bits 8 to 23.
        switch (k.result) {
            case kToW: emit_clrw(cx); break;
            case kToByte: emit_clr_f(cx, m.r); break;
            case kToBit: emit_bc_f(cx, m.r, m.l); break;
            default: move_num_to_word(cx, "0", m.r); break;
        }
        return;
    }
    const std::string& x = bit_left ? m.b : m.a;
    const std::string& v = bit_left ? m.a : m.b;
    const int vb = bit_left ? m.i : m.j;
    if (other == kNumber) {
        // With the bit set the product is the constant itself, so its bits from 8 up are the
        // answer: 1000 gives 3. With the bit clear it is 0.
        const long long q = constant_operand_value(x) / 256;
        if (k.result == kToBit) {
            // Bit 0 of the quotient is bit 8 of the constant; when it is 0 the result is 0
            // whatever the bit holds.
            if (q & 1) {
                move_bit_to_bit(cx, v, vb, m.r, m.l);
            } else {
                emit_bc_f(cx, m.r, m.l);
            }
            return;
        }
        emit_movlw(cx, std::to_string(q));
        emit_btf_ss(cx, v, vb);
        emit_clrw(cx);
        if (k.result == kToByte) emit_mov_wf(cx, m.r);
        if (k.result == kToWord) move_wreg_to_word(cx, m.r);
        return;
    }
    // A word times a set bit is the word, so the middle part is its high byte. Bits 16 to 23 are
    // 0, and store_w clears the high byte of a word result accordingly.
    emit_mov_fw(cx, x + "H");
    emit_btf_ss(cx, v, vb);
    emit_clrw(cx);
    store_w(cx, k.result, m);
}

bool has_bit(const MemberKinds& k) { return k.left == kBit || k.right == kBit; }
bool both_constants(const MemberKinds& k) { return k.left == kNumber && k.right == kNumber; }

}  // namespace

void gen_multiply_family(CompileContext& cx, int index, const MathsArgs& m) {
    if (index < 0 || index > 63) return;
    const MemberKinds k = member_kinds(index);
    // The order of these tests matters: multiply_by_bit also handles a bit with a constant, and
    // multiply_by_constant expects exactly one constant and no bit.
    if (both_constants(k)) {
        fold(cx, Product::Low, k.result, m);
    } else if (has_bit(k)) {
        multiply_by_bit(cx, k, m);
    } else if (k.left == kNumber || k.right == kNumber) {
        multiply_by_constant(cx, k, m);
    } else {
        general_multiply(cx, Product::Low, k, m);
    }
}

void gen_multiply_high_family(CompileContext& cx, int index, const MathsArgs& m) {
    if (index < 0 || index > 63) return;
    const MemberKinds k = member_kinds(index);
    // A BIT operand is reported and no code is emitted for the member. A single constant has no
    // shortcut here and goes through the routine like a variable.
    if (has_bit(k)) {
        report_bit_expression_not_supported(cx, "MULTIPLY HIGH");
    } else if (both_constants(k)) {
        fold(cx, Product::High, k.result, m);
    } else {
        general_multiply(cx, Product::High, k, m);
    }
}

void gen_multiply_middle_family(CompileContext& cx, int index, const MathsArgs& m) {
    if (index < 0 || index > 63) return;
    const MemberKinds k = member_kinds(index);
    // Two constants are folded before the bit test; a single constant without a bit takes the
    // general path, as no shift shortcut exists for the middle part.
    if (both_constants(k)) {
        fold(cx, Product::Middle, k.result, m);
    } else if (has_bit(k)) {
        middle_with_bit(cx, k, m);
    } else {
        general_multiply(cx, Product::Middle, k, m);
    }
}

}  // namespace kivo
