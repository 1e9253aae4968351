#include "compiler/core/line_loop.h"

namespace kivo {

// Placeholder until the line loop lands.
void compile_lines(CompileContext&) {}

}  // namespace kivo
