// The device and program directives: DEVICE, CONFIG, ON_INTERRUPT, CONTEXT,
// ORG and SET_OSCCAL, and the test of a port name against the device.
// They mostly set state that the device loader, the line head and the library
// writer read later; each reads the rest of its statement from `line_pos`.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// DEVICE name: the first DEVICE of a pass loads that device's description
// file, which restarts the variable table and RAM placement.
void compile_device(CompileContext& cx);
// CONFIG fuse {, fuse}: builds `config_line` for the library file.
void compile_config(CompileContext& cx);
// ON_INTERRUPT [GOTO] label: compiled in both passes.
void compile_on_interrupt(CompileContext& cx);
// CONTEXT SAVE | RESTORE.
void compile_context(CompileContext& cx);
// ORG constant expression.
void compile_org(CompileContext& cx);
// SET_OSCCAL: asks for the oscillator calibration call at start-up.
void compile_set_osccal(CompileContext& cx);

// True when `name` (upper case) is a port of the current device; reports
// "Unknown port Definition" or "Invalid Port for this device" otherwise.
bool check_port_name(CompileContext& cx, const std::string& name);

}  // namespace kivo
