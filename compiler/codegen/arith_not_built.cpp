// Operator families whose generators are not built yet: each reports the
// operation as an error instead of passing it over silently. A family's own
// file replaces its entry here.
#include "compiler/codegen/arith_families.h"

#include "compiler/core/diagnostics.h"

namespace kivo {

namespace {

void not_built(CompileContext& cx, const char* operation) {
    report_error(cx, 1, std::string(operation) + " is not supported yet");
}

}  // namespace

void gen_divide_family(CompileContext& cx, int, const MathsArgs&) { not_built(cx, "DIVIDE"); }
void gen_modulus_family(CompileContext& cx, int, const MathsArgs&) { not_built(cx, "MODULUS"); }
void gen_multiply_family(CompileContext& cx, int, const MathsArgs&) { not_built(cx, "MULTIPLY"); }
void gen_multiply_high_family(CompileContext& cx, int, const MathsArgs&) { not_built(cx, "MULTIPLY HIGH"); }
void gen_multiply_middle_family(CompileContext& cx, int, const MathsArgs&) { not_built(cx, "MULTIPLY MIDDLE"); }
void gen_and_family(CompileContext& cx, int, const MathsArgs&) { not_built(cx, "AND"); }
void gen_or_family(CompileContext& cx, int, const MathsArgs&) { not_built(cx, "OR"); }
void gen_xor_family(CompileContext& cx, int, const MathsArgs&) { not_built(cx, "XOR"); }
void gen_shift_left_family(CompileContext& cx, int, const MathsArgs&) { not_built(cx, "SHIFT LEFT"); }
void gen_shift_right_family(CompileContext& cx, int, const MathsArgs&) { not_built(cx, "SHIFT RIGHT"); }

}  // namespace kivo
