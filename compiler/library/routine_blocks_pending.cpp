// Routine blocks whose text is not written yet: each writes nothing, so a program
// that requests one assembles with an undefined-label error at its call.
#include "compiler/library/routine_blocks.h"

namespace kivo {

void write_block_rsin2(LibraryRun&) {}
void write_block_rsin(LibraryRun&) {}
void write_block_rsin_st(LibraryRun&) {}
void write_block_srin_f(LibraryRun&) {}
void write_block_srin_ft(LibraryRun&) {}
void write_block_srin_t(LibraryRun&) {}
void write_block_serin(LibraryRun&) {}
void write_block_srin_s(LibraryRun&) {}
void write_block_srin_sd(LibraryRun&) {}
void write_block_sro_t(LibraryRun&) {}
void write_block_sro_f(LibraryRun&) {}
void write_block_serout(LibraryRun&) {}
void write_block_sro_x(LibraryRun&) {}
void write_block_sro_gf(LibraryRun&) {}
void write_block_busin(LibraryRun&) {}
void write_block_busout(LibraryRun&) {}
void write_block_sh_in(LibraryRun&) {}
void write_block_sh_ot(LibraryRun&) {}
void write_block_b_sht(LibraryRun&) {}
void write_block_r_bs(LibraryRun&) {}
void write_block_cos(LibraryRun&) {}
void write_block_sin(LibraryRun&) {}
void write_block_fr_out(LibraryRun&) {}
void write_block_dtmf_o(LibraryRun&) {}
void write_block_noise(LibraryRun&) {}
void write_block_rndm(LibraryRun&) {}
void write_block_h_pwm(LibraryRun&) {}
void write_block_pwm(LibraryRun&) {}
void write_block_p_out(LibraryRun&) {}
void write_block_count(LibraryRun&) {}
void write_block_p_in(LibraryRun&) {}
void write_block_pot(LibraryRun&) {}
void write_block_crin(LibraryRun&) {}
void write_block_fl_st(LibraryRun&) {}
void write_block_inkey(LibraryRun&) {}
void write_block_ee_rd(LibraryRun&) {}
void write_block_ee_wr(LibraryRun&) {}
void write_block_rd_ad(LibraryRun&) {}

}  // namespace kivo
