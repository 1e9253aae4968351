// One byte per run-time routine or group: set when generated code calls it,
// cleared at every pass start, read by the library writer.
#pragma once

namespace kivo {

// Fields are added by the request-flag catalogue's owner.
struct RequestFlags {
};

}  // namespace kivo
