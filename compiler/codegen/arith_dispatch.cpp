/*
 * Turns the operation recorded in cx.maths into one call of a generator family. The kind codes of
 * the three operands are joined into a key, the key becomes an index from 0 to 63, and the
 * operator number selects the family that receives this index. Everything is checked before the
 * call: first the key, then the operator, then the BIT operands, and a failed check reports an
 * error and runs no family. The codes must be set in cx.expr before call_integer_maths, and the
 * operand records before generate_arithmetic.
 */
#include "compiler/codegen/arith_dispatch.h"

#include <cstdint>

#include "compiler/codegen/arith_families.h"
#include "compiler/codegen/arith_shared.h"
#include "compiler/codegen/gen_add.h"
#include "compiler/codegen/gen_subtract.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/variable_table.h"

namespace kivo {

namespace {

// The position of a code is its digit in the member index, so reordering either table renumbers
// the members of every family.
const char* const kOperandCodes[4] = {"BT", "NM", "BI", "WD"};
const char* const kResultCodes[4] = {"WR", "BT", "BI", "WD"};

int code_number(const std::string& code, const char* const codes[4]) {
    for (int n = 0; n < 4; ++n) {
        if (code == codes[n]) return n;
    }
    return -1;
}

// The families in operator-number order.
const MathsFamily kFamilies[12] = {
    gen_add_family,          gen_subtract_family,        gen_divide_family,  gen_modulus_family,
    gen_multiply_family,     gen_multiply_high_family,   gen_multiply_middle_family,
    gen_and_family,          gen_or_family,              gen_xor_family,
    gen_shift_left_family,   gen_shift_right_family,
};

// The name of an operation in the BIT refusal (report_bit_expression_not_supported), or nullptr when
// its family takes the BIT operands of this key.
const char* bit_refusal(int op, bool left_bit, bool right_bit) {
    // The cases are operator numbers. "/" refuses only a BIT divisor, so a BIT on its left still
    // reaches the family.
    switch (op) {
        case 2: return right_bit ? "DIVIDE" : nullptr;
        case 3: return (left_bit || right_bit) ? "MODULUS" : nullptr;
        case 5: return (left_bit || right_bit) ? "MULTIPLY HIGH" : nullptr;
        case 10: return (left_bit || right_bit) ? "SHIFT LEFT" : nullptr;
        case 11: return (left_bit || right_bit) ? "SHIFT RIGHT" : nullptr;
        default: return nullptr;
    }
}

}  // namespace

// An array kind shares the code of its element. The result also stays in cx.maths.kind_code, so an
// unlisted kind asked for after WREG gives "WR" again.
std::string get_kind_code(CompileContext& cx, int kind) {
    switch (kind) {
        case BYTE:
        case BYTE_ARRAY: cx.maths.kind_code = "BT"; break;
        case WORD:
        case WORD_ARRAY: cx.maths.kind_code = "WD"; break;
        case BIT: cx.maths.kind_code = "BI"; break;
        case NUMBER: cx.maths.kind_code = "NM"; break;
        case WREG: cx.maths.kind_code = "WR"; break;
        default: break;  // no code of its own: the last one again
    }
    return cx.maths.kind_code;
}

void call_integer_maths(CompileContext& cx) {
    cx.maths.key = cx.expr.left_code + cx.expr.right_code + cx.expr.result_code;
    generate_arithmetic(cx);
}

int maths_key_index(const std::string& key) {
    // The length is checked first because substr throws when its start lies beyond the end of the
    // text.
    if (key.size() != 6) return -1;
    const int k1 = code_number(key.substr(0, 2), kOperandCodes);
    const int k2 = code_number(key.substr(2, 2), kOperandCodes);
    const int kr = code_number(key.substr(4, 2), kResultCodes);
    if (k1 < 0 || k2 < 0 || kr < 0) return -1;
    // "BTNMBT" has the digits 0, 1 and 1, which gives 16*0 + 4*1 + 1 = 5.
    return 16 * k1 + 4 * k2 + kr;
}

std::string maths_key_of_index(int index) {
    if (index < 0 || index > 63) return "";
    // Takes the digits apart again: 5 gives 5/16 = 0, (5/4)%4 = 1 and 5%4 = 1, which is "BTNMBT".
    return std::string(kOperandCodes[index / 16]) + kOperandCodes[(index / 4) % 4] + kResultCodes[index % 4];
}

void generate_arithmetic(CompileContext& cx) {
    const int index = maths_key_index(cx.maths.key);
    if (index < 0) {
        // For example W as an operand, or a constant as the destination.
        report_operand_types_not_supported(cx);
        return;
    }
    const int op = cx.maths.operator_number;
    if (op < 0 || op > 11) {
        report_unknown_expression_operator(cx);
        return;
    }
    // Digit 2 is "BI" in kOperandCodes. The result digit is not tested, so a BIT destination is
    // not refused here.
    const bool left_bit = index / 16 == 2;
    const bool right_bit = (index / 4) % 4 == 2;
    if (const char* name = bit_refusal(op, left_bit, right_bit)) {
        report_bit_expression_not_supported(cx, name);
        return;
    }
    MathsArgs m;
    m.a = cx.maths.op1.name;
    m.i = cx.maths.op1.aux;
    m.b = cx.maths.op2.name;
    m.j = cx.maths.op2.aux;
    m.r = cx.maths.result.name;
    m.l = cx.maths.result.aux;
    // op lies in 0..11 here, so it picks an entry of kFamilies directly.
    kFamilies[op](cx, index, m);
}

}  // namespace kivo
