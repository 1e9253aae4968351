// Byte-array elements: an array name followed by an index in square brackets.
// Three ways of reaching an element, chosen per access:
//   - a constant index names the element's own symbol "<array>#<index>", an
//     ordinary byte variable, so no address arithmetic is written;
//   - an array that lies wholly inside one RAM bank is addressed inline
//     through FSR and INDF, with STATUS bit IRP set around the access when
//     the array lies above address 255;
//   - any other array goes through the run-time routines get@array and
//     put@array, which map the element's address across the bank gaps.
// load_array_element, store_array_element and the element assignment
// compile_array_assign_direct are declared in statements.h.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// Reads the byte-array element named in `word_buf` with its [index].
void load_array_element(CompileContext& cx, int dest_kind, const std::string& dest_name, int dest_bit);
// Stores a value into the array element that `current_operand` describes.
void store_array_element(CompileContext& cx, int value_kind, const std::string& value_text, int value_bit);

// True when every byte of the array (its RAM address up to address + count
// - 1) lies inside one RAM bank. With interrupts each bank starts one higher.
bool is_array_in_one_bank(CompileContext& cx, const std::string& array_name, int count);

// W := array[index], the index a byte register.
void load_array_byte(CompileContext& cx, const std::string& array_name, const std::string& index_name);
// array[index] := value, both byte registers.
void store_array_byte(CompileContext& cx, const std::string& array_name, const std::string& index_name,
                      const std::string& value_name);

}  // namespace kivo
