// l@kl, the reader of one LOOKUPL / LOOKDOWNL table entry. The table code
// hands over the entry's first two bytes in PP0 (low) and PP0H (high) and its
// kind byte in W:
//   0          a constant: PP0:PP0H is the value already;
//   bit 7 set  a BIT variable: bit (kind AND 7) of the byte at the address;
//   bit 1 set  a WORD variable: the byte at the address and the next one;
//   otherwise  a BYTE variable: the byte at the address.
// For a variable PP0 is the low 8 bits of the RAM address and bit 0 of PP0H
// its bit 8 (IRP). The value comes back in PP0:PP0H; i@nt clears IRP again.
// Registers are written as RAM addresses in decimal.
#include <string>

#include "compiler/library/routine_blocks.h"

namespace kivo {

void write_block_l_kl(LibraryRun& run)
{
    const LibraryRegisters& r = run.reg;
    const std::string pp0 = std::to_string(r.pp0);
    const std::string pp0h = std::to_string(r.pp0h);
    const std::string pp4 = std::to_string(r.pp4);
    const std::string fsr = std::to_string(r.fsr);
    const std::string indf = std::to_string(r.indf);
    const std::string status = std::to_string(r.status);

    run.line("l@kl\tiorlw 0");
    run.line("\tskpnz");
    run.line("\tgoto $+22");  // a constant
    run.line("\tmovwf " + pp4);
    run.line("\tmovfw " + pp0);
    run.line("\tmovwf " + fsr);
    run.line("\tbtfsc " + pp0h + ",0");
    run.line("\tbsf " + status + ",7");
    run.line("\tclrf " + pp0h);
    run.line("\tclrf " + pp0);
    run.line("\tbtfsc " + pp4 + ",7");
    run.line("\tgoto $+9");  // a bit
    run.line("\tmovfw " + indf);
    run.line("\tmovwf " + pp0);
    run.line("\tbtfss " + pp4 + ",1");
    run.line("\tgoto $+9");  // a byte
    run.line("\tincf " + fsr + ",f");
    run.line("\tmovfw " + indf);
    run.line("\tmovwf " + pp0h);
    run.line("\tgoto $+5");
    run.line("\tcall c@bt");
    run.line("\tandwf " + indf + ",w");
    run.line("\tskpz");
    run.line("\tincf " + pp0 + ",f");
    run.line("\tgoto i@nt");
}

}  // namespace kivo
