// A small BASIC program run through both passes of the line loop, without the
// compile driver's banner, device and library steps.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "compiler/core/context.h"
#include "compiler/core/line_loop.h"
#include "compiler/core/work_text.h"
#include "compiler/whole_compiler.h"
#include "tests/support/recording_host.h"

namespace kivo::test {

struct LineProgram {
    RecordingHost host;
    CompileContext cx{host, whole_compiler()};
    std::function<void(CompileContext&)> before_pass2;  // e.g. REMARKS on, DATA state

    explicit LineProgram(const std::vector<std::string>& lines) {
        cx.files.source_file_name = "/tmp/PROG.BAS";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            cx.workfile.add(make_work_line("", static_cast<int>(i), lines[i]));
        }
    }

    void pass(int number) {
        cx.pass_number = number;
        cx.pass.line_index = 0;
        cx.pass.line_bound = kLineBound;
        cx.pass.error_count = 0;
        cx.pass.labels.block_counter = 1;
        cx.pass.watchdog_on = true;
        cx.pass.remarks_on = false;
        cx.pass.data.used = false;
        cx.pass.data.end_emitted = false;
        cx.pass.request = RequestFlags{};
        cx.asmlist.clear();
        host.messages.clear();
        if (number == 2 && before_pass2) before_pass2(cx);
        cx.line_pos = 0;
        compile_lines(cx);
    }

    // Both passes; returns the assembler lines of pass 2.
    std::vector<std::string> compile() {
        cx.line_count = static_cast<int>(cx.workfile.count());
        cx.labels.names.clear();
        cx.end_seen = false;
        pass(1);
        pass(2);
        return cx.asmlist.lines;
    }

    // The message texts between "*** " and "! ***" (or the whole line).
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& m : host.messages) {
            const auto from = m.find("\t*** ");
            const auto to = m.rfind("! ***");
            out.push_back(from != std::string::npos && to != std::string::npos && to > from
                              ? m.substr(from + 5, to - from - 5)
                              : m);
        }
        return out;
    }
};

}  // namespace kivo::test
