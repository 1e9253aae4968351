// The kind of an operand, a destination or a symbol-table entry.
#pragma once

namespace kivo {

enum operand_kind : int {
    BYTE = 0,
    WORD = 1,
    BIT = 8,
    NUMBER = 11,
    WREG = 12,
    BYTE_ARRAY = 20,
    WORD_ARRAY = 21,
    IN_W = 255,
};

// True for the two array kinds.
constexpr bool is_array_kind(int kind) { return kind == BYTE_ARRAY || kind == WORD_ARRAY; }

}  // namespace kivo
