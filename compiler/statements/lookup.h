// LOOKUP and LOOKUPL: the entry of a list chosen by an index, counting from
// 0; an index outside the list leaves the destination as it was.
//   LOOKUP:  constants (and the characters of quoted text), one "Retlw <v>"
//            word each.
//   LOOKUPL: constants of up to 16 bits and BYTE, WORD and BIT variables read
//            when the function runs; three words each (low byte, high byte,
//            kind byte), turned into the value by the library routine l@kl.
// Each family has one generator per index kind (byte, num, bit, word) and
// destination kind (byte, bit, word). A destination named "WREG" gets the
// result in W. The generators write the code up to and including the table
// label; the function compiler then writes the entries and "LE@Lab<n> R@B".
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// Reached through compile_function with the destination triple.
void compile_lookup_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);
void compile_lookupl_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);

void gen_lookup_byte_byte(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                          const std::string& end_label, const std::string& dest);
void gen_lookup_byte_bit(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                         const std::string& end_label, const std::string& dest, int dest_bit);
void gen_lookup_byte_word(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                          const std::string& end_label, const std::string& dest);
void gen_lookup_num_byte(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                         const std::string& end_label, const std::string& dest);
void gen_lookup_num_bit(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                        const std::string& end_label, const std::string& dest, int dest_bit);
void gen_lookup_num_word(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                         const std::string& end_label, const std::string& dest);
void gen_lookup_bit_byte(CompileContext& cx, int in_w, const std::string& index, int index_bit,
                         const std::string& count, const std::string& end_label, const std::string& dest);
void gen_lookup_bit_bit(CompileContext& cx, int in_w, const std::string& index, int index_bit, const std::string& count,
                        const std::string& end_label, const std::string& dest, int dest_bit);
void gen_lookup_bit_word(CompileContext& cx, int in_w, const std::string& index, int index_bit,
                         const std::string& count, const std::string& end_label, const std::string& dest);
void gen_lookup_word_byte(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                          const std::string& end_label, const std::string& dest);
void gen_lookup_word_bit(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                         const std::string& end_label, const std::string& dest, int dest_bit);
void gen_lookup_word_word(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                          const std::string& end_label, const std::string& dest);

void gen_lookupl_byte_byte(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                           const std::string& end_label, const std::string& dest);
void gen_lookupl_byte_bit(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                          const std::string& end_label, const std::string& dest, int dest_bit);
void gen_lookupl_byte_word(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                           const std::string& end_label, const std::string& dest);
void gen_lookupl_num_byte(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                          const std::string& end_label, const std::string& dest);
void gen_lookupl_num_bit(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                         const std::string& end_label, const std::string& dest, int dest_bit);
void gen_lookupl_num_word(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                          const std::string& end_label, const std::string& dest);
void gen_lookupl_bit_byte(CompileContext& cx, int in_w, const std::string& index, int index_bit,
                          const std::string& count, const std::string& end_label, const std::string& dest);
void gen_lookupl_bit_bit(CompileContext& cx, int in_w, const std::string& index, int index_bit,
                         const std::string& count, const std::string& end_label, const std::string& dest, int dest_bit);
void gen_lookupl_bit_word(CompileContext& cx, int in_w, const std::string& index, int index_bit,
                          const std::string& count, const std::string& end_label, const std::string& dest);
void gen_lookupl_word_byte(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                           const std::string& end_label, const std::string& dest);
void gen_lookupl_word_bit(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                          const std::string& end_label, const std::string& dest, int dest_bit);
void gen_lookupl_word_word(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                           const std::string& end_label, const std::string& dest);

}  // namespace kivo
