// SERIN: characters received on a pin named in the statement.
//
// SERIN data-pin [\flow-pin], mode, [error-label,] [timeout, timeout-label,]
//       [item {, item}]
// The routine follows from the flow pin and the timeout: Serin, srin@f,
// Srin@t or Srin@ft; every call is followed by the timeout test and the
// parity-error test that the statement asks for.

#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/labels.h"
#include "compiler/core/scanner.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/rsin.h"
#include "compiler/statements/serout.h"
#include "compiler/statements/statements.h"

namespace kivo {

namespace {

// The optional error label, timeout and timeout label, up to and over '['.
bool read_serin_options(CompileContext& cx, bool has_flow, ReceiveCall& call) {
    if (skip_spaces(cx) == '[') {
        ++cx.line_pos;
        return true;
    }
    peek_operand_word(cx);
    if (!cx.word_buf.empty() && find_label(cx, 0, cx.word_buf) > 0) {
        read_word(cx);
        call.error = true;
        call.error_label = cx.word_buf;
        if (!step_over_comma(cx)) return false;
    }
    if (skip_spaces(cx) == '[') {
        ++cx.line_pos;
        return true;
    }
    call.timeout = true;
    if (has_flow) {
        call.routine = "Srin@ft";
        cx.pass.request.need_srin_ft = 1;
    } else {
        call.routine = "Srin@t";
        cx.pass.request.need_srin_t = 1;
    }
    if (!load_serial_operand(cx, "GEN3") || !step_over_comma(cx)) return false;
    read_word(cx);
    call.timeout_label = cx.word_buf;
    if (find_label(cx, 1, call.timeout_label) < 0) return false;
    if (!step_over_comma(cx)) return false;
    if (skip_spaces(cx) != '[') {
        report_open_bracket_missing(cx);
        return false;
    }
    ++cx.line_pos;
    return true;
}

}  // namespace

void compile_serin(CompileContext& cx) {
    emit_source_comment(cx);
    bool has_flow = false;
    if (!read_serial_pins_and_mode(cx, cx.pass.request.need_serin, cx.pass.request.need_srin_f, has_flow)) return;
    ReceiveCall call;
    call.routine = has_flow ? "srin@f" : "Serin";
    if (!read_serin_options(cx, has_flow, call)) return;
    for (;;) {
        if (!compile_receive_item(cx, call)) return;
        if (step_after_item(cx) != ItemStep::next) return;
    }
}

}  // namespace kivo
