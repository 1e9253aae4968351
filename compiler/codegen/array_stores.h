// Stores into an element of a byte array that lies inside one RAM bank,
// through indirect addressing: the element's address goes into FSR, STATUS
// bit IRP is set around the store when the array lies above address 255, and
// the value is written to INDF. One generator per index kind (an index
// already in W, BYTE, WORD, BIT) and value kind (NUMBER, BYTE, WORD, BIT).
//
// A is the array's assembler name, I the index variable (a WORD by its low
// byte), V the value (a variable's name, a WORD by its low byte, or a
// constant's text, passed to the assembler as it stands). A BIT index selects
// element 0 or 1; a BIT value stores 0 or 1. Lines go out through emit_line,
// so only in pass 2.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

void gen_array_store_w_byte(CompileContext& cx, const std::string& a, const std::string& v);

void gen_array_store_byte_num(CompileContext& cx, const std::string& a, const std::string& i, const std::string& v);
void gen_array_store_word_num(CompileContext& cx, const std::string& a, const std::string& i, const std::string& v);
void gen_array_store_bit_num(CompileContext& cx, const std::string& a, const std::string& i, int ibit,
                             const std::string& v);

void gen_array_store_byte_byte(CompileContext& cx, const std::string& a, const std::string& i, const std::string& v);
void gen_array_store_word_byte(CompileContext& cx, const std::string& a, const std::string& i, const std::string& v);
void gen_array_store_bit_byte(CompileContext& cx, const std::string& a, const std::string& i, int ibit,
                              const std::string& v);

void gen_array_store_byte_word(CompileContext& cx, const std::string& a, const std::string& i, const std::string& v);
void gen_array_store_word_word(CompileContext& cx, const std::string& a, const std::string& i, const std::string& v);
void gen_array_store_bit_word(CompileContext& cx, const std::string& a, const std::string& i, int ibit,
                              const std::string& v);

void gen_array_store_byte_bit(CompileContext& cx, const std::string& a, const std::string& i, const std::string& v,
                              int vbit);
void gen_array_store_word_bit(CompileContext& cx, const std::string& a, const std::string& i, const std::string& v,
                              int vbit);
void gen_array_store_bit_bit(CompileContext& cx, const std::string& a, const std::string& i, int ibit,
                             const std::string& v, int vbit);

// The generator for an index of kind index_kind (BYTE, WORD, BIT, or WREG for
// an index already in W) and a value of kind value_kind (NUMBER, BYTE, WORD,
// BIT), chosen from the kinds. Returns false, writing nothing, for kinds that
// have no generator.
bool gen_array_store(CompileContext& cx, const std::string& a, int index_kind, const std::string& i, int ibit,
                     int value_kind, const std::string& v, int vbit);

}  // namespace kivo
