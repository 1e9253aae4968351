// A pass-2 compile context with a small variable table, for the tests of the
// move generators and the arithmetic families: bytes X, Y and XA (an alias of
// X), words W0 and W1 (with their high bytes), a flag byte FLAGS, and bytes
// FAR and FARW (a word) in bank 1.
#pragma once

#include <string>
#include <vector>

#include "compiler/core/context.h"
#include "tests/support/recording_host.h"

namespace kivo::test {

struct CodegenFixture {
    RecordingHost host;
    CompileContext cx{host};

    CodegenFixture() {
        cx.pass_number = 2;
        add("X", BYTE, 0x20);
        add("Y", BYTE, 0x21);
        add("XA", BYTE, 0x20);
        add("W0", WORD, 0x22);
        add("W0H", BYTE, 0x23);
        add("W1", WORD, 0x24);
        add("W1H", BYTE, 0x25);
        add("FLAGS", BYTE, 0x26);
        add("FAR", BYTE, 0xA0);
        add("FARW", WORD, 0xA1);
        add("FARWH", BYTE, 0xA2);
    }

    void add(const std::string& name, int kind, int address) {
        VariableEntry e;
        e.name = name;
        e.asm_name = name;
        e.address = address;
        e.type = kind;
        cx.variable_table.push_back(e);
    }

    // The lines written since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> out = cx.asmlist.lines;
        cx.asmlist.clear();
        return out;
    }
};

}  // namespace kivo::test
