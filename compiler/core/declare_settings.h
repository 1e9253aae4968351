// The DECLARE options with their defaults; reset at every pass start.
#pragma once

namespace kivo {

// Fields are added by the DECLARE statement's owner.
struct DeclareSettings {
    long xtal = 4;
    int bootloader = 1;
};

}  // namespace kivo
