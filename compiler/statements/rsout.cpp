// RSOUT: text items sent as serial characters on the fixed RSOUT pin, at the
// rate, polarity and pace of DECLARE. The serial channel (BPFH bit 6) is
// selected for the items, so CLS and AT send their 254-prefixed commands on
// the pin too; single characters call "Rsout" directly.
#include "compiler/core/emitters.h"
#include "compiler/core/source_comment.h"
#include "compiler/statements/statements.h"
#include "compiler/statements/text_items.h"

namespace kivo {

void compile_rsout(CompileContext& cx) {
    emit_source_comment(cx);
    cx.pass.request.need_rsout = 1;
    emit_bs_f(cx, "BPFH", kRsoutStatement.channel_bit);
    compile_text_items(cx, kRsoutStatement);
}

}  // namespace kivo
