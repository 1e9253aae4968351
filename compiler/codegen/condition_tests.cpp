// The member table of the comparison dispatchers: for each relation the
// sixteen members in the order left byte, num, bit, word, each with right
// byte, num, bit, word, called through one uniform entry.
#include "compiler/codegen/condition_tests.h"

namespace kivo {

namespace {

// Index 0..3 of a kind among byte, num, bit, word; -1 for any other kind.
int kind_index(int kind) {
    switch (kind) {
        case BYTE: return 0;
        case NUMBER: return 1;
        case BIT: return 2;
        case WORD: return 3;
        // Array kinds and WREG end here, so find_test_member turns them down before they can index
        // a table.
        default: return -1;
    }
}

const char* const kKindNames[4] = {"byte", "num", "bit", "word"};
// The order repeats the values of TestRelation, eq = 0 to lt = 5, because test_member_name indexes
// by the enum value. A relation added or moved there must change here and in kMembers too.
const char* const kRelationNames[6] = {"eq", "ne", "ge", "le", "gt", "lt"};

// Indexed by relation, left kind and right kind, in the order of TestRelation and kind_index. The
// entries share one signature, so a swapped pair would still build and test the wrong thing.
// Example: gt with a word on the left and a constant on the right is [4][3][1], test_gt_word_num.
const TestMember kMembers[6][4][4] = {
    {
        {test_eq_byte_byte, test_eq_byte_num, test_eq_byte_bit, test_eq_byte_word},
        {test_eq_num_byte, test_eq_num_num, test_eq_num_bit, test_eq_num_word},
        {test_eq_bit_byte, test_eq_bit_num, test_eq_bit_bit, test_eq_bit_word},
        {test_eq_word_byte, test_eq_word_num, test_eq_word_bit, test_eq_word_word},
    },
    {
        {test_ne_byte_byte, test_ne_byte_num, test_ne_byte_bit, test_ne_byte_word},
        {test_ne_num_byte, test_ne_num_num, test_ne_num_bit, test_ne_num_word},
        {test_ne_bit_byte, test_ne_bit_num, test_ne_bit_bit, test_ne_bit_word},
        {test_ne_word_byte, test_ne_word_num, test_ne_word_bit, test_ne_word_word},
    },
    {
        {test_ge_byte_byte, test_ge_byte_num, test_ge_byte_bit, test_ge_byte_word},
        {test_ge_num_byte, test_ge_num_num, test_ge_num_bit, test_ge_num_word},
        {test_ge_bit_byte, test_ge_bit_num, test_ge_bit_bit, test_ge_bit_word},
        {test_ge_word_byte, test_ge_word_num, test_ge_word_bit, test_ge_word_word},
    },
    {
        {test_le_byte_byte, test_le_byte_num, test_le_byte_bit, test_le_byte_word},
        {test_le_num_byte, test_le_num_num, test_le_num_bit, test_le_num_word},
        {test_le_bit_byte, test_le_bit_num, test_le_bit_bit, test_le_bit_word},
        {test_le_word_byte, test_le_word_num, test_le_word_bit, test_le_word_word},
    },
    {
        {test_gt_byte_byte, test_gt_byte_num, test_gt_byte_bit, test_gt_byte_word},
        {test_gt_num_byte, test_gt_num_num, test_gt_num_bit, test_gt_num_word},
        {test_gt_bit_byte, test_gt_bit_num, test_gt_bit_bit, test_gt_bit_word},
        {test_gt_word_byte, test_gt_word_num, test_gt_word_bit, test_gt_word_word},
    },
    {
        {test_lt_byte_byte, test_lt_byte_num, test_lt_byte_bit, test_lt_byte_word},
        {test_lt_num_byte, test_lt_num_num, test_lt_num_bit, test_lt_num_word},
        {test_lt_bit_byte, test_lt_bit_num, test_lt_bit_bit, test_lt_bit_word},
        {test_lt_word_byte, test_lt_word_num, test_lt_word_bit, test_lt_word_word},
    },
};


}  // namespace

TestMember find_test_member(TestRelation relation, int left_kind, int right_kind) {
    const int rel = static_cast<int>(relation);
    const int l = kind_index(left_kind);
    const int r = kind_index(right_kind);
    // kind_index gives at most 3, so the kinds need only the lower check; the limit 5 goes with
    // the six relation tables of kMembers.
    if (rel < 0 || rel > 5 || l < 0 || r < 0) return nullptr;
    return kMembers[rel][l][r];
}

std::string test_member_name(TestRelation relation, int left_kind, int right_kind) {
    // The lookup doubles as the range check: once it gives a member, the indexes used below fit
    // both name tables.
    if (find_test_member(relation, left_kind, right_kind) == nullptr) return "";
    return std::string("test_") + kRelationNames[static_cast<int>(relation)] + "_" +
           kKindNames[kind_index(left_kind)] + "_" + kKindNames[kind_index(right_kind)];
}

bool call_test_member(CompileContext& cx, TestRelation relation, const CompileContext::ConditionOperand& left,
                      const CompileContext::ConditionOperand& right, const std::string& label) {
    const TestMember member = find_test_member(relation, left.kind, right.kind);
    if (member == nullptr) return false;
    // Both bit numbers go along whatever the kinds are. A slot holding a byte, word or constant
    // may still carry the bit of an earlier condition, so a member may use the bit of a BIT
    // operand only.
    member(cx, TestOperands{left.name, left.bit, right.name, right.bit}, label);
    return true;
}

}  // namespace kivo
