#include "compiler/library/library_writer.h"

namespace kivo {

// Placeholder until the library writer lands.
bool write_library(CompileContext&) { return true; }

}  // namespace kivo
