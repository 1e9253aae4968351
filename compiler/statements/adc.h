// The A/D converter function:
//
//   var = ADIN channel
//
// The channel (0 to 7) goes to the library routine rd@ad in W; the result is
// as wide as DECLARE ADIN_RES, or the device's own converter when none is given.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

void compile_adin_function(CompileContext& cx, int dkind, const std::string& dname, int dbit);

}  // namespace kivo
