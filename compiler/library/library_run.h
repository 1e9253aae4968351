// The state of one run of the library writer: the lines written so far, the two
// start-up flags and the register addresses looked up once at the start.
#pragma once

#include <string>
#include <vector>

#include "compiler/core/context.h"

namespace kivo {

// RAM addresses of the pseudo-registers and core registers, as the symbol table gives them.
struct LibraryRegisters {
    int gen = 0, genh = 0, gen2 = 0, gen2h = 0, gen3 = 0, gen3h = 0, gen4 = 0, gen4h = 0;
    int pp0 = 0, pp0h = 0, pp1 = 0, pp1h = 0, pp2 = 0, pp2h = 0, pp3 = 0, pp3h = 0;
    int pp4 = 0, pp4h = 0, pp5 = 0, pp5h = 0, pp6 = 0, pp6h = 0, pp7 = 0, pp7h = 0;
    int gpr = 0, bpf = 0, bpfh = 0;
    int indf = 0, pcl = 0, status = 0, fsr = 0, pclath = 0;
};

// Timing constants that several routine blocks share, from the crystal and the baud rate.
struct LibraryTiming {
    int option_register = 129;  // sn@ze writes it as 129 & 127 after selecting bank 1
    int dly_w = 0;              // 1000 - 36 / xtal
    int noise = 0;              // 50 - 224 / xtal
    int rsin2_count = 0;        // 50 * xtal / 4
    int rsin_st = 0;            // 1000000 / serial_baud - 52 / xtal
};

struct LibraryRun {
    explicit LibraryRun(CompileContext& c) : cx(c) {}

    CompileContext& cx;
    std::vector<std::string> lines;
    bool uses_bpf = false;   // start-up clears BPF
    bool uses_bpfh = false;  // start-up clears BPFH
    LibraryRegisters reg;
    LibraryTiming timing;

    // One statement of the file (it may itself hold "\r\n" between inner lines).
    void line(const std::string& text) { lines.push_back(text); }
    // A line that holds a name of the program (the interrupt handler's label):
    // the renaming of the compiler's own names leaves it alone.
    void program_line(const std::string& text) {
        program_lines.push_back(lines.size());
        lines.push_back(text);
    }
    std::vector<std::size_t> program_lines;  // indexes into `lines`
    // "\tclrwdt" while the watchdog is on, "\tnop" otherwise: one instruction either way.
    std::string watchdog_line() const { return cx.pass.watchdog_on ? "\tclrwdt" : "\tnop"; }
    // On a device of several code pages the interrupt vector itself saves W,
    // STATUS and PCLATH and selects the handler's page before it jumps there,
    // so consave only saves FSR there.
    bool vector_saves_page() const { return cx.interrupts_used && cx.device.info.code_pages > 1; }
};

// Looks up the register addresses and computes the shared timing values.
void prepare_library_run(LibraryRun& run);

}  // namespace kivo
