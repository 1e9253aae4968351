// A pass-2 compile context with a small variable table, for the tests of the
// move generators and the arithmetic families: bytes VX, VY and VXA (an alias of
// VX), words W0 and W1 (with their high bytes), a flag byte FLAGS, result
// byte RB and word RW, and bytes FAR and FARW (a word) in bank 1.
#pragma once

#include <string>
#include <vector>

#include "compiler/codegen/arith_dispatch.h"
#include "compiler/core/context.h"
#include "compiler/whole_compiler.h"
#include "tests/support/recording_host.h"

namespace kivo::test {

struct CodegenFixture {
    RecordingHost host;
    CompileContext cx{host, whole_compiler()};

    CodegenFixture() {
        cx.pass_number = 2;
        add("VX", BYTE, 0x20);
        add("VY", BYTE, 0x21);
        add("VXA", BYTE, 0x20);
        add("W0", WORD, 0x22);
        add("W0H", BYTE, 0x23);
        add("W1", WORD, 0x24);
        add("W1H", BYTE, 0x25);
        add("FLAGS", BYTE, 0x26);
        add("RB", BYTE, 0x27);
        add("RW", WORD, 0x28);
        add("RWH", BYTE, 0x29);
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
        cx.variables.table.push_back(e);
    }

    // One operation through the dispatcher: the key gives the kinds.
    void run(int op, const std::string& key, const std::string& a, int i, const std::string& b, int j,
             const std::string& r, int l) {
        auto kind_of = [](const std::string& code) {
            if (code == "BT") return int(BYTE);
            if (code == "WD") return int(WORD);
            if (code == "BI") return int(BIT);
            if (code == "NM") return int(NUMBER);
            return int(WREG);
        };
        cx.maths.op1 = {a, kind_of(key.substr(0, 2)), i};
        cx.maths.op2 = {b, kind_of(key.substr(2, 2)), j};
        cx.maths.result = {r, kind_of(key.substr(4, 2)), l};
        cx.maths.operator_number = op;
        cx.maths.key = key;
        generate_arithmetic(cx);
    }

    // The lines written since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> out = cx.asmlist.lines;
        cx.asmlist.clear();
        return out;
    }
};

// "Mov@fw VX;Addwf@W VY" -> {"\tMov@fw VX", "\tAddwf@W VY"}: the notation of
// the generator tables, one TAB before each item.
inline std::vector<std::string> tab_lines(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t semi = text.find(';', start);
        out.push_back("\t" + text.substr(start, semi - start));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return out;
}

}  // namespace kivo::test
