// The banner that opens both generated files.
#pragma once

#include <array>
#include <string_view>

namespace kivo {

// The four banner lines that open the main assembler file and the library file,
// 46 characters each.
inline constexpr std::array<std::string_view, 4> kBannerLines = {
    ";*********************************************",
    ";*           Code Produced by the            *",
    ";*        MORVELIN VORN KIVO Compiler        *",
    ";*********************************************",
};

}  // namespace kivo
