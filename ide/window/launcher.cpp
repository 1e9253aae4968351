#include "ide/window/launcher.h"

#include "platform/process.h"

namespace kivo {

bool SystemLauncher::start(const std::string& program, const std::vector<std::string>& args) {
    return start_detached(program, args);
}

bool SystemLauncher::open_document(const std::string& path) { return start_detached("xdg-open", {path}); }

}  // namespace kivo
