// The DECLARE options with their defaults; reset at every pass start.
#pragma once

namespace kivo {

// Fields are added by the DECLARE statement's owner.
struct DeclareSettings {
    long xtal = 4;
    int bootloader = 1;
};

}  // namespace kivo

namespace kivo {
struct CompileContext;
// Puts every DECLARE option back to its default and clears the taken flags (at each pass start).
void reset_declare_settings(CompileContext& cx);
}  // namespace kivo
