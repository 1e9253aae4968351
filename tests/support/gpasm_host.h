// A recording host that runs gpasm as the headless command and the window do.
#pragma once

#include <string>

#include "platform/assembler_run.h"
#include "tests/support/recording_host.h"

namespace kivo::test {

class GpasmHost : public RecordingHost {
public:
    bool run_assembler(const std::string& asm_path, const std::string& install_dir) override {
        assembled.push_back(asm_path);
        const AssemblerRun run = kivo::run_assembler(asm_path, install_dir);
        if (!run.ran) show_message_box(run.message_box);
        return run.ran;
    }
};

}  // namespace kivo::test
