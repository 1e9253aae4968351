// Small generators shared by the pin and exchange statements: the bit mask,
// the bit flip, a pin loaded into GEN:GENH, the TOGGLE code and the SWAP code
// for every pair of BYTE, WORD and BIT operands.
//
// A pin as a run-time routine receives it: the port register's RAM address
// and the mask 2^bit, both as decimal constants; in GEN and GENH for the first
// pin, GEN2 and GEN2H for the second, and for the single-pin routines the
// address in FSR and the mask in W (o@bi takes the mask XOR 255).
//
// Names are assembler names; a word is named by its low byte, its high byte
// is the name followed by "H". Bit numbers are 0 to 7.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// "\tMovlw <2^(bit AND 7)>".
void emit_bit_mask(CompileContext& cx, int bit);
// The mask, then "\tXorwf@F <name>".
void emit_flip_bit(CompileContext& cx, const std::string& name, int bit);
// The port's address into GEN and the mask of `bit` into GENH.
void emit_pin_to_gen(CompileContext& cx, const std::string& port, int bit);

// True when `name` is the name of a port register (GPIO, PORTA .. PORTE).
bool is_port_register_name(const std::string& name);

// TOGGLE of the pin whose number 0 to 15 the operand holds: a BYTE, or a
// constant (its decimal text, the only operand text that begins with a digit).
void gen_toggle_byte(CompileContext& cx, const std::string& operand);
// TOGGLE of the pin whose number the low byte of a WORD holds.
void gen_toggle_word(CompileContext& cx, const std::string& word);
// TOGGLE of a PORT.BIT pin in place; a port pin is then made an output by
// clearing its bit in the TRIS register 128 above the port.
void gen_toggle_bit(CompileContext& cx, const std::string& name, int bit);

// SWAP a, b: a is the statement's first operand, b its second; i and j are
// their bit numbers. A WORD exchanged with a BYTE or BIT ends with high byte 0.
void gen_swap_byte_byte(CompileContext& cx, const std::string& a, const std::string& b);
void gen_swap_byte_bit(CompileContext& cx, const std::string& a, const std::string& b, int j);
void gen_swap_byte_word(CompileContext& cx, const std::string& a, const std::string& b);
void gen_swap_bit_byte(CompileContext& cx, const std::string& a, int i, const std::string& b);
void gen_swap_bit_bit(CompileContext& cx, const std::string& a, int i, const std::string& b, int j);
void gen_swap_bit_word(CompileContext& cx, const std::string& a, int i, const std::string& b);
void gen_swap_word_byte(CompileContext& cx, const std::string& a, const std::string& b);
void gen_swap_word_bit(CompileContext& cx, const std::string& a, const std::string& b, int j);
void gen_swap_word_word(CompileContext& cx, const std::string& a, const std::string& b);

}  // namespace kivo
