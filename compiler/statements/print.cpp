// PRINT: text items to the character LCD on the pins of DECLARE. The LCD
// channel (BPFH bit 7) is selected for the items, so every formatting
// routine sends its characters to the LCD routine; single characters call
// "Print" directly.
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/source_comment.h"
#include "compiler/statements/statements.h"
#include "compiler/statements/text_items.h"

namespace kivo {

void compile_print(CompileContext& cx) {
    emit_source_comment(cx);
    // A device whose only port is GPIO has no pins to spare for a display.
    if (cx.device.info.port_count < 2) {
        report_too_few_pins_for_lcd(cx);
        return;
    }
    cx.pass.request.need_print = 1;
    emit_bs_f(cx, "BPFH", kPrintStatement.channel_bit);
    compile_text_items(cx, kPrintStatement);
}

}  // namespace kivo
