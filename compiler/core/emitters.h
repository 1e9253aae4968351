// One emitter per PIC instruction and per bank-safe macro of the generated
// code. Each writes one line through emit_line (emit_return two): a TAB, the
// mnemonic as spelled here, a blank and the operands joined by "," without
// blanks. Operand texts are written exactly as given; bit numbers and the
// constant of T@G are ints written in decimal.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// No operand.
void emit_option(CompileContext& cx);
void emit_retfie(CompileContext& cx);
void emit_nop(CompileContext& cx);
void emit_clrw(CompileContext& cx);
void emit_clrc(CompileContext& cx);
void emit_setc(CompileContext& cx);
void emit_clrdc(CompileContext& cx);
void emit_setdc(CompileContext& cx);
void emit_clrz(CompileContext& cx);
void emit_setz(CompileContext& cx);
void emit_skpc(CompileContext& cx);
void emit_skpnc(CompileContext& cx);
void emit_skpdc(CompileContext& cx);
void emit_skpndc(CompileContext& cx);
void emit_skpz(CompileContext& cx);
void emit_skpnz(CompileContext& cx);
void emit_reset_bank(CompileContext& cx);
void emit_clrwdt(CompileContext& cx);   // only while cx.pass.watchdog_on
void emit_return(CompileContext& cx);   // "\tR@B" then "\tReturn"

// One constant operand.
void emit_movlw(CompileContext& cx, const std::string& k);
void emit_addlw(CompileContext& cx, const std::string& k);
void emit_sublw(CompileContext& cx, const std::string& k);
void emit_andlw(CompileContext& cx, const std::string& k);
void emit_iorlw(CompileContext& cx, const std::string& k);
void emit_xorlw(CompileContext& cx, const std::string& k);
void emit_retlw(CompileContext& cx, const std::string& k);

// One plain operand.
void emit_goto(CompileContext& cx, const std::string& label);  // no bank reset, no page bits
void emit_tris(CompileContext& cx, const std::string& reg);

// One file register, bank-selecting macros.
void emit_mov_fw(CompileContext& cx, const std::string& f);
void emit_mov_wf(CompileContext& cx, const std::string& f);
void emit_mov_ff(CompileContext& cx, const std::string& f);
void emit_clr_f(CompileContext& cx, const std::string& f);
void emit_addwf_w(CompileContext& cx, const std::string& f);
void emit_addwf_f(CompileContext& cx, const std::string& f);
void emit_subwf_w(CompileContext& cx, const std::string& f);
void emit_subwf_f(CompileContext& cx, const std::string& f);
void emit_andwf_w(CompileContext& cx, const std::string& f);
void emit_andwf_f(CompileContext& cx, const std::string& f);
void emit_iorwf_w(CompileContext& cx, const std::string& f);
void emit_iorwf_f(CompileContext& cx, const std::string& f);
void emit_xorwf_w(CompileContext& cx, const std::string& f);
void emit_xorwf_f(CompileContext& cx, const std::string& f);
void emit_comf_w(CompileContext& cx, const std::string& f);
void emit_incf_w(CompileContext& cx, const std::string& f);
void emit_incf_f(CompileContext& cx, const std::string& f);
void emit_incfsz_f(CompileContext& cx, const std::string& f);
void emit_decf_w(CompileContext& cx, const std::string& f);
void emit_decf_f(CompileContext& cx, const std::string& f);
void emit_rrf_w(CompileContext& cx, const std::string& f);
void emit_rrf_f(CompileContext& cx, const std::string& f);
void emit_rlf_w(CompileContext& cx, const std::string& f);
void emit_rlf_f(CompileContext& cx, const std::string& f);
void emit_select_bank(CompileContext& cx, const std::string& f);

// A file register and a bit number. Btfsc, Bsf and Bcf are plain (the bank
// of f must already be selected); the others select the bank.
void emit_btfsc(CompileContext& cx, const std::string& f, int bit);
void emit_bsf(CompileContext& cx, const std::string& f, int bit);
void emit_bcf(CompileContext& cx, const std::string& f, int bit);
void emit_btf_sc(CompileContext& cx, const std::string& f, int bit);
void emit_btf_ss(CompileContext& cx, const std::string& f, int bit);
void emit_bs_f(CompileContext& cx, const std::string& f, int bit);
void emit_bc_f(CompileContext& cx, const std::string& f, int bit);

// A constant into a file register: "\tMov@LF k,f".
void emit_mov_lf(CompileContext& cx, const std::string& k, const std::string& f);

// Page-safe jumps and calls. emit_far_goto sets need_f_g, emit_far_call need_f_c
// (in both passes); the caller of a run-time routine sets that routine's flag.
void emit_far_goto(CompileContext& cx, const std::string& label);
void emit_far_call(CompileContext& cx, const std::string& label);
// emit_far_call writes a routine of the compiler under own_name() (a program's
// name may have taken it); a label of the program, or a CALL target, is
// written as given here.
void emit_far_call_as_written(CompileContext& cx, const std::string& label);
void emit_test_goto(CompileContext& cx, int cst, const std::string& var, int bit, const std::string& label);

}  // namespace kivo
