// The symbol table of variables, registers, constants and temporaries.
#pragma once

#include <string>
#include <vector>

#include "compiler/core/operand_kind.h"

namespace kivo {

struct VariableEntry {
    std::string name;      // one-letter names stored as "_X"
    std::string asm_name;  // assembler name or value text
    int address = 0;
    int kind = BYTE;
    int aux = -1;
};

// What operand resolution found.
struct CurrentOperand {
    int kind = BYTE;
    int aux = -1;
    int address = 0;
    std::string asm_name;
    std::string name;
};

}  // namespace kivo
