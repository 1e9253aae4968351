// The bit, TOGGLE and SWAP generators. Everything goes through the emitters
// and move generators, so it is written in pass 2 only.
#include "compiler/codegen/bit_generators.h"

#include "compiler/codegen/moves.h"
#include "compiler/core/emitters.h"
#include "compiler/core/variable_table.h"

namespace kivo {

namespace {

// The RAM address of `name`, looked up without a message. A name missing
// from the table keeps the address of the operand the caller resolved last,
// which is the same operand.
int address_of(CompileContext& cx, const std::string& name) {
    const CurrentOperand saved = cx.current_operand;
    std::string lookup = name;
    const int address = find_variable(cx, 0, lookup) ? cx.current_operand.address : saved.address;
    cx.current_operand = saved;
    return address;
}

// W := W XOR x three times over x: x gets W's old value, W gets x's.
void exchange_through_xor(CompileContext& cx, const std::string& x) {
    emit_xorwf_f(cx, x);
    emit_xorwf_w(cx, x);
    emit_xorwf_f(cx, x);
}

// a := b and b := a by difference: W := a; W := b - a; a += W; b -= W.
void exchange_by_difference(CompileContext& cx, const std::string& a, const std::string& b) {
    emit_mov_fw(cx, a);
    emit_subwf_w(cx, b);
    emit_addwf_f(cx, a);
    emit_subwf_f(cx, b);
}

// A bit and a byte (or a word's low byte): the byte gets 0 or 1, the bit gets
// bit 0 of the byte's old value; a word's high byte is cleared.
void exchange_bit_and_byte(CompileContext& cx, const std::string& v, int bit, const std::string& byte,
                           bool byte_is_word) {
    move_bit_to_wreg(cx, v, bit);
    exchange_through_xor(cx, byte);
    if (byte_is_word) emit_clr_f(cx, byte + "H");
    move_wreg_to_bit(cx, v, bit);
}

}  // namespace

void emit_bit_mask(CompileContext& cx, int bit) { emit_movlw(cx, std::to_string(1 << (bit & 7))); }

void emit_flip_bit(CompileContext& cx, const std::string& name, int bit) {
    emit_bit_mask(cx, bit);
    emit_xorwf_f(cx, name);
}

void emit_pin_to_gen(CompileContext& cx, const std::string& port, int bit) {
    emit_movlw(cx, std::to_string(address_of(cx, port)));
    emit_mov_wf(cx, "GEN");
    emit_bit_mask(cx, bit);
    emit_mov_wf(cx, "GENH");
}

bool is_port_register_name(const std::string& name) {
    for (const char* port : {"GPIO", "PORTA", "PORTB", "PORTC", "PORTD", "PORTE"})
        if (name == port) return true;
    return false;
}

void gen_toggle_byte(CompileContext& cx, const std::string& operand) {
    const bool constant = !operand.empty() && operand[0] >= '0' && operand[0] <= '9';
    if (constant) {
        move_num_to_wreg(cx, operand);
    } else {
        emit_mov_fw(cx, operand);
    }
    cx.pass.request.need_t_gl = 1;
    emit_far_call(cx, "t@gl");
}

void gen_toggle_word(CompileContext& cx, const std::string& word) {
    emit_mov_fw(cx, word);
    cx.pass.request.need_t_gl = 1;
    emit_far_call(cx, "t@gl");
}

// Only a port pin has a TRIS bit 128 above it. For a bit of any other
// register that byte is unrelated RAM (on devices whose bank 1 mirrors bank
// 0, the very byte just flipped), so such a bit is flipped and nothing more.
void gen_toggle_bit(CompileContext& cx, const std::string& name, int bit) {
    emit_flip_bit(cx, name, bit);
    if (is_port_register_name(name))
        move_num_to_bit(cx, "0", std::to_string(address_of(cx, name) + 128), bit);
    cx.pass.request.need_t_gl = 1;
}

void gen_swap_byte_byte(CompileContext& cx, const std::string& a, const std::string& b) {
    exchange_by_difference(cx, a, b);
}

void gen_swap_byte_bit(CompileContext& cx, const std::string& a, const std::string& b, int j) {
    exchange_bit_and_byte(cx, b, j, a, false);
}

void gen_swap_byte_word(CompileContext& cx, const std::string& a, const std::string& b) {
    exchange_by_difference(cx, a, b);
    emit_clr_f(cx, high_byte_name(b));
}

void gen_swap_bit_byte(CompileContext& cx, const std::string& a, int i, const std::string& b) {
    exchange_bit_and_byte(cx, a, i, b, false);
}

void gen_swap_bit_word(CompileContext& cx, const std::string& a, int i, const std::string& b) {
    exchange_bit_and_byte(cx, a, i, b, true);
}

void gen_swap_word_byte(CompileContext& cx, const std::string& a, const std::string& b) {
    exchange_by_difference(cx, b, a);
    emit_clr_f(cx, high_byte_name(a));
}

void gen_swap_word_bit(CompileContext& cx, const std::string& a, const std::string& b, int j) {
    exchange_bit_and_byte(cx, b, j, a, true);
}

void gen_swap_word_word(CompileContext& cx, const std::string& a, const std::string& b) {
    exchange_by_difference(cx, a, b);
    const std::string a_high = high_byte_name(a);
    const std::string b_high = high_byte_name(b);
    exchange_by_difference(cx, b_high, a_high);
}

// The old a.i waits in DC. Bits in one bank are copied with plain bit
// instructions in the bank that the first test selected; bits in different
// banks also park b.j in the carry, so that each bank is selected once.
void gen_swap_bit_bit(CompileContext& cx, const std::string& a, int i, const std::string& b, int j) {
    const bool same_bank = (address_of(cx, a) & 0xFF80) == (address_of(cx, b) & 0xFF80);
    emit_clrdc(cx);
    emit_btf_sc(cx, a, i);
    emit_setdc(cx);
    if (same_bank) {
        emit_btf_sc(cx, b, j);
        emit_bsf(cx, a, i);
        emit_btf_ss(cx, b, j);
        emit_bcf(cx, a, i);
    } else {
        emit_clrc(cx);
        emit_btf_sc(cx, b, j);
        emit_setc(cx);
    }
    emit_skpndc(cx);
    emit_bsf(cx, b, j);
    emit_skpdc(cx);
    emit_bcf(cx, b, j);
    if (!same_bank) {
        emit_select_bank(cx, a);
        emit_skpnc(cx);
        emit_bsf(cx, a, i);
        emit_skpc(cx);
        emit_bcf(cx, a, i);
    }
}

}  // namespace kivo
