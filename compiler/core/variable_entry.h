// One entry of the variable table, and the record that every lookup fills.
// The context holds both; the table's functions are in variable_table.h.
#pragma once

#include <string>

#include "compiler/core/operand_kind.h"

namespace kivo {

struct VariableEntry {
    std::string name;      // upper case; one-letter names stored as "_X"
    std::string asm_name;  // assembler name, or a constant's decimal value text
    int address = 0;       // RAM address (a NUMBER entry: what its declarer put there)
    int type = BYTE;       // operand_kind
    int aux = -1;          // bit number of a BIT, element count of an array, -1 or 0 otherwise
};

// What the last lookup found, and the input of the next declaration.
struct CurrentOperand {
    int type = BYTE;       // operand_kind
    int aux = -1;          // bit number or element count
    int address = 0;       // RAM address of the entry found
    std::string asm_name;  // assembler name or constant text, after any suffix
    std::string name;      // table name of the entry found; emptied when a lookup starts
};

}  // namespace kivo
