// The work text: the main source file with every INCLUDE file inserted after its
// INCLUDE line, one line "[" + file + "][" + n + "]" + text per source line
// (file empty for the main source file, n the 0-based line number in that file),
// and the reader that puts one work line into the scanner's buffers.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// One work line: "[" + file + "][" + line_number + "]" + text.
std::string make_work_line(const std::string& file, int line_number, const std::string& text);

// The three fields of a work line. The file field may itself contain ']': the
// marker ends at the first "][" that is followed by digits and "]".
struct WorkLineParts {
    std::string file;
    int line_number = 0;
    std::string text;
};
WorkLineParts split_work_line(const std::string& work_line);

// Builds `workfile` from `files.source_file_name` and all INCLUDE files. False after an
// INCLUDE error (or an unreadable file), with the message in `include_error_text`.
bool build_work_text(CompileContext& cx);

// Loads `file_on_disk` and inserts its lines into `workfile` from index `at` on,
// marked with `path` (the name under which the INCLUDE found it). Returns the
// number of lines inserted, or -1 when the file cannot be read.
int insert_include_file(CompileContext& cx, int at, const std::string& path, const std::string& file_on_disk);

// Reads work line `line_index` into `line_text`, `line_buf`, `raw_line` and
// `line_len` and sets `current_file` and `current_line`. False at or past
// `line_bound`, past the end of the work text, or for a line without text.
bool read_next_line(CompileContext& cx);

}  // namespace kivo
