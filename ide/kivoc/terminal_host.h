// The compile host of the headless command: the message list is kept and printed
// to standard output at the end; message boxes go to standard error at once.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "compiler/core/host.h"

namespace kivo {

class TerminalHost : public CompileHost {
public:
    TerminalHost(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    void clear_messages() override { messages_.clear(); }
    void append_message(const std::string& line) override { messages_.push_back(line); }
    void show_message_box(const std::string& text) override;
    bool run_assembler(const std::string& asm_path, const std::string& install_dir) override;
    void clear_asm_listing() override {}
    void load_asm_listing(const std::string&) override {}
    void clear_hex_listing() override {}
    void append_hex_listing(const std::string&) override {}
    void set_programmer_enabled(bool) override {}

    // Prints the message list as it stands, one line each.
    void print_messages() const;

private:
    std::ostream& out_;
    std::ostream& err_;
    std::vector<std::string> messages_;
};

}  // namespace kivo
