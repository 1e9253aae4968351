// The condition loaders and the comparison dispatchers: which slot kinds and
// names each operand form gives, which member the dispatcher then writes, and
// what is refused.
#include "compiler/codegen/condition_dispatch.h"

#include <gtest/gtest.h>

#include "compiler/codegen/condition_operands.h"
#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/variable_table.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

// 16F84 with bytes A, B, FLAG, words WX, WY, and the constant LIMIT.
struct ConditionFixture : test::ExpressionFixture {
    ConditionFixture() {
        load_device();
        for (const char* b : {"A", "B", "FLAG"}) dim(b, BYTE);
        dim("WX", WORD);
        dim("WY", WORD);
        add_constant("LIMIT", 300);
    }

    // Loads `left` as the left operand, then runs the dispatcher of `rel`
    // on `right`; returns the lines written.
    Lines compare(const std::string& left, TestRelation rel, const std::string& right) {
        set_line(left);
        cx.asmlist.clear();
        load_condition_left(cx);
        const auto messages = host.messages;
        const int errors = cx.pass.error_count;
        set_line(right);
        host.messages = messages;
        cx.pass.error_count = errors;
        test_relation(cx, rel, "I@Lb2");
        return output();
    }
};

// The lines of `rel`'s member for the kinds, written alone.
Lines member_lines(TestRelation rel, int lk, const std::string& l, int lb, int rk, const std::string& r, int rb) {
    ConditionFixture f;
    TestMember m = find_test_member(rel, lk, rk);
    EXPECT_NE(m, nullptr);
    if (m) m(f.cx, TestOperands{l, lb, r, rb}, "I@Lb2");
    return f.output();
}

// The lines `compile_expression` writes for `text` into a destination.
Lines expression_lines(const std::string& text, const std::string& dest) {
    ConditionFixture f;
    f.set_line(text);
    compile_expression(f.cx, WORD, dest, 0);
    return f.output();
}

Lines join(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct PlainCase {
    const char* left;
    TestRelation rel;
    const char* right;
    int lk;
    const char* ln;
    int lb;
    int rk;
    const char* rn;
    int rb;
};

TEST(ConditionDispatch, PlainOperandsSelectTheMemberByKinds) {
    const PlainCase cases[] = {
        {"A", TestRelation::ge, "10", BYTE, "_A", 0, NUMBER, "10", 0},
        {"A", TestRelation::ne, "B", BYTE, "_A", 0, BYTE, "_B", 0},
        {"WX", TestRelation::le, "512", WORD, "WX", 0, NUMBER, "512", 0},
        {"FLAG.3", TestRelation::ne, "1", BIT, "FLAG", 3, NUMBER, "1", 0},
        {"5", TestRelation::lt, "WY", NUMBER, "5", 0, WORD, "WY", 0},
        {"A", TestRelation::gt, "LIMIT", BYTE, "_A", 0, NUMBER, "300", 0},
        {"WX", TestRelation::eq, "FLAG.7", WORD, "WX", 0, BIT, "FLAG", 7},
    };
    for (const PlainCase& c : cases) {
        ConditionFixture f;
        EXPECT_EQ(f.compare(c.left, c.rel, c.right), member_lines(c.rel, c.lk, c.ln, c.lb, c.rk, c.rn, c.rb))
            << c.left << " " << c.right;
        const auto& s = f.cx.conditions.operands;
        EXPECT_EQ(s[0].kind, c.lk);
        EXPECT_EQ(s[0].name, c.ln);
        EXPECT_EQ(s[1].kind, c.rk);
        EXPECT_EQ(s[1].name, c.rn);
        EXPECT_EQ(f.error_text(), "") << c.left;
    }
}

TEST(ConditionDispatch, ExpressionsGoToPP7OnTheLeftAndPP1OnTheRight) {
    {
        ConditionFixture f;
        EXPECT_EQ(f.compare("A + 1", TestRelation::ne, "B"),
                  join(expression_lines("A + 1", "PP7"), member_lines(TestRelation::ne, WORD, "PP7", 0, BYTE, "_B", 0)));
    }
    {
        ConditionFixture f;
        EXPECT_EQ(f.compare("B", TestRelation::ne, "A + 1"),
                  join(expression_lines("A + 1", "PP1"), member_lines(TestRelation::ne, BYTE, "_B", 0, WORD, "PP1", 0)));
    }
}

// A left value in PP7 is copied into a temporary before the right operand's
// code runs (the expression compiler works in PP7); the temporary is given
// back once the test has read it.
TEST(ConditionDispatch, LeftValueInPP7IsKeptFromTheRightOperand) {
    ConditionFixture f;
    const int nvar_before = f.cx.pass.variables.nvar_counter;
    const Lines lines = f.compare("A + 1", TestRelation::ne, "A + B + WX");
    const std::string temp = "N@VAR" + std::to_string(nvar_before);
    EXPECT_EQ(f.cx.conditions.operands[0].name, temp);
    EXPECT_EQ(f.cx.conditions.operands[0].kind, WORD);

    ConditionFixture g;
    Lines want = expression_lines("A + 1", "PP7");
    g.set_line("");
    make_nvar(g.cx, WORD);  // its "N@VAR<n> = <address>" lines
    move_word_to_word(g.cx, "PP7", temp);
    want = join(want, g.output());
    want = join(want, expression_lines("A + B + WX", "PP1"));
    want = join(want, member_lines(TestRelation::ne, WORD, temp, 0, WORD, "PP1", 0));
    EXPECT_EQ(lines, want);
    EXPECT_EQ(f.cx.pass.variables.nvar_counter, nvar_before);
    EXPECT_EQ(f.cx.conditions.nvars_held, 0);
}

// INKEY, BUSIN, RANDOM and RSIN deliver the left value in PP7, the other
// functions in a temporary of their kind.
TEST(ConditionDispatch, FunctionsOnTheLeft) {
    ConditionFixture f;
    const Lines lines = f.compare("INKEY", TestRelation::ne, "5");
    EXPECT_EQ(f.cx.conditions.operands[0].kind, BYTE);
    EXPECT_EQ(f.cx.conditions.operands[0].name, "PP7");
    const Lines member = member_lines(TestRelation::ne, BYTE, "PP7", 0, NUMBER, "5", 0);
    ASSERT_GT(lines.size(), member.size());
    EXPECT_EQ(Lines(lines.end() - static_cast<long>(member.size()), lines.end()), member);
}

// A function's temporary on the left stays taken until the test has read it.
TEST(ConditionDispatch, FunctionTemporaryIsHeldUntilTheTest) {
    ConditionFixture f;
    const int nvar_before = f.cx.pass.variables.nvar_counter;
    f.set_line("PEEK A");
    load_condition_left(f.cx);
    EXPECT_EQ(f.cx.conditions.operands[0].name, "N@VAR" + std::to_string(nvar_before));
    EXPECT_EQ(f.cx.conditions.operands[0].kind, BYTE);
    EXPECT_EQ(f.cx.pass.variables.nvar_counter, nvar_before + 1);
    f.set_line("B");
    test_relation(f.cx, TestRelation::eq, "I@Lb2");
    EXPECT_EQ(f.cx.pass.variables.nvar_counter, nvar_before);
}

// An array as FOR's limit reaches the test unloaded: no member takes it, and
// the loop must not be left without its end test silently.
TEST(ConditionDispatch, KindsWithoutAMemberAreReported) {
    ConditionFixture f;
    f.add_variable("ARR", BYTE_ARRAY, 0x40, 4);
    f.set_line("A");
    load_condition_left(f.cx);
    f.set_line("ARR");
    load_for_limit(f.cx);
    EXPECT_EQ(f.cx.conditions.operands[2].kind, BYTE_ARRAY);
    write_condition_test(f.cx, TestRelation::gt, 0, 2, "nx@lab3");
    EXPECT_TRUE(f.output().empty());
    EXPECT_EQ(f.error_text(), "Invalid operand type in condition");
}

TEST(ConditionDispatch, AnUnknownNameIsReportedOnce) {
    ConditionFixture f;
    const Lines lines = f.compare("QQ", TestRelation::eq, "1");
    EXPECT_TRUE(lines.empty());
    // The loader's message only; the dispatcher adds none.
    EXPECT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.error_text(), " Variable ' QQ ' not defined");
    EXPECT_EQ(f.cx.conditions.operands[0].kind, kNoConditionKind);
}

TEST(ConditionDispatch, ForLimitTakesASingleOperandOnly) {
    struct LimitCase {
        const char* text;
        int kind;
        const char* name;
        const char* error;
    };
    const LimitCase cases[] = {
        {"B", BYTE, "_B", ""},
        {"LIMIT", NUMBER, "300", ""},
        {"WY", WORD, "WY", ""},
        {"FLAG.2", BIT, "FLAG", ""},
        {"B + 1", -5, "old", "Only a single variable definition allowed after 'TO'"},
        {"", -5, "old", "Only a single variable definition allowed after 'TO'"},
    };
    for (const LimitCase& c : cases) {
        ConditionFixture f;
        f.cx.conditions.operands[2] = {-5, 0, "old"};
        f.set_line(c.text);
        load_for_limit(f.cx);
        EXPECT_EQ(f.cx.conditions.operands[2].kind, c.kind) << c.text;
        EXPECT_EQ(f.cx.conditions.operands[2].name, c.name) << c.text;
        EXPECT_EQ(f.error_text(), c.error) << c.text;
        EXPECT_TRUE(f.output().empty()) << c.text;
    }
}

}  // namespace
}  // namespace kivo
