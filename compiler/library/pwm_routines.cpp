// The hardware PWM, software PWM and pulse output routines of the library file.
//
// h@pwm sets up a capture/compare/PWM module for a frequency in Hz and a duty
// of 0 to 255: the timer-2 prescaler and period come from the crystal, the
// duty from the product of the period and the duty byte. pwm drives a pin as
// a pulse-density output for a number of 256-pass cycles (17 instruction
// cycles a pass). p@out inverts a pin for a width in units of 10 instruction
// cycles. The pin of pwm and p@out comes as its port address in FSR and its
// mask in W; the direction register is reached through FSR with bit 7 set.
// Registers are written as RAM addresses in decimal.
#include <string>

#include "compiler/core/gpasm_forms.h"
#include "compiler/library/routine_blocks.h"

namespace kivo {

namespace {

std::string reg(int address) { return std::to_string(address); }

// The channel-2 end of h@pwm (W = the duty's high bits): CCP2, then back into
// the channel-1 end for the port bank and the timer.
void write_second_module(LibraryRun& run, const std::string& pp2) {
    const std::string status = reg(run.reg.status);
    run.line("\tmovwf CCPR2L");
    run.line("\tmovlw 12");
    run.line("\tmovwf CCP2CON");
    run.line("\tbtfsc " + pp2 + ",7");
    run.line("\tbsf CCP2CON,5");
    run.line("\tbtfsc " + pp2 + ",6");
    run.line("\tbsf CCP2CON,4");
    // CCP2's output is port C pin 1 on the 16F87x (pin 3 is the serial clock).
    run.line("\tbsf " + status + ",5");
    run.line("\tbcf PORTC,1");
    run.line("\tgoto $-12");
}

}  // namespace

void write_block_h_pwm(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const long long xtal = run.cx.pass.declare_settings.xtal;
    const long long k1 = 1000000LL * xtal / 1024;  // oscillator Hz / 1024
    const long long k2 = 1000000LL * xtal / 4;     // instruction rate in Hz
    const std::string pp0 = reg(r.pp0), pp0h = reg(r.pp0h), pp1 = reg(r.pp1), pp1h = reg(r.pp1h);
    const std::string pp2 = reg(r.pp2), pp2h = reg(r.pp2h), pp3 = reg(r.pp3), pp3h = reg(r.pp3h);
    const std::string pp4h = reg(r.pp4h), gen = reg(r.gen), status = reg(r.status);

    // W := low byte of K1 / frequency, which picks the prescaler.
    run.line("h@pwm\tmovwf " + pp4h);
    run.line("\tmovlw low " + std::to_string(k1));
    run.line("\tmovwf " + pp0);
    run.line("\tmovlw " + std::to_string(k1 >> 8));
    run.line("\tmovwf " + pp0h);
    run.line("\tcall d@vd");
    // T2CKPS0 := quotient not 0; T2CKPS1 := quotient at least 4.
    run.line("\tskpnz");
    run.line("\tbcf T2CON,T2CKPS0");
    run.line("\tskpz");
    run.line("\tbsf\tT2CON,T2CKPS0");
    run.line("\taddlw 252");
    run.line("\tskpc");
    run.line("\tbcf\tT2CON,T2CKPS1");
    run.line("\tskpnc");
    run.line("\tbsf\tT2CON,T2CKPS1");
    // The instruction rate as 24 bits, divided by the prescaler.
    run.line("\tmovlw low " + std::to_string(k2));
    run.line("\tmovwf " + pp0);
    run.line("\tmovlw low " + std::to_string(k2 >> 8));
    run.line("\tmovwf " + pp0h);
    run.line("\tmovlw " + std::to_string(k2 >> 16));
    run.line("\tmovwf " + pp2);
    run.line("\tclrf " + pp2h);
    run.line("\tbtfsc T2CON,T2CKPS0");
    run.line("\tcall hpw@2s");
    run.line("\tbtfsc T2CON,T2CKPS1");
    run.line("\tcall hpw@2s");
    // Period P := rate / frequency; PR2 := P - 1 (bank 1).
    run.line("\tcall d@vd2");
    run.line("\tdecf " + pp0 + ",w");
    run.line("\tbsf " + status + ",5");
    run.line("\tmovwf PR2");
    run.line("\tbcf\t" + status + ",5");
    // P times the duty (65535 for 255): its bits 15 to 6 are the duty value.
    run.line("\tmovfw " + pp0);
    run.line("\tmovwf " + pp1);
    run.line("\tmovfw " + pp0h);
    run.line("\tmovwf " + pp1h);
    run.line("\tmovfw " + gen);
    run.line("\tmovwf " + pp3);
    run.line("\tmovwf " + pp3h);
    run.line("\tincfsz " + gen + ",w");
    run.line("\tclrf " + pp3h);
    run.line("\tcall m@py");
    run.line("\tmovfw " + pp2h);
    // Channel 1: CCP1 and port C pin 2; any other channel: CCP2 and pin 1.
    // A device with one module has channel 1 only (the compiler refuses the
    // others), and its header names no CCP2 registers.
    const bool two_modules = run.cx.device.info.ccp_modules >= 2;
    if (two_modules) {
        run.line("\tdecfsz " + pp4h + ",f");
        run.line("\tgoto $+13");
    }
    run.line("\tmovwf CCPR1L");
    run.line("\tmovlw 12");
    run.line("\tmovwf CCP1CON");
    run.line("\tbtfsc " + pp2 + ",7");
    run.line("\tbsf CCP1CON,5");
    run.line("\tbtfsc " + pp2 + ",6");
    run.line("\tbsf CCP1CON,4");
    run.line("\tbsf " + status + ",5");
    run.line("\tbcf PORTC,2");
    run.line("\tbcf " + status + ",5");
    run.line("\tbsf T2CON,TMR2ON");
    run.line("\tgoto i@nt");
    if (two_modules) write_second_module(run, pp2);
    // PP2:PP0H:PP0 shifted right by two bits (hpw@2s) or one (hpw@2l).
    run.line(gpasm_form::kPwmShiftTwice);
    run.line(gpasm_form::kPwmShiftOnce);
    run.line("\trrf " + pp2 + ",f");
    run.line("\trrf " + pp0h + ",f");
    run.line("\trrf " + pp0 + ",f");
    run.line("\treturn");
}

void write_block_pwm(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const std::string gen = reg(r.gen), pp0 = reg(r.pp0), pp0h = reg(r.pp0h), pp1 = reg(r.pp1);
    const std::string pp1h = reg(r.pp1h), pp2 = reg(r.pp2), fsr = reg(r.fsr), indf = reg(r.indf);

    run.line("pwm \tmovwf " + gen);
    run.line("\tmovfw " + pp0);
    run.line("\tiorwf " + pp0h + ",w");
    run.line("\tbz i@nt");
    run.line("\tcall n@gt");
    run.line("\tclrf " + pp1h);
    run.line("\tclrf " + pp2);
    // The pin becomes an output.
    run.line("\tcomf " + gen + ",w");
    run.line("\tbsf " + fsr + ",7");
    run.line("\tandwf " + indf + ",f");
    run.line("\tbcf " + fsr + ",7");
    // 17 cycles a pass on every path: pin := carry of accumulator + duty.
    run.line(run.watchdog_line());
    run.line("\tgoto $+1");
    run.line("\tmovfw " + pp1);
    run.line("\taddwf " + pp1h + ",f");
    run.line("\tmovf " + indf + ",w");
    run.line("\tiorwf " + gen + ",w");
    run.line("\tskpc");
    run.line("\txorwf " + gen + ",w");
    run.line("\tmovwf " + indf);
    run.line("\tincf " + pp2 + ",f");
    run.line("\tskpnz");
    run.line("\tincf " + pp0 + ",f");
    run.line("\tskpnz");
    run.line("\tincfsz " + pp0h + ",f");
    run.line("\tgoto $-14");
    // The pin becomes an input.
    run.line("\tmovfw " + gen);
    run.line("\tbsf " + fsr + ",7");
    run.line("\tiorwf " + indf + ",f");
    run.line("\tgoto i@nt");
}

void write_block_p_out(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const std::string gen = reg(r.gen), pp0 = reg(r.pp0), pp0h = reg(r.pp0h);
    const std::string fsr = reg(r.fsr), indf = reg(r.indf);

    run.line("p@out \tmovwf " + gen);
    run.line("\txorlw 255");
    run.line("\tbsf " + fsr + ",7");
    run.line("\tandwf " + indf + ",f");
    run.line("\tmovfw " + pp0);
    run.line("\tiorwf " + pp0h + ",w");
    run.line("\tbz i@nt");
    run.line("\tcall n@gt");
    run.line("\tbcf " + fsr + ",7");
    run.line("\tmovfw " + gen);
    run.line("\txorwf " + indf + ",f");
    // 10 cycles a count on every path.
    run.line("\tgoto $+1");
    run.line(run.watchdog_line());
    run.line("\tgoto $+1");
    run.line("\tincf " + pp0 + ",f");
    run.line("\tskpnz");
    run.line("\tincfsz " + pp0h + ",f");
    run.line("\tgoto $-6");
    run.line("\txorwf " + indf + ",f");
    run.line("\tgoto i@nt");
}

}  // namespace kivo
