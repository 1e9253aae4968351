#include "compiler/core/declare_settings.h"

#include "compiler/core/context.h"

namespace kivo {

// Called by the driver at every pass start: the DECLARE defaults come back,
// no option counts as taken, and no DEVICE statement has been compiled yet in
// the new pass (DEVICE takes only its first statement of a pass).
void reset_declare_settings(CompileContext& cx) {
    cx.declare_settings = DeclareSettings{};
    cx.device_declared = false;
}

}  // namespace kivo
