// A whole compile of the input as a BASIC source file, with the real
// installation's device and library files; the assembler is not run.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "compiler/core/compile_driver.h"
#include "compiler/whole_compiler.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kivo::fuzz::QuietHost host;
    auto cx = std::make_unique<kivo::CompileContext>(host, kivo::whole_compiler());
    cx->files.install_dir = KIVO_SOURCE_DIR;
    cx->files.source_file_name = kivo::fuzz::write_input("prog.bas", data, size);
    kivo::run_compile(*cx);
    return 0;
}
