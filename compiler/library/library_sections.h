// The sections of the library file, each written by its own function in file order.
#pragma once

#include "compiler/library/library_run.h"

namespace kivo {

// Banner, LIST and include lines, bank bounds, p@b, c@s and the configuration line.
void write_library_header(LibraryRun& run);

// Bank selection s@b and the bank reset r@b.
void write_bank_select_macros(LibraryRun& run);
// consave and conres (only when a CONTEXT statement asked for them).
void write_context_macros(LibraryRun& run);
// The 37 one-instruction macros that select the bank of their register first.
void write_banked_macros(LibraryRun& run);
// The plain jump macro and, when requested, the computed jump s@o.
void write_jump_macros(LibraryRun& run);
// The 19 moves between operand kinds (wreg_byte ... byte_bit).
void write_conversion_macros(LibraryRun& run);
// The page-safe call and gotos f@c, f@g and t@g.
void write_far_jump_macros(LibraryRun& run);
// return_wreg, return_byte, return_word and return_bit.
void write_return_macros(LibraryRun& run);

// Equates of the interrupt save bytes and the pseudo-registers.
void write_system_equates(LibraryRun& run);
// EEPROM data of EDATA statements (only when requested).
void write_eeprom_data(LibraryRun& run);
// Reset vector and, with an interrupt handler, the interrupt vector.
void write_vectors(LibraryRun& run);
// The common exit i@nt (last routine block).
void write_common_exit(LibraryRun& run);
// The assembly-time check that the library stays in program page 0.
void write_page0_check(LibraryRun& run);
// Start@ and the start-up lines.
void write_startup(LibraryRun& run);

}  // namespace kivo
