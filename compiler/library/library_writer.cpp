#include "compiler/library/library_writer.h"

#include <filesystem>

#include "compiler/core/host.h"
#include "compiler/core/own_names.h"
#include "compiler/library/library_sections.h"
#include "compiler/library/routine_catalogue.h"

namespace kivo {

std::vector<std::string> library_text(CompileContext& cx) {
    LibraryRun run(cx);
    prepare_library_run(run);
    write_library_header(run);
    write_bank_select_macros(run);
    write_context_macros(run);
    write_banked_macros(run);
    write_jump_macros(run);
    write_conversion_macros(run);
    write_far_jump_macros(run);
    write_return_macros(run);
    write_system_equates(run);
    write_eeprom_data(run);
    write_vectors(run);
    request_backward_calls(cx);
    write_routine_section(run);
    write_page0_check(run);
    write_startup(run);
    // The compiler's own names that the program has taken get their '@' in front.
    std::size_t next_program_line = 0;
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        if (next_program_line < run.program_lines.size() && run.program_lines[next_program_line] == i) {
            ++next_program_line;
            continue;
        }
        run.lines[i] = rename_own_names(cx, run.lines[i]);
    }
    return std::move(run.lines);
}

std::string library_file_path(const CompileContext& cx) {
    namespace fs = std::filesystem;
    // Only the bare file name counts: the library file always lies beside the source.
    const fs::path name = fs::path(cx.files.library_file_name).filename();
    return (fs::path(cx.files.source_file_name).parent_path() / name).string();
}

bool write_library(CompileContext& cx) {
    const std::string path = library_file_path(cx);
    // A file that cannot be replaced is found before any compile state changes;
    // a short write leaves no library file that could pass for this compile's.
    WriteFault fault = OutputWriter::check_replaceable(path);
    if (fault == WriteFault::kNone) {
        std::string text;
        for (const std::string& line : library_text(cx)) text += line + "\r\n";
        fault = cx.files.writer->write_whole(path, text);
    }
    if (fault != WriteFault::kNone) {
        cx.host.show_message_box("Unable to Create " + cx.files.library_file_name + "\r\n" + write_fault_text(fault));
        return false;
    }
    return true;
}

}  // namespace kivo
