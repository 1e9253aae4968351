// The statement compilers that the dispatcher calls. Every function takes the
// compile context first. The built-in functions are in functions.h, array
// element access in arrays.h.
//
// The declarations (DIM, SYMBOL, DEVICE, CONFIG, ...), user macros, inline
// assembler and the "#" directives are the core's own: see
// compiler/core/declarations.h, user_macros.h, inline_asm.h and
// hash_directives.h.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// ---- statements: called by the dispatcher in pass 2, with `command_word`
// holding the statement word and `line_pos` just after it ----
void compile_busout(CompileContext& cx);
void compile_busin(CompileContext& cx);
void compile_branch(CompileContext& cx);
void compile_branchl(CompileContext& cx);
void compile_cdata(CompileContext& cx);
void compile_cls(CompileContext& cx);
void compile_cursor(CompileContext& cx);
void compile_call(CompileContext& cx);
void compile_cwrite(CompileContext& cx);
void compile_dtmfout(CompileContext& cx);
void compile_freqout(CompileContext& cx);
void compile_edata(CompileContext& cx);
void compile_ewrite(CompileContext& cx);
void compile_goto(CompileContext& cx);
void compile_gosub(CompileContext& cx);
void compile_input(CompileContext& cx);
void compile_output(CompileContext& cx);
void compile_print(CompileContext& cx);
void compile_hpwm(CompileContext& cx);
void compile_pwm(CompileContext& cx);
void compile_pulsout(CompileContext& cx);
void compile_poke(CompileContext& cx);
void compile_read(CompileContext& cx);
void compile_restore(CompileContext& cx);
void compile_rsout(CompileContext& cx);
void compile_rsin(CompileContext& cx);
void compile_servo(CompileContext& cx);
void compile_sleep(CompileContext& cx);
void compile_snooze(CompileContext& cx);
void compile_sound(CompileContext& cx);
void compile_shin(CompileContext& cx);
void compile_shout(CompileContext& cx);
void compile_str(CompileContext& cx);
void compile_serin(CompileContext& cx);
void compile_serout(CompileContext& cx);
void compile_toggle(CompileContext& cx);
void compile_high(CompileContext& cx);     // HIGH and SET
void compile_low(CompileContext& cx);      // LOW and CLEAR
void compile_inc(CompileContext& cx);      // INC and INCREMENT
void compile_dec(CompileContext& cx);      // DEC and DECREMENT
void compile_pause(CompileContext& cx);    // PAUSE and DELAYMS
void compile_pauseus(CompileContext& cx);  // PAUSEUS and DELAYUS
void compile_data(CompileContext& cx);
void compile_rem(CompileContext& cx);      // REM and every comment line
void compile_swap(CompileContext& cx);

// Block statements: compile their head, advance `line_index` and call
// compile_lines for the body, which returns their end word. Each returns the
// end word that it leaves to an enclosing block, or none.
BlockEnd compile_if(CompileContext& cx);
BlockEnd compile_while(CompileContext& cx);
BlockEnd compile_for(CompileContext& cx);
BlockEnd compile_repeat(CompileContext& cx);
void compile_next(CompileContext& cx);     // the step code at NEXT (called by FOR)

// The assignment, with the destination word in `command_word`.
void compile_assignment(CompileContext& cx);
// The assignment to an array element.
void compile_array_assign_direct(CompileContext& cx);

}  // namespace kivo
