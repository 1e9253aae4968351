// Starting the outside programs that are not waited for (the EPIC and external
// programmers, the calculator) and opening a document with the desktop's own
// program. Everything is started with an argument vector, never through a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/process.h"  // start_detached

namespace kivo {

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Starts program (a path) with args and does not wait. False when it could not be started.
    virtual bool start(const std::string& program, const std::vector<std::string>& args) = 0;
    // Opens a document with its associated program ("xdg-open <path>"), not
    // waited for. on_failure runs, from the event loop, when the opener cannot
    // be started or ends with a failure (no browser, say).
    virtual void open_document(const std::string& path, std::function<void()> on_failure) = 0;
};

class SystemLauncher : public ProgramLauncher {
public:
    bool start(const std::string& program, const std::vector<std::string>& args) override;
    void open_document(const std::string& path, std::function<void()> on_failure) override;
};

}  // namespace kivo
