// Operand move generators: copy a value between W, a constant, a byte, a bit
// and a word, through the emitters. A word is named by its low byte; its high
// byte is the same name followed by "H". A bit is a byte name and a bit number.
// A constant is its decimal text.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// Value of the leading decimal number of a text: blanks skipped, optional
// sign, stops at the first non-digit, no digits gives 0; 32-bit signed (wraps).
int number_text_value(const std::string& text);

void move_wreg_to_byte(CompileContext& cx, const std::string& byte);
void move_wreg_to_bit(CompileContext& cx, const std::string& v, int b);
void move_wreg_to_word(CompileContext& cx, const std::string& word);

void move_num_to_wreg(CompileContext& cx, const std::string& num);
void move_num_to_byte(CompileContext& cx, const std::string& num, const std::string& byte);
void move_num_to_bit(CompileContext& cx, const std::string& num, const std::string& v, int b);
void move_num_to_word(CompileContext& cx, const std::string& num, const std::string& word);

void move_byte_to_wreg(CompileContext& cx, const std::string& byte);
void move_byte_to_byte(CompileContext& cx, const std::string& src, const std::string& dst);
void move_byte_to_bit(CompileContext& cx, const std::string& byte, const std::string& v, int b);
void move_byte_to_word(CompileContext& cx, const std::string& byte, const std::string& word);

void move_bit_to_wreg(CompileContext& cx, const std::string& v, int b);
void move_bit_to_byte(CompileContext& cx, const std::string& v, int b, const std::string& byte);
void move_bit_to_bit(CompileContext& cx, const std::string& v, int b, const std::string& u, int c);
void move_bit_to_word(CompileContext& cx, const std::string& v, int b, const std::string& word);

void move_word_to_wreg(CompileContext& cx, const std::string& word);
void move_word_to_byte(CompileContext& cx, const std::string& word, const std::string& byte);
void move_word_to_bit(CompileContext& cx, const std::string& word, const std::string& v, int b);
void move_word_to_word(CompileContext& cx, const std::string& src, const std::string& dst);

// W (low byte) and src+"H" into the word dst.
// A NUMBER, BYTE, WORD or BIT operand (its name; its bit number for a BIT)
// into W, a byte or a word by its kind. False, with nothing written, for any
// other kind, which the caller moves its own way.
bool move_operand_to_wreg(CompileContext& cx, int kind, const std::string& name, int bit);
bool move_operand_to_byte(CompileContext& cx, int kind, const std::string& name, int bit, const std::string& byte);
bool move_operand_to_word(CompileContext& cx, int kind, const std::string& name, int bit, const std::string& word);

void move_wreg_and_high_to_word(CompileContext& cx, const std::string& src, const std::string& dst);
// src+"H" into dst+"H", then the low byte of src into W (W last).
void move_word_to_wreg_and_high(CompileContext& cx, const std::string& src, const std::string& dst);

}  // namespace kivo
