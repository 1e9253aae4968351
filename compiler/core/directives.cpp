#include "compiler/core/directives.h"

#include "compiler/core/const_expr.h"
#include "compiler/core/device_file.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/labels.h"
#include "compiler/core/own_names.h"
#include "compiler/core/scanner.h"
#include "compiler/core/source_comment.h"
#include "compiler/core/symbol.h"
#include "compiler/core/variable_table.h"

namespace kivo {

namespace {

// The device loader reads its file through the scanner's buffers; the source
// line being compiled is put back afterwards, so the statements after DEVICE
// on the same line still compile and messages show the right line.
struct ScannerLine {
    std::string line_buf, line_text, raw_line, word_buf, command_word;
    int line_pos = 0, line_len = 0;

    explicit ScannerLine(const CompileContext& cx)
        : line_buf(cx.line_buf), line_text(cx.line_text), raw_line(cx.raw_line),
          word_buf(cx.word_buf), command_word(cx.command_word),
          line_pos(cx.line_pos), line_len(cx.line_len) {}

    void restore(CompileContext& cx) const {
        cx.line_buf = line_buf;
        cx.line_text = line_text;
        cx.raw_line = raw_line;
        cx.word_buf = word_buf;
        cx.command_word = command_word;
        cx.line_pos = line_pos;
        cx.line_len = line_len;
    }
};

}  // namespace

void compile_device(CompileContext& cx) {
    cx.device_known = true;
    cx.device_is_default = false;
    read_word(cx);
    if (cx.pass.device_declared) return;  // only the first DEVICE of a pass counts
    const std::string name = cx.word_buf;
    if (name.empty()) {
        report_syntax_error(cx);
        return;
    }
    const std::string old_name = cx.device.name;
    cx.device.name = name;
    const ScannerLine line(cx);
    // The new table starts with no variables: RAM is counted afresh (the
    // loader counts the interrupt save bytes of the new device), so names the
    // old table dropped neither fill the new device's RAM nor the report.
    const int bytes_before = cx.pass.variables.bytes_allocated;
    cx.pass.variables.bytes_allocated = 0;
    load_device_info(cx);
    line.restore(cx);
    cx.pass.device_declared = true;
    if (!cx.device_known) {  // no such device: the old table stays, and its count
        cx.pass.variables.bytes_allocated = bytes_before;
        // Nothing goes on with the unknown name: the files name the old device.
        cx.device.name = old_name;
        report_unknown_device(cx, name);
        return;
    }
    // The bit byte in use belonged to the old table; the next BIT starts a new one.
    cx.pass.variables.bit_in_byte = 0;
}

void compile_config(CompileContext& cx) {
    cx.pass.config_line = "\t__CONFIG ";
    emit_source_comment(cx);
    cx.pass.config_given = true;
    bool stepped = false;
    for (;;) {
        read_word(cx);
        std::string fuse = cx.word_buf;
        const std::string written = fuse;
        if (fuse == "WDT_OFF") cx.pass.watchdog_on = false;
        if (!find_variable(cx, 0, fuse)) {
            report_invalid_fuse(cx, written);
            return;
        }
        cx.pass.config_line += fuse + "&";
        const char c = skip_spaces(cx);
        stepped = cx.line_pos < cx.line_len;
        if (stepped) ++cx.line_pos;
        if (c == ',') {
            if (cx.line_pos < cx.line_len) continue;  // another fuse follows
            break;                                    // a trailing comma ends the list
        }
        if (is_end_of_statement(c)) break;
        report_comma_missing(cx);
        stepped = false;  // the error already moved to the end of the line
        break;
    }
    if (stepped) --cx.line_pos;  // leave ':' or the comment to the line loop
    cx.pass.config_line.back() = ' ';
}

void compile_on_interrupt(CompileContext& cx) {
    read_word(cx);
    std::string label = cx.word_buf;
    if (label == "GOTO") {
        read_word(cx);
        label = cx.word_buf;
    }
    if (label.empty()) {  // ON_INTERRUPT alone, or ON_INTERRUPT GOTO alone
        report_syntax_error(cx);
        return;
    }
    find_label(cx, 1, label);
    cx.pass.interrupt_label = label;
    cx.interrupts_used = true;
}

void compile_context(CompileContext& cx) {
    emit_source_comment(cx);
    read_word(cx);
    if (cx.word_buf.empty()) {
        report_context_needs_save_or_restore(cx);
        return;
    }
    cx.pass.request.need_consave = 1;
    if (!cx.interrupts_used) return;  // no handler: nothing to save, no test of the word
    if (cx.word_buf == "SAVE") {
        emit_line(cx, "\t" + own_name(cx, "Consave"));
    } else if (cx.word_buf == "RESTORE") {
        emit_line(cx, "\t" + own_name(cx, "Conres"));
    } else {
        report_syntax_error(cx);
    }
}

void compile_org(CompileContext& cx) {
    bool failed = false;
    const int value = eval_const_value(cx, failed);
    if (failed) return;
    cx.token_text = std::to_string(value);
    emit_line(cx, "\tOrg " + cx.token_text);
}

void compile_set_osccal(CompileContext& cx) {
    if (cx.device.info.osccal_present == 0) {
        report_no_onboard_oscillator(cx);
        return;
    }
    if (cx.device.info.program_size <= 1024) cx.pass.request.need_osccal_3ff = 1;
    if (cx.device.info.program_size >= 2048) cx.pass.request.need_osccal_7ff = 1;
}

bool check_port_name(CompileContext& cx, const std::string& name) {
    // Each port with the port counts for which the device has it: 1 means a
    // GPIO-only device, 2 PORTA and PORTB, each further count the next port.
    struct PortRow {
        const char* name;
        int min_count;
        int max_count;
    };
    static constexpr PortRow kPorts[] = {
        {"GPIO", 0, 1},     {"PORTA", 2, 1 << 30}, {"PORTB", 2, 1 << 30},
        {"PORTC", 3, 1 << 30}, {"PORTD", 4, 1 << 30}, {"PORTE", 5, 1 << 30},
    };
    const int count = cx.device.info.port_count;
    for (const PortRow& row : kPorts) {
        if (name != row.name) continue;
        if (count < row.min_count || count > row.max_count) {
            report_invalid_port_for_device(cx);
            return false;
        }
        return true;
    }
    report_unknown_port(cx);
    return false;
}

}  // namespace kivo
