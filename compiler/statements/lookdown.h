// LOOKDOWN and LOOKDOWNL: the position (counting from 0) of the first entry
// of a list that matches a value; when none matches the destination keeps its
// value.
//   LOOKDOWN:  constants (and the characters of quoted text), compared with
//              the value on 8 bits.
//   LOOKDOWNL: the entries of LOOKUPL (constants, BYTE, WORD and BIT
//              variables read when the function runs), compared unsigned on
//              16 bits by the library routine t@st with one of the relations
//              ">" 1, "=" 2, ">=" 3, "<" 4, "<>" 5, "<=" 6 (entry op value).
// Each family has one generator per value kind and destination kind (byte,
// bit, word). A destination named "WREG" gets the position in W.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// Reached through compile_function with the destination triple.
void compile_lookdown_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);
void compile_lookdownl_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);

void gen_lookdown_byte_byte(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                            const std::string& end_label, const std::string& dest);
void gen_lookdown_byte_bit(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                           const std::string& end_label, const std::string& dest, int dest_bit);
void gen_lookdown_byte_word(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                            const std::string& end_label, const std::string& dest);
void gen_lookdown_num_byte(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                           const std::string& end_label, const std::string& dest);
void gen_lookdown_num_bit(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                          const std::string& end_label, const std::string& dest, int dest_bit);
void gen_lookdown_num_word(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                           const std::string& end_label, const std::string& dest);
void gen_lookdown_word_byte(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                            const std::string& end_label, const std::string& dest);
void gen_lookdown_word_bit(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                           const std::string& end_label, const std::string& dest, int dest_bit);
void gen_lookdown_word_word(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                            const std::string& end_label, const std::string& dest);

void gen_lookdownl_byte_byte(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                             const std::string& end_label, int op, const std::string& dest);
void gen_lookdownl_byte_bit(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                            const std::string& end_label, int op, const std::string& dest, int dest_bit);
void gen_lookdownl_byte_word(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                             const std::string& end_label, int op, const std::string& dest);
void gen_lookdownl_num_byte(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                            const std::string& end_label, int op, const std::string& dest);
void gen_lookdownl_num_bit(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                           const std::string& end_label, int op, const std::string& dest, int dest_bit);
void gen_lookdownl_num_word(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                            const std::string& end_label, int op, const std::string& dest);
void gen_lookdownl_bit_byte(CompileContext& cx, int in_w, const std::string& index, int index_bit,
                            const std::string& count, const std::string& end_label, int op, const std::string& dest);
void gen_lookdownl_bit_bit(CompileContext& cx, int in_w, const std::string& index, int index_bit,
                           const std::string& count, const std::string& end_label, int op, const std::string& dest,
                           int dest_bit);
void gen_lookdownl_bit_word(CompileContext& cx, int in_w, const std::string& index, int index_bit,
                            const std::string& count, const std::string& end_label, int op, const std::string& dest);
void gen_lookdownl_word_byte(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                             const std::string& end_label, int op, const std::string& dest);
void gen_lookdownl_word_bit(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                            const std::string& end_label, int op, const std::string& dest, int dest_bit);
void gen_lookdownl_word_word(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                             const std::string& end_label, int op, const std::string& dest);

}  // namespace kivo
