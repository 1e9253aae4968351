/*
 * Measures spans by scripting gpsim: one execution breakpoint per label, then a run and cycles
 * pair per label, so the n-th number printed is taken as the arrival at the n-th label. Labels
 * must therefore be listed in the order the program reaches them.
 */
#include "tests/support/cycle_count.h"

#include <cctype>

#include "tests/support/kivoc_program.h"

namespace kivo::test {

std::vector<long> cycles_between(const std::string& source, const std::vector<std::string>& labels,
                                 std::string& failure, const std::string& device) {
    const KivocProgram compiled(source);
    if (!compiled.compiled()) {
        failure = "not compiled: " + compiled.output() + compiled.text("prog.err");
        return {};
    }
    std::string script;
    for (const std::string& l : labels) {
        const int at = compiled.label(l);
        if (at < 0) {
            failure = "no label " + l;
            return {};
        }
        script += "break e " + std::to_string(at) + "\n";
    }
    for (std::size_t i = 0; i < labels.size(); ++i) script += "run\ncycles\n";
    script += "quit\n";
    const CapturedRun sim = compiled.simulate(device, script);
    // Each "cycles" prints "<decimal> = 0x<hex>" behind the prompt.
    std::vector<long> at;
    std::size_t pos = 0;
    while ((pos = sim.out.find("gpsim> ", pos)) != std::string::npos) {
        pos += 7;
        std::size_t end = pos;
        while (end < sim.out.size() && std::isdigit(static_cast<unsigned char>(sim.out[end]))) ++end;
        // Digits count only when " = 0x" follows at once, which skips other text after a prompt:
        // "gpsim> 120 = 0x78" gives 120.
        if (end > pos && sim.out.compare(end, 5, " = 0x") == 0) at.push_back(std::stol(sim.out.substr(pos, end - pos)));
    }
    if (at.size() != labels.size()) {
        failure = "simulator output:\n" + sim.out + sim.err;
        return {};
    }
    std::vector<long> spans;
    // Readings 10, 25 and 60 give the spans 15 and 35, one fewer than the labels.
    for (std::size_t i = 1; i < at.size(); ++i) spans.push_back(at[i] - at[i - 1]);
    return spans;
}

}  // namespace kivo::test
