// The work text: the main source file with every INCLUDE file inserted after its
// INCLUDE line, one line "[" + file + "][" + n + "]" + text per source line
// (file empty for the main source file, n the 0-based line number in that file),
// and the reader that puts one work line into the scanner's buffers.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// One work line: "[" + file + "][" + line_number + "]" + text (file written as
// the marker writes it, see split_work_line).
std::string make_work_line(const std::string& file, int line_number, const std::string& text);

// The three fields of a work line. In the marker a file name's ']' and '%' are
// written as "%5D" and "%25", so the marker ends at the first "][".
struct WorkLineParts {
    std::string file;
    int line_number = 0;
    std::string text;
};
WorkLineParts split_work_line(const std::string& work_line);

// Builds `workfile` from `files.source_file_name` and all INCLUDE files (a UTF-8
// byte order mark before a file's first line left out). False after an INCLUDE
// error, an unreadable file, or a work text longer than the kLineBound lines a
// pass reads, with the message in `include_error_text`.
bool build_work_text(CompileContext& cx);

// Reads work line `line_index` into `line_text`, `line_buf`, `raw_line` and
// `line_len` and sets `current_file` and `current_line`. False at or past
// `line_bound`, past the end of the work text, or for a line without text.
bool read_next_line(CompileContext& cx);

}  // namespace kivo
