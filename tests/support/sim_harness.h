// Runs programs on the simulated chip: compiles (or takes hand-written
// assembler), assembles with gpasm, runs the HEX in gpsim for a number of
// cycles and reads RAM bytes, ports and W back by name.
//
// Each run works in a fresh folder "kivo_sim ..." under the temporary folder
// and removes it when the run is over, passed or failed. To look at the files
// of a failing run (prog.bas, .asm, .mvp, .lst, .hex, the gpsim script), run
// the tests with KIVO_KEEP_SIM_FILES=1: the folders then stay, and a
// failure names its folder.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "compiler/core/context.h"

namespace kivo::test {

// One value to check after the run. `what` is a variable or register name
// from the program's "Equ" lines (a BASIC name of one letter may be given
// without its leading "_"), "W", a port or special register as gpsim names it
// ("PORTB", "TRISA", "STATUS"), or "@" followed by a decimal RAM address.
struct SimExpect {
    std::string what;
    int value;
};

// One case: a BASIC program text (DEVICE line included when not the 16F84),
// its cycle budget and the values it must leave behind.
struct SimCase {
    const char* what;
    std::string program;
    long cycles;
    std::vector<SimExpect> expect;
};

struct SimRun {
    bool ok = false;                    // compiled, assembled and ran
    std::string failure;                // why not: messages, assembler errors, simulator output
    std::map<std::string, int> equates; // upper-case name -> value, from the program's "Equ" lines
    std::map<std::string, int> values;  // what was read, by the requested text
    std::string folder;                 // where the files were (kept only with KIVO_KEEP_SIM_FILES=1)
};

// Compiles `program` with the compile driver, assembles and runs it, reading `reads`.
// With `cycles` 0 or below the program is only assembled.
SimRun run_basic(const std::string& program, long cycles, const std::vector<std::string>& reads);

// Writes the library file of `cx` (device, settings and symbol table set up by the
// caller) and a main assembler file of the banner, the include line, `body` and
// END, then assembles and runs it like run_basic.
SimRun run_assembly(CompileContext& cx, const std::vector<std::string>& body, long cycles,
                    const std::vector<std::string>& reads);

// Checks every expectation of `c` with gtest.
void expect_sim_case(const SimCase& c);
// Like expect_sim_case, where an expectation may also name an array element
// by its symbol on the program's "Variable" lines ("T#3", or "_T#3").
void expect_element_case(const SimCase& c);
// Checks the values of a finished run against `expect` with gtest.
void expect_values(const SimRun& run, const std::vector<SimExpect>& expect, const std::string& what);

}  // namespace kivo::test
