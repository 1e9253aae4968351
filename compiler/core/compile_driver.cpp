#include "compiler/core/compile_driver.h"

#include <algorithm>
#include <string>
#include <vector>

#include "compiler/core/assembler_results.h"
#include "compiler/core/device_file.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/host.h"
#include "compiler/core/line_loop.h"
#include "compiler/core/user_macros.h"
#include "compiler/core/work_text.h"
#include "platform/file_paths.h"

namespace kivo {

namespace {

constexpr const char* kDefaultDevice = "16F84";
constexpr const char* kAssemblerFailed = "ASSEMBLER ERROR! HEX file NOT created";

// The devices that may carry a bootloader at the top of program memory.
bool has_bootloader_area(const std::string& device) {
    static const char* const kDevices[] = {"16F870", "16F871", "16F872", "16F873", "16F874", "16F876", "16F877"};
    return std::any_of(std::begin(kDevices), std::end(kDevices), [&](const char* d) { return device == d; });
}

void clear_outputs(CompileContext& cx) {
    cx.host.clear_messages();
    cx.asmlist.clear();
    cx.host.clear_asm_listing();
    cx.host.clear_hex_listing();
}

// The output file names. Every output lies beside the source file, whatever the
// current folder is; the include line names the library file without folder,
// which the assembler, run in the source folder, finds there.
void set_output_names(CompileContext& cx) {
    cx.files.asm_path = change_extension(cx.files.source_file_name, ".asm");
    cx.files.library_path = change_extension(cx.files.source_file_name, ".mvp");
    cx.files.library_file_name = file_name_of(cx.files.library_path);
}

// Every file the compile writes or deletes beside the source: the two it saves
// and the four the assembler makes from the main assembler file's name.
std::vector<std::string> output_paths(const CompileContext& cx) {
    std::vector<std::string> paths = {cx.files.asm_path, cx.files.library_path};
    for (const char* ext : {".hex", ".err", ".lst", ".cod"}) paths.push_back(change_extension(cx.files.asm_path, ext));
    return paths;
}

void assembler_failed(CompileContext& cx) {
    cx.host.append_message(kAssemblerFailed);
    ++cx.pass.error_count;
    show_asm_listing(cx);
}

// Saves the assembler text, writes the library file, runs the assembler and reads
// its results. Each step that fails counts an error and ends the chain, so a
// failure is never reported as success.
void assemble(CompileContext& cx) {
    set_output_names(cx);
    // A source file named like an output (prog.asm, prog.hex), or the same file
    // reached through a link, would be overwritten or deleted: nothing is written.
    for (const std::string& output : output_paths(cx)) {
        if (same_file(output, cx.files.source_file_name)) {
            cx.host.show_message_box("Unable to Create " + file_name_of(output) + "\r\nIt is the source file");
            ++cx.pass.error_count;
            return;
        }
    }
    // The outputs of an earlier compile go first, so that none of them can be
    // taken for this compile's when a later step fails.
    for (const char* ext : {".hex", ".mvp"}) remove_file(change_extension(cx.files.asm_path, ext));

    const WriteFault fault = cx.files.writer->write_whole(cx.files.asm_path, cx.asmlist.text());
    if (fault != WriteFault::kNone) {
        cx.host.show_message_box("Unable to Create " + file_name_of(cx.files.asm_path) + "\r\n" +
                                 write_fault_text(fault));
        ++cx.pass.error_count;
        return;
    }
    cx.asmlist.clear();

    if (!cx.parts.write_library(cx)) {
        ++cx.pass.error_count;  // the library writer has shown its message box
        return;
    }

    cx.files.assembler_ran = cx.host.run_assembler(cx.files.asm_path, cx.files.install_dir);
    // The library counts on a forward bit test's destination lying in the
    // test's own page; where the second pass found one that does not, the
    // program is assembled again with the page unknown after every forward test.
    if (cx.files.assembler_ran && !cx.page_unknown_after_forward_tests &&
        page_assumption_failed(cx)) {
        cx.page_unknown_after_forward_tests = true;
        if (!cx.parts.write_library(cx)) {
            ++cx.pass.error_count;
            return;
        }
        cx.files.assembler_ran = cx.host.run_assembler(cx.files.asm_path, cx.files.install_dir);
    }
    // A program too large for the device can make the assembler fail before it
    // writes a HEX file; its listing then tells the size, and the refusal is the
    // same as after a HEX file.
    if (cx.files.assembler_ran && assembler_found_errors(cx) && !listed_program_fits_device(cx, cx.pass.id_words_set)) {
        ++cx.pass.error_count;
        show_asm_listing(cx);
        return;
    }
    const int errors = cx.files.assembler_ran ? read_assembler_errors(cx) : 2;
    if (errors == 2) {
        assembler_failed(cx);
        return;
    }
    if (errors == 3) {  // refused by the compiler's own checks, each shown as a compile error
        ++cx.pass.error_count;
        show_asm_listing(cx);
        return;
    }
    // No error lines: the HEX file must be whole, the program in it must fit the
    // device (checked before the load, so that nothing of a program too large is
    // loaded), and the file must be there and load cleanly.
    if (cx.pass.error_count != 0) return;
    const std::string hex_path = change_extension(cx.files.source_file_name, ".hex");
    if (!hex_file_complete(cx)) {
        remove_file(hex_path);
        cx.host.show_message_box("Unable to load " + hex_path + "\r\nIt has no end record: the disk may be full");
        assembler_failed(cx);
        return;
    }
    if (!program_fits_device(cx, cx.pass.id_words_set)) {
        ++cx.pass.error_count;
        show_asm_listing(cx);
        return;
    }
    if (!load_hex_file(cx)) assembler_failed(cx);
}

}  // namespace

void show_asm_listing(CompileContext& cx) { cx.host.load_asm_listing(cx.files.asm_path); }

void append_report_lines(CompileContext& cx) {
    cx.host.append_message("\tMORVELIN VORN COMPILED OK.  " + std::to_string(cx.hex.words_used) + " Words used");
    if (has_bootloader_area(cx.device.name) && cx.pass.declare_settings.bootloader != 0 &&
        cx.device.info.program_size - 256 < cx.hex.words_used) {
        cx.host.append_message("\tWarning! Code will overwrite bootloader routine at top of program area.");
        cx.pass.warnings_flag = true;
    }
    const std::string used = cx.device_is_default ? " Variables used in the DEFAULT " : " Variables used in the ";
    cx.host.append_message("\t" + std::to_string(cx.pass.variables.bytes_allocated + 26) + used + cx.device.name +
                           " from a possible " + std::to_string(cx.device.info.ram_size));
    show_asm_listing(cx);
    if (cx.pass.warnings_flag) cx.host.append_message("\tThere are Warnings!");
}

void compile_pass(CompileContext& cx) {
    cx.pass = {};  // every per-pass field back to its start value
    clear_outputs(cx);

    for (const auto& line : kBannerLines) emit_line(cx, std::string(line));
    set_output_names(cx);
    emit_line(cx, "\r\n\t#include \"" + cx.files.library_file_name + "\" \r\n");

    // The device info lasts from pass to pass; only its data EEPROM address
    // starts at the default, and a device load below reads it afresh.
    cx.device.info.eeprom_data_address = 8448;
    cx.host.set_programmer_enabled(false);

    if (!cx.device_known) {
        cx.device.name = kDefaultDevice;
        cx.device_known = true;
        load_device_info(cx);
    } else if (cx.pass_number == 2 && cx.interrupts_used) {
        // ON_INTERRUPT was seen in pass 1, after the device table was built without
        // the interrupt save bytes. Rebuild it so that the system bytes and the
        // program's variables lie where the library file places them.
        load_device_info(cx);
    }

    cx.line_pos = 0;
    compile_lines(cx);
}

bool run_compile(CompileContext& cx) {
    cx.end_seen = false;
    clear_outputs(cx);
    cx.labels.names.clear();
    cx.macros.names.clear();
    cx.assembler_names.own_taken.clear();
    cx.edata_table.fill(255);
    cx.edata_count = 0;
    cx.interrupts_used = false;
    cx.page_unknown_after_forward_tests = false;

    if (!build_work_text(cx)) {
        cx.host.append_message(cx.include_error_text);
        return false;
    }

    cx.device_is_default = true;
    cx.line_count = static_cast<int>(cx.workfile.count());
    cx.device_known = false;

    cx.pass_number = 1;
    compile_pass(cx);
    cx.pass_number = 2;
    compile_pass(cx);
    refuse_unended_macro(cx);

    if (!cx.end_seen) {
        // A program whose last statement is DATA still needs the label that the
        // jump over the data table goes to.
        if (cx.pass.data.used && !cx.pass.data.end_emitted) {
            cx.pass.data.end_emitted = true;
            emit_label(cx, cx.pass.data.end_label);
        }
        emit_line(cx, "\tEND\r\n");
    }
    if (!cx.device_known) report_device_not_specified(cx);

    if (cx.pass.error_count == 0 && cx.device_known) assemble(cx);

    if (cx.pass.error_count != 0) return false;
    append_report_lines(cx);
    cx.host.set_programmer_enabled(true);
    return true;
}

}  // namespace kivo
