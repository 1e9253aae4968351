// Runs arithmetic members on the simulated 16F877: each case's operands are
// set, its member is generated through the dispatcher into its own result
// (a byte or word in bank 1, so the bank macros are exercised), and all
// results are read back after one run.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "compiler/codegen/arith_dispatch.h"
#include "tests/support/assembly_context.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {

// One operation: operator, key, left and right values (a constant's value, a
// byte, a word, or 0/1 for a bit), and which operand is also the result
// (0 none, 1 the left, 2 the right).
struct ArithSimCase {
    int op;
    const char* key;
    int a;
    int b;
    int in_place = 0;
};

inline int arith_expected(const ArithSimCase& c) {
    const int v = c.op == 0 ? c.a + c.b : c.a - c.b;
    return std::string(c.key).substr(4) == "WD" ? (v & 0xFFFF) : (v & 0xFF);
}

inline void run_arith_sim(const std::vector<ArithSimCase>& cases) {
    AssemblyContext a("16F877");
    CompileContext& cx = a.cx;
    ASSERT_TRUE(a.load_device());

    std::vector<std::string>& body = a.body;
    // Operands in bank 0 after the pseudo-registers; results in bank 1.
    a.declare("IA", BYTE, 0x50);
    a.declare("IB", BYTE, 0x51);
    a.declare("WA", WORD, 0x52);
    a.declare("WAH", BYTE, 0x53);
    a.declare("WB", WORD, 0x54);
    a.declare("WBH", BYTE, 0x55);
    a.declare("FL", BYTE, 0x56);
    ASSERT_LE(cases.size(), 40u);
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const std::string r = "R" + std::to_string(n);
        a.declare(r, WORD, 0xA0 + 2 * static_cast<int>(n));
        a.declare(r + "H", BYTE, 0xA1 + 2 * static_cast<int>(n));
    }

    auto set_word = [&](const std::string& name, int v) {
        body.push_back("\tMov@LF " + std::to_string(v & 255) + "," + name);
        body.push_back("\tMov@LF " + std::to_string((v >> 8) & 255) + "," + name + "H");
    };
    std::vector<std::string> reads;
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const ArithSimCase& c = cases[n];
        const std::string key = c.key;
        const std::string r = "R" + std::to_string(n);
        std::string names[2];
        int bits[2] = {0, 0};
        for (int side = 0; side < 2; ++side) {
            const std::string code = key.substr(2 * side, 2);
            const int v = side == 0 ? c.a : c.b;
            if (c.in_place == side + 1) {
                names[side] = r;
                set_word(r, v);
            } else if (code == "BT") {
                names[side] = side == 0 ? "IA" : "IB";
                body.push_back("\tMov@LF " + std::to_string(v) + "," + names[side]);
            } else if (code == "WD") {
                names[side] = side == 0 ? "WA" : "WB";
                set_word(names[side], v);
            } else if (code == "BI") {
                names[side] = "FL";
                bits[side] = side == 0 ? 1 : 6;
                body.push_back(std::string(v ? "\tBs@f FL," : "\tBc@f FL,") + std::to_string(bits[side]));
            } else {
                names[side] = std::to_string(v);
            }
        }
        if (c.in_place == 0) set_word(r, 0xA5A5);  // a stale value the member must overwrite
        cx.asmlist.clear();
        cx.maths.op1 = {names[0], 0, bits[0]};
        cx.maths.op2 = {names[1], 0, bits[1]};
        cx.maths.result = {r, 0, 0};
        cx.maths.key = key;
        cx.maths.operator_number = c.op;
        generate_arithmetic(cx);
        ASSERT_FALSE(cx.asmlist.empty()) << key;
        body.insert(body.end(), cx.asmlist.lines.begin(), cx.asmlist.lines.end());
        reads.push_back(r);
        reads.push_back(r + "H");
    }
    body.push_back("Stop@ R@B");
    body.push_back("\tF@G Stop@");
    ASSERT_TRUE(a.host.messages.empty()) << a.host.messages[0];

    const SimRun run = run_assembly(cx, body, 20000, reads);
    ASSERT_TRUE(run.ok) << run.failure << "\n(files in " << run.folder << ")";
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const ArithSimCase& c = cases[n];
        const std::string r = "R" + std::to_string(n);
        const int got = std::string(c.key).substr(4) == "WD" ? run.values.at(r) + 256 * run.values.at(r + "H")
                                                              : run.values.at(r);
        EXPECT_EQ(got, arith_expected(c)) << (c.op == 0 ? "+ " : "- ") << c.key << " " << c.a << ", " << c.b
                                          << (c.in_place ? " in place" : "");
    }
}

// Assembles `lines` (generated with the variable table of CodegenFixture) on
// the 16F877 with the library file, declaring the fixture's names by Equ
// lines; runs a few cycles. Returns gpasm's or gpsim's complaint, or "".
inline std::string assemble_fixture_lines(const std::vector<VariableEntry>& variables,
                                          const std::vector<std::string>& lines) {
    AssemblyContext a("16F877");
    CompileContext& cx = a.cx;
    a.load_device();
    std::vector<std::string> body;
    for (const VariableEntry& e : variables) body.push_back(e.name + " Equ " + std::to_string(e.address));
    body.insert(body.end(), lines.begin(), lines.end());
    body.push_back("Stop@ R@B");
    body.push_back("\tF@G Stop@");
    const SimRun run = run_assembly(cx, body, 100, {});
    return run.ok ? std::string() : run.failure + " (files in " + run.folder + ")";
}

}  // namespace kivo::test
