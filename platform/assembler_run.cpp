#include "platform/assembler_run.h"

#include <filesystem>
#include <system_error>

#include "platform/file_paths.h"
#include "platform/process.h"

namespace kivo {

namespace {

// Removes an output of an earlier run; the message box text when it stays.
std::string remove_old_output(const std::string& path) {
    if (remove_file(path)) return "";
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    const bool is_file = std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status);
    return "Unable to Delete " + file_name_of(path) +
           (is_file ? "\r\nMake sure it's not Write Protected" : "\r\nIt is not a file");
}

}  // namespace

std::string assembler_header_folder(const std::string& program) {
    namespace fs = std::filesystem;
    if (const auto found = find_program_on_path(program)) {
        std::error_code ec;
        const fs::path real = fs::canonical(*found, ec);
        if (!ec) {
            const fs::path folder = real.parent_path().parent_path() / "share" / "gputils" / "header";
            if (folder_exists(folder.string())) return folder.string();
        }
    }
    return "/usr/share/gputils/header";
}

std::vector<std::string> assembler_arguments(const std::string& asm_file_name, const std::string& inc_folder) {
    // -q is left out on purpose: with it gpasm leaves the error file empty.
    // "-e OFF" keeps macro expansions out of the listing, which is most of gpasm's
    // run time; the HEX and error files are the same either way.
    // A name starting with '-' would be read as options: "./" keeps it a file name.
    const std::string file = (!asm_file_name.empty() && asm_file_name[0] == '-') ? "./" + asm_file_name : asm_file_name;
    return {"-a", "inhx8m", "-k", "-w", "2", "-i", "-e", "OFF", "-I", inc_folder, file};
}

AssemblerRun run_assembler(const std::string& asm_path, const std::string& install_dir,
                           const std::string& program) {
    AssemblerRun run;
    // A failed run must never leave an old HEX file behind to be loaded: when an
    // old output cannot be removed, the assembler is not run at all.
    for (const char* ext : {".hex", ".err"}) {
        run.message_box = remove_old_output(change_extension(asm_path, ext));
        if (!run.message_box.empty()) return run;
    }

    if (!find_program_on_path(program)) {
        run.message_box = "Unable to Find " + program + "\r\nMake sure it's installed";
        return run;
    }
    const std::string inc_folder = absolute_path(resolve_path(absolute_path(install_dir), "INC"));
    const ProcessResult result =
        run_process(program, assembler_arguments(file_name_of(asm_path), inc_folder), folder_of(asm_path), true);
    if (!result.started) {
        run.message_box = "Unable to Run " + program + "\r\nMake sure it's installed";
        return run;
    }
    run.ran = true;
    return run;
}

}  // namespace kivo
