// Routine blocks whose text is not written yet: each writes nothing, so a program
// that requests one assembles with an undefined-label error at its call.
#include "compiler/library/routine_blocks.h"

namespace kivo {

void write_block_cos(LibraryRun&) {}
void write_block_sin(LibraryRun&) {}
void write_block_fr_out(LibraryRun&) {}
void write_block_dtmf_o(LibraryRun&) {}
void write_block_noise(LibraryRun&) {}
void write_block_rndm(LibraryRun&) {}

}  // namespace kivo
