/*
 * Turns calls from the statement compilers into assembler text, one line per call except for the
 * return, which takes two, and the watchdog clear, which can be left out. Three small helpers
 * build the text for no operand, one operand string, or a register and bit, and pass it to
 * emit_line, which drops it outside pass 2. Operands are pasted in unchecked, so callers must
 * resolve names and ranges first. The far jump and far calls also set request flags, and do so in
 * either pass.
 */
#include "compiler/core/emitters.h"

#include "compiler/core/diagnostics.h"
#include "compiler/core/own_names.h"

namespace kivo {

namespace {

// The leading tab keeps the word out of the first column, where the assembler would read it as a
// label.
void op0(CompileContext& cx, const char* mnemonic) { emit_line(cx, std::string("\t") + mnemonic); }

void op1(CompileContext& cx, const char* mnemonic, const std::string& a) {
    emit_line(cx, std::string("\t") + mnemonic + " " + a);
}

// The bit is written in decimal with no range test; a PIC register has bits 0 to 7, so the caller
// must stay within them.
void op_bit(CompileContext& cx, const char* mnemonic, const std::string& f, int bit) {
    emit_line(cx, std::string("\t") + mnemonic + " " + f + "," + std::to_string(bit));
}

}  // namespace

// The PIC Option instruction copies W to the option register, so W must be loaded first; emit_tris
// depends on W in the same way.
void emit_option(CompileContext& cx) { op0(cx, "Option"); }
// Unlike emit_return, this writes no R@B first, so any bank or context restoring must be emitted
// before it.
void emit_retfie(CompileContext& cx) { op0(cx, "Retfie"); }
void emit_nop(CompileContext& cx) { op0(cx, "Nop"); }
void emit_clrw(CompileContext& cx) { op0(cx, "Clrw"); }
void emit_clrc(CompileContext& cx) { op0(cx, "Clrc"); }
void emit_setc(CompileContext& cx) { op0(cx, "Setc"); }
void emit_clrdc(CompileContext& cx) { op0(cx, "Clrdc"); }
void emit_setdc(CompileContext& cx) { op0(cx, "Setdc"); }
void emit_clrz(CompileContext& cx) { op0(cx, "Clrz"); }
void emit_setz(CompileContext& cx) { op0(cx, "Setz"); }
// The Skp forms test a STATUS flag and skip exactly one instruction, so what is emitted next must
// be a single instruction and not a macro that expands to several.
void emit_skpc(CompileContext& cx) { op0(cx, "Skpc"); }
void emit_skpnc(CompileContext& cx) { op0(cx, "Skpnc"); }
void emit_skpdc(CompileContext& cx) { op0(cx, "Skpdc"); }
void emit_skpndc(CompileContext& cx) { op0(cx, "Skpndc"); }
void emit_skpz(CompileContext& cx) { op0(cx, "Skpz"); }
void emit_skpnz(CompileContext& cx) { op0(cx, "Skpnz"); }
void emit_reset_bank(CompileContext& cx) { op0(cx, "R@B"); }

// The flag is read at each call, and compile_config clears it on the WDT_OFF fuse; from then on
// these calls add no line.
void emit_clrwdt(CompileContext& cx) {
    if (cx.pass.watchdog_on) op0(cx, "Clrwdt");
}

void emit_return(CompileContext& cx) {
    // The bank reset must come before Return, since nothing after Return would run. The pair is
    // two lines, so do not count on it as one instruction after a skip.
    op0(cx, "R@B");
    op0(cx, "Return");
}

void emit_movlw(CompileContext& cx, const std::string& k) { op1(cx, "Movlw", k); }
void emit_addlw(CompileContext& cx, const std::string& k) { op1(cx, "Addlw", k); }
// Sublw computes k minus W, not W minus k: with W at 3 and k as 10, W becomes 7.
void emit_sublw(CompileContext& cx, const std::string& k) { op1(cx, "Sublw", k); }
void emit_andlw(CompileContext& cx, const std::string& k) { op1(cx, "Andlw", k); }
void emit_iorlw(CompileContext& cx, const std::string& k) { op1(cx, "Iorlw", k); }
void emit_xorlw(CompileContext& cx, const std::string& k) { op1(cx, "Xorlw", k); }
void emit_retlw(CompileContext& cx, const std::string& k) { op1(cx, "Retlw", k); }

// A plain Goto holds 11 address bits and takes the page from PCLATH, so it reaches only the
// selected page. That is why compile_jump calls emit_page_sync before it and emit_page_check after
// it.
void emit_goto(CompileContext& cx, const std::string& label) { op1(cx, "Goto", label); }
void emit_tris(CompileContext& cx, const std::string& reg) { op1(cx, "Tris", reg); }

// Names containing an @ are not PIC instructions, so the assembler needs a definition for each
// one.
void emit_mov_fw(CompileContext& cx, const std::string& f) { op1(cx, "Mov@fw", f); }
void emit_mov_wf(CompileContext& cx, const std::string& f) { op1(cx, "Mov@wf", f); }
void emit_mov_ff(CompileContext& cx, const std::string& f) { op1(cx, "Mov@ff", f); }
void emit_clr_f(CompileContext& cx, const std::string& f) { op1(cx, "Clr@F", f); }
void emit_addwf_w(CompileContext& cx, const std::string& f) { op1(cx, "Addwf@W", f); }
void emit_addwf_f(CompileContext& cx, const std::string& f) { op1(cx, "Addwf@F", f); }
void emit_subwf_w(CompileContext& cx, const std::string& f) { op1(cx, "Subwf@W", f); }
void emit_subwf_f(CompileContext& cx, const std::string& f) { op1(cx, "Subwf@F", f); }
void emit_andwf_w(CompileContext& cx, const std::string& f) { op1(cx, "Andwf@W", f); }
void emit_andwf_f(CompileContext& cx, const std::string& f) { op1(cx, "Andwf@F", f); }
void emit_iorwf_w(CompileContext& cx, const std::string& f) { op1(cx, "Iorwf@W", f); }
void emit_iorwf_f(CompileContext& cx, const std::string& f) { op1(cx, "Iorwf@F", f); }
void emit_xorwf_w(CompileContext& cx, const std::string& f) { op1(cx, "Xorwf@W", f); }
void emit_xorwf_f(CompileContext& cx, const std::string& f) { op1(cx, "Xorwf@F", f); }
void emit_comf_w(CompileContext& cx, const std::string& f) { op1(cx, "Comf@W", f); }
void emit_incf_w(CompileContext& cx, const std::string& f) { op1(cx, "Incf@W", f); }
void emit_incf_f(CompileContext& cx, const std::string& f) { op1(cx, "Incf@F", f); }
void emit_incfsz_f(CompileContext& cx, const std::string& f) { op1(cx, "Incfsz@F", f); }
void emit_decf_w(CompileContext& cx, const std::string& f) { op1(cx, "Decf@W", f); }
void emit_decf_f(CompileContext& cx, const std::string& f) { op1(cx, "Decf@F", f); }
void emit_rrf_w(CompileContext& cx, const std::string& f) { op1(cx, "Rrf@W", f); }
void emit_rrf_f(CompileContext& cx, const std::string& f) { op1(cx, "Rrf@F", f); }
void emit_rlf_w(CompileContext& cx, const std::string& f) { op1(cx, "Rlf@W", f); }
void emit_rlf_f(CompileContext& cx, const std::string& f) { op1(cx, "Rlf@F", f); }
void emit_select_bank(CompileContext& cx, const std::string& f) { op1(cx, "S@B", f); }

// These three write the bare instruction, which carries only a 7-bit register address, so the
// right bank must already be selected.
void emit_btfsc(CompileContext& cx, const std::string& f, int bit) { op_bit(cx, "Btfsc", f, bit); }
void emit_bsf(CompileContext& cx, const std::string& f, int bit) { op_bit(cx, "Bsf", f, bit); }
void emit_bcf(CompileContext& cx, const std::string& f, int bit) { op_bit(cx, "Bcf", f, bit); }
void emit_btf_sc(CompileContext& cx, const std::string& f, int bit) { op_bit(cx, "Btf@sc", f, bit); }
void emit_btf_ss(CompileContext& cx, const std::string& f, int bit) { op_bit(cx, "Btf@ss", f, bit); }
void emit_bs_f(CompileContext& cx, const std::string& f, int bit) { op_bit(cx, "Bs@f", f, bit); }
void emit_bc_f(CompileContext& cx, const std::string& f, int bit) { op_bit(cx, "Bc@f", f, bit); }

void emit_mov_lf(CompileContext& cx, const std::string& k, const std::string& f) {
    // Both operands travel as one string: k as 5 and f as CNT give Mov@LF 5,CNT.
    op1(cx, "Mov@LF", k + "," + f);
}

void emit_far_goto(CompileContext& cx, const std::string& label) {
    // Set outside emit_line's pass test, so the request is recorded even when the line is dropped.
    cx.pass.request.need_f_g = 1;
    op1(cx, "F@G", label);
}

void emit_far_call(CompileContext& cx, const std::string& label) {
    // The label goes through own_name here, so a label that must stay exactly as given belongs in
    // emit_far_call_as_written.
    emit_far_call_as_written(cx, own_name(cx, label));
}

void emit_far_call_as_written(CompileContext& cx, const std::string& label) {
    cx.pass.request.need_f_c = 1;
    op1(cx, "F@C", label);
}

void emit_test_goto(CompileContext& cx, int cst, const std::string& var, int bit, const std::string& label) {
    // The operand order is fixed: 1, FLAGS, 3 and L5 give T@G 1,FLAGS,3,L5.
    op1(cx, "T@G", std::to_string(cst) + "," + var + "," + std::to_string(bit) + "," + label);
}

}  // namespace kivo
