// Exact-line tables of the condition-test members. A case names its member by
// relation and kinds and gives the expected lines in the members' own
// notation: L, LH, Lb, R, RH, Rb stand for the operands (a byte VX / VY, a word
// W0 / W1, a bit FLAGS,3 / FAR,5, or the constant text), lab for the target,
// lc for "CP@LB2" and pl for "P@LB2" (the first local label of a pass). Items
// are separated by ";"; each is one line with a TAB before it, except the
// local label lines, which start with lc or pl.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "compiler/codegen/condition_tests.h"
#include "tests/codegen/codegen_fixture.h"

namespace kivo::test {

struct ConditionLinesCase {
    TestRelation relation;
    int left_kind;
    int right_kind;
    const char* left_num;   // the constant text of a NUMBER operand
    const char* right_num;
    const char* lines;
    bool watchdog = true;
};

struct ConditionFixture : CodegenFixture {
    ConditionFixture() {
        add("PP0", WORD, 0x0F);
        add("PP0H", BYTE, 0x10);
        add("PP1", WORD, 0x11);
        add("PP1H", BYTE, 0x12);
    }
};

inline std::string operand_name(int kind, bool left, const char* num) {
    switch (kind) {
        case BYTE: return left ? "VX" : "VY";
        case WORD: return left ? "W0" : "W1";
        case BIT: return left ? "FLAGS" : "FAR";
        default: return num;
    }
}

// Replaces the notation's whole-word names by the case's texts.
inline std::string expand_notation(const std::string& item, const ConditionLinesCase& c) {
    const std::string l = operand_name(c.left_kind, true, c.left_num);
    const std::string r = operand_name(c.right_kind, false, c.right_num);
    auto value_of = [&](const std::string& word) -> std::string {
        if (word == "L") return l;
        if (word == "LH") return l + "H";
        if (word == "Lb") return "3";
        if (word == "R") return r;
        if (word == "RH") return r + "H";
        if (word == "Rb") return "5";
        if (word == "lc") return "CP@LB2";
        if (word == "pl") return "P@LB2";
        return word;
    };
    std::string out, word;
    for (char ch : item + " ") {
        if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '@' || ch == '_') {
            word += ch;
            continue;
        }
        out += value_of(word);
        word.clear();
        out += ch;
    }
    out.pop_back();
    return out;
}

inline std::vector<std::string> expected_condition_lines(const ConditionLinesCase& c) {
    std::vector<std::string> out;
    const std::string text = c.lines;
    if (text.empty()) return out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t semi = text.find(';', start);
        const std::string item = text.substr(start, semi - start);
        const bool label_line = item.rfind("lc ", 0) == 0 || item.rfind("pl\t", 0) == 0;
        out.push_back((label_line ? "" : "\t") + expand_notation(item, c));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return out;
}

// Runs every case in a fresh pass-2 context and compares the lines written.
inline void expect_condition_lines(const std::vector<ConditionLinesCase>& cases) {
    for (const ConditionLinesCase& c : cases) {
        ConditionFixture f;
        f.cx.pass.watchdog_on = c.watchdog;
        CompileContext::ConditionOperand left{c.left_kind, 3, operand_name(c.left_kind, true, c.left_num)};
        CompileContext::ConditionOperand right{c.right_kind, 5, operand_name(c.right_kind, false, c.right_num)};
        const std::string member = test_member_name(c.relation, c.left_kind, c.right_kind);
        ASSERT_TRUE(call_test_member(f.cx, c.relation, left, right, "lab")) << member;
        EXPECT_EQ(f.take(), expected_condition_lines(c))
            << member << " (" << (c.left_num ? c.left_num : "") << ", " << (c.right_num ? c.right_num : "") << ")";
        EXPECT_TRUE(f.host.messages.empty()) << member;
    }
}

}  // namespace kivo::test
