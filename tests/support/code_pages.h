// Test programs whose code stands on chosen code pages (2048 words each).
#pragma once

#include <string>
#include <vector>

namespace kivo::test {

inline constexpr int kCodePageWords = 2048;

inline void add_lines(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Code placed on `page`: page 0 code runs on from what comes before it (no
// ORG), the others start 40 words into their page.
inline std::vector<std::string> on_code_page(int page, const std::vector<std::string>& code) {
    std::vector<std::string> out;
    if (page > 0) out.push_back("ORG " + std::to_string(page * kCodePageWords + 40));
    add_lines(out, code);
    return out;
}

// Two blocks of code on their pages, in address order; a block on the page of
// the block before it follows that block directly.
inline void add_in_page_order(std::vector<std::string>& to, int page_a, const std::vector<std::string>& a,
                              int page_b, const std::vector<std::string>& b) {
    if (page_b < page_a) return add_in_page_order(to, page_b, b, page_a, a);
    add_lines(to, on_code_page(page_a, a));
    add_lines(to, page_b == page_a ? b : on_code_page(page_b, b));
}

}  // namespace kivo::test
