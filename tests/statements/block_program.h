// A BASIC program of block statements through both passes of the line loop,
// on a 16F84 with bytes A, B, C, I, S, words WX, WS and the constant TOP,
// and the expected-line notation of the block tests.
#pragma once

#include <string>
#include <vector>

#include "compiler/codegen/condition_tests.h"
#include "compiler/core/device_file.h"
#include "tests/core/line_loop_fixture.h"

namespace kivo::test {

struct BlockProgram : LineProgram {
    explicit BlockProgram(const std::vector<std::string>& lines, bool remarks = false) : LineProgram(lines) {
        cx.files.install_dir = KIVO_INSTALL_DIR;
        cx.device.name = "16F84";
        load_device_info(cx);
        for (const char* b : {"A", "B", "C", "I", "S"}) add(b, BYTE);
        add("WX", WORD);
        add("WS", WORD);
        VariableEntry top{"TOP", "300", 300, NUMBER, 0};
        cx.variables.table.push_back(top);
        if (remarks) before_pass2 = [](CompileContext& c) { c.pass.remarks_on = true; };
    }

    void add(const std::string& name, int kind) {
        const std::string stored = name.size() == 1 ? "_" + name : name;
        cx.variables.table.push_back({stored, stored, cx.variables.next_free_address++, kind, -1});
        if (kind == WORD) cx.variables.table.push_back({stored + "H", stored + "H", cx.variables.next_free_address++, BYTE, -1});
    }
};

// The lines a test member writes: "?ne _A 5 I@Lb2" is the "<>" test of the byte
// _A, the constant 5 and the label I@Lb2 (a name beginning with a digit is a
// constant, "WX"/"WS" words, "_x" bytes).
inline std::vector<std::string> member_lines(const std::string& call) {
    auto field = [&](std::size_t n) {
        std::size_t start = 1;
        for (std::size_t i = 0; i < n; ++i) start = call.find(' ', start) + 1;
        const std::size_t end = call.find(' ', start);
        return call.substr(start, end == std::string::npos ? std::string::npos : end - start);
    };
    auto kind = [](const std::string& name) {
        if (!name.empty() && name[0] >= '0' && name[0] <= '9') return int(NUMBER);
        return name[0] == '_' ? int(BYTE) : int(WORD);
    };
    const std::string rels[] = {"eq", "ne", "ge", "le", "gt", "lt"};
    int rel = 0;
    while (rels[rel] != field(0)) ++rel;
    const std::string left = field(1), right = field(2);
    BlockProgram p({});  // the same variables and device
    CompileContext& cx = p.cx;
    cx.pass_number = 2;
    cx.asmlist.clear();
    TestMember m = find_test_member(static_cast<TestRelation>(rel), kind(left), kind(right));
    if (m) m(cx, TestOperands{left, 0, right, 0}, field(3));
    return cx.asmlist.lines;
}

// Expected lines from "item;item;...": an item is an instruction line (a TAB
// is put before it), "|text" a line in column 1, or "?..." a member's lines.
inline std::vector<std::string> expect_lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        std::size_t semi = text.find(';', start);
        // "; Else" and "; Endif" are column-1 comment items written "|; Else".
        while (semi != std::string::npos && semi > start && text[semi - 1] == '|') semi = text.find(';', semi + 1);
        const std::string item = text.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        if (item[0] == '|') {
            out.push_back(item.substr(1));
        } else if (item[0] == '?') {
            for (auto& l : member_lines(item)) out.push_back(l);
        } else {
            out.push_back("\t" + item);
        }
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return out;
}

}  // namespace kivo::test
