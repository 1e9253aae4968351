// The condition tests for ">" and "<": one member per relation and pair of
// operand kinds (byte, num, bit, word on each side). Each member writes the
// code that jumps to `label` when the relation holds at run time and falls
// through otherwise; values compare unsigned (a word by its low byte's name,
// its high byte the name + "H"; a bit as 0 or 1; a constant by its text).
#pragma once

#include <string>

#include "compiler/codegen/compare_operands.h"
#include "compiler/core/context.h"

namespace kivo {

void test_gt_byte_byte(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_gt_byte_num(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_gt_byte_bit(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_gt_byte_word(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_gt_num_byte(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_gt_num_num(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_gt_num_bit(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_gt_num_word(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_gt_bit_byte(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_gt_bit_num(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_gt_bit_bit(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_gt_bit_word(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_gt_word_byte(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_gt_word_num(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_gt_word_bit(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_gt_word_word(CompileContext& cx, const TestOperands& o, const std::string& label);

void test_lt_byte_byte(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_lt_byte_num(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_lt_byte_bit(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_lt_byte_word(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_lt_num_byte(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_lt_num_num(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_lt_num_bit(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_lt_num_word(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_lt_bit_byte(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_lt_bit_num(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_lt_bit_bit(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_lt_bit_word(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_lt_word_byte(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_lt_word_num(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_lt_word_bit(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_lt_word_word(CompileContext& cx, const TestOperands& o, const std::string& label);

}  // namespace kivo
