// DIM: the program's RAM variables. Each item is placed at the next free RAM
// address (skipping the gaps between RAM banks), given its address by an
// assembler line in the main file, and entered in the variable table.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// DIM item {, item}; item := name ["[" size "]"] [AS type].
void compile_dim(CompileContext& cx);

// The declarers of the built-in types; `name` is already mangled.
void declare_byte(CompileContext& cx, std::string name);
void declare_word(CompileContext& cx, std::string name);
void declare_bit(CompileContext& cx, std::string name);
void declare_byte_array(CompileContext& cx, std::string name, int size);
void reject_word_array(CompileContext& cx);

}  // namespace kivo
