// The "<<" and ">>" families: an unsigned 16-bit value shifted by the low byte
// of a count, zeros entering. The general case loads the value into PP0 (a
// word) and the count into W last, far-calls l@sh or r@sh and takes PP0:PP0H.
// A count of the constant 1 is shifted inline, two constants are folded, and
// ">>" by a constant into a BIT copies the one bit it names.
#include <cstdint>

#include "compiler/codegen/arith_families.h"
#include "compiler/codegen/arith_shared.h"
#include "compiler/codegen/gen_multiply.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"

namespace kivo {

namespace {

using S = const std::string&;

struct Direction {
    bool left;
    const char* routine;    // l@sh / r@sh
    const char* operation;  // the name in messages
};

const Direction kLeft{true, "l@sh", "SHIFT LEFT"};
const Direction kRight{false, "r@sh", "SHIFT RIGHT"};

void rotate_w(CompileContext& cx, const Direction& d, S f) {
    if (d.left) {
        emit_rlf_w(cx, f);
    } else {
        emit_rrf_w(cx, f);
    }
}

void rotate_f(CompileContext& cx, const Direction& d, S f) {
    if (d.left) {
        emit_rlf_f(cx, f);
    } else {
        emit_rrf_f(cx, f);
    }
}

void general_shift(CompileContext& cx, const Direction& d, const MemberKinds& k, const MathsArgs& m) {
    if (d.left) {
        cx.pass.request.need_l_sh = 1;
    } else {
        cx.pass.request.need_r_sh = 1;
    }
    load_routine_word(cx, k.left, m.a, m.i, "PP0");
    // The count last: the moves above pass through W.
    switch (k.right) {
        case kByte: move_byte_to_wreg(cx, m.b); break;
        case kWord: move_word_to_wreg(cx, m.b); break;
        default: move_num_to_wreg(cx, m.b); break;
    }
    emit_far_call(cx, d.routine);
    switch (k.result) {
        case kToW: break;  // W holds PP0
        case kToByte: move_wreg_to_byte(cx, m.r); break;
        case kToBit: move_wreg_to_bit(cx, m.r, m.l); break;
        default: move_wreg_and_high_to_word(cx, "PP0", m.r); break;
    }
}

// Two constants. Counts outside 0..31 shift every bit out, as the routines
// do for counts of 16 and more.
void fold(CompileContext& cx, const Direction& d, int result, const MathsArgs& m) {
    const std::int32_t value = static_cast<std::int32_t>(constant_operand_value(m.a));
    const long long count = constant_operand_value(m.b);
    long long shifted = 0;
    if (count >= 0 && count < 32) {
        shifted = d.left ? static_cast<long long>(static_cast<std::uint32_t>(value) << count)
                         : static_cast<long long>(value >> count);
    }
    store_folded_constant(cx, result, shifted, m);
}

// A count of 1 with a byte or word value, inline.
void shift_once(CompileContext& cx, const Direction& d, const MemberKinds& k, const MathsArgs& m) {
    const std::string& a = m.a;
    const std::string ah = a + "H";
    const std::string rh = m.r + "H";
    if (k.left == kByte) {
        emit_clrc(cx);
        if (k.result == kToByte && same_variable(cx, a, m.r)) {
            rotate_f(cx, d, m.r);
            return;
        }
        rotate_w(cx, d, a);
        if (k.result == kToByte) move_wreg_to_byte(cx, m.r);
        if (k.result == kToWord) {
            move_wreg_to_word(cx, m.r);
            if (d.left) emit_rlf_f(cx, rh);  // bit 7 of the byte into bit 0 of the high byte
        }
        return;
    }
    if (k.result != kToWord) {
        if (d.left) {
            emit_clrc(cx);
            emit_rlf_w(cx, a);
        } else {
            // The first rotation only brings bit 0 of the high byte into the carry.
            emit_rrf_w(cx, ah);
            emit_rrf_w(cx, a);
        }
        if (k.result == kToByte) emit_mov_wf(cx, m.r);
        return;
    }
    emit_clrc(cx);
    const bool in_place = same_variable(cx, a, m.r);
    if (d.left && in_place) {
        emit_rlf_f(cx, m.r);
        emit_rlf_f(cx, rh);
    } else if (in_place) {
        emit_rrf_f(cx, rh);
        emit_rrf_f(cx, m.r);
    } else if (d.left) {
        emit_rlf_w(cx, a);
        emit_mov_wf(cx, m.r);
        emit_rlf_w(cx, ah);
        emit_mov_wf(cx, rh);
    } else {
        emit_rrf_w(cx, ah);
        emit_mov_wf(cx, rh);
        emit_rrf_w(cx, a);
        emit_mov_wf(cx, m.r);
    }
}

// ">>" by a constant into a BIT: the bit the count names. A count past the
// value's bits would name a bit number above 7, which the assembler takes
// silently and gets wrong; it is refused.
void copy_named_bit(CompileContext& cx, const MemberKinds& k, const MathsArgs& m) {
    const long long count = constant_operand_value(m.b);
    const long long limit = k.left == kWord ? 16 : 8;
    if (count < 0 || count >= limit) {
        report_shift_count_too_large(cx, m.b, m.a);
        return;
    }
    if (count < 8) {
        move_bit_to_bit(cx, m.a, static_cast<int>(count), m.r, m.l);
    } else {
        move_bit_to_bit(cx, m.a + "H", static_cast<int>(count - 8), m.r, m.l);
    }
}

// "<<" into a BIT: bit 0 of the shifted value is 0 for every count whose low
// byte is not 0. A constant count is decided here; a variable count may be 0
// and goes to the routine.
void shift_left_into_bit(CompileContext& cx, const MemberKinds& k, const MathsArgs& m) {
    if (k.right == kNumber) {
        if ((constant_operand_value(m.b) & 255) == 0) {
            move_byte_to_bit(cx, m.a, m.r, m.l);
        } else {
            emit_bc_f(cx, m.r, m.l);
        }
        return;
    }
    general_shift(cx, kLeft, k, m);
}

void shift_family(CompileContext& cx, const Direction& d, int index, const MathsArgs& m) {
    if (index < 0 || index > 63) return;
    const MemberKinds k = member_kinds(index);
    if (k.left == kBit || k.right == kBit) {
        report_bit_expression_not_supported(cx, d.operation);
    } else if (k.left == kNumber && k.right == kNumber) {
        fold(cx, d, k.result, m);
    } else if (d.left && k.result == kToBit) {
        shift_left_into_bit(cx, k, m);
    } else if (!d.left && k.result == kToBit && k.right == kNumber && k.left != kNumber) {
        copy_named_bit(cx, k, m);
    } else if (k.right == kNumber && k.left != kNumber && k.result != kToBit && constant_operand_value(m.b) == 1) {
        shift_once(cx, d, k, m);
    } else {
        general_shift(cx, d, k, m);
    }
}

}  // namespace

void gen_shift_left_family(CompileContext& cx, int index, const MathsArgs& m) { shift_family(cx, kLeft, index, m); }

void gen_shift_right_family(CompileContext& cx, int index, const MathsArgs& m) { shift_family(cx, kRight, index, m); }

}  // namespace kivo
