// The members of the "-" family (operator 1, left minus right), one per operation key
// gen_subtract_<left>_<right>_<result> (codes bt nm bi wd; result wr bt bi wd).
// Every member takes the operation's MathsArgs and reads the fields its kinds
// use: the left operand's name `a` [its bit `i`], the right operand's name `b`
// [its bit `j`], the result's name `r` unless it is W [its bit `l`]. A word is
// named by its low byte (the high byte is the name + "H"); a constant by its
// decimal text.
// All code is inline: no run-time routine, no request flag.
#pragma once

#include <string>

#include "compiler/codegen/arith_shared.h"

namespace kivo {

// Runs member `index` of the family (the dispatcher's entry).
void gen_subtract_family(CompileContext& cx, int index, const MathsArgs& m);

void gen_subtract_bt_bt_wr(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bt_bt_bt(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bt_bt_bi(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bt_bt_wd(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bt_nm_wr(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bt_nm_bt(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bt_nm_bi(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bt_nm_wd(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bt_bi_wr(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bt_bi_bt(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bt_bi_bi(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bt_bi_wd(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bt_wd_wr(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bt_wd_bt(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bt_wd_bi(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bt_wd_wd(CompileContext& cx, const MathsArgs& m);
void gen_subtract_nm_bt_wr(CompileContext& cx, const MathsArgs& m);
void gen_subtract_nm_bt_bt(CompileContext& cx, const MathsArgs& m);
void gen_subtract_nm_bt_bi(CompileContext& cx, const MathsArgs& m);
void gen_subtract_nm_bt_wd(CompileContext& cx, const MathsArgs& m);
void gen_subtract_nm_nm_wr(CompileContext& cx, const MathsArgs& m);
void gen_subtract_nm_nm_bt(CompileContext& cx, const MathsArgs& m);
void gen_subtract_nm_nm_bi(CompileContext& cx, const MathsArgs& m);
void gen_subtract_nm_nm_wd(CompileContext& cx, const MathsArgs& m);
void gen_subtract_nm_bi_wr(CompileContext& cx, const MathsArgs& m);
void gen_subtract_nm_bi_bt(CompileContext& cx, const MathsArgs& m);
void gen_subtract_nm_bi_bi(CompileContext& cx, const MathsArgs& m);
void gen_subtract_nm_bi_wd(CompileContext& cx, const MathsArgs& m);
void gen_subtract_nm_wd_wr(CompileContext& cx, const MathsArgs& m);
void gen_subtract_nm_wd_bt(CompileContext& cx, const MathsArgs& m);
void gen_subtract_nm_wd_bi(CompileContext& cx, const MathsArgs& m);
void gen_subtract_nm_wd_wd(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bi_bt_wr(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bi_bt_bt(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bi_bt_bi(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bi_bt_wd(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bi_nm_wr(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bi_nm_bt(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bi_nm_bi(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bi_nm_wd(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bi_bi_wr(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bi_bi_bt(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bi_bi_bi(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bi_bi_wd(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bi_wd_wr(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bi_wd_bt(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bi_wd_bi(CompileContext& cx, const MathsArgs& m);
void gen_subtract_bi_wd_wd(CompileContext& cx, const MathsArgs& m);
void gen_subtract_wd_bt_wr(CompileContext& cx, const MathsArgs& m);
void gen_subtract_wd_bt_bt(CompileContext& cx, const MathsArgs& m);
void gen_subtract_wd_bt_bi(CompileContext& cx, const MathsArgs& m);
void gen_subtract_wd_bt_wd(CompileContext& cx, const MathsArgs& m);
void gen_subtract_wd_nm_wr(CompileContext& cx, const MathsArgs& m);
void gen_subtract_wd_nm_bt(CompileContext& cx, const MathsArgs& m);
void gen_subtract_wd_nm_bi(CompileContext& cx, const MathsArgs& m);
void gen_subtract_wd_nm_wd(CompileContext& cx, const MathsArgs& m);
void gen_subtract_wd_bi_wr(CompileContext& cx, const MathsArgs& m);
void gen_subtract_wd_bi_bt(CompileContext& cx, const MathsArgs& m);
void gen_subtract_wd_bi_bi(CompileContext& cx, const MathsArgs& m);
void gen_subtract_wd_bi_wd(CompileContext& cx, const MathsArgs& m);
void gen_subtract_wd_wd_wr(CompileContext& cx, const MathsArgs& m);
void gen_subtract_wd_wd_bt(CompileContext& cx, const MathsArgs& m);
void gen_subtract_wd_wd_bi(CompileContext& cx, const MathsArgs& m);
void gen_subtract_wd_wd_wd(CompileContext& cx, const MathsArgs& m);

}  // namespace kivo
