/*
 * Fills the register addresses and shared timing values of a library run from the compile context.
 * It must run before the section writers, because routine blocks print these numbers straight into
 * the assembler text. Nothing refreshes them later, so the crystal and baud settings must be final
 * by then.
 */
#include "compiler/library/library_run.h"

#include "compiler/core/variable_table.h"

namespace kivo {

namespace {

// Divides as C does, taking a divisor of 0 or below as 1: DECLARE accepts any
// crystal and baud value, and the writer must not divide by zero.
int checked_div(int a, int b) { return a / (b > 0 ? b : 1); }

}  // namespace

void prepare_library_run(LibraryRun& run) {
    CompileContext& cx = run.cx;
    LibraryRegisters& r = run.reg;
    struct Named {
        const char* name;
        int LibraryRegisters::*field;
    };
    // A field without a row here keeps its initial 0, and blocks would print address 0 for it. For
    // the pseudo-registers, the table's addresses must agree with the equates that
    // write_system_equates counts up from first_gpr.
    static constexpr Named kRegisters[] = {
        {"GEN", &LibraryRegisters::gen},       {"GENH", &LibraryRegisters::genh},
        {"GEN2", &LibraryRegisters::gen2},     {"GEN2H", &LibraryRegisters::gen2h},
        {"GEN3", &LibraryRegisters::gen3},     {"GEN3H", &LibraryRegisters::gen3h},
        {"GEN4", &LibraryRegisters::gen4},     {"GEN4H", &LibraryRegisters::gen4h},
        {"PP0", &LibraryRegisters::pp0},       {"PP0H", &LibraryRegisters::pp0h},
        {"PP1", &LibraryRegisters::pp1},       {"PP1H", &LibraryRegisters::pp1h},
        {"PP2", &LibraryRegisters::pp2},       {"PP2H", &LibraryRegisters::pp2h},
        {"PP3", &LibraryRegisters::pp3},       {"PP3H", &LibraryRegisters::pp3h},
        {"PP4", &LibraryRegisters::pp4},       {"PP4H", &LibraryRegisters::pp4h},
        {"PP5", &LibraryRegisters::pp5},       {"PP5H", &LibraryRegisters::pp5h},
        {"PP6", &LibraryRegisters::pp6},       {"PP6H", &LibraryRegisters::pp6h},
        {"PP7", &LibraryRegisters::pp7},       {"PP7H", &LibraryRegisters::pp7h},
        {"GPR", &LibraryRegisters::gpr},       {"BPF", &LibraryRegisters::bpf},
        {"BPFH", &LibraryRegisters::bpfh},     {"INDF", &LibraryRegisters::indf},
        {"PCL", &LibraryRegisters::pcl},       {"STATUS", &LibraryRegisters::status},
        {"FSR", &LibraryRegisters::fsr},       {"PCLATH", &LibraryRegisters::pclath},
    };
    for (const Named& n : kRegisters) r.*n.field = lookup_variable_address(cx, n.name);

    const DeclareSettings& d = cx.pass.declare_settings;
    LibraryTiming& t = run.timing;
    // The quotient is truncated before the subtraction: xtal 20 gives 1000 - 1 = 999.
    t.dly_w = 1000 - checked_div(36, d.xtal);
    t.noise = 50 - checked_div(224, d.xtal);
    // Multiplying first keeps the precision: xtal 10 gives 500 / 4 = 125.
    t.rsin2_count = checked_div(50 * d.xtal, 4);
    // Both quotients truncate separately: 9600 baud at xtal 4 gives 104 - 13 = 91.
    t.rsin_st = checked_div(1000000, d.serial_baud) - checked_div(52, d.xtal);
}

}  // namespace kivo
