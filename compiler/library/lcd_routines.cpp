// The character-LCD routines of the library file (an HD44780-type display,
// written only, a fixed wait after every transfer):
//   lcd_cls/cls      254, 1 (clear) and a 30000 microsecond wait;
//   lcd_cur/cursor   254 and the cursor command for the line in GEN and the column in W;
//   lcd_crs/curs     254 and the complete cursor command in W;
//   print            the channel routine of BPFH bit 7: one byte in W, the
//                    display initialised on first use, 254 a prefix that makes
//                    the next byte a command; 4-bit or 8-bit bus on the pins of DECLARE.
// The lcd_ entries select the LCD channel; the short ones send through
// ch@snd on whatever channel the calling statement selected.
// Registers are written as their RAM addresses in decimal, the LCD pins by
// their port names: with bank 1 selected a port name reaches its TRIS register.
#include <string>

#include "compiler/library/routine_blocks.h"

namespace kivo {

namespace {

std::string reg(int address) { return std::to_string(address); }

// "PORTB,3": a pin operand by port name and bit number.
std::string pin(const std::string& port, int bit) { return port + "," + std::to_string(bit); }

// The prefix and then the command kept in PP5, both through ch@snd.
void send_prefix_and_command(LibraryRun& run) {
    run.line("\tmovlw 254");
    run.line("\tcall ch@snd");
    run.line("\tmovfw " + reg(run.reg.pp5));
    run.line("\tgoto ch@snd");
}

// "\tmovlw <high>", "\tmovwf PP0H", "\tmovlw <low>", "\tcall dlus@w": a 16-bit wait.
void wait_microseconds(LibraryRun& run, int us) {
    run.line("\tmovlw " + std::to_string(us >> 8));
    run.line("\tmovwf " + reg(run.reg.pp0h));
    run.line("\tmovlw " + std::to_string(us & 255));
    run.line("\tcall dlus@w");
}

}  // namespace

void write_block_lcd_cls(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("lcd_cls\tbsf " + reg(r.bpfh) + ",7");
    run.line("cls \tmovlw 254");
    run.line("\tcall ch@snd");
    run.line("\tmovlw 1");
    run.line("\tcall ch@snd");
    run.line("\tmovlw 117");
    run.line("\tmovwf " + reg(r.pp0h));
    run.line("\tmovlw 48");
    run.line("\tgoto dlus@w");
}

// Command = base(line) + column - 1 with the bases 128, 192, 148 and 212;
// line 0 counts as 1 and column 0 as 1. The base is 64 x line + 64 (low byte),
// plus 148 for lines 3 and 4.
void write_block_lcd_cur(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const std::string pp5 = reg(r.pp5);
    run.line("lcd_cur\tbsf " + reg(r.bpfh) + ",7");
    run.line("cursor \tmovwf " + pp5);
    run.line("\tmovf " + pp5 + ",f");  // zero flag from the column, W kept
    run.line("\tbnz $+3");
    run.line("\tclrw");
    run.line("\tgoto $+2");
    run.line("\tmovlw 1");
    run.line("\tsubwf " + pp5 + ",f");
    run.line("\tmovlw 64");
    run.line("\tmovwf " + reg(r.pp1));
    run.line("\tclrf " + reg(r.pp1h));
    run.line("\tmovfw " + reg(r.gen));
    run.line("\tmovwf " + reg(r.pp3));
    run.line("\tskpnz");
    run.line("\tincf " + reg(r.pp3) + ",f");
    run.line("\tclrf " + reg(r.pp3h));
    run.line("\tcall m@py");
    run.line("\taddlw 64");
    // Lines 3 and 4: 148 more. The base waits in PP3 while the line is compared.
    run.line("\tmovwf " + reg(r.pp3));
    run.line("\tmovlw 3");
    run.line("\tsubwf " + reg(r.gen) + ",w");
    run.line("\tmovfw " + reg(r.pp3));
    run.line("\tskpnc");
    run.line("\taddlw 148");
    run.line("\taddwf " + pp5 + ",f");
    send_prefix_and_command(run);
}

void write_block_lcd_crs(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("lcd_crs bsf " + reg(r.bpfh) + ",7");
    run.line("curs \tmovwf " + reg(r.pp5));
    send_prefix_and_command(run);
}

void write_block_print(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const DeclareSettings& d = run.cx.pass.declare_settings;
    if (d.lcd_type != 0) return;  // no graphic display routines exist
    const bool eight_bit = d.lcd_interface == 8;
    const bool low_nibble = d.lcd_dt_bit == 0;
    const std::string dt = d.lcd_dt_port;
    const std::string rs = pin(d.lcd_rs_port, d.lcd_rs_bit);
    const std::string en = pin(d.lcd_en_port, d.lcd_en_bit);
    const std::string bpf = reg(r.bpf);
    const std::string pp3 = reg(r.pp3);
    const std::string pp3h = reg(r.pp3h);
    const std::string status = reg(r.status);

    run.line("LCD_DTPORT=" + dt);
    run.line("LCD_DTPIN=" + std::to_string(d.lcd_dt_bit));
    run.line("LCD_RSPORT=" + d.lcd_rs_port);
    run.line("LCD_RSPIN=" + std::to_string(d.lcd_rs_bit));
    run.line("LCD_ENPORT=" + d.lcd_en_port);
    run.line("LCD_ENPIN=" + std::to_string(d.lcd_en_bit));
    run.line("LCD_INTERFACE=" + std::to_string(d.lcd_interface));
    run.line("LCD_LINES=" + std::to_string(d.lcd_lines));
    run.line("LCD_TYPE=" + std::to_string(d.lcd_type));

    // Entry: the pins made outputs on every call.
    run.line("print\tmovwf " + pp3h);
    run.line("\tbcf " + en);
    run.line("\tbcf " + rs);
    run.line("\tbsf " + status + ",5");
    run.line("\tbcf " + en);
    run.line("\tbcf " + rs);
    if (eight_bit) {
        run.line("\tclrf " + dt);
    } else {
        run.line(low_nibble ? "\tmovlw 240" : "\tmovlw 15");
        run.line("\tandwf " + dt + ",f");
    }
    run.line("\tbcf " + status + ",5");
    run.line("\tmovfw " + pp3h);
    run.line("\tbtfsc " + bpf + ",1");
    run.line("\tgoto prt@1");

    // Initialisation: RS is low, so every byte goes as a command.
    wait_microseconds(run, 16000);
    run.line("\tmovlw 51");
    run.line("\tmovwf " + pp3);
    run.line("\tcall pr@lp");
    wait_microseconds(run, 5000);
    run.line("\tcall pr@lp");
    run.line("\tmovlw 100");
    run.line("\tcall dl@us");
    run.line("\tcall pr@lp");
    run.line("\tmovlw 100");
    run.line("\tcall dl@us");
    if (!eight_bit) {
        run.line("\tmovlw 34");
        run.line("\tmovwf " + pp3);
        run.line("\tcall pr@lp");
    }
    const bool one_line = d.lcd_lines == 1;
    if (eight_bit)
        run.line(one_line ? "\tmovlw 48" : "\tmovlw 56");
    else
        run.line(one_line ? "\tmovlw 32" : "\tmovlw 40");
    run.line("\tcall prt@c");
    run.line("\tmovlw 12");
    run.line("\tcall prt@c");
    run.line("\tmovlw 6");
    run.line("\tcall prt@c");
    run.line("\tbsf " + bpf + ",1");
    run.line("\tmovfw " + pp3h);
    run.line("\tgoto prt@1");

    // Command, prefix and data.
    run.line("prt@c\tbsf " + bpf + ",0");
    run.line("prt@1\tmovwf " + pp3);
    run.line("\tbtfss " + bpf + ",0");
    run.line("\tgoto $+12");
    run.line("\tbcf " + rs);
    run.line("\tsublw 3");
    run.line("\tbnc prt@s");
    run.line("\tcall prt@s");
    wait_microseconds(run, 1500);
    run.line("\tsetc");
    run.line("\treturn");
    run.line("\tbsf " + bpf + ",0");
    run.line("\tsublw 254");
    run.line("\tbz pr@ex");
    run.line("\tbsf " + rs);
    run.line("prt@s");

    if (eight_bit) {
        run.line("pr@lp\tbsf " + en);
        run.line("\tmovfw " + pp3);
        run.line("\tmovwf " + dt);
        if (d.xtal > 12) run.line(run.watchdog_line());
        run.line("\tbcf " + bpf + ",0");
        run.line("\tbcf " + en);
    } else {
        if (low_nibble) run.line("\tSwapf " + pp3 + ",f");
        run.line("\tbtfss " + bpf + ",0");
        run.line("pr@lp\tbcf " + bpf + ",0");
        run.line("\tbsf " + en);
        run.line(low_nibble ? "\tmovlw 240" : "\tmovlw 15");
        run.line("\tandwf " + dt + ",f");
        run.line("\tmovfw " + pp3);
        run.line(low_nibble ? "\tandlw 15" : "\tandlw 240");
        run.line("\tiorwf " + dt + ",f");
        run.line("\tbcf " + en);
        run.line("\tswapf " + pp3 + ",f");
        run.line("\tbtfsc " + bpf + ",0");
        run.line("\tgoto pr@lp");
    }

    run.line("\tmovlw 50");
    run.line("\tcall dl@us");
    run.line("pr@ex\tmovfw " + pp3h);
    if (run.cx.pass.request.need_sro_t) run.line("\tsetc");
    run.line("\tgoto i@nt");
}

}  // namespace kivo
