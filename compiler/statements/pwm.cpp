// PWM (software pulse-density output on a pin) and HPWM (the hardware PWM of
// a CCP module).
#include "compiler/core/error_reports.h"
#include "compiler/statements/statements.h"

#include <string>

#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/pulses.h"

namespace kivo {

namespace {

// The duty into the byte register reg (an element also clears reg+"H").
bool load_duty(CompileContext& cx, const std::string& reg, const std::string& keyword)
{
    if (count_operands(cx) > 1) {
        compile_expression(cx, BYTE, reg, 0);
        return true;
    }
    if (!read_single_operand(cx))
        return false;
    const CurrentOperand op = cx.current_operand;
    if (op.type == BYTE_ARRAY) {
        load_array_element(cx, WORD, reg, 0);
    } else if (op.type == WORD_ARRAY) {
        report_array_not_supported(cx, keyword);
        return false;
    } else {
        move_operand_to_byte(cx, op.type, op.asm_name, op.aux, reg);
    }
    return true;
}

}  // namespace

void compile_pwm(CompileContext& cx)
{
    emit_source_comment(cx);
    cx.pass.request.need_pwm = 1;
    PinRef pin;
    if (!read_pin_operand(cx, "PWM", pin) || !step_over_comma(cx))
        return;
    if (!load_duty(cx, "PP1", "PWM") || !step_over_comma(cx))
        return;
    // An expression for the cycles may use PP1 on the way (a product or a
    // quotient does), so the duty waits in a temporary while it runs.
    if (count_operands(cx) > 1) {
        const std::string duty = make_nvar(cx, BYTE);
        move_byte_to_byte(cx, "PP1", duty);
        compile_expression(cx, WORD, "PP0", 0);
        move_byte_to_byte(cx, duty, "PP1");
        release_nvar(cx);
    } else if (!load_operand_to_word(cx, "PP0", "PWM")) {
        return;
    }
    move_num_to_byte(cx, pin.address, "FSR");
    move_num_to_wreg(cx, pin.mask);
    call_runtime(cx, cx.pass.request.need_pwm, "PWM");
}

void compile_hpwm(CompileContext& cx)
{
    emit_source_comment(cx);
    cx.pass.request.need_h_pwm = 1;
    if (!read_single_operand(cx))
        return;
    if (cx.current_operand.type != NUMBER) {
        report_hpwm_channel_not_constant(cx);
        return;
    }
    const std::string channel = cx.current_operand.asm_name;
    // Channel 1 is the first CCP module; every other channel the second.
    const int module = channel == "1" ? 1 : 2;
    if (cx.device.info.ccp_modules < module) {
        report_hpwm_module_missing(cx, channel);
        return;
    }
    if (!step_over_comma(cx))
        return;
    if (!load_duty(cx, "GEN", "HPWM") || !step_over_comma(cx))
        return;
    if (!load_operand_to_word(cx, "PP1", "HPWM"))
        return;
    move_num_to_wreg(cx, channel);
    call_runtime(cx, cx.pass.request.need_h_pwm, "H@PWM");
}

}  // namespace kivo
