// kivoc [--install-dir DIR] [--] FILE.bas
// Compiles FILE.bas as the Compile command does: FILE.asm and FILE.mvp beside it,
// the assembler run and its results. Prints the message list to standard output
// and message boxes to standard error. Exit status: 0 after a compile without
// error, 1 after a compile with errors, 2 for wrong arguments or an unreadable file.
#include <fstream>
#include <iostream>
#include <string>

#include "compiler/core/compile_driver.h"
#include "compiler/core/context.h"
#include "compiler/whole_compiler.h"
#include "ide/kivoc/terminal_host.h"
#include "platform/file_paths.h"
#include "platform/installation_folder.h"

namespace {

int usage() {
    std::cerr << "usage: kivoc [--install-dir DIR] [--] FILE.bas\n";
    return 2;
}

// The installation folder holds the INC folder, found from this program's path.
std::string default_install_dir() {
    const std::string exe = kivo::executable_path();
    return kivo::installation_folder_of(exe.empty() ? std::string("./kivoc") : exe);
}

}  // namespace

int main(int argc, char** argv) {
    std::string source;
    std::string install_dir;
    bool options_end = false;  // after "--" every argument is a file name, even one starting with '-'
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!options_end && arg == "--") {
            options_end = true;
        } else if (!options_end && arg == "--install-dir") {
            if (i + 1 >= argc || !install_dir.empty()) return usage();
            install_dir = argv[++i];
        } else if (!options_end && !arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            if (!source.empty()) return usage();
            source = arg;
        }
    }
    if (source.empty()) return usage();
    if (!kivo::file_exists(source) || !std::ifstream(source)) {
        std::cerr << "kivoc: cannot read " << source << '\n';
        return usage();
    }
    if (install_dir.empty()) install_dir = default_install_dir();

    kivo::TerminalHost host(std::cout, std::cerr);
    kivo::CompileContext cx(host, kivo::whole_compiler());
    cx.files.source_file_name = kivo::absolute_path(source);
    cx.files.install_dir = kivo::absolute_path(install_dir);
    const bool ok = kivo::run_compile(cx);
    host.print_messages();
    return ok ? 0 : 1;
}
