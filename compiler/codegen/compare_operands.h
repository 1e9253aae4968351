// The operands of a comparison test, as every condition-test member takes them.
#pragma once

#include <string>

namespace kivo {

// The two operands of one test, as the condition slots hold them: names
// (a constant's decimal text for NUMBER) and bit numbers (read for BIT only).
struct TestOperands {
    std::string left;
    int left_bit = 0;
    std::string right;
    int right_bit = 0;
};

}  // namespace kivo
