// Every condition-test member on the simulated 16F877: for each member, each
// pair of edge values of its operand kinds gets its operands set, the member's
// code with its own target label, and a result byte that says whether the
// member jumped (2) or fell through (1). The left operands live in bank 3, the
// right ones in bank 1 (so the bank macros are exercised), the bit bytes hold
// other bits set around the tested one. The comparison routines come from the
// generated library file.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "compiler/codegen/condition_tests.h"
#include "tests/support/assembly_context.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

// The suite's operand parameters are positions in this array, not the kind constants themselves,
// so its length must stay equal to the upper bound of the two operand ranges in the instantiation
// below.
const int kKinds[4] = {BYTE, NUMBER, BIT, WORD};
// Indexed by the numeric value of TestRelation, so the order has to follow the enum. It feeds
// failure messages and has no effect on what is tested.
const char* const kRelationText[6] = {"=", "<>", ">=", "<=", ">", "<"};

// The values sit where a byte-by-byte comparison can go wrong. 255, 256 and 257 have low bytes
// 255, 0 and 1, so a test that looks at the low byte alone orders them wrongly, and 65280 has a
// full high byte over an empty low one. The longest lists hold eight values, which gives at most
// 64 pairs per member.
std::vector<long> edge_values(int kind) {
    switch (kind) {
        case BYTE: return {0, 1, 127, 254, 255};
        case WORD: return {0, 1, 255, 256, 257, 4660, 65280, 65535};
        case BIT: return {0, 1};
        // Constants. The list goes beyond 255 on purpose, so that a byte or a bit is also compared
        // with a constant that does not fit in a byte.
        default: return {0, 1, 2, 254, 255, 256, 4660, 65535};
    }
}

// The expected answer, worked out on the host in long. The operands are therefore unsigned 16-bit
// values: 65535 is greater than 0, not -1.
bool relation_holds(TestRelation rel, long a, long b) {
    switch (rel) {
        case TestRelation::eq: return a == b;
        case TestRelation::ne: return a != b;
        case TestRelation::ge: return a >= b;
        case TestRelation::le: return a <= b;
        case TestRelation::gt: return a > b;
        case TestRelation::lt: return a < b;
    }
    // Reached only if rel holds a value outside the six enumerators.
    return false;
}

// One side's operand: its name (or constant text) and bit, and the lines that set its value.
struct Side {
    std::string name;
    int bit = 0;
};

// Appends the lines that load one operand and returns how the member should address it. The left
// and right sides use separate variables, so both can be set before the member's code runs and
// neither load disturbs the other.
Side set_operand(std::vector<std::string>& body, int kind, long value, bool left) {
    const std::string v = std::to_string(value);
    switch (kind) {
        case BYTE: {
            const std::string n = left ? "LB" : "RB";
            body.push_back("\tMov@LF " + v + "," + n);
            return {n};
        }
        case WORD: {
            const std::string n = left ? "LW" : "RW";
            // A word is loaded as two bytes, the high one through the name with H added. 4660
            // becomes 52 in LW and 18 in LWH, which is why run_member declares the H names one
            // address above the words.
            body.push_back("\tMov@LF " + std::to_string(value & 255) + "," + n);
            body.push_back("\tMov@LF " + std::to_string((value >> 8) & 255) + "," + n + "H");
            return {n};
        }
        case BIT: {
            const std::string n = left ? "LF" : "RF";
            const int b = left ? 3 : 6;
            // 165 has bit 3 clear and 90 has bit 6 set, and the next line then forces the tested
            // bit. A left value of 1 gives 173 and a right value of 0 gives 26, so a member that
            // tests the whole byte instead of its bit gets a wrong answer.
            body.push_back(std::string("\tMov@LF ") + (left ? "165" : "90") + "," + n);  // other bits mixed
            body.push_back(std::string(value ? "\tBs@f " : "\tBc@f ") + n + "," + std::to_string(b));
            return {n, b};
        }
        default:
            // A constant needs no setup code: its decimal text goes into the member's own
            // instructions.
            return {v};
    }
}

// Keeps the operand values beside the address of their result byte, so that the run can be judged
// after the simulation.
struct PlannedCase {
    long a, b;
    int address;
};

// Puts all value pairs of one member into a single program, one block per pair, and simulates it
// once. Each block leaves its verdict in its own RAM byte, so one wrong pair does not hide the
// others.
void run_member(TestRelation rel, int left_kind, int right_kind) {
    AssemblyContext a("16F877");
    CompileContext& cx = a.cx;
    ASSERT_TRUE(a.load_device());
    const std::string member = test_member_name(rel, left_kind, right_kind);
    const TestMember fn = find_test_member(rel, left_kind, right_kind);
    ASSERT_NE(fn, nullptr);

    // Inside the loops below, the name a is the left value and hides the context, so the body and
    // the compile context are reached through these references.
    std::vector<std::string>& body = a.body;
    a.declare("LB", BYTE, 0x1A0);
    a.declare("LW", WORD, 0x1A2);
    a.declare("LWH", BYTE, 0x1A3);
    a.declare("LF", BYTE, 0x1A4);
    a.declare("RB", BYTE, 0xB0);
    a.declare("RW", WORD, 0xB2);
    a.declare("RWH", BYTE, 0xB3);
    a.declare("RF", BYTE, 0xB4);

    std::vector<PlannedCase> planned;
    std::vector<std::string> reads;
    for (long a : edge_values(left_kind)) {
        for (long b : edge_values(right_kind)) {
            const int n = static_cast<int>(planned.size());
            const int address = 0x120 + n;  // result bytes in bank 2
            // General RAM of bank 2 ends at 0x16F; the bytes from 0x170 mirror 0x70 to 0x7F. The
            // largest case, 64 pairs, ends at 0x15F.
            ASSERT_LT(address, 0x170);
            const std::string result = "@" + std::to_string(address);
            // The pair number keeps the labels distinct, since all blocks are assembled into one
            // program.
            const std::string taken = "Tk@" + std::to_string(n);
            const std::string done = "Dn@" + std::to_string(n);
            // Cleared before the operands are set, so a 0 read back means that neither path of
            // this block was reached.
            body.push_back("\tMov@LF 0," + std::to_string(address));
            const Side l = set_operand(body, left_kind, a, true);
            const Side r = set_operand(body, right_kind, b, false);
            // The member writes its code to asmlist. Without the clear, the code of the earlier
            // pairs would be copied into this block again, with their labels as targets.
            cx.asmlist.clear();
            fn(cx, TestOperands{l.name, l.bit, r.name, r.bit}, taken);
            body.insert(body.end(), cx.asmlist.lines.begin(), cx.asmlist.lines.end());
            // Falling through stores 1 and jumps over the taken part; a jump to the taken label
            // stores 2. Both paths meet at the done label, so the next block runs either way.
            body.push_back("\tMov@LF 1," + std::to_string(address));
            body.push_back("\tF@G " + done);
            body.push_back(taken + " R@B");
            body.push_back("\tMov@LF 2," + std::to_string(address));
            body.push_back(done + " R@B");
            planned.push_back({a, b, address});
            reads.push_back(result);
        }
    }
    // The program ends in a loop on itself, which keeps it from running on into whatever follows
    // the last block.
    body.push_back("Stop@ R@B");
    body.push_back("\tF@G Stop@");
    // The message text is evaluated only when the assertion fails, so messages[0] is not read from
    // an empty list.
    ASSERT_TRUE(a.host.messages.empty()) << member << ": " << a.host.messages[0];

    const SimRun run = run_assembly(cx, body, 60000, reads);
    ASSERT_TRUE(run.ok) << member << ": " << run.failure << "\n(files in " << run.folder << ")";
    for (const PlannedCase& c : planned) {
        const int got = run.values.at("@" + std::to_string(c.address));
        const int want = relation_holds(rel, c.a, c.b) ? 2 : 1;
        EXPECT_EQ(got, want) << member << ": " << c.a << " " << kRelationText[static_cast<int>(rel)] << " " << c.b
                             << (got == 0 ? " (not reached)" : got == 2 ? " jumped" : " fell through");
    }
}

// The parameters are the relation's number and the positions of the left and right kinds in
// kKinds.
class ComparisonMemberSim : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(ComparisonMemberSim, JumpsExactlyWhenTheRelationHolds) {
    const auto [rel, l, r] = GetParam();
    run_member(static_cast<TestRelation>(rel), kKinds[l], kKinds[r]);
}

// GoogleTest needs a distinct name for each parameter set, made of letters, digits and
// underscores, so test_member_name must give a different name for each combination.
std::string member_param_name(const ::testing::TestParamInfo<std::tuple<int, int, int>>& info) {
    const auto [rel, l, r] = info.param;
    return test_member_name(static_cast<TestRelation>(rel), kKinds[l], kKinds[r]);
}

// Six relations by four left and four right kinds make 96 tests, constant against constant
// included. run_member fails if find_test_member has no function for one of them.
INSTANTIATE_TEST_SUITE_P(AllMembers, ComparisonMemberSim,
                         ::testing::Combine(::testing::Range(0, 6), ::testing::Range(0, 4), ::testing::Range(0, 4)),
                         member_param_name);

// Whole programs through the compile driver: IF conditions with bits on
// either side of every other kind, and constants against words, for every
// operator spelling of the six relations; each case leaves 2 in its result
// byte when the body ran and 1 when it did not.
struct BasicOperand {
    // The first character also tells the kind: F for a bit, V for a word, a digit for a constant,
    // and otherwise a byte. A new operand must keep to this.
    const char* text;  // a variable set by the program's head, or a constant
    long value;
};

// The values must agree with the assignments at the head of the program in run_basic_relation,
// because the expected results are computed from this table.
const BasicOperand kBasicOperands[] = {
    {"F0", 0}, {"F1", 1}, {"B0", 0}, {"B1", 1}, {"B255", 255}, {"V0", 0}, {"V1", 1}, {"V255", 255},
    {"V256", 256}, {"V65535", 65535}, {"0", 0}, {"1", 1}, {"255", 255}, {"256", 256}, {"65535", 65535},
};

bool is_bit(const BasicOperand& o) { return o.text[0] == 'F'; }
bool is_word(const BasicOperand& o) { return o.text[0] == 'V'; }
bool is_constant(const BasicOperand& o) { return o.text[0] >= '0' && o.text[0] <= '9'; }

// Builds one program for one operator spelling. Declarations and statements are collected in two
// strings and joined at the end, so each DIM stands before the first statement.
void run_basic_relation(const char* op, TestRelation rel) {
    std::string text = "DEVICE 16F877\r\nDIM F0 AS BIT\r\nDIM F1 AS BIT\r\n";
    for (const char* b : {"B0", "B1", "B255"}) text += std::string("DIM ") + b + " AS BYTE\r\n";
    for (const char* w : {"V0", "V1", "V255", "V256", "V65535"}) text += std::string("DIM ") + w + " AS WORD\r\n";
    std::string body = "F0 = 0\r\nF1 = 1\r\nB0 = 0\r\nB1 = 1\r\nB255 = 255\r\n"
                       "V0 = 0\r\nV1 = 1\r\nV255 = 255\r\nV256 = 256\r\nV65535 = 65535\r\n";
    struct Planned {
        std::string result, condition;
        bool holds;
    };
    std::vector<Planned> planned;
    for (const BasicOperand& l : kBasicOperands) {
        for (const BasicOperand& r : kBasicOperands) {
            const bool with_bit = is_bit(l) || is_bit(r);
            const bool constant_and_word = (is_constant(l) && is_word(r)) || (is_word(l) && is_constant(r));
            // Leaves out pairs such as byte with byte or word with word. Of the 225 pairs, 56 have
            // a bit on some side and 50 pair a constant with a word, so 106 conditions and result
            // bytes R0 to R105 remain.
            if (!with_bit && !constant_and_word) continue;
            const std::string result = "R" + std::to_string(planned.size());
            const std::string condition = std::string(l.text) + " " + op + " " + r.text;
            text += "DIM " + result + " AS BYTE\r\n";
            body += result + " = 1\r\nIF " + condition + " THEN " + result + " = 2\r\n";
            planned.push_back({result, condition, relation_holds(rel, l.value, r.value)});
        }
    }
    std::vector<std::string> reads;
    for (const Planned& p : planned) reads.push_back(p.result);
    const SimRun run = run_basic(text + body + "END\r\n", 100000, reads);
    ASSERT_TRUE(run.ok) << op << ": " << run.failure << "\n(files in " << run.folder << ")";
    for (const Planned& p : planned)
        EXPECT_EQ(run.values.at(p.result), p.holds ? 2 : 1) << "IF " << p.condition;
}

TEST(ComparisonBasicSim, BitsAndConstantsAgainstWordsInConditions) {
    const struct {
        const char* op;
        TestRelation rel;
    } operators[] = {
        {"=", TestRelation::eq},  {"==", TestRelation::eq}, {"<>", TestRelation::ne}, {"!=", TestRelation::ne},
        {">=", TestRelation::ge}, {"=>", TestRelation::ge}, {"!<", TestRelation::ge}, {"<=", TestRelation::le},
        {"=<", TestRelation::le}, {"!>", TestRelation::le}, {">", TestRelation::gt},  {"<", TestRelation::lt},
    };
    // A failed ASSERT leaves only the current call of run_basic_relation, so the remaining
    // spellings are still tried.
    for (const auto& o : operators) run_basic_relation(o.op, o.rel);
}

// The library comparison routines called directly, as the members and the
// LOOKDOWNL search call them: W and the zero flag on return, and the operand
// registers afterwards (only the high bytes that the "w" and "b" entries clear
// may change; PP1 holds the right low byte that the entry stored).
struct RoutineCase {
    const char* entry;
    long left;       // PP0:PP0H
    long right;      // W = low byte, PP1H = high byte (t@st: PP1:PP1H)
    int w_for_st;    // t@st only: the mask in W
    bool holds;
};

TEST(ComparisonRoutinesSim, EntriesReturnTheRelationInWAndZero) {
    // The pairs are chosen to catch half-done comparisons: 65535 and 65279 share the low byte 255,
    // and 0x5501 is below 200 only once its high byte is cleared. For t@st, mask 3 holds for equal
    // and greater but not for less, mask 4 fails for greater, and mask 6 holds for less.
    const RoutineCase cases[] = {
        {"t@gt", 300, 5, 0, true},     {"t@gt", 5, 300, 0, false},    {"t@gt", 256, 255, 0, true},
        {"t@e", 4660, 4660, 0, true},  {"t@ge", 4660, 4660, 0, true}, {"t@le", 4660, 4660, 0, true},
        {"t@ne", 4660, 4660, 0, false}, {"t@gt", 4660, 4660, 0, false}, {"t@lt", 4660, 4660, 0, false},
        {"t@lt", 0, 65535, 0, true},   {"t@ne", 0, 65535, 0, true},   {"t@e", 65535, 65279, 0, false},
        {"t@gtw", 256, 1, 0, true},    {"t@ltw", 1, 1, 0, false},     {"t@lew", 0, 0, 0, true},
        {"t@gew", 0, 1, 0, false},     {"t@ltb", 1 + 0x5500, 200, 0, true}, {"t@ltb", 200 + 0x100, 200, 0, false},
        {"t@st", 1000, 1000, 3, true}, {"t@st", 999, 1000, 3, false}, {"t@st", 1001, 1000, 3, true},
        {"t@st", 1001, 1000, 4, false}, {"t@st", 2, 1000, 6, true},
    };
    AssemblyContext a("16F877");
    CompileContext& cx = a.cx;
    ASSERT_TRUE(a.load_device());
    std::vector<std::string> body;
    std::vector<std::string> reads;
    std::vector<int> first_address;
    int next = 0xA0;
    // Hands out result bytes from 0xA0 to 0xEF in bank 1 and goes on at 0x120 in bank 2, passing
    // over the mirrored bytes from 0xF0. The 23 cases take six bytes each, 138 in all, so the
    // t@ltw case is split: W and Z at 0xEE and 0xEF, the registers from 0x120.
    auto take_address = [&] {
        if (next == 0xF0) next = 0x120;
        return next++;
    };
    auto lo = [](long v) { return std::to_string(v & 255); };
    auto hi = [](long v) { return std::to_string((v >> 8) & 255); };
    for (const RoutineCase& c : cases) {
        const std::string entry = c.entry;
        const bool direct = entry == "t@st";
        const bool clears_right_high = entry.size() == 5 && (entry[4] == 'w' || entry[4] == 'b');
        body.push_back("\tMov@LF " + lo(c.left) + ",PP0");
        body.push_back("\tMov@LF " + hi(c.left) + ",PP0H");
        // For entries that clear the right high byte, a 7 is planted here, so the 0 expected
        // afterwards shows that the entry did the clearing.
        body.push_back("\tMov@LF " + (clears_right_high ? std::string("7") : hi(c.right)) + ",PP1H");
        if (direct) body.push_back("\tMov@LF " + lo(c.right) + ",PP1");
        // W is loaded last, directly before the call, because the moves of literals into registers
        // above go through W.
        body.push_back("\tmovlw " + (direct ? std::to_string(c.w_for_st) : lo(c.right)));
        body.push_back("\tF@C " + entry);
        const int w_at = take_address();
        const int z_at = take_address();
        first_address.push_back(w_at);
        // W is saved first, before it is reused. Neither this store nor the movlw after it changes
        // the zero flag, so skpz still sees the flag as the routine left it; reading the registers
        // back has to wait, since that does change it.
        body.push_back("\tMov@wf " + std::to_string(w_at));
        body.push_back("\tmovlw 0");
        body.push_back("\tskpz");
        body.push_back("\tmovlw 1");  // Z clear
        body.push_back("\tMov@wf " + std::to_string(z_at));
        reads.push_back("@" + std::to_string(w_at));
        reads.push_back("@" + std::to_string(z_at));
        // This order is repeated by the checks at the end, which take the bytes one after another.
        for (const char* reg : {"PP0", "PP0H", "PP1", "PP1H"}) {
            const int at = take_address();
            body.push_back(std::string("\tMov@fw ") + reg);
            body.push_back("\tMov@wf " + std::to_string(at));
            reads.push_back("@" + std::to_string(at));
        }
    }
    body.push_back("Stop@ R@B");
    body.push_back("\tF@G Stop@");
    // Requests the library routines that the hand-written calls use, before the program is built.
    // An entry name added to the table needs a line here as well.
    for (const RoutineCase& c : cases) {
        const std::string e = c.entry;
        if (e == "t@e") cx.pass.request.need_t_e = 1;
        if (e == "t@ne") cx.pass.request.need_t_ne = 1;
        if (e == "t@ge") cx.pass.request.need_t_ge = 1;
        if (e == "t@gew") cx.pass.request.need_t_gew = 1;
        if (e == "t@le") cx.pass.request.need_t_le = 1;
        if (e == "t@lew") cx.pass.request.need_t_lew = 1;
        if (e == "t@gt") cx.pass.request.need_t_gt = 1;
        if (e == "t@gtw") cx.pass.request.need_t_gtw = 1;
        if (e == "t@lt") cx.pass.request.need_t_lt = 1;
        if (e == "t@ltw") cx.pass.request.need_t_ltw = 1;
        if (e == "t@ltb") cx.pass.request.need_t_ltb = 1;
        if (e == "t@st") cx.pass.request.need_t_st = 1;
    }
    const SimRun run = run_assembly(cx, body, 20000, reads);
    ASSERT_TRUE(run.ok) << run.failure << "\n(files in " << run.folder << ")";
    auto at = [&](int address) { return run.values.at("@" + std::to_string(address)); };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const RoutineCase& c = cases[n];
        const std::string e = c.entry;
        const std::string what = e + " " + std::to_string(c.left) + ", " + std::to_string(c.right);
        int a = first_address[n];
        // Walks through the result bytes in the order take_address gave them out, with the same
        // jump from 0xEF to 0x120. The two must be changed together, and each call uses up one
        // byte, so the checks below cannot be reordered or dropped singly.
        auto step = [&] {
            const int v = at(a);
            a = a + 1 == 0xF0 ? 0x120 : a + 1;
            return v;
        };
        EXPECT_EQ(step(), c.holds ? 255 : 0) << what << ": W";
        EXPECT_EQ(step(), c.holds ? 1 : 0) << what << ": Z clear";
        // Only t@ltb narrows the left side too: for the left value 0x5501, PP0H must go from 0x55
        // to 0, while the other entries must leave PP0H as it was.
        const bool clears_left_high = e == "t@ltb";
        const bool clears_right_high = e.size() == 5 && (e[4] == 'w' || e[4] == 'b');
        EXPECT_EQ(step(), c.left & 255) << what << ": PP0";
        EXPECT_EQ(step(), clears_left_high ? 0 : (c.left >> 8) & 255) << what << ": PP0H";
        EXPECT_EQ(step(), c.right & 255) << what << ": PP1";
        EXPECT_EQ(step(), clears_right_high ? 0 : (c.right >> 8) & 255) << what << ": PP1H";
    }
}

}  // namespace
}  // namespace kivo::test
