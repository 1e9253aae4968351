#include "compiler/core/declare_settings.h"

#include "compiler/core/context.h"

namespace kivo {

void reset_declare_settings(CompileContext& cx) { cx.declare_settings = DeclareSettings{}; }

}  // namespace kivo
