/*
 * Formats messages and appends generated assembler lines, dropping both outside pass 2 so that a
 * source read in two passes yields each once. An error also moves the scanner to the end of the
 * line, giving up the rest of it, while a warning leaves the position alone. Generated code can be
 * diverted into a separate list by swapping the output buffer around a callback.
 */
#include "compiler/core/diagnostics.h"

#include "compiler/core/host.h"

namespace kivo {

std::string error_message(const CompileContext& cx, int code, const std::string& msg) {
    switch (code) {
        case 0: return "\t\t*** " + msg + " ***";
        case 8: return "Error at Line [" + msg + "\tIn file [" + cx.current_file + "]! ***";
        default: break;
    }
    std::string text;
    switch (code) {
        case 1: text = "\t*** " + msg; break;
        case 2: text = "\t*** Syntax Error"; break;
        case 3: text = "\t*** Comma missing"; break;
        case 4: text = "\t*** '[' missing"; break;
        case 5: text = "\t*** ']' missing"; break;
        case 6: text = "\t*** '{' missing"; break;
        case 7: text = "\t*** '}' missing"; break;
        case 9: text = "\t*** This BIT type expression not supported in " + msg; break;
        case 10: text = "\t*** ARRAY variables not supported in " + msg; break;
        default: text = "\t*** " + msg; break;
    }
    return "Error at Line [" + std::to_string(cx.current_line + 1) + "]\tIn file [" + cx.current_file +
           "]\t" + cx.line_buf + text + "! ***";
}

void report_error(CompileContext& cx, int code, const std::string& msg) {
    cx.line_pos = cx.line_len;
    if (cx.pass.reports_closed) return;
    // Counts 0 to 3 let a message through, so four are shown; the next call queues nothing and
    // moves line_index to its bound.
    if (cx.pass.error_count > 3) {
        cx.pass.line_index = cx.pass.line_bound;
        return;
    }
    if (cx.pass_number != 2) return;
    cx.host.append_message(error_message(cx, code, msg));
    ++cx.pass.error_count;
    cx.line_pos = cx.line_len;
}

void report_warning(CompileContext& cx, int code, const std::string& msg) {
    cx.pass.warnings_flag = true;
    if (cx.pass_number != 2) return;
    if (code == 0) {
        cx.host.append_message("\tWarning!\t*** " + msg + " ***");
    } else if (code == 1) {
        cx.host.append_message("Warning Line [" + std::to_string(cx.current_line + 1) + "]\tIn file [" +
                               cx.current_file + "]\t" + cx.line_buf + "\t*** " + msg + "! ***");
    }
}

void emit_line(CompileContext& cx, const std::string& line) {
    if (cx.pass_number == 2) cx.asmlist.add(line);
}

void emit_label(CompileContext& cx, const std::string& name) { emit_line(cx, name + " R@B"); }

CapturedLines capture_lines(CompileContext& cx, const std::function<bool()>& compile) {
    LineBuffer output = std::move(cx.asmlist);
    // A moved-from buffer has unspecified contents, so it is emptied before compile writes into
    // it.
    cx.asmlist.clear();
    CapturedLines captured;
    captured.ok = compile();
    captured.lines = std::move(cx.asmlist.lines);
    cx.asmlist = std::move(output);
    return captured;
}

}  // namespace kivo
