/*
 * Holds the constant helpers, address tests and flag stores that the arithmetic families share.
 * The constant helpers and address tests work at compile time, while the stores emit code that
 * turns a carry, a zero flag or another bit into a destination bit. Those stores rely on skip
 * instructions that each guard the single instruction after them, so the order of the emitted
 * lines matters.
 */
#include "compiler/codegen/arith_shared.h"

#include <cstdint>

#include "compiler/codegen/moves.h"
#include "compiler/core/context.h"
#include "compiler/core/emitters.h"
#include "compiler/core/variable_table.h"

namespace kivo {

void split_constant(CompileContext& cx, const std::string& k) {
    const int n = number_text_value(k);
    // 300 splits into 44 and 1, and -300 into 212 and -2. In both cases 256*high + low gives the
    // number back.
    cx.maths.const_low = n & 255;
    cx.maths.const_high = n >> 8;  // the sign is kept
    cx.maths.const_low_text = std::to_string(cx.maths.const_low);
    cx.maths.const_high_text = std::to_string(cx.maths.const_high);
}

bool same_variable(CompileContext& cx, const std::string& x, const std::string& y) {
    return lookup_variable_address(cx, x) == lookup_variable_address(cx, y);
}

bool same_bank(CompileContext& cx, const std::string& x, const std::string& y) {
    // The mask drops the low seven bits: 0x20 and 0x7F share a bank, 0x7F and 0x80 do not.
    return (lookup_variable_address(cx, x) & 0xFF80) == (lookup_variable_address(cx, y) & 0xFF80);
}

bool constant_is_one(const std::string& k) { return number_text_value(k) == 1; }

bool constant_is_odd(const std::string& k) { return (number_text_value(k) & 1) != 0; }

void store_folded_constant(CompileContext& cx, int result_code, long long value, const MathsArgs& m) {
    // Wraps to 32 bits, so a folded 2147483648 is stored as -2147483648.
    const std::string text = std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
    switch (result_code) {
        case 0: move_num_to_wreg(cx, text); break;
        case 1: move_num_to_byte(cx, text, m.r); break;
        case 2: move_num_to_bit(cx, text, m.r, m.l); break;
        default: move_num_to_word(cx, text, m.r); break;
    }
}

void store_inverted_carry(CompileContext& cx, const std::string& r, int l) {
    // The bank is selected before the tests, so each skip guards just one bit instruction. Bcf and
    // Bsf on r leave the carry alone, so the second test sees the same flag and exactly one of the
    // two runs.
    emit_select_bank(cx, r);
    emit_skpnc(cx);
    emit_bcf(cx, r, l);
    emit_skpc(cx);
    emit_bsf(cx, r, l);
}

void store_inverted_bit(CompileContext& cx, const std::string& v, int i, const std::string& r, int l) {
    // The source bit is read completely before the bank of r is selected, so v and r may lie in
    // different banks. A source bit of 1 skips Setdc and leaves DC at 0, and a 0 sets DC, so DC
    // already holds the inverted value.
    emit_clrdc(cx);
    emit_btf_ss(cx, v, i);
    emit_setdc(cx);
    emit_select_bank(cx, r);
    emit_skpndc(cx);
    emit_bsf(cx, r, l);
    emit_skpdc(cx);
    emit_bcf(cx, r, l);
}

void store_not_zero(CompileContext& cx, const std::string& r, int l) {
    emit_select_bank(cx, r);
    // With Z set only the Bcf runs, with Z clear only the Bsf.
    emit_skpnz(cx);
    emit_bcf(cx, r, l);
    emit_skpz(cx);
    emit_bsf(cx, r, l);
}

}  // namespace kivo
