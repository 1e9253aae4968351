// The conventions every statement compiler and built-in function compiler
// follows, as one set of helpers:
//   - first step: emit_source_comment (the ";" copy of the line with REMARKS on);
//   - one value operand: an expression, or a single operand loaded by its kind
//     into W or into a register pair R, R+"H";
//   - a function's result, held in W, delivered to a destination triple
//     (dkind, dname, dbit);
//   - a run-time subroutine: its request flag set, then "\tF@C <label>";
//   - a PORT.BIT pin operand as the address and mask a routine receives.
// The operand reads and error reports shared with the core are in
// compiler/core/operand_reads.h.
#pragma once

#include <cstdint>
#include <string>

#include "compiler/core/context.h"
#include "compiler/core/operand_reads.h"
#include "compiler/core/source_comment.h"

namespace kivo {

// Puts current_operand.type back when a function compiler (or the function
// dispatcher) returns, so that its caller finds the kind it had before.
class OperandTypeKeeper {
public:
    explicit OperandTypeKeeper(CompileContext& cx) : cx_(cx), type_(cx.current_operand.type) {}
    ~OperandTypeKeeper() { cx_.current_operand.type = type_; }
    OperandTypeKeeper(const OperandTypeKeeper&) = delete;
    OperandTypeKeeper& operator=(const OperandTypeKeeper&) = delete;

private:
    CompileContext& cx_;
    int type_;
};

// ---- one value operand ----

// Reads one operand word and resolves it into current_operand (the word stays
// in word_buf). False when the word is missing ("Syntax Error").
bool read_single_operand(CompileContext& cx);

// The operand at line_pos into W (its low byte). An expression of more than
// one operand is compiled into W; otherwise the operand is read and loaded by
// its kind. A missing operand is "Syntax Error" (false; the statement ends).
// With `word_array_keyword` given, a WORD_ARRAY operand is refused with
// report_array_not_supported and that keyword (false); without it, it is read
// like a byte array.
bool load_operand_to_wreg(CompileContext& cx, const std::string& word_array_keyword = {});

// The same into the register pair reg, reg+"H" (16 bits).
bool load_operand_to_word(CompileContext& cx, const std::string& reg,
                          const std::string& word_array_keyword = {});

// The operand that resolve_operand has just put into current_operand (the
// word read is still in word_buf, for an array element), loaded by its kind.
// Kinds with nothing to load write nothing. An array element is read through
// the compiler parts: the array code builds on these conventions.
void load_resolved_to_wreg(CompileContext& cx);
void load_resolved_to_word(CompileContext& cx, const std::string& reg);

// Only the low byte of the resolved operand into W, as a character or a
// one-byte command value: a constant's low byte, a BYTE or a WORD's low byte,
// a BIT as 0 or 1, an array's element. Kinds with nothing to load write nothing.
void load_resolved_low_byte_to_wreg(CompileContext& cx);

// ---- results into the destination triple ----

// A result in W: BYTE stores it, WORD and WORD_ARRAY store it with the high
// byte cleared, BIT stores its bit 0; WREG, BYTE_ARRAY, IN_W and any other
// kind leave it in W.
void store_wreg_result(CompileContext& cx, int dkind, const std::string& dname, int dbit);

// A 16-bit result, low byte in W and high byte in high_source+"H": a WORD or
// WORD_ARRAY destination takes both bytes; other kinds as store_wreg_result.
void store_wreg_and_high_result(CompileContext& cx, const std::string& high_source, int dkind,
                                const std::string& dname, int dbit);

// ---- run-time subroutines ----

// Sets the routine's request flag and writes "\tF@C <label>".
void call_runtime(CompileContext& cx, std::uint8_t& need_flag, const std::string& label);

// ---- pin operands ----

// A PORT.BIT pin as a run-time routine receives it: the port register's RAM
// address and the mask 2^bit, both as decimal text.
struct PinRef {
    std::string port;     // the port register's assembler name
    std::string address;  // decimal
    std::string mask;     // decimal, 1 for bit 0 .. 128 for bit 7
    int bit = 0;
};

// Reads a pin operand: a missing one is "Syntax Error", one that is not a BIT
// "Must be a PORT.BIT declaration for the <role> pin". False after an error.
bool read_pin_operand(CompileContext& cx, const std::string& role, PinRef& pin);

// The pin into a register pair: the address into reg, the mask into reg+"H"
// ("GEN" for the first pin of a routine, "GEN2" for the second).
void load_pin_to_registers(CompileContext& cx, const PinRef& pin, const std::string& reg);

}  // namespace kivo
