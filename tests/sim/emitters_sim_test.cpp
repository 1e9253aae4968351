// Every emitter's line through gpasm with the library's macros.
#include "compiler/core/emitters.h"
#include "compiler/whole_compiler.h"

#include <gtest/gtest.h>

#include "compiler/core/diagnostics.h"
#include "tests/sim/arith_sim.h"
#include "tests/support/recording_host.h"

namespace kivo {
namespace {

// The host is declared before the context because members are built in declaration order and the
// context takes the host in its initializer.
struct Pass2 {
    test::RecordingHost host;
    CompileContext cx{host, whole_compiler()};
    Pass2() { cx.pass_number = 2; }
};


// Every emitter's line is accepted by gpasm with the library's macros.
TEST(Emitters, EveryLineAssembles) {
    Pass2 p;
    CompileContext& c = p.cx;
    emit_option(c); emit_nop(c); emit_clrw(c); emit_clrc(c); emit_setc(c); emit_clrdc(c); emit_setdc(c);
    // A nop follows each skip in this run, so the skip has one harmless instruction to jump over.
    emit_clrz(c); emit_setz(c); emit_skpc(c); emit_nop(c); emit_skpnc(c); emit_nop(c); emit_skpdc(c);
    emit_nop(c); emit_skpndc(c); emit_nop(c); emit_skpz(c); emit_nop(c); emit_skpnz(c); emit_nop(c);
    emit_reset_bank(c); emit_clrwdt(c);
    for (auto e : {emit_movlw, emit_addlw, emit_sublw, emit_andlw, emit_iorlw, emit_xorlw}) e(c, "3");
    emit_tris(c, "PORTB");
    // The braced list deduces a single function pointer type, so an emitter with other parameters,
    // such as emit_mov_lf, has to be called on its own below.
    for (auto e : {emit_mov_fw, emit_mov_wf, emit_mov_ff, emit_clr_f, emit_addwf_w, emit_addwf_f, emit_subwf_w,
                   emit_subwf_f, emit_andwf_w, emit_andwf_f, emit_iorwf_w, emit_iorwf_f, emit_xorwf_w, emit_xorwf_f,
                   emit_comf_w, emit_incf_w, emit_incf_f, emit_decf_w, emit_decf_f, emit_rrf_w, emit_rrf_f, emit_rlf_w,
                   emit_rlf_f, emit_select_bank}) {
        e(c, "FAR");
    }
    emit_incfsz_f(c, "FAR");
    emit_nop(c);
    emit_btfsc(c, "FAR", 2);
    emit_bsf(c, "FAR", 3);
    emit_bcf(c, "FAR", 3);
    emit_reset_bank(c);
    emit_btf_sc(c, "FAR", 1);
    emit_nop(c);
    emit_btf_ss(c, "FAR", 1);
    emit_nop(c);
    emit_bs_f(c, "FAR", 0);
    emit_bc_f(c, "FAR", 0);
    emit_mov_lf(c, "0", "FAR");
    // Skip1 and Sub1 are used before emit_label defines them, so these lines also exercise forward
    // references.
    emit_test_goto(c, 1, "FAR", 0, "Skip1");
    emit_far_call(c, "Sub1");
    emit_far_goto(c, "Skip1");
    emit_label(c, "Sub1");
    emit_retlw(c, "7");
    emit_label(c, "Skip1");
    emit_goto(c, "Skip2");
    emit_label(c, "Skip2");
    emit_retfie(c);
    emit_return(c);
    // The name must match the operand used above. On a chip with 128-byte banks, 0xA0 is offset
    // 0x20 of bank 1, outside bank 0.
    VariableEntry far;
    far.name = "FAR";
    far.address = 0xA0;
    // The whole list goes through in one call, so each label must be defined in it exactly once.
    EXPECT_EQ(test::assemble_fixture_lines({far}, c.asmlist.lines), "");
}

}  // namespace
}  // namespace kivo
