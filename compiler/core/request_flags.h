// One byte per run-time routine or group: set to 1 when generated code calls
// it, cleared at every pass start, read by the library writer (which also sets
// the flags of the routines that the requested ones need).
#pragma once

#include <cstdint>

namespace kivo {

// The 0 initialisers make a newly created RequestFlags mean "nothing requested", and
// clear_request_flags depends on this when it assigns RequestFlags{}. A flag records that a
// routine is needed, not how often: setting it to 1 a second time changes nothing. As the fields
// are whole bytes and not bit-fields, each can be bound to a reference or have its address taken.
struct RequestFlags {
    std::uint8_t need_busout = 0;
    std::uint8_t need_busin = 0;
    std::uint8_t need_lcd_cls = 0;
    std::uint8_t need_lcd_crs = 0;
    std::uint8_t need_lcd_cur = 0;
    std::uint8_t need_out_bin = 0;
    std::uint8_t need_out_hex = 0;
    std::uint8_t need_o_dec = 0;
    std::uint8_t need_print = 0;
    std::uint8_t need_glcd_cls = 0;
    std::uint8_t need_glcd_cur = 0;
    std::uint8_t need_mul_8x8 = 0;
    std::uint8_t need_glcd_font = 0;
    std::uint8_t need_glcd_flag = 0;
    // Flags with similar names, such as need_rsin2 and need_rsin, are independent bytes. Setting
    // one leaves the other at 0, so code that emits a call has to set the flag of exactly the
    // routine it calls.
    std::uint8_t need_rsin2 = 0;
    std::uint8_t need_rsin = 0;
    std::uint8_t need_rsout = 0;
    std::uint8_t need_si_st = 0;
    std::uint8_t need_s_dly = 0;
    std::uint8_t need_s_o_serial = 0;
    std::uint8_t need_si_to = 0;
    std::uint8_t need_s_i = 0;
    std::uint8_t need_srin_f = 0;
    std::uint8_t need_srin_ft = 0;
    std::uint8_t need_srin_t = 0;
    std::uint8_t need_serin = 0;
    std::uint8_t need_srin_s = 0;
    std::uint8_t need_srin_sd = 0;
    std::uint8_t need_sro_t = 0;
    std::uint8_t need_sro_gf = 0;
    std::uint8_t need_sro_x = 0;
    std::uint8_t need_sro_f = 0;
    std::uint8_t need_serout = 0;
    std::uint8_t need_t_st = 0;
    std::uint8_t need_t_eb = 0;
    std::uint8_t need_t_ew = 0;
    std::uint8_t need_t_e = 0;
    std::uint8_t need_t_geb = 0;
    std::uint8_t need_t_gew = 0;
    std::uint8_t need_t_ge = 0;
    std::uint8_t need_t_gtb = 0;
    std::uint8_t need_t_gtw = 0;
    std::uint8_t need_t_gt = 0;
    std::uint8_t need_t_leb = 0;
    std::uint8_t need_t_lew = 0;
    std::uint8_t need_t_le = 0;
    std::uint8_t need_t_ltb = 0;
    std::uint8_t need_t_ltw = 0;
    std::uint8_t need_t_lt = 0;
    std::uint8_t need_t_neb = 0;
    std::uint8_t need_t_new = 0;
    std::uint8_t need_t_ne = 0;
    std::uint8_t need_sh_ot = 0;
    std::uint8_t need_sh_in = 0;
    std::uint8_t need_dl_s = 0;
    std::uint8_t need_sn_ze = 0;
    std::uint8_t need_dl_ms = 0;
    std::uint8_t need_dl_us = 0;
    std::uint8_t need_rd_ad = 0;
    std::uint8_t need_rep = 0;
    std::uint8_t need_si_skip = 0;
    std::uint8_t need_sb_strout = 0;
    std::uint8_t need_mb_strout = 0;
    std::uint8_t need_c_strout = 0;
    std::uint8_t need_t_gl = 0;
    std::uint8_t need_l_kl = 0;
    std::uint8_t need_c_bt = 0;
    std::uint8_t need_c_read = 0;
    std::uint8_t need_c_write = 0;
    std::uint8_t need_eeprom_data = 0;
    std::uint8_t need_i_nt = 0;
    std::uint8_t need_dig = 0;
    std::uint8_t need_cos = 0;
    std::uint8_t need_sin = 0;
    std::uint8_t need_pwm = 0;
    std::uint8_t need_p_in = 0;
    std::uint8_t need_p_out = 0;
    std::uint8_t need_crin = 0;
    std::uint8_t need_pot = 0;
    std::uint8_t need_count = 0;
    std::uint8_t need_n_gt = 0;
    std::uint8_t need_inkey = 0;
    std::uint8_t need_rndm = 0;
    std::uint8_t need_noise = 0;
    std::uint8_t need_ee_rd = 0;
    std::uint8_t need_ee_wr = 0;
    std::uint8_t need_osccal_3ff = 0;
    std::uint8_t need_osccal_7ff = 0;
    std::uint8_t need_s_o = 0;
    std::uint8_t need_h_pwm = 0;
    std::uint8_t need_dtmf_o = 0;
    std::uint8_t need_fr_out = 0;
    std::uint8_t need_fr_out1 = 0;
    std::uint8_t need_d_snd = 0;
    std::uint8_t need_send_it = 0;
    std::uint8_t need_rsin_st = 0;
    std::uint8_t need_sr_dly = 0;
    std::uint8_t need_fl_st = 0;
    std::uint8_t need_i_pp0 = 0;
    std::uint8_t need_o_bi = 0;
    std::uint8_t need_output = 0;
    std::uint8_t need_c_pin = 0;
    std::uint8_t need_out_t = 0;
    std::uint8_t need_i_bi = 0;
    std::uint8_t need_b_lo = 0;
    std::uint8_t need_b_hi = 0;
    std::uint8_t need_b_sht = 0;
    std::uint8_t need_r_bs = 0;
    std::uint8_t need_l_sh = 0;
    std::uint8_t need_r_sh = 0;
    std::uint8_t need_m_py = 0;
    std::uint8_t need_d_vd = 0;
    std::uint8_t need_t_g = 0;
    std::uint8_t need_f_c = 0;
    std::uint8_t need_f_g = 0;
    std::uint8_t need_consave = 0;
    std::uint8_t need_put_array = 0;
    std::uint8_t need_get_array = 0;
    // A new flag needs its own "= 0" like the others, so that an object declared without braces
    // also starts cleared. The clearing function needs no new line, but the code that emits the
    // call and the library writer both have to know the flag.
    std::uint8_t need_find_address = 0;
};

}  // namespace kivo

namespace kivo {
// A forward declaration is enough because the function below takes the context by reference, and
// it spares this header an include of context.h.
struct CompileContext;
// Clears every request flag to 0 (at each pass start).
void clear_request_flags(CompileContext& cx);
}  // namespace kivo
