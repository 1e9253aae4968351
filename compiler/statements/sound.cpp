// FREQOUT, DTMFOUT and SOUND: tones on one port pin.
//
//   FREQOUT pin , time , f1 [, f2]
//   DTMFOUT pin , [on ,] [off ,] [ tone {, tone} ]
//   SOUND   pin , [ note , duration {, note , duration} ]
//
// The pin goes to the run-time routines as its port address in GEN and its
// mask in GENH. FREQOUT loads the time (ms) into GEN2:GEN2H, the tones (Hz)
// into PP2:PP2H and PP7:PP7H and calls fr@outc (two tones) or fr@out1 (one).
// DTMFOUT loads the tone time into GEN2:GEN2H (200 ms when not given), the
// pause into GEN4:GEN4H (50 ms when not given) and calls dtmf@o with each key
// number in W. SOUND loads each note into PP1 and its duration into W and
// calls Noise.
#include <string>

#include "compiler/codegen/bit_generators.h"
#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/statements.h"

namespace kivo {

namespace {

// The SOUND note into the byte PP1.
bool load_note(CompileContext& cx) {
    if (count_operands(cx) > 1) {
        compile_expression(cx, BYTE, "PP1", 0);
        return true;
    }
    if (!read_single_operand(cx)) return false;
    const CurrentOperand op = cx.current_operand;
    if (op.type == NUMBER) {
        parse_number(cx, op.asm_name);
        move_num_to_byte(cx, cx.number_low_text, "PP1");
    } else if (op.type == BYTE_ARRAY) {
        load_array_element(cx, BYTE, "PP1", 0);
    } else if (op.type == WORD_ARRAY) {
        report_array_not_supported(cx, "SOUND");
        return false;
    } else {
        move_operand_to_byte(cx, op.type, op.asm_name, op.aux, "PP1");
    }
    return true;
}

// A byte value into W (a DTMFOUT key, a SOUND duration).
bool load_wreg(CompileContext& cx, const std::string& keyword) {
    if (count_operands(cx) > 1) {
        compile_expression(cx, WREG, "NONE", 0);
        return true;
    }
    if (!read_single_operand(cx)) return false;
    if (cx.current_operand.type == WORD_ARRAY) {
        report_array_not_supported(cx, keyword);
        return false;
    }
    load_resolved_low_byte_to_wreg(cx);
    return true;
}

// A '[' at the read position, stepped over (true); nothing is read otherwise.
bool take_open_bracket(CompileContext& cx) {
    if (skip_spaces(cx) != '[') return false;
    ++cx.line_pos;
    return true;
}

// The output pin: a BIT operand into GEN:GENH, then its ','. An empty or
// non-bit operand is "Must be a PORT.BIT declaration for the <role> pin".
bool read_output_pin(CompileContext& cx, const std::string& role) {
    read_operand_word(cx);
    const std::string word = cx.word_buf;
    if (!word.empty() && !resolve_operand_reported(cx, word)) return false;  // the lookup has said what is wrong
    if (word.empty() || cx.current_operand.type != BIT) {
        report_pin_not_port_bit(cx, role);
        return false;
    }
    emit_pin_to_gen(cx, cx.current_operand.asm_name, cx.current_operand.aux);
    return step_over_comma(cx);
}

// After a list entry: true when another entry follows. ']' ends the list, a
// line that ends first is "']' missing", any other character "Comma missing".
bool next_entry_follows(CompileContext& cx) {
    const char c = skip_spaces(cx);
    if (c != '\0') ++cx.line_pos;
    const bool goes_on = cx.line_pos < cx.line_len;
    if (c != ',' && c != ']' && goes_on) {
        report_comma_missing(cx);
        return false;
    }
    if (c == ',' && goes_on) return true;
    if (c != ']') report_close_bracket_missing(cx);
    return false;
}

}  // namespace

void compile_freqout(CompileContext& cx) {
    emit_source_comment(cx);
    cx.pass.request.need_fr_out = 1;
    if (!read_output_pin(cx, "FREQOUT output")) return;
    if (!load_operand_to_word(cx, "GEN2", "FREQOUT") || !step_over_comma(cx)) return;
    if (!load_operand_to_word(cx, "PP2", "FREQOUT")) return;
    if (skip_spaces(cx) == ',') {
        ++cx.line_pos;
        if (!load_operand_to_word(cx, "PP7", "FREQOUT")) return;
        emit_far_call(cx, "fr@outc");
    } else {
        call_runtime(cx, cx.pass.request.need_fr_out1, "fr@out1");
    }
}

void compile_dtmfout(CompileContext& cx) {
    emit_source_comment(cx);
    cx.pass.request.need_dtmf_o = 1;
    cx.pass.request.need_s_o = 1;
    if (!read_output_pin(cx, "DTMFOUT output")) return;
    if (take_open_bracket(cx)) {
        move_num_to_word(cx, "200", "GEN2");
        move_num_to_word(cx, "50", "GEN4");
    } else {
        peek_operand_word(cx);
        if (cx.word_buf.empty()) {
            // "DTMFOUT pin, , off, [..]": the on time left out takes its
            // default instead of whatever GEN2 held before.
            move_num_to_word(cx, "200", "GEN2");
        } else if (!load_operand_to_word(cx, "GEN2", "DTMFOUT")) {
            return;
        }
        if (!step_over_comma(cx)) return;
        if (take_open_bracket(cx)) {
            move_num_to_word(cx, "50", "GEN4");
        } else {
            if (!load_operand_to_word(cx, "GEN4", "DTMFOUT") || !step_over_comma(cx)) return;
            if (!take_open_bracket(cx)) {
                report_open_bracket_missing(cx);
                return;
            }
        }
    }
    do {
        if (!load_wreg(cx, "DTMFOUT")) return;
        emit_far_call(cx, "dtmf@o");
    } while (next_entry_follows(cx));
}

void compile_sound(CompileContext& cx) {
    emit_source_comment(cx);
    cx.pass.request.need_noise = 1;
    cx.pass.request.need_rndm = 1;
    if (!read_output_pin(cx, "output")) return;
    if (!take_open_bracket(cx)) {
        report_open_bracket_missing(cx);
        return;
    }
    do {
        if (!load_note(cx) || !step_over_comma(cx)) return;
        if (count_operands(cx) == 0) {
            report_syntax_error(cx);
            return;
        }
        if (!load_wreg(cx, "SOUND")) return;
        emit_far_call(cx, "Noise");
    } while (next_entry_follows(cx));
}

}  // namespace kivo
