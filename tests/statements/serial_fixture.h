// The 16F84 with the variables and labels the serial statement tests use:
// INBYTE (byte), WV (word), BUF (byte array of 4 in one bank, with its
// element symbols BUF#0 .. BUF#3), WA (word
// array), the labels LATE and BAD; and the output joined as one text.
#pragma once

#include <string>

#include "tests/codegen/expression_fixture.h"

namespace kivo::test {

struct SerialFixture : ExpressionFixture {
    explicit SerialFixture(const char* keyword, const char* device = "16F84") {
        load_device(device);
        dim("INBYTE", BYTE);
        dim("WV", WORD);
        add_variable("BUF", BYTE_ARRAY, cx.variables.next_free_address, 4);
        for (int i = 0; i < 4; ++i) add_variable("BUF#" + std::to_string(i), BYTE, cx.variables.next_free_address++);
        add_variable("WA", WORD_ARRAY, cx.variables.next_free_address, 2);
        cx.variables.next_free_address += 4;
        cx.labels.names.push_back("LATE");
        cx.labels.names.push_back("BAD");
        cx.command_word = keyword;
    }

    // Every output line followed by '\n'.
    std::string text() const {
        std::string out;
        for (const std::string& l : output()) out += l + "\n";
        return out;
    }
};

}  // namespace kivo::test
