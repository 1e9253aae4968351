// PRINT, RSOUT, CLS and CURSOR compiled through the dispatcher on a 16F84
// with bytes TOTAL, ROW, COL and the one-letter N and X, a word W1, a bit FLAG
// (bit 2 of FLAGS), a 10-byte array BUF at address 40, a constant BIG of 300
// and the label MSG.
#pragma once

#include <string>
#include <vector>

#include "tests/statements/dispatched_statement_fixture.h"

namespace kivo::test {

using Lines = std::vector<std::string>;

struct TextStatementFixture : DispatchedStatementFixture {
    TextStatementFixture() {
        load_device();
        for (const char* b : {"TOTAL", "ROW", "COL", "N", "X", "FLAGS"}) dim(b, BYTE);
        dim("W1", WORD);
        add_variable("FLAG", BIT, cx.current_operand.address, 2, "FLAGS");
        add_variable("BUF", BYTE_ARRAY, 40, 10);
        add_constant("BIG", 300);
        cx.labels.names = {"MSG"};
    }
};

struct TextCase {
    const char* statement;
    Lines lines;
    const char* error;  // "" for none
};

}  // namespace kivo::test
