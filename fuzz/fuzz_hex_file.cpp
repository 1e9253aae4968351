// The input as the HEX file the assembler left for a 16F877 program.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "compiler/core/assembler_results.h"
#include "compiler/whole_compiler.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kivo::fuzz::QuietHost host;
    auto cx = std::make_unique<kivo::CompileContext>(host, kivo::whole_compiler());
    kivo::fuzz::write_input("prog.hex", data, size);
    cx->files.source_file_name = kivo::fuzz::scratch_folder() + "/prog.bas";
    cx->device.info.program_size = 8192;
    cx->device.info.config_address = 0x2007;
    kivo::load_hex_file(*cx);
    return 0;
}
