// RSIN: characters from the serial input pin fixed by DECLARE, as a value
// (`var = RSIN [, {label}]`) or as a statement with a list of items; and the
// counted byte-array input loop that RSIN, SERIN, SHIN and BUSIN share.
#pragma once

#include <cstdint>
#include <string>

#include "compiler/core/context.h"

namespace kivo {

// `RSIN` as a built-in function: "\tF@C rsin", or "\tF@C rsin2" and its
// timeout test with `, {label}`; the character in W goes to the destination.
void compile_rsin_function(CompileContext& cx, int dest_kind, const std::string& dest_name, int dest_bit);

// compile_rsin (the statement) is declared in statements.h.

// Reads `count` bytes into array[0] .. array[count - 1], one far call of
// `routine` per byte, which leaves the byte in `value_reg`. With `timeout`
// each call is followed by "\tT@G 0,STATUS,0,<timeout_label>", with
// error_flag 1 by "\tT@G 1,PP4,0,<error_label>". The index is a BYTE
// temporary from make_nvar, given back afterwards.
void emit_array_input_loop(CompileContext& cx, const std::string& array, const std::string& routine,
                           const std::string& value_reg, bool timeout, const std::string& timeout_label,
                           int error_flag, const std::string& error_label, int count);

// The receiving items shared by RSIN and SERIN.
struct ReceiveCall {
    const char* routine = "";             // the far-call label of one character
    std::uint8_t* need_flag = nullptr;    // set whenever a call is written (nullptr: set by the caller)
    bool timeout = false;
    std::string timeout_label;
    bool error = false;
    std::string error_label;
};

// "\tF@C <routine>" and its tests (timeout, then parity error).
void emit_receive_call(CompileContext& cx, const ReceiveCall& call);

// One item at line_pos: STR array [\count], WAIT("text") or a destination.
// False after an error.
bool compile_receive_item(CompileContext& cx, const ReceiveCall& call);

}  // namespace kivo
