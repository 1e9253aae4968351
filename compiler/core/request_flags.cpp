/*
 * Resets the request flags by assigning a fresh RequestFlags, so a flag added to the struct is
 * cleared without a change here.
 */
#include "compiler/core/request_flags.h"

#include "compiler/core/context.h"

namespace kivo {

void clear_request_flags(CompileContext& cx) { cx.request = RequestFlags{}; }

}  // namespace kivo
