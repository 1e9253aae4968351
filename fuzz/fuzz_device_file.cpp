// The input as the device file of a device "FUZZ"; when it is taken, a short
// program is compiled for that device through both passes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "compiler/core/compile_driver.h"
#include "compiler/core/device_file.h"
#include "compiler/core/work_text.h"
#include "compiler/whole_compiler.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr const char* kProgram[] = {
    "DIM B AS BYTE", "DIM W AS WORD", "DIM A[4] AS BYTE", "TRISB = 0",
    "FOR B = 0 TO 3", "A[B] = B * 2", "W = W + A[B]", "NEXT",
    "PORTB = W", "HIGH PORTA.1", "PAUSE 10", "END",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kivo::fuzz::QuietHost host;
    auto cx = std::make_unique<kivo::CompileContext>(host, kivo::whole_compiler());
    kivo::fuzz::write_input("INC/PFUZZ.inf", data, size);
    cx->files.install_dir = kivo::fuzz::scratch_folder();
    cx->files.source_file_name = cx->files.install_dir + "/prog.bas";
    cx->device.name = "FUZZ";
    kivo::load_device_info(*cx);
    if (!cx->device_known) return 0;

    int n = 0;
    for (const char* line : kProgram) cx->workfile.add(kivo::make_work_line("prog.bas", n++, line));
    cx->line_count = n;
    for (const int pass : {1, 2}) {
        cx->pass_number = pass;
        kivo::compile_pass(*cx);
    }
    return 0;
}
