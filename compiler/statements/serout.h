// SEROUT: characters sent on a pin named in the statement, with an optional
// flow-control pin, a mode word, a pace and a timeout; and the operand reading
// that SERIN shares with it (pins into GEN/GEN2, mode word into PP5).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/core/context.h"

namespace kivo {

// compile_serout is declared in statements.h.

// The quoted text at line_pos (on its opening quote): for every character
// "\tMovlw '<c>'", "\tF@C <routine>" and, with `timeout`, the timeout test
// to `timeout_label`. Leaves line_pos on the closing quote or at the line end.
void emit_serout_text(CompileContext& cx, bool timeout, const std::string& routine,
                      const std::string& timeout_label);

// Data pin [\ flow pin] , mode ,  — loaded into GEN/GENH, GEN2/GEN2H and
// PP5/PP5H; `data_flag` is set once the data pin is accepted, `flow_flag`
// once the flow pin is. False after an error (the statement ends).
bool read_serial_pins_and_mode(CompileContext& cx, std::uint8_t& data_flag, std::uint8_t& flow_flag,
                               bool& has_flow);

// After an item of the list in [ ]: steps over the ',' or ']' that follows.
// `next` when another item follows, `closed` at the ']' that ends the list,
// `failed` after "Comma missing" or "']' missing".
enum class ItemStep { next, closed, failed };
ItemStep step_after_item(CompileContext& cx);

// A value operand into a register pair (an expression, or one operand by its
// kind), as the mode, pace and timeout operands are loaded.
bool load_serial_operand(CompileContext& cx, const std::string& reg);

// Registers a statement loads once before its items and its run-time routine
// reads at every call (the pace GEN3/GEN3H, the timeout PP7/PP7H or GEN3/
// GEN3H), with the lines that loaded them. Item code may use some of them as
// work registers: an element of a byte array across banks puts the array's
// address into GEN3H, an index or a value expression takes PP7 as a
// temporary. write_keeping_held_registers puts them back where that happens.
struct HeldRegister {
    std::vector<std::string> names;  // the register bytes, e.g. {"PP7", "PP7H"}
    std::vector<std::string> lines;  // the lines that load them
};

// Writes one item's code in order. When a line of it names a held register,
// that register's load is written again, W kept in PP3 around it, before every
// call of a routine in `calls` (the routines that read the held registers:
// nothing of the item is live in a register then) and at the item's end.
void write_keeping_held_registers(CompileContext& cx, const std::vector<HeldRegister>& held,
                                  const std::vector<std::string>& item, const std::vector<std::string>& calls);

// The output lines from `first` on, to record a register's load.
std::vector<std::string> lines_since(const CompileContext& cx, std::size_t first);

}  // namespace kivo
