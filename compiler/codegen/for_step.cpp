/*
 * Emits PIC instructions that step a loop variable in place and branch back to the continue label
 * as long as the result did not wrap. gen_for_step chooses a generator from a table; that
 * generator works from the low byte to the high one and reads the outcome from the STATUS flags C
 * and Z. The sequences depend on moves and literal loads leaving C alone, so an instruction added
 * between an addition and its test must not change the flag being tested. Exit labels are numbered
 * from a counter held in the pass state.
 */
#include "compiler/codegen/for_step.h"

#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/labels.h"

namespace kivo {

namespace {

constexpr int kCarry = 0;  // STATUS bits
constexpr int kZero = 2;

std::string high(const std::string& name) { return name + "H"; }

// Takes the next local label number: "N@Lab<n>".
std::string take_step_label(CompileContext& cx) {
    // Advancing before use gives every call a fresh number, so two loops in one pass cannot share
    // an exit label.
    ++cx.pass.labels.step_counter;
    return local_label(cx, "N@Lab" + std::to_string(cx.pass.labels.step_counter));
}

// A skip passes over one instruction only. With several code pages a jump may need page-select
// instructions in front of it, so the skip-then-goto forms are kept for single-page devices.
bool one_code_page(const CompileContext& cx) { return cx.device.info.code_pages <= 1; }

struct Constant {
    int value;
    std::string lo;
    std::string hi;
};

Constant split(const std::string& text) {
    // The text 1000 becomes lo "232" and hi "3", since 3 * 256 + 232 = 1000.
    const int k = number_text_value(text);
    return {k, std::to_string(k & 255), std::to_string(k >> 8)};
}

}  // namespace

// ---- counting up: continue while nothing carries out of the top byte ----

void gen_for_step_up_byte_byte(CompileContext& cx, const std::string& v, const std::string& s,
                               const std::string& cont) {
    emit_mov_fw(cx, s);
    emit_addwf_f(cx, v);
    // C is clear while the sum fits: 250 + 5 = 255 jumps back, 250 + 6 wraps to 0 with C set and
    // falls through.
    emit_test_goto(cx, 0, "STATUS", kCarry, cont);
}

void gen_for_step_up_byte_num(CompileContext& cx, const std::string& v, const std::string& s,
                              const std::string& cont) {
    const Constant k = split(s);
    if (k.value == 1) {
        if (one_code_page(cx)) {
            // Incfsz skips the jump when 255 becomes 0, which ends the loop without a flag test.
            emit_incfsz_f(cx, v);
            emit_goto(cx, cont);
        } else {
            emit_incf_f(cx, v);
            // An increment does not change C, so the wrap to 0 has to be read from Z.
            emit_test_goto(cx, 0, "STATUS", kZero, cont);
        }
        return;
    }
    if (k.value > 255) return;  // always wraps a byte: leave at NEXT
    emit_movlw(cx, s);
    emit_addwf_f(cx, v);
    emit_test_goto(cx, 0, "STATUS", kCarry, cont);
}

void gen_for_step_up_byte_word(CompileContext& cx, const std::string& v, const std::string& s,
                               const std::string& cont) {
    const std::string nl = take_step_label(cx);
    emit_mov_fw(cx, s);
    emit_addwf_f(cx, v);
    // Loading the step's high byte sets Z from its value but keeps the C of the addition, so both
    // conditions can be tested one after the other.
    emit_mov_fw(cx, high(s));
    emit_test_goto(cx, 0, "STATUS", kZero, nl);  // a step of 256 or more always wraps
    emit_test_goto(cx, 0, "STATUS", kCarry, cont);
    emit_label(cx, nl);
}

void gen_for_step_up_word_byte(CompileContext& cx, const std::string& v, const std::string& s,
                               const std::string& cont) {
    emit_mov_fw(cx, s);
    emit_addwf_f(cx, v);
    emit_test_goto(cx, 0, "STATUS", kCarry, cont);
    // Reached only when the low byte carried. The high byte grows by one, and Z then tells whether
    // it went from 255 to 0, that is, past 65535.
    emit_incf_f(cx, high(v));
    emit_test_goto(cx, 0, "STATUS", kZero, cont);
}

void gen_for_step_up_word_num(CompileContext& cx, const std::string& v, const std::string& s,
                              const std::string& cont) {
    const std::string nl = take_step_label(cx);
    const Constant k = split(s);
    if (k.value == 1) {
        emit_incf_f(cx, v);
        emit_select_bank(cx, high(v));  // before the skip, so the skipped line is one word
        // A low byte that is not 0 skips the high increment and goes straight to the jump. At 0
        // the high byte is incremented, and a wrap there skips the jump.
        emit_skpnz(cx);
        if (one_code_page(cx)) {
            emit_line(cx, "\tIncfsz " + high(v));
            emit_goto(cx, cont);
        } else {
            emit_line(cx, "\tIncf " + high(v));
            // Z serves both paths: it is clear when the low byte did not wrap, and otherwise
            // describes the high byte just incremented.
            emit_test_goto(cx, 0, "STATUS", kZero, cont);
        }
        return;
    }
    if (k.value <= 255) {
        move_num_to_wreg(cx, s);
        emit_addwf_f(cx, v);
        emit_test_goto(cx, 0, "STATUS", kCarry, cont);
        if (one_code_page(cx)) {
            emit_incfsz_f(cx, high(v));
            emit_goto(cx, cont);
        } else {
            emit_incf_f(cx, high(v));
            emit_test_goto(cx, 0, "STATUS", kZero, cont);
        }
        return;
    }
    emit_select_bank(cx, high(v));
    emit_movlw(cx, k.lo);
    emit_addwf_f(cx, v);
    emit_movlw(cx, k.hi);
    emit_skpnc(cx);
    emit_addlw(cx, "1");
    // C can be set here only if the low byte carried and the step's high byte was 255, so that W
    // became 0. The variable has certainly wrapped then, but adding 0 to the high byte would clear
    // C and keep the loop running, hence the early exit. Example: 1 + 65535.
    emit_test_goto(cx, 1, "STATUS", kCarry, nl);
    emit_addwf_f(cx, high(v));
    emit_test_goto(cx, 0, "STATUS", kCarry, cont);
    emit_label(cx, nl);
}

void gen_for_step_up_word_word(CompileContext& cx, const std::string& v, const std::string& s,
                               const std::string& cont) {
    const std::string nl = take_step_label(cx);
    emit_mov_fw(cx, s);
    emit_addwf_f(cx, v);
    emit_mov_fw(cx, high(s));
    emit_skpnc(cx);
    emit_addlw(cx, "1");
    // Same early exit as for a constant step: a high byte of 255 plus the carry gives 0 and would
    // hide the wrap from the next addition.
    emit_test_goto(cx, 1, "STATUS", kCarry, nl);
    emit_addwf_f(cx, high(v));
    emit_test_goto(cx, 0, "STATUS", kCarry, cont);
    emit_label(cx, nl);
}

// ---- counting down: continue while nothing borrows (C stays set) ----

void gen_for_step_down_byte_byte(CompileContext& cx, const std::string& v, const std::string& s,
                                 const std::string& cont) {
    emit_mov_fw(cx, s);
    emit_subwf_f(cx, v);
    // A PIC subtraction sets C when there is no borrow: 5 - 5 leaves 0 and loops again, 5 - 6
    // clears C and ends.
    emit_test_goto(cx, 1, "STATUS", kCarry, cont);
}

void gen_for_step_down_byte_num(CompileContext& cx, const std::string& v, const std::string& s,
                                const std::string& cont) {
    if (number_text_value(s) > 255) return;  // always borrows on a byte
    move_num_to_wreg(cx, s);
    emit_subwf_f(cx, v);
    emit_test_goto(cx, 1, "STATUS", kCarry, cont);
}

void gen_for_step_down_byte_word(CompileContext& cx, const std::string& v, const std::string& s,
                                 const std::string& cont) {
    const std::string nl = take_step_label(cx);
    emit_mov_fw(cx, s);
    emit_subwf_f(cx, v);
    emit_mov_fw(cx, high(s));
    // A nonzero high byte means a step of at least 256, more than a byte can give up, so the loop
    // ends whatever C says.
    emit_test_goto(cx, 0, "STATUS", kZero, nl);
    emit_test_goto(cx, 1, "STATUS", kCarry, cont);
    emit_label(cx, nl);
}

void gen_for_step_down_word_byte(CompileContext& cx, const std::string& v, const std::string& s,
                                 const std::string& cont) {
    emit_mov_fw(cx, s);
    emit_subwf_f(cx, v);
    emit_movlw(cx, "1");
    // With no borrow the high byte is left alone and C is still set for the test. With a borrow, 1
    // is taken from it and C is renewed: 256 - 1 gives 255 and continues, 0 - 1 borrows again and
    // ends.
    emit_skpc(cx);
    emit_subwf_f(cx, high(v));
    emit_test_goto(cx, 1, "STATUS", kCarry, cont);
}

void gen_for_step_down_word_num(CompileContext& cx, const std::string& v, const std::string& s,
                                const std::string& cont) {
    // Both numbers are taken before the step is examined, so a step of 1 uses them up without
    // placing either label.
    const std::string nl1 = take_step_label(cx);
    const std::string nl2 = take_step_label(cx);
    const Constant k = split(s);
    if (k.value == 1) {
        emit_movlw(cx, "1");
        emit_subwf_f(cx, v);
        emit_skpc(cx);
        // W still holds the 1 loaded for the low byte and serves as the borrow here.
        emit_subwf_f(cx, high(v));
        emit_test_goto(cx, 1, "STATUS", kCarry, cont);
        return;
    }
    emit_movlw(cx, k.lo);
    emit_subwf_f(cx, v);
    emit_movlw(cx, k.hi);
    emit_test_goto(cx, 1, "STATUS", kCarry, nl1);
    // The borrow is added to the amount to subtract. For 768 - 257 the low byte gives 0 - 1 = 255
    // with a borrow, W becomes 1 + 1 = 2, and the high byte 3 - 2 = 1, which makes 511.
    emit_addlw(cx, "1");
    // C set means 255 + 1 became 0: a full 256 would have to leave the high byte, so the loop ends
    // without subtracting.
    emit_test_goto(cx, 1, "STATUS", kCarry, nl2);
    emit_label(cx, nl1);
    emit_subwf_f(cx, high(v));
    emit_test_goto(cx, 1, "STATUS", kCarry, cont);
    emit_label(cx, nl2);
}

void gen_for_step_down_word_word(CompileContext& cx, const std::string& v, const std::string& s,
                                 const std::string& cont) {
    const std::string nl1 = take_step_label(cx);
    const std::string nl2 = take_step_label(cx);
    emit_mov_fw(cx, s);
    emit_subwf_f(cx, v);
    emit_mov_fw(cx, high(s));
    // Without a borrow the high byte of the step is used unchanged, and the correction below is
    // jumped over.
    emit_test_goto(cx, 1, "STATUS", kCarry, nl1);
    emit_addlw(cx, "1");
    emit_test_goto(cx, 1, "STATUS", kCarry, nl2);
    emit_label(cx, nl1);
    emit_subwf_f(cx, high(v));
    emit_test_goto(cx, 1, "STATUS", kCarry, cont);
    emit_line(cx, nl2);  // bare: the loop's exit label, with its bank reset, follows at once
}

bool gen_for_step(CompileContext& cx, bool down, int var_kind, const std::string& v, int step_kind,
                  const std::string& s, const std::string& cont) {
    using Gen = void (*)(CompileContext&, const std::string&, const std::string&, const std::string&);
    // [direction][variable BYTE, WORD][step BYTE, WORD, NUMBER]
    static constexpr Gen kTable[2][2][3] = {
        {{gen_for_step_up_byte_byte, gen_for_step_up_byte_word, gen_for_step_up_byte_num},
         {gen_for_step_up_word_byte, gen_for_step_up_word_word, gen_for_step_up_word_num}},
        {{gen_for_step_down_byte_byte, gen_for_step_down_byte_word, gen_for_step_down_byte_num},
         {gen_for_step_down_word_byte, gen_for_step_down_word_word, gen_for_step_down_word_num}},
    };
    // Kinds are checked before a generator runs, so a refused call writes no code and takes no
    // label number.
    if (var_kind != BYTE && var_kind != WORD) return false;
    int step = -1;
    if (step_kind == BYTE) step = 0;
    if (step_kind == WORD) step = 1;
    if (step_kind == NUMBER) step = 2;
    if (step < 0) return false;
    kTable[down ? 1 : 0][var_kind == WORD ? 1 : 0][step](cx, v, s, cont);
    return true;
}

}  // namespace kivo
