#include "platform/assembler_run.h"

#include "platform/file_paths.h"
#include "platform/process.h"

namespace kivo {

std::vector<std::string> assembler_arguments(const std::string& asm_file_name, const std::string& inc_folder) {
    // -q is left out on purpose: with it gpasm leaves the error file empty.
    return {"-a", "inhx8m", "-k", "-w", "2", "-i", "-I", inc_folder, asm_file_name};
}

AssemblerRun run_assembler(const std::string& asm_path, const std::string& install_dir,
                           const std::string& program) {
    AssemblerRun run;
    // A failed run must never leave an old HEX file behind to be loaded.
    remove_file(change_extension(asm_path, ".hex"));
    remove_file(change_extension(asm_path, ".err"));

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
