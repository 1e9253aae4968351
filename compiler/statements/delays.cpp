// PAUSE and DELAYMS wait milliseconds, PAUSEUS and DELAYUS microseconds,
// SLEEP sleeps whole seconds in watchdog periods (or is the bare sleep
// instruction), SNOOZE sleeps one watchdog period. Each loads its value into
// W, a 16-bit value's high byte into a pseudo-register, and far-calls a delay
// routine of the library file.
#include "compiler/statements/delays.h"

#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/code_pages.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/scanner.h"
#include "compiler/core/source_comment.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/conventions.h"

namespace kivo {

namespace {

// One delay statement's calling contract: the expression register R (its
// high byte R+"H"), the 8-bit and the 16-bit routine, and the request flag
// set with every call written.
struct DelayCall {
    const char* keyword;
    const char* reg;
    const char* r8;
    const char* r16;
    std::uint8_t RequestFlags::*flag;
};

constexpr DelayCall kPause{"PAUSE", "PP1", "dl@ms", "dly@w", &RequestFlags::need_dl_ms};
constexpr DelayCall kPauseUs{"PAUSEUS", "PP0", "dl@us", "dlus@w", &RequestFlags::need_dl_us};
constexpr DelayCall kSleep{"SLEEP", "PP3", "dl@s", "dl@sw", &RequestFlags::need_dl_s};

void call(CompileContext& cx, const DelayCall& d, bool wide) {
    call_runtime(cx, cx.pass.request.*d.flag, wide ? d.r16 : d.r8);
}

// The resolved operand into W (and the high byte of a 16-bit value into
// R+"H"), then the call. `inline_us` lets PAUSEUS write small constants in line.
void load_and_call(CompileContext& cx, const DelayCall& d, bool inline_us) {
    const CurrentOperand op = cx.current_operand;
    const std::string high = std::string(d.reg) + "H";
    switch (op.type) {
    case NUMBER: {
        const int value = parse_number(cx, op.asm_name);
        if (inline_us && value <= 255 && value <= inline_delay_limit(cx.pass.declare_settings.xtal)) {
            emit_inline_delay_us(cx, value);
            return;
        }
        const std::string low = cx.number_low_text;
        if (value <= 255) {
            move_num_to_wreg(cx, low);
            call(cx, d, false);
        } else {
            move_num_to_wreg(cx, cx.number_high_text);
            emit_mov_wf(cx, high);
            move_num_to_wreg(cx, low);
            call(cx, d, true);
        }
        return;
    }
    case BYTE:
        emit_mov_fw(cx, op.asm_name);
        call(cx, d, false);
        return;
    case WORD:
        emit_mov_fw(cx, op.asm_name + "H");
        emit_mov_wf(cx, high);
        emit_mov_fw(cx, op.asm_name);
        call(cx, d, true);
        return;
    case BIT:
        move_bit_to_wreg(cx, op.asm_name, op.aux);
        call(cx, d, false);
        return;
    case BYTE_ARRAY:
        load_array_element(cx, BYTE, "WREG", 0);
        call(cx, d, false);
        return;
    case WORD_ARRAY:
        // Only the low byte of an element would reach the routine.
        report_array_not_supported(cx, d.keyword);
        return;
    default: return;
    }
}

// PAUSE, PAUSEUS and SLEEP: an expression into R and R+"H", or one operand.
void compile_delay_value(CompileContext& cx, const DelayCall& d, bool inline_us) {
    if (count_operands(cx) > 1) {
        compile_expression(cx, WORD, d.reg, 0);
        emit_mov_fw(cx, d.reg);
        call(cx, d, true);
        return;
    }
    if (!read_value_operand(cx)) return;
    load_and_call(cx, d, inline_us);
}

// SNOOZE's period words and their prescaler exponents.
struct SnoozePeriod {
    const char* word;
    int exponent;
};
constexpr SnoozePeriod kSnoozePeriods[] = {{"18MS", 0}, {"36MS", 1},  {"72MS", 2}, {"144MS", 3},
                                           {"288MS", 4}, {"1S", 5}, {"2S", 6}};

bool load_snooze_period_word(CompileContext& cx) {
    peek_operand_word(cx);
    for (const SnoozePeriod& p : kSnoozePeriods) {
        if (cx.word_buf == p.word) {
            read_word(cx);
            move_num_to_wreg(cx, std::to_string(p.exponent));
            return true;
        }
    }
    return false;
}

}  // namespace

int inline_delay_limit(int xtal) {
    switch (xtal) {
    case 4: return 23;
    case 8: return 11;
    case 10: return 7;
    case 12: return 6;
    case 16: return 4;
    case 20: return 2;
    default: return -1;
    }
}

void emit_counted_loop(CompileContext& cx, int k) {
    emit_movlw(cx, std::to_string(k));
    emit_mov_wf(cx, "PP0");
    emit_page_sync(cx, 3);
    emit_line(cx, "\tDecfsz PP0,F");
    emit_line(cx, "\tGoto $-1");
}

void emit_inline_delay_us(CompileContext& cx, int n) {
    if (n <= 0) {
        emit_line(cx, "; Blank ");
        return;
    }
    const int xtal = cx.pass.declare_settings.xtal;
    const auto nops = [&](int count) {
        for (int i = 0; i < count; ++i) emit_line(cx, "\tNop");
    };
    const auto skips = [&](int count) {
        for (int i = 0; i < count; ++i) {
            emit_page_sync(cx);
            emit_line(cx, "\tGoto $+1");
        }
    };
    if (xtal == 12 && n == 1) {
        nops(3);
        return;
    }
    if (xtal == 12 && n == 2) {
        skips(2);
        nops(2);
        return;
    }
    const int cycles = n * xtal / 4;  // whole instruction cycles, rounded down at 10 MHz
    switch (cycles) {
    case 1: nops(1); return;
    case 2: skips(1); return;
    case 3: nops(1); skips(1); return;
    case 4: skips(2); return;
    case 5: skips(2); nops(1); return;
    case 6: skips(3); return;
    default:
        emit_counted_loop(cx, (cycles - 1) / 3);
        nops((cycles - 1) % 3);
        return;
    }
}

void compile_pause(CompileContext& cx) {
    emit_source_comment(cx);
    cx.pass.request.need_dl_ms = 1;
    compile_delay_value(cx, kPause, false);
}

void compile_pauseus(CompileContext& cx) {
    emit_source_comment(cx);
    compile_delay_value(cx, kPauseUs, true);
}

void compile_sleep(CompileContext& cx) {
    emit_source_comment(cx);
    peek_operand_word(cx);
    if (cx.word_buf.empty()) {
        emit_line(cx, "\tSleep");
        return;
    }
    cx.pass.request.need_dl_s = 1;
    if (!cx.pass.watchdog_on) {
        report_watchdog_off_for_sleep(cx);
        return;
    }
    compile_delay_value(cx, kSleep, false);
}

void compile_snooze(CompileContext& cx) {
    emit_source_comment(cx);
    cx.pass.request.need_sn_ze = 1;
    if (!cx.pass.watchdog_on) {
        report_watchdog_off_for_clrwdt(cx);
        return;
    }
    if (!load_snooze_period_word(cx)) {
        if (count_operands(cx) > 1) {
            compile_expression(cx, WREG, "NONE", 0);
        } else {
            if (!read_value_operand(cx)) return;
            if (cx.current_operand.type == WORD_ARRAY) {
                report_array_not_supported(cx, "SNOOZE");
                return;
            }
            load_resolved_low_byte_to_wreg(cx);
        }
    }
    emit_far_call(cx, "sn@ze");
}

}  // namespace kivo
