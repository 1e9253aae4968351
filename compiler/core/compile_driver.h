// The compile driver: builds the work text, runs the two passes, saves
// `<source>.asm`, has the library file written and the assembler run, reads the
// assembler's results and writes the report lines.
#pragma once

#include "compiler/core/banner.h"
#include "compiler/core/context.h"

namespace kivo {

// One whole compile of `cx.files.source_file_name` (the compile command). The caller
// sets `files.source_file_name` and `files.install_dir`. Returns true when the compile ended
// without an error (the report lines were written), false otherwise.
bool run_compile(CompileContext& cx);

// One pass over the work text with the current `pass_number`.
void compile_pass(CompileContext& cx);

// Loads the file at `files.asm_path` into the assembler listing.
void show_asm_listing(CompileContext& cx);

// The report lines after a compile without error, from "\tMORVELIN VORN COMPILED OK."
// to "\tThere are Warnings!".
void append_report_lines(CompileContext& cx);

}  // namespace kivo
