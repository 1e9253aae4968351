#include "compiler/library/library_writer.h"

#include <filesystem>
#include <fstream>

#include "compiler/core/host.h"
#include "compiler/core/variable_table.h"
#include "compiler/library/library_sections.h"
#include "compiler/library/routine_catalogue.h"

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

    const DeclareSettings& d = cx.declare_settings;
    LibraryTiming& t = run.timing;
    t.dly_w = 1000 - checked_div(36, d.xtal);
    t.noise = 50 - checked_div(224, d.xtal);
    t.rsin2_count = checked_div(50 * d.xtal, 4);
    t.rsin_st = checked_div(1000000, d.serial_baud) - checked_div(52, d.xtal);
}

std::vector<std::string> library_text(CompileContext& cx) {
    LibraryRun run(cx);
    prepare_library_run(run);
    write_library_header(run);
    write_bank_select_macros(run);
    write_context_macros(run);
    write_banked_macros(run);
    write_jump_macros(run);
    write_conversion_macros(run);
    write_far_jump_macros(run);
    write_return_macros(run);
    write_system_equates(run);
    write_eeprom_data(run);
    write_vectors(run);
    request_backward_calls(cx);
    write_routine_section(run);
    write_page0_check(run);
    write_startup(run);
    return std::move(run.lines);
}

std::string library_file_path(const CompileContext& cx) {
    namespace fs = std::filesystem;
    // Only the bare file name counts: the library file always lies beside the source.
    const fs::path name = fs::path(cx.library_file_name).filename();
    return (fs::path(cx.source_file_name).parent_path() / name).string();
}

bool write_library(CompileContext& cx) {
    const std::string path = library_file_path(cx);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        cx.host.show_message_box("Unable to Create " + cx.library_file_name + "\r\nMake sure it's not Write Protected");
        return false;
    }
    for (const std::string& line : library_text(cx)) out << line << "\r\n";
    out.close();
    if (!out) {  // a short write must not pass for a library file
        cx.host.show_message_box("Unable to Create " + cx.library_file_name + "\r\nMake sure it's not Write Protected");
        return false;
    }
    return true;
}

}  // namespace kivo
