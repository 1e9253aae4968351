// Reads a device description file into `device_info` and the variable table.
#pragma once

#include "compiler/core/context.h"

namespace kivo {

void load_device_info(CompileContext& cx);

}  // namespace kivo
