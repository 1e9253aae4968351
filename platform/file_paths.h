// File and path helpers. Names written in the Windows form of the installation
// ("\INC\P16F84.inf") are found on Linux whatever the case of each part, with
// '/' in place of '\'.
#pragma once

#include <optional>
#include <string>

namespace kivo {

// The name with every '\' turned into '/'.
std::string to_slashes(const std::string& name);

// folder + "/" + name (name may itself hold several parts; '\' counts as '/').
// An empty folder gives the name alone; a name starting with '/' is absolute and
// returned as it is, while one starting with '\' ("\INC\P16F84.inf") goes below the folder.
std::string join_path(const std::string& folder, const std::string& name);

// Finds an existing file or folder `name` below `base` (the current folder when
// `base` is empty; `name` may be absolute), matching each part of the name
// exactly first and then ignoring case. Returns the path as it exists on disk.
std::optional<std::string> find_path_ignoring_case(const std::string& base, const std::string& name);

// As find_path_ignoring_case, but only a regular file counts.
std::optional<std::string> find_file_ignoring_case(const std::string& base, const std::string& name);

// The path of `name` below `base`: the existing one found ignoring case, or, when
// nothing matches, join_path(base, name) (which then does not exist).
std::string resolve_path(const std::string& base, const std::string& name);

bool file_exists(const std::string& path);    // a regular file
bool folder_exists(const std::string& path);  // a directory
// Removes a regular file or a link (not its target); anything else is left alone.
// True when nothing is left under `path` afterwards.
bool remove_file(const std::string& path);

// Whether two paths name the same file on disk (the same device and inode, so a
// link and its target, or two hard links, are the same file); paths where nothing
// exists are compared by their absolute form.
bool same_file(const std::string& a, const std::string& b);

// Removes `path` when it is a symbolic link or a file with more than one hard
// link, so that a program writing it afterwards makes a file of its own instead
// of writing into the file the link shares. True when no such link is left.
bool remove_if_link(const std::string& path);

// The path with its extension (from the last '.' of the file name part on) replaced
// by `ext`, which includes its dot (".asm"); a name without extension gets `ext` added.
std::string change_extension(const std::string& path, const std::string& ext);

// The folder part of a path ("" for a bare name, "/" for a file in the root).
std::string folder_of(const std::string& path);

// The file name part of a path (everything after the last '/' or '\').
std::string file_name_of(const std::string& path);

// The absolute form of a path (against the current folder), without resolving links.
std::string absolute_path(const std::string& path);

// The full path of the running program, from /proc/self/exe; empty when unknown.
std::string executable_path();

}  // namespace kivo
