// System-variable equates, EEPROM data, vectors, the common exit i@nt, the
// page-0 check and the start-up code.
#include <string>

#include "compiler/library/library_sections.h"

namespace kivo {

namespace {

// The 27 pseudo-registers in RAM order.
constexpr const char* kPseudoRegisters[] = {
    "GEN", "GENH", "GEN2", "GEN2H", "GEN3", "GEN3H", "GEN4", "GEN4H", "PP0",  "PP0H", "PP1", "PP1H", "PP2",  "PP2H",
    "PP3", "PP3H", "PP4",  "PP4H",  "PP5",  "PP5H",  "PP6",  "PP6H",  "PP7",  "PP7H", "GPR", "BPF",  "BPFH",
};

// PCLATH bits 3 and 4 for the handler's page, with bcf and bsf only: the
// interrupted code may have loaded PCLATH's low bits for a table jump, and
// conres or the handler puts the whole register back from psave.
void write_handler_page_bits(LibraryRun& run) {
    const std::string& label = run.cx.pass.interrupt_label;
    const auto bit = [&](int mask, int number) {
        const std::string n = std::to_string(number);
        run.program_line("\tif((" + label + "&" + std::to_string(mask) + ")==0)");
        run.line("\tbcf 10," + n);
        run.line("\telse");
        run.line("\tbsf 10," + n);
        run.line("\tendif");
    };
    bit(2048, 3);
    if (run.cx.device.info.code_pages > 2) bit(4096, 4);
}

// The interrupted code may run on any page, and a goto takes its page bits
// from PCLATH, so the entry saves PCLATH into psave before it selects the
// handler's page, and W and STATUS before that (in consave's form, so conres
// takes all three back). A handler with CONTEXT SAVE starts right there: its
// consave only saves FSR. A handler that saves its own context gets W and
// STATUS back as they were (swapf moves STATUS without touching its flags);
// it must put PCLATH back from psave before its retfie.
void write_paged_interrupt_entry(LibraryRun& run) {
    const std::string status = std::to_string(run.reg.status);
    const std::string pclath = std::to_string(run.reg.pclath);
    const bool context_macros = run.cx.pass.request.need_consave != 0;
    run.line("\tmovwf wsave");
    if (context_macros) {
        run.line("\tmovfw " + status);
        run.line("\tclrf " + status);
        run.line("\tmovwf ssave");
        run.line("\tmovfw " + pclath);
        run.line("\tmovwf psave");
        write_handler_page_bits(run);
        return;
    }
    run.line("\tswapf " + status + ",w");
    run.line("\tclrf " + status);
    run.line("\tmovwf ssave");
    run.line("\tmovfw " + pclath);
    run.line("\tmovwf psave");
    write_handler_page_bits(run);
    run.line("\tswapf ssave,w");
    run.line("\tmovwf " + status);
    run.line("\tswapf wsave,f");
    run.line("\tswapf wsave,w");
}

}  // namespace

void write_system_equates(LibraryRun& run) {
    const CompileContext& cx = run.cx;
    const DeviceInfo& dev = cx.device.info;
    int address = dev.first_gpr;
    auto equate = [&](const char* name) { run.line(std::string(name) + " Equ " + std::to_string(address++)); };
    if (cx.interrupts_used) {
        for (const char* name : {"WSAVE", "SSAVE", "PSAVE", "FSRSAVE"}) equate(name);
        if (dev.bank_count >= 2) run.line("WSAVE1 Equ " + std::to_string(dev.bank1_start));
        if (dev.bank_count >= 3) run.line("WSAVE2 Equ " + std::to_string(dev.bank2_start));
        if (dev.bank_count >= 4) run.line("WSAVE3 Equ " + std::to_string(dev.bank3_start));
    }
    for (const char* name : kPseudoRegisters) equate(name);
}

void write_eeprom_data(LibraryRun& run) {
    const CompileContext& cx = run.cx;
    if (!cx.pass.request.need_eeprom_data) return;
    run.line("\tOrg " + std::to_string(cx.device.info.eeprom_data_address));
    for (std::uint32_t i = 0; i < cx.edata_count && i < cx.edata_table.size(); ++i)
        run.line("\tDE " + std::to_string(cx.edata_table[i]));
}

void write_vectors(LibraryRun& run) {
    const CompileContext& cx = run.cx;
    run.line("\torg 0");
    if (cx.pass.declare_settings.bootloader) {
        run.line(run.watchdog_line());
        run.line("\tclrf " + std::to_string(run.reg.bpf));
        run.line("\tclrf " + std::to_string(run.reg.pclath));
    }
    run.line("\tgoto Start@");
    if (!cx.interrupts_used) return;
    run.line("\torg 4");
    if (run.vector_saves_page()) write_paged_interrupt_entry(run);
    run.program_line("\tgoto " + cx.pass.interrupt_label);
}

void write_common_exit(LibraryRun& run) {
    const std::string status = std::to_string(run.reg.status);
    run.line("i@nt\tbcf " + status + ",7");
    run.line("\tbcf " + status + ",5");
    run.line("\tbcf " + status + ",6");
    run.line(run.watchdog_line());
    run.line("\treturn");
}

void write_page0_check(LibraryRun& run) {
    run.line("\tif($>=800h)");
    run.line("\tERROR \"Library has exceeded page 0.\"");
    run.line("\tendif");
}

void write_startup(LibraryRun& run) {
    const CompileContext& cx = run.cx;
    run.line("Start@");
    if (run.uses_bpf) run.line("\tclrf " + std::to_string(run.reg.bpf));
    if (run.uses_bpfh) run.line("\tclrf " + std::to_string(run.reg.bpfh));
    if (cx.pass.request.need_osccal_3ff) {
        run.line("\tcall 03FFh");
        run.line("\tmovwf OSCCAL");
    }
    if (cx.pass.request.need_osccal_7ff) {
        run.line("\tcall 07FFh");
        run.line("\tmovwf OSCCAL");
    }
}

}  // namespace kivo
