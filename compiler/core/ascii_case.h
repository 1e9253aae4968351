// Letter case for names and assembler text: only the letters a to z and A to Z
// change, every other byte stays as it is, whatever the process's locale is.
// This is the case the compiler and the assembler compare names in.
#pragma once

#include <string>

namespace kivo {

inline std::string upper_ascii(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

inline std::string lower_ascii(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

}  // namespace kivo
