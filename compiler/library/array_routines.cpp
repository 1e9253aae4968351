// The run-time routines for byte arrays that do not lie inside one RAM bank.
// The compiler places such an array as if the gaps between banks did not
// exist, so element i of an array whose base byte is B has the linear address
// B + i. put@array and get@array add the index to the base (a 9-bit sum, bit 8
// in the carry) and find@address turns that linear address into the element's
// real address: FSR gets its low byte and STATUS bit IRP its bit 8. Both
// callers end through i@nt, which clears IRP and the bank bits again.
// Registers are written as RAM addresses in decimal.
#include <string>

#include "compiler/library/routine_blocks.h"

namespace kivo {

namespace {

std::string reg(int address) { return std::to_string(address); }

// The step that carries a linear address over the gap after bank k-1: the
// distance from the last byte of that bank to the first usable byte of bank k
// (the bank's first byte holds the W save byte when interrupts are used).
int gap_step(const LibraryRun& run, int bank_start, int previous_bank_end) {
    const int step = bank_start - previous_bank_end - 1;
    return run.cx.interrupts_used ? step + 1 : step;
}

// Compares PP6H:PP6 with bank_end + 1 and jumps `skip` words on when the
// address still lies inside the bank (carry clear after the subtraction).
void write_past_bank_end_test(LibraryRun& run, int bank_end, int skip) {
    const LibraryRegisters& r = run.reg;
    run.line("\tmovlw high " + std::to_string(bank_end));
    run.line("\tsubwf " + reg(r.pp6h) + ",w");
    run.line("\tmovlw low " + std::to_string(bank_end + 1));
    run.line("\tskpnz");
    run.line("\tsubwf " + reg(r.pp6) + ",w");
    run.line("\tskpc");
    run.line("\tgoto $+" + std::to_string(skip));
}

// PP6H:PP6 += step.
void write_add_step(LibraryRun& run, int step) {
    const LibraryRegisters& r = run.reg;
    run.line("\tmovlw " + std::to_string(step));
    run.line("\taddwf " + reg(r.pp6) + ",f");
    run.line("\tskpnc");
    run.line("\tincf " + reg(r.pp6h) + ",f");
}

}  // namespace

// W = value, GEN4 = base, GEN4H = index: the element := the value.
void write_block_put_array(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("put@array");
    run.line("\tmovwf " + reg(r.pp3));
    run.line("\tmovfw " + reg(r.gen4));
    run.line("\tmovwf " + reg(r.pp3h));
    run.line("\taddwf " + reg(r.gen4h) + ",w");
    run.line("\tcall find@address");
    run.line("\tmovfw " + reg(r.pp3));
    run.line("\tmovwf " + reg(r.indf));
    run.line("\tgoto i@nt");
}

// W = index, GEN3H = base: W := the element, Z set when it is 0.
void write_block_get_array(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("get@array");
    run.line("\tmovwf " + reg(r.pp3));
    run.line("\tmovfw " + reg(r.gen3h));
    run.line("\tmovwf " + reg(r.pp3h));
    run.line("\tmovfw " + reg(r.pp3));
    run.line("\taddwf " + reg(r.gen3h) + ",w");
    run.line("\tcall find@address");
    run.line("\tmovfw " + reg(r.indf));
    run.line("\tgoto i@nt");
}

// W = low byte of the linear address, carry = its bit 8, PP3H = the base.
// Each group tests one bank end in bank order and adds that gap's step when
// the address lies beyond it, so each works on the previous group's result.
void write_block_find_address(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    const DeviceInfo& d = run.cx.device.info;
    run.line("find@address");

    // Every device gets the first group, also one with a single bank (whose
    // step is then negative and never added for an address inside bank 0).
    if (d.bank_count >= 1) {
        run.line("\tbcf " + reg(r.status) + ",IRP");
        run.line("\tmovwf " + reg(r.pp6));
        run.line("\tclrf " + reg(r.pp6h));
        run.line("\trlf " + reg(r.pp6h) + ",f");
        write_past_bank_end_test(run, d.bank0_end, 7);
        // A base with bit 7 set starts in bank 1: its addresses are real ones there.
        run.line("\tbtfsc " + reg(r.pp3h) + ",7");
        run.line("\tgoto $+5");
        write_add_step(run, gap_step(run, d.bank1_start, d.bank0_end));
    }
    if (d.bank_count > 2) {
        write_past_bank_end_test(run, d.bank1_end, 6);
        run.line("\tbsf " + reg(r.status) + ",IRP");
        write_add_step(run, gap_step(run, d.bank2_start, d.bank1_end));
    }
    if (d.bank_count > 3) {
        write_past_bank_end_test(run, d.bank2_end, 5);
        write_add_step(run, gap_step(run, d.bank3_start, d.bank2_end));
    }

    run.line("\tmovfw " + reg(r.pp6));
    run.line("\tmovwf " + reg(r.fsr));
    run.line("\treturn");
}

}  // namespace kivo
