// SEROUT: characters sent on a pin named in the statement, with an optional
// flow-control pin, a mode word, a pace and a timeout; and the operand reading
// that SERIN shares with it (pins into GEN/GEN2, mode word into PP5).
#pragma once

#include <cstdint>
#include <string>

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

// A value operand into a register pair (an expression, or one operand by its
// kind), as the mode, pace and timeout operands are loaded.
bool load_serial_operand(CompileContext& cx, const std::string& reg);

}  // namespace kivo
