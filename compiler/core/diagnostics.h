// The reporters and the assembler-line emitter: every error, warning and
// generated line of the compiler passes through these functions.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "compiler/core/context.h"

namespace kivo {

void report_error(CompileContext& cx, int code, const std::string& msg);
// The line report_error shows for `code` and `msg` on the current line.
std::string error_message(const CompileContext& cx, int code, const std::string& msg);
void report_warning(CompileContext& cx, int code, const std::string& msg);
void emit_line(CompileContext& cx, const std::string& line);
void emit_label(CompileContext& cx, const std::string& name);

// What `compile` wrote, taken aside from the output (which gets none of it),
// and what it returned: code that is known whole before it is written, so
// that the lines around it go in their places and each line is written once.
struct CapturedLines {
    bool ok = false;
    std::vector<std::string> lines;
};
CapturedLines capture_lines(CompileContext& cx, const std::function<bool()>& compile);

}  // namespace kivo
