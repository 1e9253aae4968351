/*
 * Turns each copy between W, a constant, a byte, a bit and a word into instructions or assembler
 * macro lines, written in order through the emitters. W is the one shared working register: a copy
 * between two different bytes passes through it, so a value waiting in W has to be stored before
 * such a copy, and a result wanted in W has to be loaded last. Larger moves are built from the
 * smaller ones, and the three operand functions at the end pick a move by the operand's kind.
 * Widening a byte, a bit or W to a word clears the high byte, while a constant keeps its sign.
 */
#include "compiler/codegen/moves.h"

#include <cctype>
#include <cstdint>

#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/variable_table.h"

namespace kivo {

namespace {

// A number text has no table address (the lookup leaves whatever an earlier one
// found), so it is the same place only as the very same text.
bool is_number_text(const std::string& text) {
    return !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '$' || text[0] == '%');
}

// Two different names placed at one address count as the same place, which a comparison of the
// names alone would miss.
bool same_address(CompileContext& cx, const std::string& a, const std::string& b) {
    if (is_number_text(a) || is_number_text(b)) return a == b;
    return lookup_variable_address(cx, a) == lookup_variable_address(cx, b);
}

}  // namespace

// Traced: " -12ab" skips the blank, notes the sign, collects 12, stops at the "a" and gives -12.
// "4294967295" fills all 32 bits and comes back as -1.
int number_text_value(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint32_t value = 0;  // unsigned arithmetic wraps without undefined behaviour
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
        ++i;
    }
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

void move_wreg_to_byte(CompileContext& cx, const std::string& byte) { emit_mov_wf(cx, byte); }

// The tab keeps the macro's word out of column 1, where the assembler would read it as a label.
void move_wreg_to_bit(CompileContext& cx, const std::string& v, int b) {
    emit_line(cx, "\tWreg_Bit " + v + "," + std::to_string(b));
}

void move_wreg_to_word(CompileContext& cx, const std::string& word) {
    emit_mov_wf(cx, word);
    emit_clr_f(cx, word + "H");
}

void move_num_to_wreg(CompileContext& cx, const std::string& num) {
    if (number_text_value(num) == 0) {
        emit_clrw(cx);
    } else {
        emit_movlw(cx, num);
    }
}

// W is overwritten only for a nonzero constant; a zero clears the byte directly. Callers cannot
// count on W holding the constant afterwards.
void move_num_to_byte(CompileContext& cx, const std::string& num, const std::string& byte) {
    if (number_text_value(num) == 0) {
        emit_clr_f(cx, byte);
    } else {
        emit_movlw(cx, num);
        emit_mov_wf(cx, byte);
    }
}

void move_num_to_bit(CompileContext& cx, const std::string& num, const std::string& v, int b) {
    // Only the lowest bit counts: 6 clears the target bit, 7 and -1 set it.
    if (number_text_value(num) & 1) {
        emit_bs_f(cx, v, b);
    } else {
        emit_bc_f(cx, v, b);
    }
}

void move_num_to_word(CompileContext& cx, const std::string& num, const std::string& word) {
    const int n = number_text_value(num);
    const int low = n & 255;
    // 300 splits into low 44 and high 1; -300 splits into low 212 and high -2, since -2 * 256 +
    // 212 = -300. A small negative number such as -1 therefore has high -1, not 0, and takes the
    // load branch below.
    const int high = n >> 8;  // the sign is kept
    const std::string high_byte = word + "H";
    if (low == 0) {
        emit_clr_f(cx, word);
    } else {
        emit_movlw(cx, std::to_string(low));
        emit_mov_wf(cx, word);
    }
    if (high == 0) {
        emit_clr_f(cx, high_byte);
    } else {
        emit_movlw(cx, std::to_string(high));
        emit_mov_wf(cx, high_byte);
    }
}

void move_byte_to_wreg(CompileContext& cx, const std::string& byte) { emit_mov_fw(cx, byte); }

void move_byte_to_byte(CompileContext& cx, const std::string& src, const std::string& dst) {
    // Source and target at one address need no transfer, so W is not loaded here, whereas the
    // other branch leaves the value in W.
    if (same_address(cx, src, dst)) {
        emit_mov_ff(cx, src);
    } else {
        emit_mov_fw(cx, src);
        emit_mov_wf(cx, dst);
    }
}

void move_byte_to_bit(CompileContext& cx, const std::string& byte, const std::string& v, int b) {
    emit_line(cx, "\tByte_Bit " + byte + "," + v + "," + std::to_string(b));
}

void move_byte_to_word(CompileContext& cx, const std::string& byte, const std::string& word) {
    emit_mov_fw(cx, byte);
    // The low byte is stored before the high byte is cleared, so the source may be the word's own
    // high byte: its value has been read by then.
    emit_mov_wf(cx, word);
    emit_clr_f(cx, word + "H");
}

void move_bit_to_wreg(CompileContext& cx, const std::string& v, int b) {
    // W starts at 0 and the bit test skips the load of 1 when the bit is clear, leaving exactly 0
    // or 1. The load has to stay a single instruction directly after the test, because the skip
    // covers just one.
    emit_clrw(cx);
    emit_btf_sc(cx, v, b);
    emit_movlw(cx, "1");
}

void move_bit_to_byte(CompileContext& cx, const std::string& v, int b, const std::string& byte) {
    move_bit_to_wreg(cx, v, b);
    emit_mov_wf(cx, byte);
}

void move_bit_to_bit(CompileContext& cx, const std::string& v, int b, const std::string& u, int c) {
    emit_line(cx, "\tBit_Bit " + v + "," + std::to_string(b) + "," + u + "," + std::to_string(c));
}

void move_bit_to_word(CompileContext& cx, const std::string& v, int b, const std::string& word) {
    move_bit_to_wreg(cx, v, b);
    move_wreg_to_word(cx, word);
}

void move_word_to_wreg(CompileContext& cx, const std::string& word) { emit_mov_fw(cx, word); }

void move_word_to_byte(CompileContext& cx, const std::string& word, const std::string& byte) {
    // A word's name is also its low byte's name, so this is a plain byte copy and the high byte is
    // dropped: 300 arrives as 44.
    move_byte_to_byte(cx, word, byte);
}

void move_word_to_bit(CompileContext& cx, const std::string& word, const std::string& v, int b) {
    move_byte_to_bit(cx, word, v, b);
}

void move_word_to_word(CompileContext& cx, const std::string& src, const std::string& dst) {
    // Unlike the byte copy, a word copied onto itself writes no instruction at all.
    if (same_address(cx, src, dst)) return;
    move_byte_to_byte(cx, src + "H", dst + "H");
    move_byte_to_byte(cx, src, dst);
}

void move_wreg_and_high_to_word(CompileContext& cx, const std::string& src, const std::string& dst) {
    // W holds the low byte and has to be stored first, because copying the high byte may overwrite
    // W.
    emit_mov_wf(cx, dst);
    move_byte_to_byte(cx, src + "H", dst + "H");
}

void move_word_to_wreg_and_high(CompileContext& cx, const std::string& src, const std::string& dst) {
    move_byte_to_byte(cx, src + "H", dst + "H");
    move_byte_to_wreg(cx, src);
}

// A word operand delivers only its low byte here, and `bit` is read for a BIT alone.
bool move_operand_to_wreg(CompileContext& cx, int kind, const std::string& name, int bit) {
    switch (kind) {
        case NUMBER: move_num_to_wreg(cx, name); return true;
        case BYTE: move_byte_to_wreg(cx, name); return true;
        case WORD: move_word_to_wreg(cx, name); return true;
        case BIT: move_bit_to_wreg(cx, name, bit); return true;
        default: return false;
    }
}

bool move_operand_to_byte(CompileContext& cx, int kind, const std::string& name, int bit, const std::string& byte) {
    switch (kind) {
        case NUMBER: move_num_to_byte(cx, name, byte); return true;
        case BYTE: move_byte_to_byte(cx, name, byte); return true;
        case WORD: move_word_to_byte(cx, name, byte); return true;
        case BIT: move_bit_to_byte(cx, name, bit, byte); return true;
        default: return false;
    }
}

bool move_operand_to_word(CompileContext& cx, int kind, const std::string& name, int bit, const std::string& word) {
    switch (kind) {
        case NUMBER: move_num_to_word(cx, name, word); return true;
        case BYTE: move_byte_to_word(cx, name, word); return true;
        case WORD: move_word_to_word(cx, name, word); return true;
        case BIT: move_bit_to_word(cx, name, bit, word); return true;
        default: return false;
    }
}

}  // namespace kivo
