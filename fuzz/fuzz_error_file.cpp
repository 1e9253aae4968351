// The input as the assembler's error file.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "compiler/core/assembler_results.h"
#include "compiler/whole_compiler.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kivo::fuzz::QuietHost host;
    auto cx = std::make_unique<kivo::CompileContext>(host, kivo::whole_compiler());
    kivo::fuzz::write_input("prog.err", data, size);
    // No prog.bas is written here; its path shares the folder and base name of the prog.err just
    // written, which ties the input to this context.
    cx->files.source_file_name = kivo::fuzz::scratch_folder() + "/prog.bas";
    kivo::read_assembler_errors(*cx);
    return 0;
}
