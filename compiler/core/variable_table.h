// The symbol table of variables, registers, constants and temporaries:
// lookups, and the placement of new entries in RAM.
//
// Every name a program can use as an operand lives in `cx.variables.table`:
// the device's registers, the system variables and pseudo-registers, XTAL and
// the port constants (entered by the device loader), the program's variables,
// aliases, bits, arrays and constants (DIM, SYMBOL) and the N@VAR
// temporaries. Lookups go from the first entry to the last; the first entry
// whose name equals the wanted text exactly wins. Callers pass upper case.
#pragma once

#include <string>
#include <vector>

#include "compiler/core/variable_entry.h"

namespace kivo {

struct CompileContext;

// Entries the table holds at most; one more is refused with an error.
constexpr int kVariableTableEntries = 2000;
// RAM bytes of the pseudo-registers GEN .. BPFH, laid out by the device loader.
constexpr int kSystemBytes = 27;

// ---- lookups (operand_resolution.cpp) ----

// Looks `name` up (after mangle_name, which the caller sees) and fills
// `current_operand` and `current_address`. report 1: a missing name is an error.
bool find_variable(CompileContext& cx, int report, std::string& name);

// Resolves an operand text (COUNT, 200, $1F, FLAGS.3, W.HIGHBYTE, PORTB.0,
// X.LOWBYTE, X.BYTE0, X.BYTE1, FLAGS.LED) into `current_operand`.
void resolve_operand(CompileContext& cx, int report, const std::string& text);

// resolve_operand with reports on; false when the lookup reported an error
// (an undefined name, a bad bit suffix), so that the caller can end its
// statement with that one message.
bool resolve_operand_reported(CompileContext& cx, const std::string& text);

// The RAM address of an operand text (missing names reported), leaving
// `current_operand` as it was except its name.
int lookup_variable_address(CompileContext& cx, const std::string& text);

// ---- table and placement (variable_table.cpp) ----

// A one-letter name (letter or '_') becomes "_" + that letter.
void mangle_name(CompileContext& cx, std::string& name);

// Enters `name` (mangled in place) from `current_operand`, at
// `next_free_address` when `alloc_at_next_free`, else at `current_address`.
// Refuses ("Too Many Variables", naming `shown`, else `name`; a name of the
// compiler's own is not named) an entry that RAM cannot hold, and refuses a
// full table or an over-long name. A name refused for RAM is still entered,
// at no RAM address, so that its uses report nothing more. Returns whether
// the entry was placed. Does not advance `next_free_address` nor count
// `bytes_allocated`; its callers do, after a placed entry.
bool allocate_variable(CompileContext& cx, std::string& name, const std::string& shown = {});

// The `shown` name of a temporary of the compiler's own ('@' is in no BASIC name).
inline const std::string kCompilerTemporary = "@";

// Reports "Too Many Variables" for the declaration of `shown`.
void report_no_ram(CompileContext& cx, const std::string& shown);

// Enters `name` with type and aux from `current_operand` at no RAM address:
// a declaration refused for RAM, whose uses then report nothing more.
void enter_unplaced(CompileContext& cx, const std::string& name);

// Whether the `bytes` bytes from `next_free_address`, the bank gaps stepped
// over, all lie in RAM and within the RAM limit.
bool ram_run_fits(const CompileContext& cx, int bytes);

// Enters `name` at `next_free_address` with type and aux from `current_operand`,
// without RAM checks (device loader only). A full table is still refused.
void declare_symbol(CompileContext& cx, const std::string& name);

// Moves `next_free_address`, then `current_address`, out of the gaps between
// RAM banks (to the bank start, or one past it when interrupts are used).
void skip_bank_gaps(CompileContext& cx);

// skip_bank_gaps, then, when the `bytes` bytes from `next_free_address` would
// run past the end of its bank, moves it to the first free byte of the next
// bank: a WORD or an array whose code addresses its bytes from one base in one
// bank never straddles a bank boundary. The bytes passed over stay free; past
// the last bank the address lies outside RAM, so the allocation is refused.
void place_in_one_bank(CompileContext& cx, int bytes);

// While it lives, puts `next_free_address` on the lowest byte range that
// place_in_one_bank passed over and that holds `bytes` bytes, when there is
// one; the declaration made meanwhile takes them.
class RamHoleScope {
public:
    RamHoleScope(CompileContext& cx, int bytes);
    ~RamHoleScope();
    RamHoleScope(const RamHoleScope&) = delete;
    RamHoleScope& operator=(const RamHoleScope&) = delete;
    bool in_hole() const { return hole_ >= 0; }

private:
    CompileContext& cx_;
    int hole_ = -1;     // index into ram_holes, -1 when not used
    int kept_ = 0;      // next_free_address to put back
};

// True when `address` is a general-purpose RAM byte of one of the device's
// banks (first_gpr..bank0_end, bank1_start..bank1_end, ...).
bool address_in_ram(const CompileContext& cx, int address);

// Makes (emitting "N@VAR<n> = <address>") or reuses the temporary
// "N@VAR<nvar_counter>" of kind BYTE or WORD; returns its name.
std::string make_nvar(CompileContext& cx, int kind);

// Makes a temporary of `kind` that stays reserved for the rest of the pass:
// its number lies above every temporary made so far, and make_nvar skips it
// from now on, so no statement before or after shares its bytes.
std::string reserve_nvar(CompileContext& cx, int kind);

// Gives the last temporary back (nvar_counter - 1).
void release_nvar(CompileContext& cx);

// The name of a word's high byte: its low byte's name + "H".
std::string high_byte_name(const std::string& name);

}  // namespace kivo
