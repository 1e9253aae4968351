// One byte per run-time routine or group: set when generated code calls it,
// cleared at every pass start, read by the library writer.
#pragma once

namespace kivo {

// Fields are added by the request-flag catalogue's owner.
struct RequestFlags {
};

}  // namespace kivo

namespace kivo {
struct CompileContext;
// Clears every request flag to 0 (at each pass start).
void clear_request_flags(CompileContext& cx);
}  // namespace kivo
