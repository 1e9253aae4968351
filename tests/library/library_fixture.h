// A compile context set up for one device the way the device loader leaves it,
// without reading a description file, so library tests control every value.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "compiler/core/context.h"
#include "compiler/library/library_run.h"
#include "compiler/library/library_writer.h"
#include "compiler/whole_compiler.h"
#include "tests/support/recording_host.h"

namespace kivo::test {

struct DeviceShape {
    std::string name;
    int first_gpr, bank0_end, bank1_start, bank1_end, bank2_start, bank2_end, bank3_start, bank3_end;
    int bank_count, code_pages;
};

inline const DeviceShape k16F84{"16F84", 12, 79, 0, 0, 0, 0, 0, 0, 1, 1};
inline const DeviceShape k16F872{"16F872", 32, 127, 160, 191, 0, 0, 0, 0, 2, 1};
inline const DeviceShape k16F877{"16F877", 32, 127, 160, 239, 272, 367, 400, 495, 4, 4};

class LibraryContext {
public:
    explicit LibraryContext(const DeviceShape& d, bool interrupts = false) : cx(host, whole_compiler()) {
        cx.device.name = d.name;
        cx.device_known = true;
        cx.pass_number = 2;
        DeviceInfo& i = cx.device.info;
        i.first_gpr = d.first_gpr;
        i.bank0_end = d.bank0_end;
        i.bank1_start = d.bank1_start;
        i.bank1_end = d.bank1_end;
        i.bank2_start = d.bank2_start;
        i.bank2_end = d.bank2_end;
        i.bank3_start = d.bank3_start;
        i.bank3_end = d.bank3_end;
        i.bank_count = d.bank_count;
        i.code_pages = d.code_pages;
        cx.interrupts_used = interrupts;
        for (auto [name, address] : std::vector<std::pair<const char*, int>>{
                 {"INDF", 0}, {"PCL", 2}, {"STATUS", 3}, {"FSR", 4}, {"PORTA", 5}, {"PORTB", 6}, {"PCLATH", 10}})
            declare(name, address);
        int address = d.first_gpr;
        if (interrupts)
            for (const char* name : {"WSAVE", "SSAVE", "PSAVE", "FSRSAVE"}) declare(name, address++);
        for (const char* name : {"GEN", "GENH", "GEN2", "GEN2H", "GEN3", "GEN3H", "GEN4", "GEN4H", "PP0", "PP0H",
                                 "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H", "PP4", "PP4H", "PP5", "PP5H", "PP6",
                                 "PP6H", "PP7", "PP7H", "GPR", "BPF", "BPFH"})
            declare(name, address++);
    }

    void declare(const std::string& name, int address) {
        VariableEntry e;
        e.name = name;
        e.asm_name = name;
        e.address = address;
        e.type = BYTE;
        e.aux = 0;
        cx.variables.table.push_back(e);
    }

    std::vector<std::string> text() { return library_text(cx); }

    // The lines one block writer puts out on a prepared library run.
    std::vector<std::string> written_by(void (*write)(LibraryRun&)) {
        LibraryRun run(cx);
        prepare_library_run(run);
        write(run);
        return run.lines;
    }

    RecordingHost host;
    CompileContext cx;
};

// The lines from the first that equals `first` up to, not including, the first
// later line that equals `end` (to the end when `end` is empty or missing).
inline std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& first,
                                        const std::string& end) {
    auto b = std::find(lines.begin(), lines.end(), first);
    if (b == lines.end()) return {};
    auto e = end.empty() ? lines.end() : std::find(b + 1, lines.end(), end);
    return {b, e};
}

}  // namespace kivo::test
