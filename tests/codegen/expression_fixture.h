// A compile context in pass 2 with one source line loaded, for the tests of
// the expression compiler, the constant evaluator and the statement compilers
// built on them. Variables are entered straight into the variable table.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "compiler/core/context.h"
#include "compiler/core/device_file.h"
#include "compiler/whole_compiler.h"
#include "tests/support/recording_host.h"

namespace kivo::test {

struct ExpressionFixture {
    RecordingHost host;
    CompileContext cx{host, whole_compiler()};

    ExpressionFixture() { cx.pass_number = 2; }

    // Loads one source line as the line reader would: upper-cased for
    // matching, as typed for quoted characters; reading starts at `pos`.
    void set_line(const std::string& text, int pos = 0)
    {
        cx.line_text = text;
        cx.line_buf = text;
        std::transform(cx.line_buf.begin(), cx.line_buf.end(), cx.line_buf.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        cx.raw_line = text;
        cx.line_len = static_cast<int>(text.size());
        cx.line_pos = pos;
        cx.pass.error_count = 0;
        host.messages.clear();
    }

    // Loads one statement as the dispatcher hands it over: its first word (up
    // to the first of `word_ends`) in command_word, line_pos just behind it.
    void set_statement(const std::string& statement, const char* word_ends = " ")
    {
        set_line(statement);
        std::size_t end = cx.line_buf.find_first_of(word_ends);
        if (end == std::string::npos)
            end = cx.line_buf.size();
        cx.command_word = cx.line_buf.substr(0, end);
        cx.line_pos = static_cast<int>(end);
    }

    void add_variable(const std::string& name, int kind, int address, int aux = -1,
                      const std::string& asm_name = "")
    {
        // One-letter names are stored as "_X", as the declarations store them.
        std::string stored = name.size() == 1 ? "_" + name : name;
        VariableEntry e;
        e.name = stored;
        e.asm_name = asm_name.empty() ? stored : asm_name;
        e.address = address;
        e.type = kind;
        e.aux = aux;
        cx.variables.table.push_back(e);
    }

    // Loads a device of the installation (its registers, PP7 and the other
    // system bytes), then places variables from its first free address.
    void load_device(const std::string& device = "16F84")
    {
        cx.files.install_dir = KIVO_INSTALL_DIR;
        cx.device.name = device;
        load_device_info(cx);
        cx.asmlist.clear();
    }

    // A device with one port and no device file: GPIO at 5 (its direction
    // register at 133), FSR at 4, variables placed from address 32 on.
    void load_one_port_device()
    {
        cx.device.info.port_count = 1;
        add_variable("GPIO", BYTE, 5);
        add_variable("FSR", BYTE, 4);
        cx.variables.next_free_address = 32;
    }

    // A variable at the next free address, as DIM places one: a WORD also
    // gets its high byte "<name>H".
    void dim(const std::string& name, int kind)
    {
        add_variable(name, kind, cx.variables.next_free_address++);
        if (kind == WORD)
            add_variable(name + "H", BYTE, cx.variables.next_free_address++);
    }

    void add_constant(const std::string& name, int value)
    {
        add_variable(name, NUMBER, value, 0, std::to_string(value));
    }

    std::vector<std::string> output() const { return cx.asmlist.lines; }

    // The text of the only error reported, between "*** " and "! ***".
    std::string error_text() const
    {
        if (host.messages.empty())
            return "";
        const std::string& m = host.messages.front();
        auto start = m.rfind("*** ");
        auto end = m.rfind("! ***");
        if (start == std::string::npos || end == std::string::npos || end < start)
            return m;
        return m.substr(start + 4, end - start - 4);
    }
};

}  // namespace kivo::test
