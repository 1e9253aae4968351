// Reads a device description file "<install_dir>/INC/P<device>.inf" into
// `device.info` and rebuilds the variable table for that device.
//
// The file is read by line position: lines 0 to 46 are "key <separator> value"
// (the key ignored, the value decimal or '$' hexadecimal, 65535 read as -1),
// lines 19 and 47 are not read, and every line from 48 on is a register:
// its name and its address.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// Loads the file of `cx.device.name`. A missing file shows the message box
// "Unrecognised PIC type." and clears `device_known`; a malformed one is refused
// with a message box naming the file and the line, and clears `device_known`.
// In both cases `device.info`, the port texts and the table keep their contents.
// Loading again with `interrupts_used` set puts the interrupt save bytes in
// front of the system bytes; the compile driver does this at the start of pass 2
// of a program with ON_INTERRUPT and no DEVICE statement.
// Afterwards `line_pos` is at the end of `line_buf` (the scanner's buffers hold
// the file's last line), so nothing after DEVICE on its source line is read.
void load_device_info(CompileContext& cx);

// Line i of `cx.loadfile`, upper-cased and trimmed, into `line_buf`/`line_len`.
void read_inf_line(CompileContext& cx, int i);

// Reads line i as "key <separator> value": the key goes to `command_word`,
// the value is returned (65535 as -1). Assumes the line is well formed, as
// load_device_info has checked it.
int read_inf_value(CompileContext& cx, int i);

}  // namespace kivo
