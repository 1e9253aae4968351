#include "ide/kivoc/terminal_host.h"

#include "platform/assembler_run.h"

namespace kivo {

namespace {

// A message list line or box text may carry CR LF breaks of its own.
std::string without_carriage_returns(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != '\r') out += c;
    }
    return out;
}

}  // namespace

void TerminalHost::show_message_box(const std::string& text) {
    err_ << without_carriage_returns(text) << '\n';
    err_.flush();
}

bool TerminalHost::run_assembler(const std::string& asm_path, const std::string& install_dir) {
    const AssemblerRun run = kivo::run_assembler(asm_path, install_dir);
    if (!run.ran) show_message_box(run.message_box);
    return run.ran;
}

void TerminalHost::print_messages() const {
    for (const auto& line : messages_) out_ << without_carriage_returns(line) << '\n';
    out_.flush();
}

}  // namespace kivo
