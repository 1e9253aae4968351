/*
 * Tries the program's absolute folder, then its parent, so the nearer one wins when both hold INC;
 * a plain file named INC does not count.
 */
#include "platform/installation_folder.h"

#include "platform/file_paths.h"

namespace kivo {

std::string installation_folder_of(const std::string& program_path) {
    const std::string own = folder_of(absolute_path(program_path));
    for (const std::string& candidate : {own, folder_of(own)}) {
        if (candidate.empty()) continue;
        if (const auto inc = find_path_ignoring_case(candidate, "INC"); inc && folder_exists(*inc)) return candidate;
    }
    return own;
}

}  // namespace kivo
