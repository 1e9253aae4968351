// Exact-line tables for the operator families of the multiply, divide, shift
// and bitwise generators: one case per member and operand choice, run through
// the dispatcher on the codegen fixture with the routine registers declared.
#pragma once

#include <gtest/gtest.h>
#include <set>
#include <string>

#include "tests/codegen/codegen_fixture.h"

namespace kivo::test {

// Operands: bytes VX (left) and VY (right), words W0 (left) and W1 (right),
// bits FLAGS.3 (left) and FLAGS.5 (right), or FAR.3 / FAR.5 in bank 1 when the
// name is "FAR"; a constant is its text. Results: "" for W, a byte, FLAGS.0
// or FAR.0 for a bit, a word. `lines` in the generator-table notation.
struct FamilyCase {
    const char* key;
    const char* a;
    const char* b;
    const char* r;
    const char* lines;
};

struct FamilyFixture : CodegenFixture {
    FamilyFixture() {
        int address = 0x30;
        for (const char* name : {"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H", "PP6H"})
            add(name, BYTE, address++);
        cx.current_file = "T.BAS";
    }

    // The dispatcher on one case; returns the lines it wrote.
    std::vector<std::string> run_case(int op, const FamilyCase& c) {
        run(op, c.key, c.a, 3, c.b, 5, c.r, 0);
        return take();
    }
};

// Runs every case of an operator's table: the lines, no message, and the
// routine's request flag set exactly when a far call was written. Returns the
// keys the table covers.
template <std::size_t N>
std::set<std::string> expect_family_cases(int op, const FamilyCase (&cases)[N], std::uint8_t RequestFlags::*flag) {
    std::set<std::string> keys;
    for (const FamilyCase& c : cases) {
        FamilyFixture f;
        const auto lines = f.run_case(op, c);
        const std::string where = std::string(c.key) + " " + c.a + "," + c.b + "->" + c.r;
        EXPECT_EQ(lines, tab_lines(c.lines)) << where;
        EXPECT_TRUE(f.host.messages.empty()) << where << ": " << (f.host.messages.empty() ? "" : f.host.messages[0]);
        if (flag != nullptr) {
            const bool calls = std::string(c.lines).find("F@C ") != std::string::npos;
            EXPECT_EQ(f.cx.pass.request.*flag, calls ? 1 : 0) << where;
        }
        keys.insert(c.key);
    }
    return keys;
}

// The one message of a refused case, and that it wrote nothing and set no flag.
inline std::string refusal_message(int op, const FamilyCase& c) {
    FamilyFixture f;
    const auto lines = f.run_case(op, c);
    EXPECT_TRUE(lines.empty()) << c.key;
    EXPECT_EQ(f.cx.pass.request.need_m_py + f.cx.pass.request.need_d_vd + f.cx.pass.request.need_l_sh + f.cx.pass.request.need_r_sh, 0)
        << c.key;
    if (f.host.messages.size() != 1) return "(" + std::to_string(f.host.messages.size()) + " messages)";
    return f.host.messages[0];
}

}  // namespace kivo::test
