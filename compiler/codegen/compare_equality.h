// The condition tests for "=" and "<>": one member per relation and pair of
// operand kinds (byte, num, bit, word on each side). Each member writes the
// code that jumps to `label` when the relation holds at run time and falls
// through otherwise; values compare unsigned (a word by its low byte's name,
// its high byte the name + "H"; a bit as 0 or 1; a constant by its text).
#pragma once

#include <string>

#include "compiler/codegen/compare_operands.h"
#include "compiler/core/context.h"

namespace kivo {

void test_eq_byte_byte(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_eq_byte_num(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_eq_byte_bit(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_eq_byte_word(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_eq_num_byte(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_eq_num_num(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_eq_num_bit(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_eq_num_word(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_eq_bit_byte(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_eq_bit_num(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_eq_bit_bit(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_eq_bit_word(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_eq_word_byte(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_eq_word_num(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_eq_word_bit(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_eq_word_word(CompileContext& cx, const TestOperands& o, const std::string& label);

void test_ne_byte_byte(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_ne_byte_num(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_ne_byte_bit(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_ne_byte_word(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_ne_num_byte(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_ne_num_num(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_ne_num_bit(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_ne_num_word(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_ne_bit_byte(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_ne_bit_num(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_ne_bit_bit(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_ne_bit_word(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_ne_word_byte(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_ne_word_num(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_ne_word_bit(CompileContext& cx, const TestOperands& o, const std::string& label);
void test_ne_word_word(CompileContext& cx, const TestOperands& o, const std::string& label);

}  // namespace kivo
