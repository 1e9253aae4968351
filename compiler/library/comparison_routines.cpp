// The 16-bit comparison routines of the library file. Each entry stores the
// right operand's low byte (W) into PP1 and loads the relation's mask into W
// for the common part t@st, which compares PP0:PP0H with PP1:PP1H unsigned and
// returns W = 255 with Z clear when the relation holds, W = 0 with Z set when
// it does not. Relation codes: greater 1, equal 2, less 4; a mask is the set of
// codes for which its relation holds. The "w" entries clear PP1H first (the
// right value is W alone), t@ltb clears PP0H too; each runs on into the entry
// written directly after it. Registers are written as RAM addresses in decimal.
#include <string>

#include "compiler/library/routine_blocks.h"

namespace kivo {

namespace {

std::string reg(int address) { return std::to_string(address); }

// "<label> movwf PP1", "\tmovlw <mask>" and, unless the entry runs on into t@st, "\tgoto t@st".
void write_entry(LibraryRun& run, const std::string& label, int mask, bool goto_common) {
    run.line(label + " movwf " + reg(run.reg.pp1));
    run.line("\tmovlw " + std::to_string(mask));
    if (goto_common) run.line("\tgoto t@st");
}

// "<label> clrf <register>": clears a high byte and runs on into the next block.
void write_clearing_entry(LibraryRun& run, const std::string& label, int address) {
    run.line(label + " clrf " + reg(address));
}

}  // namespace

void write_block_t_e(LibraryRun& run) { write_entry(run, "t@e", 2, true); }
void write_block_t_gew(LibraryRun& run) { write_clearing_entry(run, "t@gew", run.reg.pp1h); }
void write_block_t_ge(LibraryRun& run) { write_entry(run, "t@ge", 3, true); }
void write_block_t_gtw(LibraryRun& run) { write_clearing_entry(run, "t@gtw", run.reg.pp1h); }
void write_block_t_gt(LibraryRun& run) { write_entry(run, "t@gt", 1, true); }
void write_block_t_lew(LibraryRun& run) { write_clearing_entry(run, "t@lew", run.reg.pp1h); }
void write_block_t_le(LibraryRun& run) { write_entry(run, "t@le", 6, true); }
void write_block_t_ltb(LibraryRun& run) { write_clearing_entry(run, "t@ltb", run.reg.pp0h); }
void write_block_t_ltw(LibraryRun& run) { write_clearing_entry(run, "t@ltw", run.reg.pp1h); }
void write_block_t_lt(LibraryRun& run) { write_entry(run, "t@lt", 4, true); }
void write_block_t_ne(LibraryRun& run) { write_entry(run, "t@ne", 5, false); }

// GPR := mask; the high bytes decide unless equal, then the low bytes; W :=
// the relation code, AND the mask, and 255 when the result is not 0.
void write_block_t_st(LibraryRun& run) {
    const LibraryRegisters& r = run.reg;
    run.line("t@st movwf " + reg(r.gpr));
    run.line("\tmovfw " + reg(r.pp1h));
    run.line("\tsubwf " + reg(r.pp0h) + ",w");
    run.line("\tbnz $+3");
    run.line("\tmovfw " + reg(r.pp1));
    run.line("\tSubwf " + reg(r.pp0) + ",w");
    run.line("\tmovlw 4");
    run.line("\tskpnc");
    run.line("\tmovlw 1");
    run.line("\tskpnz");
    run.line("\tmovlw 2");
    run.line("\tandwf " + reg(r.gpr) + ",w");
    run.line("\tskpz");
    run.line("\tmovlw " + std::to_string(255));
    run.line("\tgoto i@nt");
}

}  // namespace kivo
