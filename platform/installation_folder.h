// The installation folder of a program: the folder that holds INC, found from
// the program's own path so that it does not depend on the current folder.
#pragma once

#include <string>

namespace kivo {

// The program's own folder when it holds INC (any case), else the folder above
// it when that does (in the build tree: the checkout with its inc/), else the
// program's own folder.
std::string installation_folder_of(const std::string& program_path);

}  // namespace kivo
