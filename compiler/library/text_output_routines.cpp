// The character output routines of the library file:
//   out_bin2/out_bin/out_binb      a 16-bit number in binary;
//   out_hex/out_hex4 .. out_hex1   four to one hexadecimal digits, hdig one digit;
//   o@dec2b/o@dec2/o@dec/o@decb    a number in decimal, s@dig one digit by d@vd;
//   send@it                        sends or drops one digit (counts, leading zeros);
//   rep                            one character GEN4H times;
//   d@snd/ch@snd                   the dispatcher to the channel whose BPFH bit is set;
//   sb@strout/mb@strout            a byte array in RAM, in one bank or across banks;
//   c@strout, c@read, c@write      a zero-ended string in program memory, one word read and written.
// Registers are written as their RAM addresses in decimal.
//
// With a SEROUT time-out in the program (need_sro_t) every sender tests the
// carry after each character and stops at once when it is clear, so that the
// statement sees the time-out; without it those lines are not written.
//
// In "bnz $-8" and its like the assembler takes "$" as the address of the
// goto, the second word of the pair.
#include <string>

#include "compiler/core/variable_table.h"
#include "compiler/library/routine_blocks.h"

namespace kivo {

namespace {

std::string reg(int address) { return std::to_string(address); }

bool timeout_senders(const LibraryRun& run) { return run.cx.pass.request.need_sro_t != 0; }

// "\tskpc" and then `exit` (the carry test after a character), with need_sro_t only.
void carry_exit(LibraryRun& run, const std::string& exit, const std::string& skip = "\tskpc") {
    if (!timeout_senders(run)) return;
    run.line(skip);
    run.line(exit);
}

// The RAM address of a device register, as decimal text. The device files name
// the EEPROM data register EEDATA; EEDAT is taken first where a device has it.
std::string device_register(LibraryRun& run, const std::string& name, const std::string& other = {}) {
    std::string probe = name;
    if (!other.empty() && !find_variable(run.cx, 0, probe)) return reg(lookup_variable_address(run.cx, other));
    return reg(lookup_variable_address(run.cx, name));
}

}  // namespace

void write_block_out_bin(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("out_bin2 clrf " + reg(r.gen4h));
    run.line("out_bin bsf " + reg(r.bpf) + ",3");
    run.line("out_binb movlw 16");
    run.line("\tmovwf " + reg(r.gen4));
    run.line("\tclrw");
    run.line("\trlf " + reg(r.pp2) + ",f");
    run.line("\trlf " + reg(r.pp2h) + ",f");
    run.line("\tskpnc");
    run.line("\tmovlw 1");
    run.line("\tcall send@it");
    carry_exit(run, "\tgoto i@nt");
    run.line("\tmovfw " + reg(r.gen4));
    run.line(timeout_senders(run) ? "\tbnz $-10" : "\tbnz $-8");
    run.line("\treturn");
}

void write_block_out_hex(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("out_hex");
    run.line("out_hex4");
    run.line("\tswapf " + reg(r.pp2h) + ",w");
    run.line("\tcall hdig");
    carry_exit(run, "\treturn");
    run.line("out_hex3");
    run.line("\tmovfw " + reg(r.pp2h));
    run.line("\tcall hdig");
    carry_exit(run, "\tgoto i@nt");
    run.line("out_hex2");
    run.line("\tclrf " + reg(r.pp2h));
    run.line("\tSwapf " + reg(r.pp2) + ",w");
    run.line("\tcall hdig");
    carry_exit(run, "\tgoto i@nt");
    run.line("out_hex1");
    run.line("\tclrf " + reg(r.pp2h));
    run.line("\tmovfw " + reg(r.pp2));
    run.line("hdig");
    run.line("\tandlw 15");
    run.line("\taddlw 246");
    run.line("\tskpnc");
    run.line("\taddlw 7");
    run.line("\taddlw 10");
    run.line("\tgoto d@snd");
}

// Divides by 10000, 1000, 100 and 10 with d@vd; s@dig runs on into send@it,
// which the catalogue writes right after this block.
void write_block_o_dec(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("o@dec2b clrf " + reg(r.pp2h));
    run.line("o@dec2\tclrf " + reg(r.gen4h));
    run.line("o@dec\tbsf " + reg(r.bpf) + ",3");
    run.line("o@decb\tmovlw 5");
    run.line("\tmovwf " + reg(r.gen4));
    struct Divisor {
        int high;
        int low;
    };
    constexpr Divisor kDivisors[] = {{39, 16}, {3, 232}, {0, 100}, {0, 10}};
    for (const Divisor& d : kDivisors) {
        if (d.high == 0) {
            run.line("\tclrf " + reg(r.pp1h));
        } else {
            run.line("\tmovlw " + std::to_string(d.high));
            run.line("\tmovwf " + reg(r.pp1h));
        }
        run.line("\tmovlw " + std::to_string(d.low));
        run.line("\tcall s@dig");
        if (d.low != 10) carry_exit(run, "\tgoto i@nt");  // no test after the tens digit
    }
    run.line("\tmovfw " + reg(r.pp2));
    run.line("\tgoto send@it");
    run.line("s@dig");
    run.line("\tmovwf " + reg(r.pp1));
    run.line("\tmovfw " + reg(r.pp2h));
    run.line("\tmovwf " + reg(r.pp0h));
    run.line("\tmovfw " + reg(r.pp2));
    run.line("\tmovwf " + reg(r.pp0));
    run.line("\tcall d@vd");
    run.line("\tmovfw " + reg(r.pp0));
}

void write_block_send_it(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("send@it\tmovwf " + reg(r.pp0));
    run.line("\tdecf " + reg(r.gen4) + ",f");
    run.line("\tskpnz");
    run.line("\tbcf " + reg(r.bpf) + ",3");
    run.line("\tmovfw " + reg(r.gen4h));
    run.line("\tbz $+4");
    run.line("\tSubwf " + reg(r.gen4) + ",w");
    run.line("\tskpnc");
    run.line("\treturn");
    run.line("\tmovfw " + reg(r.pp0));
    run.line("\tskpz");
    run.line("\tbcf " + reg(r.bpf) + ",3");
    if (timeout_senders(run)) run.line("\tsetc");
    run.line("\tbtfsc " + reg(r.bpf) + ",3");
    run.line("\treturn");
    run.line("\tgoto d@snd");
}

void write_block_rep(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("rep \tmovwf " + reg(r.gen4));
    run.line("\tmovfw " + reg(r.gen4h));
    if (timeout_senders(run)) run.line("\tsetc");
    run.line("\tbz i@nt");
    run.line("\tmovfw " + reg(r.gen4));
    run.line("\tcall ch@snd");
    carry_exit(run, "\tgoto i@nt", "\tskpc ");
    run.line("\tdecf " + reg(r.gen4h) + ",f");
    run.line(timeout_senders(run) ? "\tgoto $-9" : "\tgoto $-6");
}

// A pair for each channel routine that the library writes. With no channel bit
// set the dispatcher returns instead of running into the next block.
void write_block_d_snd(LibraryRun& run) {
    const RequestFlags& q = run.cx.pass.request;
    const std::string bpfh = reg(run.reg.bpfh);
    run.line("d@snd");
    run.line("\taddlw 48");
    run.line("ch@snd");
    struct Channel {
        std::uint8_t RequestFlags::*flag;
        int bit;
        const char* routine;
    };
    constexpr Channel kChannels[] = {{&RequestFlags::need_print, 7, "print"},
                                     {&RequestFlags::need_rsout, 6, "rsout@"},
                                     {&RequestFlags::need_serout, 5, "serout"},
                                     {&RequestFlags::need_sro_f, 4, "sro@f"},
                                     {&RequestFlags::need_sro_t, 3, "sro@t"}};
    for (const Channel& c : kChannels) {
        if (!(q.*c.flag)) continue;
        if (c.flag == &RequestFlags::need_print && run.cx.pass.declare_settings.lcd_type != 0) continue;
        run.line("\tbtfsc " + bpfh + "," + std::to_string(c.bit));
        run.line(std::string("\tgoto ") + c.routine);
    }
    run.line("\treturn");
}

void write_block_sb_strout(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const bool high_banks = run.cx.device.info.bank_count > 2;
    run.line("sb@strout movwf " + reg(r.pp2));
    run.line("sb@stroutlp movfw " + reg(r.gen4));
    if (timeout_senders(run)) run.line("\tsetc");
    run.line("\tskpnz");
    run.line("\tgoto i@nt");
    if (high_banks) {
        run.line("\tbtfsc " + reg(r.pp2h) + ",0");
        run.line("\tbsf\t" + reg(r.status) + ",IRP");
    }
    run.line("\tmovfw " + reg(r.pp2));
    run.line("\tmovwf " + reg(r.fsr));
    run.line("\tmovfw " + reg(r.indf));
    if (high_banks) run.line("\tbcf\t" + reg(r.status) + ",IRP");
    run.line("\tskpnz");
    run.line("\tgoto i@nt");
    run.line("\tcall ch@snd");
    carry_exit(run, "\treturn");
    run.line("\tincf " + reg(r.pp2) + ",f");
    run.line("\tdecf " + reg(r.gen4) + ",f");
    run.line("\tgoto sb@stroutlp");
}

void write_block_mb_strout(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("mb@strout movwf " + reg(r.pp2));
    run.line("\tclrf " + reg(r.gen4h));
    // get@array takes the array's base in GEN3H, which SEROUT's sender reads as
    // the high byte of its pace: the caller's GEN3H waits in PP2H and is put
    // back after each element is read (an exchange through W by XOR, which
    // leaves the element in W), so it holds again when the string ends too.
    run.line("\tmovfw " + reg(r.gen3h));
    run.line("\tmovwf " + reg(r.pp2h));
    run.line("mb@stroutlp");
    run.line("\tmovfw " + reg(r.gen4));
    run.line("\tskpnz");
    run.line("\tgoto i@nt");
    run.line("\tmovfw " + reg(r.pp2));
    run.line("\tmovwf " + reg(r.gen3h));
    run.line("\tmovfw " + reg(r.gen4h));
    run.line("\tcall get@array");
    run.line("\txorwf " + reg(r.pp2h) + ",w");
    run.line("\tmovwf " + reg(r.gen3h));
    run.line("\txorwf " + reg(r.pp2h) + ",w");
    run.line("\txorwf " + reg(r.gen3h) + ",f");
    run.line("\tiorlw 0");
    run.line("\tskpnz");
    run.line("\tgoto i@nt");
    if (timeout_senders(run)) run.line("\tsetc");
    run.line("\tcall ch@snd");
    carry_exit(run, "\treturn");
    run.line("\tincf " + reg(r.gen4h) + ",f");
    run.line("\tdecf " + reg(r.gen4) + ",f");
    run.line("\tgoto mb@stroutlp");
}

void write_block_c_strout(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const std::string status = reg(r.status);
    const std::string eeadr = device_register(run, "EEADR");
    const std::string eeadrh = device_register(run, "EEADRH");
    run.line("c@strout");
    run.line("\tbcf " + status + ",5");
    run.line("\tbsf " + status + ",6");
    run.line("\tmovwf " + eeadr);
    run.line("\tbcf " + status + ",6");
    run.line("\tmovfw " + reg(r.gen4h));
    run.line("\tbsf " + status + ",6");
    run.line("\tmovwf " + eeadrh);
    run.line("\tbcf " + status + ",6");
    run.line("\tclrf " + reg(r.gen4));
    run.line("c@stroutlp");
    run.line("\tcall c@read");
    run.line("\tskpnz");
    run.line("\tgoto i@nt");
    if (timeout_senders(run)) run.line("\tsetc");
    run.line("\tcall ch@snd");
    carry_exit(run, "\tgoto i@nt");
    run.line("\tbsf " + status + ",6");
    run.line("\tincf " + eeadr + ",f");
    run.line("\tskpnz");
    run.line("\tincf " + eeadrh + ",f");
    run.line("\tbcf " + status + ",6");
    run.line("\tincfsz " + reg(r.gen4) + ",f");
    run.line("\tgoto c@stroutlp");
    run.line("\tgoto i@nt");
}

void write_block_c_read(LibraryRun& run) {
    const std::string status = reg(run.reg.status);
    const std::string eecon1 = device_register(run, "EECON1");
    run.line("c@read");
    run.line("\tbsf " + status + ",5");
    run.line("\tbsf " + status + ",6");
    run.line("\tbsf " + eecon1 + ",EEPGD");
    run.line("\tbsf " + eecon1 + ",RD");
    run.line("\tnop");
    run.line("\tnop");
    run.line("\tbcf " + status + ",5");
    run.line("\tmovfw " + device_register(run, "EEDAT", "EEDATA"));
    run.line("\tgoto i@nt");
}

void write_block_c_write(LibraryRun& run) {
    const std::string status = reg(run.reg.status);
    const std::string eecon1 = device_register(run, "EECON1");
    const std::string eecon2 = device_register(run, "EECON2");
    const std::string eeadr = device_register(run, "EEADR");
    const std::string eeadrh = device_register(run, "EEADRH");
    run.line("c@write");
    run.line("\tbsf " + status + ",6");
    run.line("\tmovwf " + device_register(run, "EEDAT", "EEDATA"));
    run.line("\tbsf " + status + ",5");
    run.line("\tbsf " + eecon1 + ",EEPGD");
    run.line("\tbsf " + eecon1 + ",WREN");
    run.line("\tmovlw 85");
    run.line("\tmovwf " + eecon2);
    run.line("\tmovlw 170");
    run.line("\tmovwf " + eecon2);
    run.line("\tbsf " + eecon1 + ",WR");
    run.line("\tnop");
    run.line("\tnop");
    run.line("\tbcf " + eecon1 + ",WREN");
    run.line("\tbcf " + status + ",5");
    run.line("\tincf " + eeadr + ",f");
    run.line("\tskpnz");
    run.line("\tincf " + eeadrh + ",f");
    run.line("\tgoto i@nt");
}

}  // namespace kivo
