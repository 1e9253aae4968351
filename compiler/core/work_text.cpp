#include "compiler/core/work_text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/file_paths.h"

namespace kivo {

namespace {

constexpr std::size_t kRawLineLimit = 251;

bool is_blank_or_tab(char c) { return c == ' ' || c == '\t'; }

// Capitals for the letters a to z only.
std::string upper_ascii(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string canonical_or_same(const std::string& path) {
    std::error_code ec;
    const auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    return ec ? path : p.string();
}

// One file of the expansion: where it lies on disk and which file included it,
// so that a file including itself (directly or through others) is caught.
struct Inclusion {
    std::string disk_path;
    int parent = -1;
};

bool includes_itself(const std::vector<Inclusion>& chain, int from, const std::string& disk_path) {
    for (int k = from; k >= 0; k = chain[static_cast<std::size_t>(k)].parent) {
        if (chain[static_cast<std::size_t>(k)].disk_path == disk_path) return true;
    }
    return false;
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

}  // namespace

std::string make_work_line(const std::string& file, int line_number, const std::string& text) {
    return "[" + file + "][" + std::to_string(line_number) + "]" + text;
}

WorkLineParts split_work_line(const std::string& work_line) {
    WorkLineParts parts;
    if (work_line.empty() || work_line[0] != '[') {
        parts.text = work_line;
        return parts;
    }
    std::size_t search = 1;
    while (true) {
        const std::size_t close = work_line.find("][", search);
        if (close == std::string::npos) break;
        std::size_t p = close + 2;
        const std::size_t digits_start = p;
        while (p < work_line.size() && std::isdigit(static_cast<unsigned char>(work_line[p]))) ++p;
        if (p > digits_start && p < work_line.size() && work_line[p] == ']') {
            parts.file = work_line.substr(1, close - 1);
            long n = 0;
            for (std::size_t k = digits_start; k < p && n < 100000000; ++k) n = n * 10 + (work_line[k] - '0');
            parts.line_number = static_cast<int>(n);
            parts.text = work_line.substr(p + 1);
            return parts;
        }
        search = close + 1;
    }
    // Not a marked line: take it whole as text.
    parts.text = work_line;
    return parts;
}

int insert_include_file(CompileContext& cx, int at, const std::string& path, const std::string& file_on_disk) {
    cx.loadfile.clear();
    if (!cx.loadfile.load_from_file(file_on_disk)) {
        cx.loadfile.clear();
        return -1;
    }
    std::vector<std::string> marked;
    marked.reserve(cx.loadfile.count());
    for (std::size_t k = 0; k < cx.loadfile.count(); ++k) {
        marked.push_back(make_work_line(path, static_cast<int>(k), cx.loadfile[k]));
    }
    auto& lines = cx.workfile.lines;
    const std::size_t where = std::min(static_cast<std::size_t>(std::max(at, 0)), lines.size());
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(where), marked.begin(), marked.end());
    cx.loadfile.clear();
    return static_cast<int>(marked.size());
}

bool build_work_text(CompileContext& cx) {
    cx.workfile.clear();
    cx.loadfile.clear();
    cx.include_error_text.clear();
    if (!cx.loadfile.load_from_file(cx.files.source_file_name)) {
        cx.include_error_text = "\tSource file " + file_name_of(cx.files.source_file_name) + " Cannot be read!";
        return false;
    }
    for (std::size_t i = 0; i < cx.loadfile.count(); ++i) {
        cx.workfile.add(make_work_line("", static_cast<int>(i), cx.loadfile[i]));
    }
    cx.loadfile.clear();

    std::vector<Inclusion> inclusions{{canonical_or_same(cx.files.source_file_name), -1}};
    std::vector<int> line_origin(cx.workfile.count(), 0);

    for (std::size_t i = 0; i < cx.workfile.count(); ++i) {
        const std::string text = upper_ascii(split_work_line(cx.workfile[i]).text);
        std::size_t pos = 0;
        while (pos < text.size() && is_blank_or_tab(text[pos])) ++pos;
        const std::size_t word_start = pos;
        while (pos < text.size() && std::isalnum(static_cast<unsigned char>(text[pos]))) ++pos;
        if (text.compare(word_start, pos - word_start, "INCLUDE") != 0 || pos - word_start != 7) continue;

        while (pos < text.size() && is_blank_or_tab(text[pos])) ++pos;
        if (pos >= text.size() || text[pos] != '"') {
            cx.include_error_text = "\tQuotes missing in INCLUDE directive!";
            return false;
        }
        const std::size_t name_start = pos + 1;
        const std::size_t name_end = std::min(text.find('"', name_start), text.size());
        const std::string name = text.substr(name_start, name_end - name_start);

        const auto found = find_include(cx, name);
        if (!found) {
            cx.include_error_text = "\tInclude file " + name + " Cannot be found!";
            return false;
        }
        const std::string disk = canonical_or_same(found->disk_path);
        if (includes_itself(inclusions, line_origin[i], disk)) {
            cx.include_error_text = "\tInclude file " + name + " includes itself!";
            return false;
        }
        const int inserted = insert_include_file(cx, static_cast<int>(i) + 1, found->marker_path, found->disk_path);
        if (inserted < 0) {
            cx.include_error_text = "\tInclude file " + name + " Cannot be read!";
            return false;
        }
        inclusions.push_back({disk, line_origin[i]});
        line_origin.insert(line_origin.begin() + static_cast<std::ptrdiff_t>(i) + 1, static_cast<std::size_t>(inserted),
                           static_cast<int>(inclusions.size()) - 1);
    }
    return true;
}

bool read_next_line(CompileContext& cx) {
    cx.line_text.clear();
    cx.line_buf.clear();
    cx.raw_line.clear();
    if (cx.line_index >= cx.line_bound) return false;
    if (cx.line_index < 0 || static_cast<std::size_t>(cx.line_index) >= cx.workfile.count()) return false;

    const WorkLineParts parts = split_work_line(cx.workfile[static_cast<std::size_t>(cx.line_index)]);
    cx.current_file = file_name_of(parts.file.empty() ? cx.files.source_file_name : parts.file);
    cx.current_line = parts.line_number;

    const std::string& text = parts.text;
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
