// The value functions RANDOM, SIN, COS, DIG, PEEK and INKEY: each compiles
// to at most one run-time call and delivers its result to the destination
// triple (dkind, dname, dbit). Reached through compile_function only.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

void compile_random_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);
void compile_sin_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);
void compile_cos_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);
void compile_dig_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);
void compile_peek_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);
void compile_inkey_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);

}  // namespace kivo
