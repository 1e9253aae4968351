#include "compiler/core/device_file.h"

namespace kivo {

// Placeholder until the device loader lands.
void load_device_info(CompileContext&) {}

}  // namespace kivo
