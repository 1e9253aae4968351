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

bool has_content(const std::string& path) {
    std::error_code ec;
    return file_exists(path) && std::filesystem::file_size(path, ec) > 0 && !ec;
}

// What the program wrote, its lines joined with CR LF, after a line break.
std::string terminal_reason(const std::string& output) {
    std::string text;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) text += "\r\n" + line;
        start = end + 1;
    }
    return text;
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
    // gpasm writes its listing and symbol files through whatever stands under
    // their names: an old one that is a link is removed, so it makes new files.
    for (const char* ext : {".lst", ".cod"}) {
        const std::string path = change_extension(asm_path, ext);
        if (!remove_if_link(path)) {
            run.message_box = "Unable to Delete " + file_name_of(path) + "\r\nMake sure it's not Write Protected";
            return run;
        }
    }

    if (!find_program_on_path(program)) {
        run.message_box = "Unable to Find " + program + "\r\nMake sure it's installed";
        return run;
    }
    const std::string inc_folder = absolute_path(resolve_path(absolute_path(install_dir), "INC"));
    const ProcessResult result = run_process(program, assembler_arguments(file_name_of(asm_path), inc_folder),
                                             folder_of(asm_path), ProcessOutput::kCapture);
    if (!result.started) {
        run.message_box = "Unable to Run " + program + "\r\nMake sure it's installed";
        return run;
    }
    // A failure that gpasm only tells on its terminal (a listing it cannot
    // write, for one) leaves the error file empty: its own words are shown.
    if (result.exit_status != 0 && !has_content(change_extension(asm_path, ".err"))) {
        run.message_box = program + " failed" + terminal_reason(result.output);
        return run;
    }
    run.ran = true;
    return run;
}

}  // namespace kivo
