// Exact lines of the bit, TOGGLE and SWAP generators.
#include "compiler/codegen/bit_generators.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/codegen/codegen_fixture.h"

namespace kivo::test {
namespace {

// Each row pairs one generator call with the exact text it must write; the first field is only the
// label printed when the row fails.
struct GenCase {
    const char* what;
    // The lambda holds its operands itself and receives the context as an argument, so ExactLines
    // can run every row on a fresh fixture.
    std::function<void(CompileContext&)> run;
    const char* lines;  // tab_lines notation
};

// The byte swaps need no scratch register: with VX = 3 and VY = 10, Subwf leaves W = 7, Addwf
// makes VX 10 and Subwf makes VY 3. Swaps with a bit use three XORs, which leave the old byte in W
// for Wreg_Bit. A word that receives a byte or a bit gets its high byte cleared. When two bits are
// swapped, DC keeps the first; across banks C keeps the second too, so both are read before either
// is written. The mask of bit 9 is 1 << (9 & 7) = 2.
const GenCase kCases[] = {
    {"mask of bit 0", [](CompileContext& cx) { emit_bit_mask(cx, 0); }, "Movlw 1"},
    {"mask of bit 7", [](CompileContext& cx) { emit_bit_mask(cx, 7); }, "Movlw 128"},
    {"mask of bit 9 is taken AND 7", [](CompileContext& cx) { emit_bit_mask(cx, 9); }, "Movlw 2"},
    {"flip", [](CompileContext& cx) { emit_flip_bit(cx, "FLAGS", 4); }, "Movlw 16;Xorwf@F FLAGS"},
    {"pin into GEN:GENH", [](CompileContext& cx) { emit_pin_to_gen(cx, "PORTB", 3); },
     "Movlw 6;Mov@wf GEN;Movlw 8;Mov@wf GENH"},
    {"toggle by byte", [](CompileContext& cx) { gen_toggle_byte(cx, "VX"); }, "Mov@fw VX;F@C t@gl"},
    {"toggle constant 0", [](CompileContext& cx) { gen_toggle_byte(cx, "0"); }, "Clrw;F@C t@gl"},
    {"toggle constant 9", [](CompileContext& cx) { gen_toggle_byte(cx, "9"); }, "Movlw 9;F@C t@gl"},
    {"toggle by word", [](CompileContext& cx) { gen_toggle_word(cx, "W0"); }, "Mov@fw W0;F@C t@gl"},
    {"toggle port pin", [](CompileContext& cx) { gen_toggle_bit(cx, "PORTA", 0); },
     "Movlw 1;Xorwf@F PORTA;Bc@f 133,0"},
    {"toggle PORTB.3", [](CompileContext& cx) { gen_toggle_bit(cx, "PORTB", 3); },
     "Movlw 8;Xorwf@F PORTB;Bc@f 134,3"},
    // No TRIS register lies 128 above a variable: the bit is only flipped.
    {"toggle a variable's bit", [](CompileContext& cx) { gen_toggle_bit(cx, "FLAGS", 2); },
     "Movlw 4;Xorwf@F FLAGS"},
    {"byte, byte", [](CompileContext& cx) { gen_swap_byte_byte(cx, "VX", "VY"); },
     "Mov@fw VX;Subwf@W VY;Addwf@F VX;Subwf@F VY"},
    {"byte, bit", [](CompileContext& cx) { gen_swap_byte_bit(cx, "VX", "FLAGS", 3); },
     "Clrw;Btf@sc FLAGS,3;Movlw 1;Xorwf@F VX;Xorwf@W VX;Xorwf@F VX;Wreg_Bit FLAGS,3"},
    {"byte, word", [](CompileContext& cx) { gen_swap_byte_word(cx, "VX", "W0"); },
     "Mov@fw VX;Subwf@W W0;Addwf@F VX;Subwf@F W0;Clr@F W0H"},
    {"bit, byte", [](CompileContext& cx) { gen_swap_bit_byte(cx, "FLAGS", 1, "VY"); },
     "Clrw;Btf@sc FLAGS,1;Movlw 1;Xorwf@F VY;Xorwf@W VY;Xorwf@F VY;Wreg_Bit FLAGS,1"},
    {"bit, word", [](CompileContext& cx) { gen_swap_bit_word(cx, "FLAGS", 1, "W1"); },
     "Clrw;Btf@sc FLAGS,1;Movlw 1;Xorwf@F W1;Xorwf@W W1;Xorwf@F W1;Clr@F W1H;Wreg_Bit FLAGS,1"},
    {"word, byte", [](CompileContext& cx) { gen_swap_word_byte(cx, "W0", "VY"); },
     "Mov@fw VY;Subwf@W W0;Addwf@F VY;Subwf@F W0;Clr@F W0H"},
    {"word, bit", [](CompileContext& cx) { gen_swap_word_bit(cx, "W0", "FLAGS", 6); },
     "Clrw;Btf@sc FLAGS,6;Movlw 1;Xorwf@F W0;Xorwf@W W0;Xorwf@F W0;Clr@F W0H;Wreg_Bit FLAGS,6"},
    {"word, word: low bytes, then high bytes", [](CompileContext& cx) { gen_swap_word_word(cx, "W0", "W1"); },
     "Mov@fw W0;Subwf@W W1;Addwf@F W0;Subwf@F W1;Mov@fw W1H;Subwf@W W0H;Addwf@F W1H;Subwf@F W0H"},
    {"bit, bit of one byte", [](CompileContext& cx) { gen_swap_bit_bit(cx, "FLAGS", 0, "FLAGS", 7); },
     "Clrdc;Btf@sc FLAGS,0;Setdc;Btf@sc FLAGS,7;Bsf FLAGS,0;Btf@ss FLAGS,7;Bcf FLAGS,0;"
     "Skpndc;Bsf FLAGS,7;Skpdc;Bcf FLAGS,7"},
    {"bit, bit in one bank", [](CompileContext& cx) { gen_swap_bit_bit(cx, "VX", 1, "PORTB", 2); },
     "Clrdc;Btf@sc VX,1;Setdc;Btf@sc PORTB,2;Bsf VX,1;Btf@ss PORTB,2;Bcf VX,1;"
     "Skpndc;Bsf PORTB,2;Skpdc;Bcf PORTB,2"},
    {"bit, bit in two banks", [](CompileContext& cx) { gen_swap_bit_bit(cx, "VX", 1, "FAR", 5); },
     "Clrdc;Btf@sc VX,1;Setdc;Clrc;Btf@sc FAR,5;Setc;Skpndc;Bsf FAR,5;Skpdc;Bcf FAR,5;"
     "S@B VX;Skpnc;Bsf VX,1;Skpc;Bcf VX,1"},
};

TEST(BitGenerators, ExactLines) {
    for (const GenCase& c : kCases) {
        CodegenFixture f;
        // The fixture's own table has no ports. Address 5 is what makes the PORTA toggle end in
        // Bc@f 133,0, since 5 + 128 = 133.
        f.add("PORTA", BYTE, 5);
        // Address 6 is seen in two rows: as the Movlw 6 that goes into GEN, and as 134 = 6 + 128
        // in the PORTB.3 toggle.
        f.add("PORTB", BYTE, 6);
        c.run(f.cx);
        // The whole list is compared, so a missing, extra or reordered line fails the row, and
        // EXPECT lets the remaining rows run.
        EXPECT_EQ(f.take(), tab_lines(c.lines)) << c.what;
    }
}

// The flags build up over the calls on one context, so the order of steps matters: each check for
// 0 must stand before the call that sets its flag.
TEST(BitGenerators, RequestFlags) {
    CodegenFixture f;
    f.add("PORTA", BYTE, 5);
    gen_swap_word_word(f.cx, "W0", "W1");
    gen_swap_bit_bit(f.cx, "VX", 1, "FAR", 5);
    emit_pin_to_gen(f.cx, "PORTA", 1);
    EXPECT_EQ(f.cx.pass.request.need_t_gl, 0);
    // The in-line toggle asks for t@gl too, as every toggle does.
    gen_toggle_bit(f.cx, "PORTA", 1);
    EXPECT_EQ(f.cx.pass.request.need_t_gl, 1);
    // The in-line toggle writes no F@C line, so this flag stays 0 until the by-byte form below
    // writes one.
    EXPECT_EQ(f.cx.pass.request.need_f_c, 0);
    gen_toggle_byte(f.cx, "VX");
    EXPECT_EQ(f.cx.pass.request.need_f_c, 1);
}

// Nothing is written in pass 1.
TEST(BitGenerators, SilentInPassOne) {
    CodegenFixture f;
    // The fixture's constructor has set pass 2, so this must come before the generator calls.
    f.cx.pass_number = 1;
    gen_swap_word_word(f.cx, "W0", "W1");
    gen_toggle_bit(f.cx, "FLAGS", 1);
    EXPECT_TRUE(f.take().empty());
}

}  // namespace
}  // namespace kivo::test
