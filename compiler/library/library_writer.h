// Writes the library file `<source>.mvp` after an error-free pass 2.
#pragma once

#include <string>
#include <vector>

#include "compiler/core/context.h"

namespace kivo {

// Writes the library file beside the source file. Returns false when the file
// could not be created (the message box has been shown and nothing was written).
bool write_library(CompileContext& cx);

// The whole text of the library file, one statement per element, as
// write_library writes it. Sets the request bytes of the routines that written
// routines call, as the writer does.
std::vector<std::string> library_text(CompileContext& cx);

// Where the library file goes: `files.library_file_name` in the folder of the source file.
std::string library_file_path(const CompileContext& cx);

}  // namespace kivo
