// The text of a BASIC test program: its lines joined with CR LF, as the
// editor saves a source file.
#pragma once

#include <string>
#include <vector>

namespace kivo::test {

inline std::string program_text(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

}  // namespace kivo::test
