#include "compiler/core/work_text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "compiler/core/ascii_case.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "platform/file_paths.h"

namespace kivo {

namespace {

constexpr std::size_t kRawLineLimit = 251;

bool is_blank_or_tab(char c) { return c == ' ' || c == '\t'; }

std::string canonical_or_same(const std::string& path) {
    std::error_code ec;
    const auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    return ec ? path : p.string();
}

struct FoundInclude {
    std::string marker_path;  // the name as the lookup formed it, shown in messages
    std::string disk_path;    // the file as it exists
};

// The lookup of an INCLUDE name: the installation folder, its INC folder, then the
// name alone, which is taken relative to the source file's folder. Every part of
// a name is matched ignoring case.
std::optional<FoundInclude> find_include(const CompileContext& cx, const std::string& name) {
    const std::string source_folder = folder_of(cx.files.source_file_name);
    const struct {
        std::string marker;
        std::string base;
        std::string relative;
    } candidates[] = {
        {join_path(cx.files.install_dir, name), cx.files.install_dir, name},
        {join_path(join_path(cx.files.install_dir, "INC"), name), cx.files.install_dir, join_path("INC", name)},
        {to_slashes(name), source_folder, name},
    };
    for (const auto& c : candidates) {
        if (name.empty()) break;
        if (auto disk = find_file_ignoring_case(c.base, c.relative)) return FoundInclude{c.marker, *disk};
    }
    return std::nullopt;
}

// In the file field of a work line ']' and '%' are written as "%5D" and "%25",
// so that no file name (an INCLUDE name, the installation folder's path) can
// hold the "][" that ends the field.
std::string marker_file(const std::string& file) {
    std::string out;
    for (char c : file) {
        if (c == ']') {
            out += "%5D";
        } else if (c == '%') {
            out += "%25";
        } else {
            out += c;
        }
    }
    return out;
}

std::string file_of_marker(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '%' && field.compare(i, 3, "%5D") == 0) {
            out += ']';
            i += 2;
        } else if (field[i] == '%' && field.compare(i, 3, "%25") == 0) {
            out += '%';
            i += 2;
        } else {
            out += field[i];
        }
    }
    return out;
}

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The lines of a source or INCLUDE file, without the UTF-8 byte order mark an
// editor may put before its first line.
bool load_source_lines(const std::string& path, std::vector<std::string>& lines) {
    LineBuffer file;
    if (!file.load_from_file(path)) return false;
    lines = std::move(file.lines);
    if (!lines.empty() && lines.front().compare(0, 3, kByteOrderMark) == 0) lines.front().erase(0, 3);
    return true;
}

// The name of an INCLUDE line (upper-cased, as the lookup takes it); none when the
// line's first word is not INCLUDE. `quotes_missing` tells an INCLUDE without its name.
std::optional<std::string> include_name(const std::string& line, bool& quotes_missing) {
    quotes_missing = false;
    std::size_t pos = 0;
    while (pos < line.size() && is_blank_or_tab(line[pos])) ++pos;
    const std::size_t word_start = pos;
    while (pos < line.size() && std::isalnum(static_cast<unsigned char>(line[pos]))) ++pos;
    if (pos - word_start != 7 || upper_ascii(line.substr(word_start, 7)) != "INCLUDE") return std::nullopt;
    while (pos < line.size() && is_blank_or_tab(line[pos])) ++pos;
    if (pos >= line.size() || line[pos] != '"') {
        quotes_missing = true;
        return std::nullopt;
    }
    const std::size_t name_start = pos + 1;
    const std::size_t name_end = std::min(line.find('"', name_start), line.size());
    return upper_ascii(line.substr(name_start, name_end - name_start));
}

// One file being expanded: its lines, the name its work lines carry, where it
// lies on disk, and the next of its lines to take.
struct OpenFile {
    const std::vector<std::string>* lines = nullptr;
    std::string marker;
    std::string disk_path;
    std::size_t next = 0;
};

}  // namespace

std::string make_work_line(const std::string& file, int line_number, const std::string& text) {
    return "[" + marker_file(file) + "][" + std::to_string(line_number) + "]" + text;
}

WorkLineParts split_work_line(const std::string& work_line) {
    WorkLineParts parts;
    if (work_line.empty() || work_line[0] != '[') {
        parts.text = work_line;
        return parts;
    }
    // The file field holds no ']': the marker ends at the first "][" + digits + "]".
    const std::size_t close = work_line.find("][", 1);
    if (close != std::string::npos) {
        std::size_t p = close + 2;
        const std::size_t digits_start = p;
        while (p < work_line.size() && std::isdigit(static_cast<unsigned char>(work_line[p]))) ++p;
        if (p > digits_start && p < work_line.size() && work_line[p] == ']') {
            parts.file = file_of_marker(work_line.substr(1, close - 1));
            long n = 0;
            for (std::size_t k = digits_start; k < p && n < 100000000; ++k) n = n * 10 + (work_line[k] - '0');
            parts.line_number = static_cast<int>(n);
            parts.text = work_line.substr(p + 1);
            return parts;
        }
    }
    // Not a marked line: take it whole as text.
    parts.text = work_line;
    return parts;
}

// The work text is made in one walk: each line is copied, and after an INCLUDE
// line the included file's lines follow (expanded the same way) before the walk
// goes on. A file is read from disk once however often it is included, and the
// walk stops at the number of lines a pass reads, so a tree of INCLUDE files
// costs no more than the lines it yields.
bool build_work_text(CompileContext& cx) {
    cx.workfile.clear();
    cx.loadfile.clear();
    cx.include_error_text.clear();

    std::map<std::string, std::vector<std::string>> loaded;  // by the file's place on disk
    const std::string main_disk = canonical_or_same(cx.files.source_file_name);
    if (!load_source_lines(cx.files.source_file_name, loaded[main_disk])) {
        cx.include_error_text = "\tSource file " + file_name_of(cx.files.source_file_name) + " Cannot be read!";
        return false;
    }
    std::vector<OpenFile> open{{&loaded[main_disk], "", main_disk, 0}};

    while (!open.empty()) {
        OpenFile& file = open.back();
        if (file.next >= file.lines->size()) {
            open.pop_back();
            continue;
        }
        const std::size_t number = file.next++;
        const std::string& line = (*file.lines)[number];
        if (cx.workfile.count() >= static_cast<std::size_t>(kLineBound)) {
            cx.include_error_text = std::string(open.size() > 1 ? "\tThe program with its INCLUDE files" : "\tThe program") +
                                    " is longer than the " + std::to_string(kLineBound) +
                                    " lines the compiler reads!";
            cx.workfile.clear();
            return false;
        }
        cx.workfile.add(make_work_line(file.marker, static_cast<int>(number), line));

        bool quotes_missing = false;
        const std::optional<std::string> name = include_name(line, quotes_missing);
        if (quotes_missing) {
            cx.include_error_text = "\tQuotes missing in INCLUDE directive!";
            return false;
        }
        if (!name) continue;
        const auto found = find_include(cx, *name);
        if (!found) {
            cx.include_error_text = "\tInclude file " + *name + " Cannot be found!";
            return false;
        }
        const std::string disk = canonical_or_same(found->disk_path);
        // The open files are the chain of INCLUDE lines that led here.
        for (const OpenFile& f : open) {
            if (f.disk_path == disk) {
                cx.include_error_text = "\tInclude file " + *name + " includes itself!";
                return false;
            }
        }
        auto cached = loaded.find(disk);
        if (cached == loaded.end()) {
            std::vector<std::string> lines;
            if (!load_source_lines(found->disk_path, lines)) {
                cx.include_error_text = "\tInclude file " + *name + " Cannot be read!";
                return false;
            }
            cached = loaded.emplace(disk, std::move(lines)).first;
        }
        open.push_back({&cached->second, found->marker_path, disk, 0});  // `file` is not used past here
    }
    return true;
}

bool read_next_line(CompileContext& cx) {
    cx.line_text.clear();
    cx.line_buf.clear();
    cx.raw_line.clear();
    if (cx.pass.line_index >= cx.pass.line_bound) return false;
    if (cx.pass.line_index < 0 || static_cast<std::size_t>(cx.pass.line_index) >= cx.workfile.count()) return false;

    const WorkLineParts parts = split_work_line(cx.workfile[static_cast<std::size_t>(cx.pass.line_index)]);
    cx.current_file = file_name_of(parts.file.empty() ? cx.files.source_file_name : parts.file);
    cx.current_line = parts.line_number;

    const std::string& text = parts.text;
    if (text.find('\0') != std::string::npos) {
        // A NUL byte would end the line wherever the text is read as a C string
        // (the assembler does so): the line is refused, not compiled in part.
        const std::size_t first = std::min(text.find_first_not_of(" \t"), text.size());
        for (char c : upper_ascii(text.substr(first)))
            cx.line_buf += c == '\0' ? std::string("<NUL>") : std::string(1, c);
        report_nul_in_line(cx);
        cx.line_buf.clear();
        cx.line_len = 0;
        return false;
    }
    std::size_t start = 0;
    while (start < text.size() && is_blank_or_tab(text[start])) ++start;
    cx.raw_line = text.substr(start, kRawLineLimit);

    std::size_t end = text.size();
    while (end > start && is_blank_or_tab(text[end - 1])) --end;
    const std::size_t length = std::min<std::size_t>(end - start, static_cast<std::size_t>(kMaxLineLength));
    cx.line_len = static_cast<int>(length);
    if (length == 0) return false;
    cx.line_text = text.substr(start, length);
    cx.line_buf = upper_ascii(cx.line_text);
    return true;
}

}  // namespace kivo
