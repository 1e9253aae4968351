// The "/" (quotient) and "//" (remainder) families: an unsigned 16-bit
// dividend over an unsigned 16-bit divisor. The general case loads the
// dividend into PP0 and the divisor into PP1 (words), far-calls d@vd and takes
// the quotient from PP0:PP0H or the remainder from PP2:PP2H. "/" shifts right
// inline for the divisor 2 and takes a BIT dividend; two constants are folded,
// and a constant zero divisor there is an error.
#include "compiler/codegen/arith_families.h"
#include "compiler/codegen/arith_shared.h"
#include "compiler/codegen/gen_multiply.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"

namespace kivo {

namespace {

void store_quotient(CompileContext& cx, int result, const MathsArgs& m) {
    switch (result) {
        case kToW: break;  // W holds PP0
        case kToByte: move_wreg_to_byte(cx, m.r); break;
        case kToBit: move_wreg_to_bit(cx, m.r, m.l); break;
        default: move_wreg_and_high_to_word(cx, "PP0", m.r); break;
    }
}

void store_remainder(CompileContext& cx, int result, const MathsArgs& m) {
    switch (result) {
        case kToW: move_byte_to_wreg(cx, "PP2"); break;
        case kToByte: move_byte_to_byte(cx, "PP2", m.r); break;
        case kToBit: move_byte_to_bit(cx, "PP2", m.r, m.l); break;
        default: move_word_to_word(cx, "PP2", m.r); break;
    }
}

void general_divide(CompileContext& cx, bool remainder, const MemberKinds& k, const MathsArgs& m) {
    cx.pass.request.need_d_vd = 1;
    load_routine_word(cx, k.left, m.a, m.i, "PP0");
    load_routine_word(cx, k.right, m.b, m.j, "PP1");
    emit_far_call(cx, "d@vd");
    if (remainder) {
        store_remainder(cx, k.result, m);
    } else {
        store_quotient(cx, k.result, m);
    }
}

// Two constants; a zero divisor stops the compile instead of folding to a value.
void fold(CompileContext& cx, bool remainder, int result, const MathsArgs& m) {
    const long long dividend = constant_operand_value(m.a);
    const long long divisor = constant_operand_value(m.b);
    if (divisor == 0) {
        report_constant_division_by_zero(cx);
        return;
    }
    store_folded_constant(cx, result, remainder ? dividend % divisor : dividend / divisor, m);
}

// "/" 2 of a byte: one rotation right with a zero entering.
void halve_byte(CompileContext& cx, int result, const MathsArgs& m) {
    emit_clrc(cx);
    if (result == kToByte && same_variable(cx, m.a, m.r)) {
        emit_rrf_f(cx, m.r);
        return;
    }
    emit_rrf_w(cx, m.a);
    if (result == kToByte) move_wreg_to_byte(cx, m.r);
    if (result == kToWord) move_wreg_to_word(cx, m.r);
}

// "/" 2 of a word.
void halve_word(CompileContext& cx, int result, const MathsArgs& m) {
    const std::string ah = m.a + "H";
    if (result != kToWord) {
        // The first rotation only brings bit 0 of the high byte into the carry.
        emit_rrf_w(cx, ah);
        emit_rrf_w(cx, m.a);
        if (result == kToByte) emit_mov_wf(cx, m.r);
        return;
    }
    emit_clrc(cx);
    if (same_variable(cx, m.a, m.r)) {
        emit_rrf_f(cx, m.r + "H");
        emit_rrf_f(cx, m.r);
    } else {
        emit_rrf_w(cx, ah);
        emit_mov_wf(cx, m.r + "H");
        emit_rrf_w(cx, m.a);
        emit_mov_wf(cx, m.r);
    }
}

bool halving(const MemberKinds& k, const MathsArgs& m) {
    return k.right == kNumber && k.result != kToBit && (k.left == kByte || k.left == kWord) &&
           constant_operand_value(m.b) == 2;
}

}  // namespace

void gen_divide_family(CompileContext& cx, int index, const MathsArgs& m) {
    if (index < 0 || index > 63) return;
    const MemberKinds k = member_kinds(index);
    if (k.right == kBit) {
        report_bit_expression_not_supported(cx, "DIVIDE");
    } else if (k.left == kNumber && k.right == kNumber) {
        fold(cx, false, k.result, m);
    } else if (halving(k, m)) {
        if (k.left == kByte) {
            halve_byte(cx, k.result, m);
        } else {
            halve_word(cx, k.result, m);
        }
    } else {
        general_divide(cx, false, k, m);
    }
}

void gen_modulus_family(CompileContext& cx, int index, const MathsArgs& m) {
    if (index < 0 || index > 63) return;
    const MemberKinds k = member_kinds(index);
    if (k.left == kBit || k.right == kBit) {
        report_bit_expression_not_supported(cx, "MODULUS");
    } else if (k.left == kNumber && k.right == kNumber) {
        fold(cx, true, k.result, m);
    } else {
        general_divide(cx, true, k, m);
    }
}

}  // namespace kivo
