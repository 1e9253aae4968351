/*
 * Feeds hand-written assembly to the simulator through one compile context. declare() enters a
 * variable in the compiler's table and adds its Equ line to body; expect_run() assembles the lines
 * it is handed, not body by itself, and compares the values read back.
 */
#include "tests/support/assembly_context.h"

#include <gtest/gtest.h>

#include "compiler/core/device_file.h"
#include "compiler/whole_compiler.h"

namespace kivo::test {

AssemblyContext::AssemblyContext(const std::string& device) : cx(host, whole_compiler()) {
    cx.files.install_dir = KIVO_INSTALL_DIR;
    cx.device.name = device;
    cx.pass_number = 2;
}

bool AssemblyContext::load_device() {
    load_device_info(cx);
    return host.message_boxes.empty();
}

void AssemblyContext::declare(const std::string& name, int kind, int address) {
    VariableEntry e;
    e.name = name;
    e.asm_name = name;
    e.address = address;
    e.type = kind;
    cx.variables.table.push_back(e);
    body.push_back(name + " Equ " + std::to_string(address));
}

void AssemblyContext::expect_run(const std::vector<std::string>& lines, long cycles,
                                 const std::vector<SimExpect>& expect, const std::string& what) {
    std::vector<std::string> reads;
    for (const SimExpect& e : expect) reads.push_back(e.what);
    const SimRun run = run_assembly(cx, lines, cycles, reads);
    // A compiler message fails the test without ending it, so the values below are still compared
    // and both problems show in one run.
    EXPECT_TRUE(host.messages.empty()) << what << ": " << (host.messages.empty() ? "" : host.messages[0]);
    expect_values(run, expect, what);
}

}  // namespace kivo::test
