/*
 * Decides which library routines go into the output, in what order, and which further routines
 * each one pulls in. The table holds one entry per routine with its request flag, the flags of the
 * routines it calls and its text writer. A single walk from top to bottom writes each requested
 * entry and raises the flags of its callees, so a callee lower in the table is reached later in
 * the same walk. Callees higher up would be missed, so request_backward_calls has to raise those
 * flags before write_routine_section runs. Both work on the request flags in the compile context.
 */
#include "compiler/library/routine_catalogue.h"

#include "compiler/library/library_sections.h"
#include "compiler/library/routine_blocks.h"

namespace kivo {

namespace {

// Condition for busout to pull in the microsecond delay. The busout text may call that delay only
// under this same condition, because a call without a request leaves an undefined label in the
// library.
bool bus_delay_set(const CompileContext& cx) { return cx.pass.declare_settings.bus_delayms > 0; }
// Looks at a request flag, not a setting, so its answer depends on when it is asked. Entry 45 asks
// it, and by then the walk has passed entries 37 and 38, which can raise need_srin_s, so the flag
// is final. Moving entry 45 above them could leave out r@sh.
bool shift_in_serial_set(const CompileContext& cx) { return cx.pass.request.need_srin_s != 0; }
// The crystal frequency is in MHz. From 8 MHz up noise also requests the microsecond delay; at 4
// MHz it does not, and the delay is then written only if another routine asks for it.
bool fast_crystal(const CompileContext& cx) { return cx.pass.declare_settings.xtal >= 8; }
// A shift delay of 0 requests nothing, so shift routines with no delay set do not bring the
// microsecond delay into the library by themselves.
bool shift_delay_set(const CompileContext& cx) { return cx.pass.declare_settings.shift_delayus > 0; }

}  // namespace

// The order of the entries is part of the program. Some blocks have no jump at their end and run
// on into the next: crin into fl@st (57, 58), c@pin into c@bt (76, 77), n@gt into i@pp0 (84, 85)
// and out@t into o@bi (89, 90). Each such pair must stay adjacent, and the first must list the
// second among its calls. A new entry belongs above everything it calls; otherwise
// request_backward_calls needs a matching line. The common exit stands last because routines all
// over the table jump to it.
const std::vector<RoutineBlock>& routine_catalogue() {
    // number, request, calls, conditional call, clears BPF, clears BPFH, writer
    static const std::vector<RoutineBlock> catalogue = {
        {1, &RequestFlags::need_cos, {&RequestFlags::need_sin}, {}, false, false, write_block_cos},
        {2, &RequestFlags::need_sin, {}, {}, false, false, write_block_sin},
        {3, &RequestFlags::need_fr_out, {&RequestFlags::need_i_nt, &RequestFlags::need_sin}, {}, false, false, write_block_fr_out},
        {4, &RequestFlags::need_dtmf_o, {&RequestFlags::need_fr_out, &RequestFlags::need_dl_ms}, {}, false, false, write_block_dtmf_o},
        {5, &RequestFlags::need_put_array, {&RequestFlags::need_i_nt, &RequestFlags::need_find_address}, {}, false, false, write_block_put_array},
        {6, &RequestFlags::need_get_array, {&RequestFlags::need_i_nt, &RequestFlags::need_find_address}, {}, false, false, write_block_get_array},
        {7, &RequestFlags::need_find_address, {&RequestFlags::need_i_nt}, {}, false, false, write_block_find_address},
        {8, &RequestFlags::need_inkey, {&RequestFlags::need_i_nt}, {}, false, false, write_block_inkey},
        {9, &RequestFlags::need_t_e, {&RequestFlags::need_t_st}, {}, false, false, write_block_t_e},
        {10, &RequestFlags::need_t_gew, {&RequestFlags::need_t_ge}, {}, false, false, write_block_t_gew},
        {11, &RequestFlags::need_t_ge, {&RequestFlags::need_t_st}, {}, false, false, write_block_t_ge},
        {12, &RequestFlags::need_t_gtw, {&RequestFlags::need_t_gt}, {}, false, false, write_block_t_gtw},
        {13, &RequestFlags::need_t_gt, {&RequestFlags::need_t_st}, {}, false, false, write_block_t_gt},
        {14, &RequestFlags::need_t_lew, {&RequestFlags::need_t_le}, {}, false, false, write_block_t_lew},
        {15, &RequestFlags::need_t_le, {&RequestFlags::need_t_st}, {}, false, false, write_block_t_le},
        {16, &RequestFlags::need_t_ltb, {&RequestFlags::need_t_ltw}, {}, false, false, write_block_t_ltb},
        {17, &RequestFlags::need_t_ltw, {&RequestFlags::need_t_lt}, {}, false, false, write_block_t_ltw},
        {18, &RequestFlags::need_t_lt, {&RequestFlags::need_t_st}, {}, false, false, write_block_t_lt},
        {19, &RequestFlags::need_t_ne, {&RequestFlags::need_t_st}, {}, false, false, write_block_t_ne},
        {20, &RequestFlags::need_t_st, {&RequestFlags::need_i_nt}, {}, false, false, write_block_t_st},
        {21, &RequestFlags::need_count, {&RequestFlags::need_i_nt, &RequestFlags::need_m_py}, {}, false, false, write_block_count},
        {22, &RequestFlags::need_lcd_cls, {&RequestFlags::need_d_snd}, {}, true, true, write_block_lcd_cls},
        {23, &RequestFlags::need_lcd_cur, {&RequestFlags::need_d_snd, &RequestFlags::need_m_py}, {}, true, true, write_block_lcd_cur},
        {24, &RequestFlags::need_lcd_crs, {&RequestFlags::need_d_snd}, {}, true, true, write_block_lcd_crs},
        {25, &RequestFlags::need_out_bin, {&RequestFlags::need_d_snd, &RequestFlags::need_send_it}, {}, false, true, write_block_out_bin},
        {26, &RequestFlags::need_out_hex, {&RequestFlags::need_d_snd}, {}, true, true, write_block_out_hex},
        {27, &RequestFlags::need_o_dec, {&RequestFlags::need_d_vd, &RequestFlags::need_d_snd, &RequestFlags::need_send_it}, {}, false, true, write_block_o_dec},
        {28, &RequestFlags::need_send_it, {}, {}, false, false, write_block_send_it},
        {29, &RequestFlags::need_sb_strout, {&RequestFlags::need_i_nt, &RequestFlags::need_d_snd}, {}, false, true, write_block_sb_strout},
        {30, &RequestFlags::need_mb_strout, {&RequestFlags::need_get_array, &RequestFlags::need_i_nt, &RequestFlags::need_d_snd}, {}, false, true, write_block_mb_strout},
        {31, &RequestFlags::need_rep, {&RequestFlags::need_i_nt, &RequestFlags::need_d_snd}, {}, false, true, write_block_rep},
        {32, &RequestFlags::need_print, {&RequestFlags::need_d_snd, &RequestFlags::need_i_nt, &RequestFlags::need_dl_us}, {}, true, true, write_block_print},
        {33, &RequestFlags::need_busin, {&RequestFlags::need_i_nt, &RequestFlags::need_busout}, {}, true, false, write_block_busin},
        {34, &RequestFlags::need_busout, {&RequestFlags::need_i_nt}, {&RequestFlags::need_dl_us, bus_delay_set}, true, true, write_block_busout},
        {35, &RequestFlags::need_srin_f, {&RequestFlags::need_b_hi, &RequestFlags::need_b_lo, &RequestFlags::need_serin}, {}, false, false, write_block_srin_f},
        {36, &RequestFlags::need_srin_ft, {&RequestFlags::need_b_hi, &RequestFlags::need_b_lo, &RequestFlags::need_srin_t}, {}, false, false, write_block_srin_ft},
        {37, &RequestFlags::need_srin_t, {&RequestFlags::need_i_nt, &RequestFlags::need_srin_s}, {}, false, false, write_block_srin_t},
        {38, &RequestFlags::need_serin, {&RequestFlags::need_srin_s}, {}, false, false, write_block_serin},
        {39, &RequestFlags::need_srin_s, {&RequestFlags::need_srin_sd}, {}, false, false, write_block_srin_s},
        {40, &RequestFlags::need_sro_t, {&RequestFlags::need_i_nt, &RequestFlags::need_sro_gf, &RequestFlags::need_sro_x}, {}, false, true, write_block_sro_t},
        {41, &RequestFlags::need_sro_f, {&RequestFlags::need_sro_gf, &RequestFlags::need_sro_x}, {}, false, true, write_block_sro_f},
        {42, &RequestFlags::need_serout, {&RequestFlags::need_sro_x}, {}, false, true, write_block_serout},
        {43, &RequestFlags::need_sro_x, {&RequestFlags::need_i_nt, &RequestFlags::need_dl_ms, &RequestFlags::need_srin_sd}, {}, false, false, write_block_sro_x},
        {44, &RequestFlags::need_sro_gf, {}, {}, false, false, write_block_sro_gf},
        {45, &RequestFlags::need_srin_sd, {&RequestFlags::need_dl_us}, {&RequestFlags::need_r_sh, shift_in_serial_set}, false, false, write_block_srin_sd},
        {46, &RequestFlags::need_rsout, {&RequestFlags::need_i_nt, &RequestFlags::need_sr_dly, &RequestFlags::need_dl_us, &RequestFlags::need_d_snd}, {}, false, true, write_block_rsout},
        {47, &RequestFlags::need_rsin2, {&RequestFlags::need_i_nt, &RequestFlags::need_rsin_st}, {}, false, false, write_block_rsin2},
        {48, &RequestFlags::need_rsin, {&RequestFlags::need_i_nt, &RequestFlags::need_rsin_st}, {}, false, false, write_block_rsin},
        {49, &RequestFlags::need_rsin_st, {&RequestFlags::need_sr_dly}, {}, false, false, write_block_rsin_st},
        {50, &RequestFlags::need_sr_dly, {&RequestFlags::need_dl_us}, {}, false, false, write_block_sr_dly},
        {51, &RequestFlags::need_d_snd, {}, {}, false, false, write_block_d_snd},
        {52, &RequestFlags::need_h_pwm, {&RequestFlags::need_d_vd, &RequestFlags::need_i_nt, &RequestFlags::need_m_py}, {}, false, false, write_block_h_pwm},
        {53, &RequestFlags::need_pwm, {&RequestFlags::need_i_nt, &RequestFlags::need_n_gt}, {}, false, false, write_block_pwm},
        {54, &RequestFlags::need_p_out, {&RequestFlags::need_i_nt, &RequestFlags::need_n_gt}, {}, false, false, write_block_p_out},
        {55, &RequestFlags::need_p_in, {&RequestFlags::need_i_nt, &RequestFlags::need_fl_st}, {}, false, false, write_block_p_in},
        {56, &RequestFlags::need_pot, {&RequestFlags::need_i_nt, &RequestFlags::need_b_hi, &RequestFlags::need_dl_us}, {}, false, false, write_block_pot},
        {57, &RequestFlags::need_crin, {&RequestFlags::need_fl_st}, {}, false, false, write_block_crin},
        {58, &RequestFlags::need_fl_st, {}, {}, false, false, write_block_fl_st},
        {59, &RequestFlags::need_ee_rd, {&RequestFlags::need_i_nt}, {}, false, false, write_block_ee_rd},
        {60, &RequestFlags::need_ee_wr, {&RequestFlags::need_i_nt}, {}, false, false, write_block_ee_wr},
        {61, &RequestFlags::need_c_strout, {&RequestFlags::need_c_read, &RequestFlags::need_i_nt, &RequestFlags::need_d_snd}, {}, false, true, write_block_c_strout},
        {62, &RequestFlags::need_c_read, {&RequestFlags::need_i_nt}, {}, false, false, write_block_c_read},
        {63, &RequestFlags::need_c_write, {&RequestFlags::need_i_nt}, {}, false, false, write_block_c_write},
        {64, &RequestFlags::need_rd_ad, {&RequestFlags::need_i_nt, &RequestFlags::need_dl_us}, {}, false, false, write_block_rd_ad},
        {65, &RequestFlags::need_noise, {&RequestFlags::need_i_nt}, {&RequestFlags::need_dl_us, fast_crystal}, false, false, write_block_noise},
        {66, &RequestFlags::need_rndm, {&RequestFlags::need_i_nt}, {}, false, false, write_block_rndm},
        {67, &RequestFlags::need_sh_in, {&RequestFlags::need_i_nt, &RequestFlags::need_r_bs, &RequestFlags::need_b_sht}, {}, false, false, write_block_sh_in},
        {68, &RequestFlags::need_sh_ot, {&RequestFlags::need_i_nt, &RequestFlags::need_b_hi, &RequestFlags::need_b_lo, &RequestFlags::need_r_bs, &RequestFlags::need_b_sht}, {}, false, false, write_block_sh_ot},
        {69, &RequestFlags::need_b_sht, {}, {&RequestFlags::need_dl_us, shift_delay_set}, false, false, write_block_b_sht},
        {70, &RequestFlags::need_sn_ze, {&RequestFlags::need_i_nt}, {}, false, false, write_block_sn_ze},
        {71, &RequestFlags::need_dl_s, {&RequestFlags::need_i_nt, &RequestFlags::need_m_py}, {}, false, false, write_block_dl_s},
        {72, &RequestFlags::need_dl_ms, {&RequestFlags::need_i_nt, &RequestFlags::need_dl_us}, {}, false, false, write_block_dl_ms},
        {73, &RequestFlags::need_dl_us, {}, {}, false, false, write_block_dl_us},
        {74, &RequestFlags::need_l_kl, {&RequestFlags::need_c_bt, &RequestFlags::need_i_nt}, {}, false, false, write_block_l_kl},
        {75, &RequestFlags::need_t_gl, {&RequestFlags::need_c_pin, &RequestFlags::need_out_t}, {}, false, false, write_block_t_gl},
        {76, &RequestFlags::need_c_pin, {&RequestFlags::need_c_bt}, {}, false, false, write_block_c_pin},
        {77, &RequestFlags::need_c_bt, {}, {}, false, false, write_block_c_bt},
        {78, &RequestFlags::need_dig, {&RequestFlags::need_d_vd}, {}, false, false, write_block_dig},
        {79, &RequestFlags::need_d_vd, {&RequestFlags::need_i_nt}, {}, false, false, write_block_d_vd},
        {80, &RequestFlags::need_m_py, {&RequestFlags::need_i_nt}, {}, false, false, write_block_m_py},
        {81, &RequestFlags::need_r_bs, {&RequestFlags::need_l_sh}, {}, false, false, write_block_r_bs},
        {82, &RequestFlags::need_l_sh, {&RequestFlags::need_i_nt}, {}, false, false, write_block_l_sh},
        {83, &RequestFlags::need_r_sh, {&RequestFlags::need_i_nt}, {}, false, false, write_block_r_sh},
        {84, &RequestFlags::need_n_gt, {&RequestFlags::need_i_pp0}, {}, false, false, write_block_n_gt},
        {85, &RequestFlags::need_i_pp0, {}, {}, false, false, write_block_i_pp0},
        {86, &RequestFlags::need_i_bi, {&RequestFlags::need_i_nt}, {}, false, false, write_block_i_bi},
        {87, &RequestFlags::need_b_hi, {&RequestFlags::need_o_bi, &RequestFlags::need_out_t}, {}, false, false, write_block_b_hi},
        {88, &RequestFlags::need_b_lo, {&RequestFlags::need_o_bi}, {}, false, false, write_block_b_lo},
        {89, &RequestFlags::need_out_t, {&RequestFlags::need_o_bi}, {}, false, false, write_block_out_t},
        {90, &RequestFlags::need_o_bi, {&RequestFlags::need_i_nt}, {}, false, false, write_block_o_bi},
        {91, &RequestFlags::need_i_nt, {}, {}, false, false, write_common_exit},
    };
    // The table is built on the first call and lives until the program ends, so callers may keep
    // the reference and pointers to its entries.
    return catalogue;
}

// Raises the flags of callees that stand above their caller in the table, which the walk would
// already have passed. It must run after the program's own requests are known and before
// write_routine_section. It can look at those first requests alone, because apart from fr@out,
// which dtmf@o calls, no entry lists one of the routines tested here as a callee. A request for
// dtmf@o alone gives blocks 2, 3, 4, 72, 73 and 91; without this step 2 and 3 would be missing.
void request_backward_calls(CompileContext& cx) {
    RequestFlags& r = cx.pass.request;
    if (r.need_dtmf_o) {  // dtmf@o calls fr@out
        r.need_sin = 1;
        r.need_fr_out = 1;
    }
    // Entry 2 lies above entry 3, so a program that requests fr@out directly needs this as well as
    // one that reaches it through dtmf@o.
    if (r.need_fr_out) r.need_sin = 1;  // fr@out calls sin
    // Raising get@array (6) is enough here: its own entry then requests find@address (7) during
    // the walk. A request for mb@strout alone gives blocks 6, 7, 30, 51 and 91.
    if (r.need_sb_strout || r.need_mb_strout) r.need_get_array = 1;  // mb@strout calls get@array
    // Entry 51 lies above entry 61. The other callees of c@strout, entries 62 and 91, lie below it
    // and need no help.
    if (r.need_c_strout) r.need_d_snd = 1;  // c@strout calls ch@snd
}

// Returns the numbers of the written blocks in ascending order. Flags raised on the way stay
// raised in the compile context, so afterwards they name the callees as well as what the program
// asked for. For example, a request for t@gl alone raises 76 and 89, 76 raises 77, 89 raises 90
// and 90 raises 91, which gives 75, 76, 77, 89, 90, 91.
std::vector<int> write_routine_section(LibraryRun& run) {
    std::vector<int> written;
    RequestFlags& r = run.cx.pass.request;
    // One pass is enough only because the callees of an entry lie below it or were requested
    // beforehand.
    for (const RoutineBlock& block : routine_catalogue()) {
        // The flag is read when the walk arrives, not in advance, so requests raised by entries
        // higher up count too.
        if (r.*block.request) {
            for (RequestField call : block.calls) r.*call = 1;
            // Entries with empty braces in this column have a null flag. It is tested first, so
            // their missing condition is never called.
            if (block.conditional.flag && block.conditional.when(run.cx)) r.*block.conditional.flag = 1;
            // These marks are only set here, never cleared, so one written block is enough. busin
            // marks BPF alone, but the busout it requests marks both.
            if (block.clears_bpf) run.uses_bpf = true;
            if (block.clears_bpfh) run.uses_bpfh = true;
            block.write(run);
            // Only blocks really written are recorded, each once, since the walk visits an entry a
            // single time however many routines request it.
            written.push_back(block.number);
        }
        // ch@snd reaches the RSOUT channel here, whether or not rsout itself is written.
        if (block.number == kRsoutLabelAfterBlock) run.line("rsout@");
    }
    return written;
}

}  // namespace kivo
