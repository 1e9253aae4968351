/*
 * Emits the code that writes one value into a byte array element through FSR and INDF. The
 * exported generators only fix the index and value kinds and pass on to a common routine, which
 * computes the element address, loads FSR and then writes the value. Address and value both pass
 * through W, so the address must be in FSR before the value is loaded. gen_array_store takes the
 * kinds as arguments and refuses those it cannot handle.
 */
#include "compiler/codegen/array_stores.h"

#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/variable_table.h"

namespace kivo {

namespace {

// FSR holds eight bits, so it reaches 0 to 255 by itself and IRP supplies the ninth address bit.
// An array at 160 needs no IRP, one at 288 does.
constexpr int kIrpThreshold = 255;  // RAM addresses above it need IRP for FSR

// The element's address into W.
void element_address(CompileContext& cx, const std::string& a, int index_kind, const std::string& i, int ibit) {
    switch (index_kind) {
    // The index is already in W, so no code that changes W may come between its computation and
    // this store.
    case WREG:
        emit_addlw(cx, a);
        break;
    case BIT:
        // The base is loaded before the test so that the skip guards only the Addlw. Bit 0 leaves
        // the address of element 0, bit 1 adds 1 for element 1.
        emit_movlw(cx, a);
        emit_btf_sc(cx, i, ibit);
        emit_addlw(cx, "1");
        break;
    default:  // BYTE, WORD: the low byte of the index
        emit_mov_fw(cx, i);
        emit_addlw(cx, a);
        break;
    }
}

// The value into INDF.
void element_value(CompileContext& cx, int value_kind, const std::string& v, int vbit) {
    switch (value_kind) {
    case NUMBER:
        emit_movlw(cx, v);
        emit_line(cx, "\tMovwf INDF");
        break;
    case BIT:
        // The element becomes 0 first and is incremented only when the bit is set, so it ends as 0
        // or 1 whatever it held before.
        emit_line(cx, "\tClrf INDF");
        emit_btf_sc(cx, v, vbit);
        emit_line(cx, "\tIncf INDF,F");
        break;
    default:  // BYTE, WORD: the low byte of the value
        // W is free again here because the address has already gone to FSR.
        emit_mov_fw(cx, v);
        emit_line(cx, "\tMovwf INDF");
        break;
    }
}

void store(CompileContext& cx, const std::string& a, int index_kind, const std::string& i, int ibit,
           int value_kind, const std::string& v, int vbit) {
    // The decision is made at compile time from the array's start address alone, so the whole
    // array must lie on one side of the 255 boundary.
    const bool upper_half = lookup_variable_address(cx, a) > kIrpThreshold;
    element_address(cx, a, index_kind, i, ibit);
    emit_line(cx, "\tMovwf FSR");
    if (upper_half) emit_line(cx, "\tBsf STATUS,IRP");
    element_value(cx, value_kind, v, vbit);
    // IRP is cleared again so that later indirect accesses find it at 0.
    if (upper_half) emit_line(cx, "\tBcf STATUS,IRP");
}

// The two switches treat any kind they don't list as BYTE or WORD, so these tests keep other kinds
// from being handled as byte variables.
bool is_index_kind(int kind) { return kind == WREG || kind == BYTE || kind == WORD || kind == BIT; }
bool is_value_kind(int kind) { return kind == NUMBER || kind == BYTE || kind == WORD || kind == BIT; }

}  // namespace

bool gen_array_store(CompileContext& cx, const std::string& a, int index_kind, const std::string& i, int ibit,
                     int value_kind, const std::string& v, int vbit) {
    // Both kinds are tested before anything is emitted, so a false return leaves no half-written
    // store behind.
    if (!is_index_kind(index_kind) || !is_value_kind(value_kind)) return false;
    store(cx, a, index_kind, i, ibit, value_kind, v, vbit);
    return true;
}

void gen_array_store_w_byte(CompileContext& cx, const std::string& a, const std::string& v) {
    // The empty index name and bit 0 are placeholders, since the WREG case reads neither.
    store(cx, a, WREG, "", 0, BYTE, v, 0);
}

void gen_array_store_byte_num(CompileContext& cx, const std::string& a, const std::string& i, const std::string& v) {
    store(cx, a, BYTE, i, 0, NUMBER, v, 0);
}
// Emits the same code as the BYTE index form for the same names, because only the low byte of the
// index is read.
void gen_array_store_word_num(CompileContext& cx, const std::string& a, const std::string& i, const std::string& v) {
    store(cx, a, WORD, i, 0, NUMBER, v, 0);
}
void gen_array_store_bit_num(CompileContext& cx, const std::string& a, const std::string& i, int ibit,
                             const std::string& v) {
    store(cx, a, BIT, i, ibit, NUMBER, v, 0);
}

void gen_array_store_byte_byte(CompileContext& cx, const std::string& a, const std::string& i, const std::string& v) {
    store(cx, a, BYTE, i, 0, BYTE, v, 0);
}
void gen_array_store_word_byte(CompileContext& cx, const std::string& a, const std::string& i, const std::string& v) {
    store(cx, a, WORD, i, 0, BYTE, v, 0);
}
void gen_array_store_bit_byte(CompileContext& cx, const std::string& a, const std::string& i, int ibit,
                              const std::string& v) {
    store(cx, a, BIT, i, ibit, BYTE, v, 0);
}

// Only the low byte of the word is stored: 0x0105 puts 5 into the element.
void gen_array_store_byte_word(CompileContext& cx, const std::string& a, const std::string& i, const std::string& v) {
    store(cx, a, BYTE, i, 0, WORD, v, 0);
}
void gen_array_store_word_word(CompileContext& cx, const std::string& a, const std::string& i, const std::string& v) {
    store(cx, a, WORD, i, 0, WORD, v, 0);
}
void gen_array_store_bit_word(CompileContext& cx, const std::string& a, const std::string& i, int ibit,
                              const std::string& v) {
    store(cx, a, BIT, i, ibit, WORD, v, 0);
}

void gen_array_store_byte_bit(CompileContext& cx, const std::string& a, const std::string& i, const std::string& v,
                              int vbit) {
    store(cx, a, BYTE, i, 0, BIT, v, vbit);
}
void gen_array_store_word_bit(CompileContext& cx, const std::string& a, const std::string& i, const std::string& v,
                              int vbit) {
    store(cx, a, WORD, i, 0, BIT, v, vbit);
}
// With both bits 1, the value 1 goes into element 1, and element 0 is not touched.
void gen_array_store_bit_bit(CompileContext& cx, const std::string& a, const std::string& i, int ibit,
                             const std::string& v, int vbit) {
    store(cx, a, BIT, i, ibit, BIT, v, vbit);
}

}  // namespace kivo
