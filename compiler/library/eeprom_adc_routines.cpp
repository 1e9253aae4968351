// The data EEPROM and A/D converter routines of the library file:
//   ee_rd   W = address in, W = the EEPROM byte out (EEADR keeps the address);
//   ee_wr   writes W at EEADR and waits until the write has finished;
//   rd@ad   W = channel in; runs one conversion after the sample time.
// Registers are written as their RAM addresses in decimal; the bank bits set
// before each instruction select the bank, and the assembler keeps the low
// seven bits. The EEPROM registers lie in different banks on different
// devices: the bank bits of EEADR's address choose the bank switching.
#include <string>

#include "compiler/core/variable_table.h"
#include "compiler/library/routine_blocks.h"

namespace kivo {

namespace {

std::string reg(int address) { return std::to_string(address); }

// A device register's RAM address, looked up without a message; -1 when the
// device's register list lacks every name given.
int register_address(LibraryRun& run, std::initializer_list<const char*> names) {
    CompileContext& cx = run.cx;
    for (const char* name : names) {
        const CurrentOperand saved = cx.current_operand;
        std::string probe = name;
        const bool found = find_variable(cx, 0, probe);
        cx.current_operand = saved;
        if (found) return lookup_variable_address(cx, name);
    }
    return -1;
}

// The register as an instruction operand: its address, or its name for the
// device include file to resolve when the register list lacks it.
std::string register_operand(LibraryRun& run, std::initializer_list<const char*> names) {
    const int address = register_address(run, names);
    return address >= 0 ? reg(address) : std::string(*names.begin());
}

// The device files name the EEPROM data register EEDATA; EEDAT is the name of
// some other devices.
std::string eedata(LibraryRun& run) { return register_operand(run, {"EEDATA", "EEDAT"}); }

// Bank bits of EEADR: 0, 128, 256 or 384.
int eeadr_bank(LibraryRun& run) {
    const int address = register_address(run, {"EEADR"});
    return address < 0 ? 0 : address & 384;
}

}  // namespace

void write_block_ee_rd(LibraryRun& run) {
    const std::string status = reg(run.reg.status);
    const std::string eeadr = register_operand(run, {"EEADR"});
    const std::string eecon1 = register_operand(run, {"EECON1"});
    const std::string data = eedata(run);
    run.line("ee_rd");
    switch (eeadr_bank(run)) {
    case 0:
        run.line("\tmovwf " + eeadr);
        run.line("\tbsf " + status + ",5");
        run.line("\tbsf " + eecon1 + ",RD");
        run.line("\tbcf " + status + ",5");
        break;
    case 128:
        run.line("\tbsf " + status + ",5");
        run.line("\tmovwf " + eeadr);
        run.line("\tbsf " + eecon1 + ",RD");
        break;
    case 256:
        run.line("\tbsf " + status + ",6");
        run.line("\tmovwf " + eeadr);
        run.line("\tbsf " + status + ",5");
        run.line("\tbcf " + eecon1 + ",EEPGD");
        run.line("\tbsf " + eecon1 + ",RD");
        run.line("\tbcf " + status + ",5");
        break;
    default:  // all four registers in bank 3
        run.line("\tbsf " + status + ",5");
        run.line("\tbsf " + status + ",6");
        run.line("\tmovwf " + eeadr);
        run.line("\tbcf " + eecon1 + ",EEPGD");
        run.line("\tbsf " + eecon1 + ",RD");
        break;
    }
    run.line("\tmovfw " + data);
    run.line("\tgoto i@nt");
}

void write_block_ee_wr(LibraryRun& run) {
    const std::string status = reg(run.reg.status);
    const std::string eecon1 = register_operand(run, {"EECON1"});
    const std::string eecon2 = register_operand(run, {"EECON2"});
    const std::string data = eedata(run);
    run.line("ee_wr");
    switch (eeadr_bank(run)) {
    case 0:
        run.line("\tmovwf " + data);
        run.line("\tbsf " + status + ",5");
        break;
    case 128:
        run.line("\tbsf " + status + ",5");
        run.line("\tmovwf " + data);
        break;
    case 256:
        run.line("\tbsf " + status + ",6");
        run.line("\tmovwf " + data);
        run.line("\tbsf " + status + ",5");
        run.line("\tbcf " + eecon1 + ",EEPGD");
        break;
    default:  // all four registers in bank 3
        run.line("\tbsf " + status + ",5");
        run.line("\tbsf " + status + ",6");
        run.line("\tmovwf " + data);
        run.line("\tbcf " + eecon1 + ",EEPGD");
        break;
    }
    run.line("\tbsf " + eecon1 + ",WREN");
    // An interrupt inside the unlock sequence keeps the write from starting and
    // the byte is lost: with an interrupt handler, interrupts are held off from
    // the first unlock write to WR, and GIE is given back as it was (kept in DC,
    // which nothing in between changes; the handler restores STATUS).
    const bool hold_interrupts = run.cx.interrupts_used;
    if (hold_interrupts) {
        run.line("\tclrdc");
        run.line("\tbtfsc INTCON,7");
        run.line("\tsetdc");
        run.line("\tbcf INTCON,7");
        run.line("\tbtfsc INTCON,7");
        run.line("\tgoto $-2");
    }
    run.line("\tmovlw 85");
    run.line("\tmovwf " + eecon2);
    run.line("\tmovlw 170");
    run.line("\tmovwf " + eecon2);
    run.line("\tbsf " + eecon1 + ",WR");
    if (hold_interrupts) {
        run.line("\tskpndc");
        run.line("\tbsf INTCON,7");
    }
    run.line(run.watchdog_line());
    run.line("\tbtfsc " + eecon1 + ",WR");
    run.line("\tgoto $-2");
    run.line("\tbcf " + eecon1 + ",WREN");
    run.line("\tgoto i@nt");
}

void write_block_rd_ad(LibraryRun& run) {
    const DeclareSettings& d = run.cx.pass.declare_settings;
    const LibraryRegisters& r = run.reg;
    const std::string adcon0 = register_operand(run, {"ADCON0"});
    run.line("ADIN_STIME=" + std::to_string(d.adin_stime));
    run.line("ADIN_TAD=" + std::to_string(d.adin_tad));
    run.line("ADIN_RES=" + std::to_string(d.adin_res));
    run.line("rd@ad");
    run.line(run.watchdog_line());
    run.line("\tmovwf " + reg(r.pp3));
    for (int i = 0; i < 3; ++i) run.line("\trlf " + reg(r.pp3) + ",f");
    run.line("\tmovlw 56");
    run.line("\tandwf " + reg(r.pp3) + ",f");
    run.line("\tmovlw " + std::to_string(((d.adin_tad << 6) | 1) & 255));
    run.line("\tiorwf " + reg(r.pp3) + ",w");
    run.line("\tmovwf " + adcon0);
    if (d.adin_stime < 256) {
        run.line("\tmovlw\t" + std::to_string(d.adin_stime));
        run.line("\tcall dl@us");
    } else {
        run.line("\tmovlw " + std::to_string(d.adin_stime >> 8));
        run.line("\tmovwf\t" + reg(r.pp0h));
        run.line("\tmovlw " + std::to_string(d.adin_stime & 255));
        run.line("\tcall dlus@w");
    }
    run.line("\tbsf " + adcon0 + ",2");
    run.line(run.watchdog_line());
    run.line("\tbtfsc\t" + adcon0 + ",2");
    run.line("\tgoto $-2");
    if (d.adin_res <= 8) {
        // A converter wider than eight bits has no ADRES: its high result
        // byte holds the eight upper bits when the program left-justifies.
        run.line("\tclrf " + reg(r.pp0h));
        run.line("\tmovfw " + register_operand(run, {"ADRES", "ADRESH"}));
    } else {
        run.line("\tmovfw " + register_operand(run, {"ADRESH"}));
        run.line("\tmovwf " + reg(r.pp7h));
        run.line("\tbsf " + reg(r.status) + ",5");
        const int adresl = register_address(run, {"ADRESL"});
        run.line("\tmovfw " + (adresl >= 0 ? reg(adresl & 127) : std::string("ADRESL")));
        run.line("\tbcf " + reg(r.status) + ",5");
        run.line("\tmovwf " + reg(r.pp7));
    }
    run.line("\tgoto i@nt");
}

}  // namespace kivo
