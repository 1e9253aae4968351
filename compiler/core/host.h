// What the compiler core needs of its surroundings. The headless command, the
// window program and the tests each implement it; the core never touches a window.
#pragma once

#include <string>

namespace kivo {

class CompileHost {
public:
    virtual ~CompileHost() = default;

    // The message list: cleared at each compile and pass, appended to line by line.
    virtual void clear_messages() = 0;
    virtual void append_message(const std::string& line) = 0;

    // A modal message box; the core only ever shows information.
    virtual void show_message_box(const std::string& text) = 0;

    // Runs the assembler on `files.asm_path` (in its folder) and waits for it.
    // Returns `files.assembler_ran`: true when it ran to its end, false when it could not be run
    // (the host shows the message box itself).
    virtual bool run_assembler(const std::string& asm_path, const std::string& install_dir) = 0;

    // The assembler listing window.
    virtual void clear_asm_listing() = 0;
    virtual void load_asm_listing(const std::string& asm_path) = 0;

    // The HEX listing window.
    virtual void clear_hex_listing() = 0;
    virtual void append_hex_listing(const std::string& line) = 0;

    // Whether the programmer can be opened (its menu item and tool button).
    virtual void set_programmer_enabled(bool enabled) = 0;
};

}  // namespace kivo
