/*
 * Maps names onto paths that exist on a case-sensitive disk, and takes paths apart, tests them and
 * removes what stands under them. A lookup walks the name part by part: split_parts cuts it, each
 * part is tried as written, and only a miss makes match_in_folder read the whole folder.
 * find_file_ignoring_case and resolve_path build on that walk and differ in what they make of its
 * result. No state is kept between calls, so an answer holds only for the disk as it was at that
 * moment.
 */
#include "platform/file_paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kivo {

namespace {

bool equal_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char above 127 can be, hence the
        // casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool exists_no_throw(const std::string& path) {
    std::error_code ec;
    return fs::exists(path.empty() ? std::string(".") : path, ec);
}

// Empty parts are dropped, so a leading, doubled or trailing slash has no effect: "\INC\\a.inf"
// gives "INC" and "a.inf".
std::vector<std::string> split_parts(const std::string& name) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : to_slashes(name)) {
        if (c == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// The entry of `folder` whose name equals `part` ignoring case (the first in name order).
std::optional<std::string> match_in_folder(const std::string& folder, const std::string& part) {
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? std::string(".") : folder, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> hits;
    for (const auto& entry : it) {
        const std::string entry_name = entry.path().filename().string();
        if (equal_ignoring_case(entry_name, part)) hits.push_back(entry_name);
    }
    if (hits.empty()) return std::nullopt;
    // Directory order is unspecified; sorting gives the same answer on every run when names differ
    // only by case.
    std::sort(hits.begin(), hits.end());
    return hits.front();
}

// Only a name that starts with '/' is absolute; a leading '\' (as in
// "\INC\P16F84.inf") continues the folder it is joined to.
bool is_absolute(const std::string& name) { return !name.empty() && name.front() == '/'; }

}  // namespace

std::string to_slashes(const std::string& name) {
    std::string out = name;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string join_path(const std::string& folder, const std::string& name) {
    const std::string n = to_slashes(name);
    // The test looks at `name`, not `n`: after the conversion a leading '\' would pass for an
    // absolute path.
    if (folder.empty() || is_absolute(name)) return n;
    std::string f = folder;
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    std::string rest = n;
    while (!rest.empty() && rest.front() == '/') rest.erase(rest.begin());
    // The root keeps its slash in the loop above, so the general form below would give "//name".
    if (f == "/") return "/" + rest;
    return rest.empty() ? f : f + "/" + rest;
}

// With base "/opt/k" holding "inc/p16f84.INF", the name "\INC\P16F84.inf" becomes "/opt/k/inc" and
// then "/opt/k/inc/p16f84.INF". The base itself must exist as written; only the parts of the name
// are matched ignoring case.
std::optional<std::string> find_path_ignoring_case(const std::string& base, const std::string& name) {
    const std::string n = to_slashes(name);
    if (n.empty()) return std::nullopt;
    std::string current = is_absolute(name) ? std::string("/") : base;
    if (!current.empty() && !exists_no_throw(current)) return std::nullopt;
    for (const std::string& part : split_parts(n)) {
        if (part == ".") continue;
        const std::string exact = join_path(current, part);
        // ".." is joined without a check here; the existence test after the loop covers the
        // finished path.
        if (part == ".." || exists_no_throw(exact)) {
            current = exact;
            continue;
        }
        const auto hit = match_in_folder(current, part);
        if (!hit) return std::nullopt;
        current = join_path(current, *hit);
    }
    if (current.empty() || !exists_no_throw(current)) return std::nullopt;
    return current;
}

std::optional<std::string> find_file_ignoring_case(const std::string& base, const std::string& name) {
    auto found = find_path_ignoring_case(base, name);
    if (found && file_exists(*found)) return found;
    return std::nullopt;
}

std::string resolve_path(const std::string& base, const std::string& name) {
    if (auto found = find_path_ignoring_case(base, name)) return *found;
    return join_path(base, name);
}

bool file_exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool folder_exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool remove_file(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return true;
    // A folder (even an empty one) or a device, pipe or socket is never removed;
    // a link is removed itself, never what it points to.
    if (!fs::is_regular_file(status) && !fs::is_symlink(status)) return false;
    fs::remove(path, ec);
    // The result comes from a second look, not from remove itself, so a file that vanished
    // meanwhile counts as gone. symlink_status also sees a link whose target is missing.
    return !fs::exists(fs::symlink_status(path, ec));
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    // stat follows links, so a link compares equal to its target. When either call fails, the
    // normalised absolute texts decide.
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return absolute_path(a) == absolute_path(b);
}

bool remove_if_link(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return true;
    // The hard link count matters for regular files only, since folders commonly have a count
    // above one.
    const bool link = S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink > 1);
    if (!link) return true;
    return ::unlink(path.c_str()) == 0;
}

std::string change_extension(const std::string& path, const std::string& ext) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t name_start = (slash == std::string::npos) ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    // A dot in a folder name or at the start of the file name begins no extension: with ".hex",
    // "/a.b/prog" gives "/a.b/prog.hex" and ".asm" gives ".asm.hex".
    if (dot == std::string::npos || dot < name_start || dot == name_start) return path + ext;
    return path.substr(0, dot) + ext;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string file_name_of(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return (slash == std::string::npos) ? path : path.substr(slash + 1);
}

std::string absolute_path(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec);
    if (ec) return path;
    // Normalising works on the text alone: "/a/../b" becomes "/b" even if "a" is a link to
    // elsewhere.
    return p.lexically_normal().string();
}

std::string executable_path() {
    std::vector<char> buf(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return "";
    // readlink writes no terminating zero, so the string is built from the returned length.
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

}  // namespace kivo
