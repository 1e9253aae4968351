// Whether a line of the program's own assembler text sets the device's ID words:
// the __idlocs directive, or an org to one of the four ID addresses (2000h to
// 2003h), after which dw or instructions fill them. The assembler writes the same
// HEX record for both.
#pragma once

#include <string>

namespace kivo {

// The four ID words of a 14-bit device lie at 2000h, after the largest program memory.
inline constexpr int kIdAddress = 0x2000;
inline constexpr int kIdWordCount = 4;

bool line_sets_id_words(const std::string& asm_line);

}  // namespace kivo
