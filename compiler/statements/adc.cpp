#include "compiler/statements/adc.h"

#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/scanner.h"
#include "compiler/statements/conventions.h"

namespace kivo {

void compile_adin_function(CompileContext& cx, int dkind, const std::string& dname, int dbit) {
    OperandTypeKeeper keep(cx);
    emit_source_comment(cx);
    if (cx.device.info.adc_channels == 0) {
        report_no_adc(cx);
        return;
    }
    // The setting itself takes the device's width, so that the library
    // writer writes rd@ad for the same width.
    int& width = cx.pass.declare_settings.adin_res;
    if (width == 0) width = cx.device.info.adc_resolution;
    cx.pass.request.need_rd_ad = 1;
    const int errors = cx.pass.error_count;
    if (!load_operand_to_wreg(cx) || cx.pass.error_count != errors) return;
    emit_far_call(cx, "rd@ad");
    skip_spaces(cx);
    switch (dkind) {
    case BYTE: emit_mov_wf(cx, dname); break;
    case WORD:
    case WORD_ARRAY:
        if (width > 8) {
            move_wreg_and_high_to_word(cx, "PP7", dname);
        } else {
            emit_mov_wf(cx, dname);
            emit_clr_f(cx, dname + "H");
        }
        break;
    case BIT: move_wreg_to_bit(cx, dname, dbit); break;
    default: break;  // the value stays in W
    }
}

}  // namespace kivo
