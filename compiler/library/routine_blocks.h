// One writer per routine block of the library file, grouped by what the routines do.
// Each writes its block's text only; the catalogue decides whether and when it runs
// and sets the requests of the routines the block calls.
#pragma once

#include "compiler/library/library_run.h"

namespace kivo {

// Arithmetic
void write_block_dig(LibraryRun& run);
void write_block_d_vd(LibraryRun& run);
void write_block_m_py(LibraryRun& run);
void write_block_l_sh(LibraryRun& run);
void write_block_r_sh(LibraryRun& run);

// Comparisons
void write_block_t_e(LibraryRun& run);
void write_block_t_gew(LibraryRun& run);
void write_block_t_ge(LibraryRun& run);
void write_block_t_gtw(LibraryRun& run);
void write_block_t_gt(LibraryRun& run);
void write_block_t_lew(LibraryRun& run);
void write_block_t_le(LibraryRun& run);
void write_block_t_ltb(LibraryRun& run);
void write_block_t_ltw(LibraryRun& run);
void write_block_t_lt(LibraryRun& run);
void write_block_t_ne(LibraryRun& run);
void write_block_t_st(LibraryRun& run);

// Delays
void write_block_sn_ze(LibraryRun& run);
void write_block_dl_s(LibraryRun& run);
void write_block_dl_ms(LibraryRun& run);
void write_block_dl_us(LibraryRun& run);

// Pin and bit routines
void write_block_t_gl(LibraryRun& run);
void write_block_c_pin(LibraryRun& run);
void write_block_c_bt(LibraryRun& run);
void write_block_n_gt(LibraryRun& run);
void write_block_i_pp0(LibraryRun& run);
void write_block_i_bi(LibraryRun& run);
void write_block_b_hi(LibraryRun& run);
void write_block_b_lo(LibraryRun& run);
void write_block_out_t(LibraryRun& run);
void write_block_o_bi(LibraryRun& run);

// Table lookup
void write_block_l_kl(LibraryRun& run);

// Character output channels and number formatting
void write_block_out_bin(LibraryRun& run);
void write_block_out_hex(LibraryRun& run);
void write_block_o_dec(LibraryRun& run);
void write_block_send_it(LibraryRun& run);
void write_block_rep(LibraryRun& run);
void write_block_d_snd(LibraryRun& run);

// LCD driver
void write_block_lcd_cls(LibraryRun& run);
void write_block_lcd_cur(LibraryRun& run);
void write_block_lcd_crs(LibraryRun& run);
void write_block_print(LibraryRun& run);

// String and code-memory text output
void write_block_sb_strout(LibraryRun& run);
void write_block_mb_strout(LibraryRun& run);
void write_block_c_strout(LibraryRun& run);
void write_block_c_read(LibraryRun& run);
void write_block_c_write(LibraryRun& run);

// Fixed-pin serial
void write_block_rsout(LibraryRun& run);
void write_block_rsin2(LibraryRun& run);
void write_block_rsin(LibraryRun& run);
void write_block_rsin_st(LibraryRun& run);
void write_block_sr_dly(LibraryRun& run);

// SERIN
void write_block_srin_f(LibraryRun& run);
void write_block_srin_ft(LibraryRun& run);
void write_block_srin_t(LibraryRun& run);
void write_block_serin(LibraryRun& run);
void write_block_srin_s(LibraryRun& run);
void write_block_srin_sd(LibraryRun& run);

// SEROUT
void write_block_sro_t(LibraryRun& run);
void write_block_sro_f(LibraryRun& run);
void write_block_serout(LibraryRun& run);
void write_block_sro_x(LibraryRun& run);
void write_block_sro_gf(LibraryRun& run);

// Two-wire bus
void write_block_busin(LibraryRun& run);
void write_block_busout(LibraryRun& run);

// Shift in and out
void write_block_sh_in(LibraryRun& run);
void write_block_sh_ot(LibraryRun& run);
void write_block_b_sht(LibraryRun& run);
void write_block_r_bs(LibraryRun& run);

// Sound
void write_block_cos(LibraryRun& run);
void write_block_sin(LibraryRun& run);
void write_block_fr_out(LibraryRun& run);
void write_block_dtmf_o(LibraryRun& run);
void write_block_noise(LibraryRun& run);
void write_block_rndm(LibraryRun& run);

// Hardware PWM and pulse output
void write_block_h_pwm(LibraryRun& run);
void write_block_pwm(LibraryRun& run);
void write_block_p_out(LibraryRun& run);

// Pulse and timing input
void write_block_count(LibraryRun& run);
void write_block_p_in(LibraryRun& run);
void write_block_pot(LibraryRun& run);
void write_block_crin(LibraryRun& run);
void write_block_fl_st(LibraryRun& run);

// Array elements across banks
void write_block_put_array(LibraryRun& run);
void write_block_get_array(LibraryRun& run);
void write_block_find_address(LibraryRun& run);

// Keypad
void write_block_inkey(LibraryRun& run);

// EEPROM and A/D
void write_block_ee_rd(LibraryRun& run);
void write_block_ee_wr(LibraryRun& run);
void write_block_rd_ad(LibraryRun& run);

}  // namespace kivo
