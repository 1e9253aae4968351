/*
 * Keeps the program's label and macro names over two passes. Pass 1 fills the name tables without
 * reporting anything; pass 2 looks names up in them and reports what did not fit. Pass 2 also
 * notes which labels were named and which were written, and report_labels_after_end compares the
 * two once the lines are compiled.
 */
#include "compiler/core/labels.h"

#include <algorithm>

#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/own_names.h"

namespace kivo {

namespace {

bool contains(const std::vector<std::string>& table, const std::string& name) {
    return std::find(table.begin(), table.end(), name) != table.end();
}

// Shared by labels and macros. Pass 1 records; pass 2 reports the definitions
// that pass 1 could not record, at their own line.
void add_name(CompileContext& cx, std::vector<std::string>& table, std::size_t capacity,
              const std::string& name, const std::string& what) {
    // A name already in the table ends here in both passes, so a second definition is not reported
    // at this point. In pass 2 only names that pass 1 left out get further.
    if (contains(table, name)) return;
    const bool too_long = static_cast<int>(name.size()) > kMaxNameLength;
    const bool full = table.size() >= capacity;
    if (cx.pass_number == 1) {
        if (!too_long && !full) table.push_back(name);
        return;
    }
    if (too_long) {
        report_label_name_too_long(cx, what, name, kMaxNameLength);
    } else if (full) {
        report_too_many_labels(cx, what, capacity);
    }
}

}  // namespace

// In pass 2 the label counts as written even if the table had no room for it; find_label records
// uses of table names only, so such an entry matches no use.
void add_label(CompileContext& cx, const std::string& name) {
    note_program_name(cx, name);
    add_name(cx, cx.labels.names, kLabelTableSize, name, "Label");
    if (cx.pass_number == 2) cx.pass.labels.written.insert(name);
}

void note_label_compiled(CompileContext& cx, const std::string& name) {
    if (cx.pass_number == 2 && contains(cx.labels.names, name)) cx.pass.labels.written.insert(name);
}

bool is_label(const CompileContext& cx, const std::string& name) {
    return cx.pass_number != 1 && contains(cx.labels.names, name);
}

// Gives 1 or -1, never 0, so the result must be compared and not used as a truth value. Pass 1
// stays silent because a label further down is not recorded yet.
int find_label(CompileContext& cx, int report, const std::string& name) {
    if (cx.pass_number == 1) return -1;
    if (contains(cx.labels.names, name)) {
        cx.pass.labels.uses.push_back({name, cx.current_file, cx.current_line, cx.line_buf});
        return 1;
    }
    if (report == 1) report_label_not_found(cx, name);
    return -1;
}

// Call it after the last line of pass 2, or labels still to be written would be reported. Each use
// is checked by itself: a label named on three lines but never written gives three messages.
void report_labels_after_end(CompileContext& cx) {
    const std::string file = cx.current_file;
    const int line = cx.current_line;
    const std::string line_buf = cx.line_buf;
    const int line_pos = cx.line_pos;
    // Taking the list out leaves it empty, so a second call does not repeat the messages.
    const std::vector<CompileContext::Pass::Labels::Use> uses = std::move(cx.pass.labels.uses);
    cx.pass.labels.uses.clear();
    for (const auto& use : uses) {
        if (cx.pass.labels.written.count(use.label)) continue;
        // The message belongs to the line that named the label.
        cx.current_file = use.file;
        cx.current_line = use.line;
        cx.line_buf = use.line_buf;
        report_label_after_end(cx, use.label);
    }
    cx.current_file = file;
    cx.current_line = line;
    cx.line_buf = line_buf;
    cx.line_pos = line_pos;
}

// Inside a macro body the name is declared Local first, so that each expansion gets its own label;
// the caller must therefore ask for the name before writing the label.
std::string local_label(CompileContext& cx, const std::string& name) {
    if (!cx.pass.macros.being_defined.empty()) emit_line(cx, "\tLocal " + name);
    return name;
}

void add_macro(CompileContext& cx, const std::string& name) {
    note_program_name(cx, name);
    add_name(cx, cx.macros.names, kMacroTableSize, name, "Macro");
}

bool find_macro(CompileContext& cx, int report, const std::string& name) {
    if (cx.pass_number == 1 || name.empty()) return false;
    if (contains(cx.macros.names, name)) return true;
    if (report == 1) report_macro_not_found(cx, name);
    return false;
}

// The counter goes up before it is used: from 0 the first label is Mv@lab1, the next Mv@lab2.
std::string new_loop_label(CompileContext& cx) {
    ++cx.pass.labels.block_counter;
    std::string label = local_label(cx, "Mv@lab" + std::to_string(cx.pass.labels.block_counter));
    emit_label(cx, label);
    return label;
}

}  // namespace kivo
