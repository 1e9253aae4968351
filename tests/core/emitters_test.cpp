/*
 * Checks the assembler text that the emit functions append to the context's list, comparing whole
 * lines including the leading tab. The table test runs each case in a context of its own, already
 * in pass 2, so that the list holds just what one emitter wrote. The other two tests start from
 * the same context and change one setting before the first call, the watchdog flag or the pass
 * number, and expect an empty list. The pass test also looks at the request flags, which the far
 * jumps set without writing a line.
 */
#include "compiler/core/emitters.h"
#include "compiler/whole_compiler.h"

#include <functional>
#include <gtest/gtest.h>

#include "compiler/core/diagnostics.h"
#include "tests/support/recording_host.h"

namespace kivo {
namespace {

struct Pass2 {
    // Declared before cx because members are initialised in declaration order and cx is
    // constructed from host. Destruction runs the other way round, so host also outlives cx.
    test::RecordingHost host;
    CompileContext cx{host, whole_compiler()};
    // The table test needs pass 2 to see any lines. A test of pass 1 has to overwrite this value
    // after construction.
    Pass2() { cx.pass_number = 2; }
};

TEST(Emitters, EveryEmitterWritesItsExactLine) {
    struct Case {
        // A std::function takes both kinds of entry below: emitters whose only parameter is the
        // context are named directly, and those with operands are wrapped in a lambda that
        // supplies them.
        std::function<void(CompileContext&)> emit;
        // A list, because one call may write several lines: emit_return writes the bank reset
        // "\tR@B" first and "\tReturn" after it.
        std::vector<std::string> lines;
    };
    // Operands are expected as the text that was passed in. "300" stays 300 although it does not
    // fit in 8 bits, and "high X" keeps its blank and its case. A bit number follows the register
    // after a comma without a blank, so ("STATUS", 2) gives "STATUS,2". The @ forms differ from
    // the plain ones only in spelling, for example Btfsc and Btf@sc, so the comparison has to be
    // exact.
    const Case cases[] = {
        {emit_option, {"\tOption"}},
        {emit_retfie, {"\tRetfie"}},
        {emit_nop, {"\tNop"}},
        {emit_clrw, {"\tClrw"}},
        {emit_clrc, {"\tClrc"}},
        {emit_setc, {"\tSetc"}},
        {emit_clrdc, {"\tClrdc"}},
        {emit_setdc, {"\tSetdc"}},
        {emit_clrz, {"\tClrz"}},
        {emit_setz, {"\tSetz"}},
        {emit_skpc, {"\tSkpc"}},
        {emit_skpnc, {"\tSkpnc"}},
        {emit_skpdc, {"\tSkpdc"}},
        {emit_skpndc, {"\tSkpndc"}},
        {emit_skpz, {"\tSkpz"}},
        {emit_skpnz, {"\tSkpnz"}},
        {emit_reset_bank, {"\tR@B"}},
        {emit_clrwdt, {"\tClrwdt"}},
        {emit_return, {"\tR@B", "\tReturn"}},
        {[](CompileContext& c) { emit_movlw(c, "300"); }, {"\tMovlw 300"}},
        {[](CompileContext& c) { emit_addlw(c, "-1"); }, {"\tAddlw -1"}},
        {[](CompileContext& c) { emit_sublw(c, "k"); }, {"\tSublw k"}},
        {[](CompileContext& c) { emit_andlw(c, "15"); }, {"\tAndlw 15"}},
        {[](CompileContext& c) { emit_iorlw(c, "high X"); }, {"\tIorlw high X"}},
        {[](CompileContext& c) { emit_xorlw(c, "1"); }, {"\tXorlw 1"}},
        {[](CompileContext& c) { emit_retlw(c, "65"); }, {"\tRetlw 65"}},
        {[](CompileContext& c) { emit_goto(c, "LOOP"); }, {"\tGoto LOOP"}},
        {[](CompileContext& c) { emit_tris(c, "PORTB"); }, {"\tTris PORTB"}},
        {[](CompileContext& c) { emit_mov_fw(c, "x"); }, {"\tMov@fw x"}},
        {[](CompileContext& c) { emit_mov_wf(c, "x"); }, {"\tMov@wf x"}},
        {[](CompileContext& c) { emit_mov_ff(c, "x"); }, {"\tMov@ff x"}},
        {[](CompileContext& c) { emit_clr_f(c, "xH"); }, {"\tClr@F xH"}},
        {[](CompileContext& c) { emit_addwf_w(c, "x"); }, {"\tAddwf@W x"}},
        {[](CompileContext& c) { emit_addwf_f(c, "x"); }, {"\tAddwf@F x"}},
        {[](CompileContext& c) { emit_subwf_w(c, "x"); }, {"\tSubwf@W x"}},
        {[](CompileContext& c) { emit_subwf_f(c, "x"); }, {"\tSubwf@F x"}},
        {[](CompileContext& c) { emit_andwf_w(c, "x"); }, {"\tAndwf@W x"}},
        {[](CompileContext& c) { emit_andwf_f(c, "x"); }, {"\tAndwf@F x"}},
        {[](CompileContext& c) { emit_iorwf_w(c, "x"); }, {"\tIorwf@W x"}},
        {[](CompileContext& c) { emit_iorwf_f(c, "x"); }, {"\tIorwf@F x"}},
        {[](CompileContext& c) { emit_xorwf_w(c, "x"); }, {"\tXorwf@W x"}},
        {[](CompileContext& c) { emit_xorwf_f(c, "x"); }, {"\tXorwf@F x"}},
        {[](CompileContext& c) { emit_comf_w(c, "x"); }, {"\tComf@W x"}},
        {[](CompileContext& c) { emit_incf_w(c, "x"); }, {"\tIncf@W x"}},
        {[](CompileContext& c) { emit_incf_f(c, "x"); }, {"\tIncf@F x"}},
        {[](CompileContext& c) { emit_incfsz_f(c, "x"); }, {"\tIncfsz@F x"}},
        {[](CompileContext& c) { emit_decf_w(c, "x"); }, {"\tDecf@W x"}},
        {[](CompileContext& c) { emit_decf_f(c, "x"); }, {"\tDecf@F x"}},
        {[](CompileContext& c) { emit_rrf_w(c, "x"); }, {"\tRrf@W x"}},
        {[](CompileContext& c) { emit_rrf_f(c, "x"); }, {"\tRrf@F x"}},
        {[](CompileContext& c) { emit_rlf_w(c, "x"); }, {"\tRlf@W x"}},
        {[](CompileContext& c) { emit_rlf_f(c, "x"); }, {"\tRlf@F x"}},
        {[](CompileContext& c) { emit_select_bank(c, "TRISB"); }, {"\tS@B TRISB"}},
        {[](CompileContext& c) { emit_btfsc(c, "STATUS", 2); }, {"\tBtfsc STATUS,2"}},
        {[](CompileContext& c) { emit_bsf(c, "PORTB", 0); }, {"\tBsf PORTB,0"}},
        {[](CompileContext& c) { emit_bcf(c, "PORTB", 7); }, {"\tBcf PORTB,7"}},
        {[](CompileContext& c) { emit_btf_sc(c, "PORTB", 3); }, {"\tBtf@sc PORTB,3"}},
        {[](CompileContext& c) { emit_btf_ss(c, "PORTB", 3); }, {"\tBtf@ss PORTB,3"}},
        {[](CompileContext& c) { emit_bs_f(c, "FLAGS", 1); }, {"\tBs@f FLAGS,1"}},
        {[](CompileContext& c) { emit_bc_f(c, "FLAGS", 1); }, {"\tBc@f FLAGS,1"}},
        {[](CompileContext& c) { emit_mov_lf(c, "0", "xH"); }, {"\tMov@LF 0,xH"}},
        {[](CompileContext& c) { emit_far_goto(c, "LOOP"); }, {"\tF@G LOOP"}},
        {[](CompileContext& c) { emit_far_call(c, "m@py"); }, {"\tF@C m@py"}},
        {[](CompileContext& c) { emit_test_goto(c, 1, "STATUS", 2, "L"); }, {"\tT@G 1,STATUS,2,L"}},
        {[](CompileContext& c) { emit_test_goto(c, 0, "FLAGS", 7, "CP@LB3"); }, {"\tT@G 0,FLAGS,7,CP@LB3"}},
    };
    // Counts from 0 and identifies a failing row, since the stored callable has no printable name.
    // "case 18" is the emit_return row.
    int n = 0;
    for (const auto& c : cases) {
        // A new context for each row. With a shared one the lines would pile up, and the second
        // row would see "\tOption" in front of "\tRetfie". The emit_clrwdt row also relies on a
        // new context having the watchdog on.
        Pass2 p;
        c.emit(p.cx);
        EXPECT_EQ(p.cx.asmlist.lines, c.lines) << "case " << n;
        ++n;
    }
}

TEST(Emitters, ClrwdtWritesNothingWhileTheWatchdogIsOff) {
    Pass2 p;
    // The flag is the only difference from the emit_clrwdt row in the table, which does write its
    // line.
    p.cx.pass.watchdog_on = false;
    emit_clrwdt(p.cx);
    EXPECT_TRUE(p.cx.asmlist.empty());
}

TEST(Emitters, PassOneWritesNothingButFarJumpsStillSetTheirFlags) {
    Pass2 p;
    // Replaces the 2 set by the constructor before anything is emitted.
    p.cx.pass_number = 1;
    emit_far_goto(p.cx, "L");
    emit_far_call(p.cx, "d@vd");
    emit_movlw(p.cx, "1");
    EXPECT_TRUE(p.cx.asmlist.empty());
    // The two flags are independent of the empty list above: an emitter that returned early in
    // pass 1, before recording its request, would pass the list check and fail here.
    EXPECT_EQ(p.cx.pass.request.need_f_g, 1);
    EXPECT_EQ(p.cx.pass.request.need_f_c, 1);
}

}  // namespace
}  // namespace kivo
