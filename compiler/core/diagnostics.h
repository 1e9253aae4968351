// The reporters and the assembler-line emitter: every error, warning and
// generated line of the compiler passes through these four functions.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

void report_error(CompileContext& cx, int code, const std::string& msg);
// The line report_error shows for `code` and `msg` on the current line.
std::string error_message(const CompileContext& cx, int code, const std::string& msg);
void report_warning(CompileContext& cx, int code, const std::string& msg);
void emit_line(CompileContext& cx, const std::string& line);
void emit_label(CompileContext& cx, const std::string& name);

}  // namespace kivo
