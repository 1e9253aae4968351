// A compile context in pass 2 with a real device loaded from inc/, and a way
// to put one source line in front of a declaration statement.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "compiler/core/context.h"
#include "compiler/core/device_file.h"
#include "compiler/whole_compiler.h"
#include "tests/support/recording_host.h"

namespace kivo::test {

struct DeclFixture {
    RecordingHost host;
    CompileContext cx{host, whole_compiler()};

    explicit DeclFixture(const std::string& device = "16F84", bool interrupts = false) {
        cx.files.install_dir = KIVO_INSTALL_DIR;
        cx.pass_number = 2;
        cx.interrupts_used = interrupts;
        load(device);
    }

    void load(const std::string& device) {
        cx.device.name = device;
        cx.device_known = true;
        load_device_info(cx);
        EXPECT_TRUE(cx.device_known) << device;
        EXPECT_TRUE(host.message_boxes.empty()) << host.message_boxes.front();
    }

    // Makes `text` the current line, with `line_pos` just after its first
    // word (the statement keyword), as the line head leaves it.
    void line(const std::string& text) {
        cx.line_text = text;
        cx.raw_line = text;
        cx.line_buf = text;
        for (char& c : cx.line_buf) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        cx.line_len = static_cast<int>(text.size());
        cx.line_pos = 0;
        while (cx.line_pos < cx.line_len && cx.line_buf[cx.line_pos] == ' ') ++cx.line_pos;
        cx.command_word.clear();
        while (cx.line_pos < cx.line_len && cx.line_buf[cx.line_pos] != ' ') cx.command_word += cx.line_buf[cx.line_pos++];
        cx.line_loop.label_on_line = false;
        cx.line_loop.comment_pending = true;
    }

    // The lines emitted so far, and then forgets them.
    std::vector<std::string> take_lines() {
        std::vector<std::string> out = cx.asmlist.lines;
        cx.asmlist.clear();
        return out;
    }

    // The message text of each error or warning line ("*** <text>! ***"),
    // or the whole line when it has no such frame.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const std::string& m : host.messages) {
            const auto b = m.find("*** ");
            const auto e = m.rfind("! ***");
            out.push_back(b != std::string::npos && e != std::string::npos && e > b ? m.substr(b + 4, e - b - 4) : m);
        }
        return out;
    }

    std::string only_message() const {
        const auto m = messages();
        EXPECT_EQ(m.size(), 1u);
        return m.empty() ? std::string() : m.back();
    }

    // The first entry of that name, as lookups see it.
    const VariableEntry* entry(const std::string& name) const {
        for (const VariableEntry& e : cx.variables.table)
            if (e.name == name) return &e;
        return nullptr;
    }
};

}  // namespace kivo::test
