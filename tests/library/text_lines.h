// Looking for lines in a written library text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace kivo::test {

// The lines from the first one equal to `first` on, as many as `n` (fewer at
// the end of the text); empty when no line is `first`.
inline std::vector<std::string> lines_from(const std::vector<std::string>& text, const std::string& first,
                                           std::size_t n)
{
    auto b = std::find(text.begin(), text.end(), first);
    if (b == text.end()) return {};
    return {b, b + static_cast<std::ptrdiff_t>(std::min<std::size_t>(n, static_cast<std::size_t>(text.end() - b)))};
}

// True when one line of `text` is `line`.
inline bool has(const std::vector<std::string>& text, const std::string& line)
{
    return std::find(text.begin(), text.end(), line) != text.end();
}

}  // namespace kivo::test
