// The two-wire bus routines of the library file: a software bus master on
// the SDA and SCL pins of the DECLARE settings. Compiled code calls them once
// per byte: busout with the control byte (kept in GPR), then with each
// address and data byte, busout2 with the last byte sent; busin and busin2
// read a byte into W and PP2, busin2 without acknowledge and with the stop
// condition. The transfer's state lives in BPF bits 4 to 7 (last byte, read
// phase begun, control byte taken, write phase started).
//
// A line is raised by setting its TRIS bit (the pull-up lifts it) and pulled
// low by clearing its latch bit and then its TRIS bit; with INTERNAL_BUS only
// the latch bit is written. Every line driver leaves the carry alone, so an
// acknowledge bit read into carry reaches the caller through the returns.
//
// Registers are written as RAM addresses in decimal. "bc" is two words; the
// relative jumps below count it so.
//
// The wait after each byte is one dlus@w call of 1000 * BUS_DELAYMS
// microseconds; from 66 ms on that count no longer fits 16 bits (its high
// byte would be cut to its low 8 bits by the assembler, a far shorter wait),
// so those waits loop one millisecond at a time instead.
#include <string>

#include "compiler/library/routine_blocks.h"

namespace kivo {

namespace {

std::string reg(int address) { return std::to_string(address); }
std::string num(int value) { return std::to_string(value); }

// The longest BUS_DELAYMS that one dlus@w call can wait (65535 microseconds).
constexpr int kLongestSingleWaitMs = 65;

}  // namespace

// Read one byte; busin2 marks it the last (no acknowledge, then the stop).
void write_block_busin(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const std::string bpf = reg(r.bpf);
    run.line("busin2 bsf " + bpf + ",4");
    run.line("\tgoto $+2");
    run.line("busin \tbcf " + bpf + ",4");
    run.line("\tbtfsc " + bpf + ",5");
    run.line("\tgoto $+5");
    run.line("\tbsf " + bpf + ",5");
    run.line("\tcall bstart");
    run.line("\tbc b@stop");
    run.line("\tmovlw 8");
    run.line("\tmovwf " + reg(r.pp2h));
    run.line("\tcall b@gb");
    run.line("\trlf " + reg(r.pp2) + ",f");
    run.line("\tdecfsz " + reg(r.pp2h) + ",f");
    run.line("\tgoto $-3");
    run.line("\tbtfss " + bpf + ",4");
    run.line("\tcall b@dl");
    run.line("\tcall b@ckh");
    run.line("\tcall b@ckl");
    run.line("\tbtfsc " + bpf + ",4");
    run.line("\tcall b@stop");
    run.line("\tcall b@dh");
    run.line("\tmovfw " + reg(r.pp2));
    run.line("\tclrc");
    run.line("\tgoto i@nt");
}

// Send one byte (the first of a transfer is only kept as the control byte),
// the stop condition, the line drivers, the start condition with the control
// byte, the byte sender with its acknowledge, and the optional wait after
// each byte.
void write_block_busout(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const DeclareSettings& s = run.cx.pass.declare_settings;
    const std::string bpf = reg(r.bpf), fsr = reg(r.fsr), indf = reg(r.indf);
    const std::string pp2 = reg(r.pp2), pp2h = reg(r.pp2h), gpr = reg(r.gpr);
    const bool internal = s.internal_bus;
    const bool slow = s.slow_bus;

    run.line("SDA_PORT=" + s.sda_port);
    run.line("SDA_PIN=" + num(s.sda_mask));
    run.line("SCL_PORT=" + s.scl_port);
    run.line("SCL_PIN=" + num(s.scl_mask));

    run.line("busout2\tbsf " + bpf + ",4");
    run.line("\tgoto $+2");
    run.line("busout\tbcf " + bpf + ",4");
    run.line("\tbtfsc " + bpf + ",6");
    run.line("\tgoto $+6");
    run.line("\tandlw 254");
    run.line("\tmovwf " + gpr);
    run.line("\tbsf " + bpf + ",6");
    run.line("\tclrc");
    run.line("\tgoto bus@del");
    run.line("\tbtfsc " + bpf + ",7");
    run.line("\tgoto $+7");
    run.line("\tmovwf " + reg(r.pp4));
    run.line("\tbsf " + bpf + ",7");
    run.line("\tcall bstart");
    run.line("\tbc b@stop");
    run.line("\tmovfw " + reg(r.pp4));
    run.line("\tcall buschr");
    run.line("\tbc b@stop");
    run.line("\tbtfss " + bpf + ",4");
    run.line("\tgoto bus@del");

    run.line("b@stop\tcall b@dl");
    run.line("\tcall b@ckh");
    run.line("\tbcf " + bpf + ",6");
    run.line("\tbcf " + bpf + ",7");
    run.line("\tbcf " + bpf + ",5");
    run.line("b@dh \tmovlw " + s.sda_port);
    run.line("\tmovwf " + fsr);
    run.line("\tmovlw " + num(s.sda_mask));
    run.line("b@ch");
    if (!internal) run.line("\tbsf " + fsr + ",7");
    run.line("\tiorwf " + indf + ",f");
    run.line("\tgoto b@pl");
    run.line("b@dl \tmovlw " + s.sda_port);
    run.line("\tmovwf " + fsr);
    run.line("\tmovlw " + num(s.sda_mask ^ 255));
    run.line("b@cl \tandwf " + indf + ",f");
    if (!internal) {
        run.line("\tbsf " + fsr + ",7");
        run.line("\tandwf " + indf + ",f");
    }
    run.line("b@pl");
    if (!slow) {
        run.line("\treturn");
    } else {
        if (s.xtal > 12) run.line("\tgoto $+1");
        if (s.xtal > 16) run.line("\tgoto $+1");
        run.line("\tgoto i@nt");
    }

    run.line("bstart\tcall b@dh");
    run.line("\tcall b@ckh");
    if (!slow) run.line("\tcall i@nt");
    run.line("\tcall b@dl");
    run.line("\tcall b@ckl");
    run.line("\tmovfw " + gpr);
    run.line("\tbtfsc " + bpf + ",5");
    run.line("\tiorlw 1");
    run.line("buschr\tmovwf " + pp2);
    run.line("\tmovlw 8");
    run.line("\tmovwf " + pp2h);
    run.line("\trlf " + pp2 + ",f");
    run.line("\tskpnc");
    run.line("\tcall b@dh");
    run.line("\tskpc");
    run.line("\tcall b@dl");
    run.line("\tcall b@ckh");
    run.line("\tcall b@ckl");
    run.line("\tdecfsz " + pp2h + ",f");
    run.line("\tgoto $-8");
    run.line("\tcall b@dh");
    run.line("b@gb \tcall b@ckh");
    run.line("\tmovlw " + s.sda_port);
    run.line("\tmovwf " + fsr);
    run.line("\tmovlw " + num(s.sda_mask));
    run.line("\tandwf " + indf + ",w");
    run.line("\taddlw 255");
    if (internal) {
        run.line("\tcall b@ckl");
        run.line("\tgoto b@dh");
    }
    run.line("b@ckl \tmovlw " + s.scl_port);
    run.line("\tmovwf " + fsr);
    run.line("\tmovlw " + num(s.scl_mask ^ 255));
    run.line("\tgoto b@cl");
    run.line("b@ckh \tmovlw " + s.scl_port);
    run.line("\tmovwf " + fsr);
    run.line("\tmovlw " + num(s.scl_mask));
    run.line("\tgoto b@ch");

    run.line("bus@del");
    if (s.bus_delayms > kLongestSingleWaitMs) {
        // 66 ms and more do not fit dlus@w's 16-bit count: one millisecond
        // per pass, counted down in PP4H:PP4 (free once the byte is sent).
        const std::string pp4 = reg(r.pp4), pp4h = reg(r.pp4h);
        run.line("\tmovlw " + num(s.bus_delayms & 255));
        run.line("\tmovwf " + pp4);
        run.line("\tmovlw " + num((s.bus_delayms >> 8) & 255));
        run.line("\tmovwf " + pp4h);
        run.line("b@dlp\tmovlw 3");
        run.line("\tmovwf " + reg(r.pp0h));
        run.line("\tmovlw 232");
        run.line("\tcall dlus@w");
        run.line("\tmovlw 1");
        run.line("\tsubwf " + pp4 + ",f");
        run.line("\tskpc");
        run.line("\tdecf " + pp4h + ",f");
        run.line("\tmovfw " + pp4);
        run.line("\tiorwf " + pp4h + ",w");
        run.line("\tskpz");
        run.line("\tgoto b@dlp");
    } else if (s.bus_delayms > 0) {
        const int n = 1000 * s.bus_delayms;
        run.line("\tmovlw " + num(n >> 8));
        run.line("\tmovwf " + reg(r.pp0h));
        run.line("\tmovlw " + num(n & 255));
        run.line("\tcall dlus@w");
    }
    run.line("\tgoto i@nt");
}

}  // namespace kivo
