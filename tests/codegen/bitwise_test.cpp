// The "&", "|" and "^" families: exact lines of every member through the
// dispatcher, the in-place and same-bank forms, bits as 0 or 1, and the folds.
// No member calls a routine.
#include <gtest/gtest.h>

#include "tests/codegen/family_cases.h"

namespace kivo {
namespace {

using test::FamilyCase;

// A key is three two-letter kinds, for first operand, second operand and result: BT byte, NM
// number, BI bit, WD word, WR the W register. In the lines, a bit is number 3 as first operand, 5
// as second and 0 as result. The two constants cover different cases: 15 is odd with a zero high
// byte, while 4660 = 18 * 256 + 52 is even and uses both halves. So a word ANDed with 4660 into a
// word takes 52 and then 18, a BIT result needs only the constant's bit 0 (1 or 0), and 15 & 4660
// folds to 4.
const FamilyCase kAndCases[] = {
    {"BTBTWR", "VX", "VY", "", "Mov@fw VX;Andwf@W VY"},
    {"BTBTBT", "VX", "VY", "RB", "Mov@fw VX;Andwf@W VY;Mov@wf RB"},
    {"BTBTBT", "VX", "VY", "VX", "Mov@fw VY;Andwf@F VX"},
    {"BTBTBT", "VX", "VY", "VY", "Mov@fw VX;Andwf@F VY"},
    {"BTBTBI", "VX", "VY", "FLAGS", "Mov@fw VX;Andwf@W VY;Wreg_Bit FLAGS,0"},
    {"BTBTWD", "VX", "VY", "RW", "Mov@fw VX;Andwf@W VY;Mov@wf RW;Clr@F RWH"},
    {"BTNMWR", "VX", "15", "", "Movlw 15;Andwf@W VX"},
    {"BTNMWR", "VX", "4660", "", "Movlw 4660;Andwf@W VX"},
    {"BTNMBT", "VX", "15", "RB", "Movlw 15;Andwf@W VX;Mov@wf RB"},
    {"BTNMBT", "VX", "15", "VX", "Movlw 15;Andwf@F VX"},
    {"BTNMBT", "VX", "4660", "RB", "Movlw 4660;Andwf@W VX;Mov@wf RB"},
    {"BTNMBT", "VX", "4660", "VX", "Movlw 4660;Andwf@F VX"},
    {"BTNMBI", "VX", "15", "FLAGS", "Movlw 1;Andwf@W VX;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"BTNMBI", "VX", "4660", "FLAGS", "Movlw 0;Andwf@W VX;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"BTNMWD", "VX", "15", "RW", "Movlw 15;Andwf@W VX;Mov@wf RW;Clr@F RWH"},
    {"BTNMWD", "VX", "4660", "RW", "Movlw 52;Andwf@W VX;Mov@wf RW;Clr@F RWH"},
    {"BTBIWR", "VX", "FLAGS", "", "Mov@fw VX;Andlw 1;Btf@ss FLAGS,5;Clrw"},
    {"BTBIBT", "VX", "FLAGS", "RB", "Mov@fw VX;Andlw 1;Btf@ss FLAGS,5;Clrw;Mov@wf RB"},
    {"BTBIBT", "VX", "FLAGS", "VX", "Clrw;Btf@sc FLAGS,5;Movlw 1;Andwf@F VX"},
    {"BTBIBI", "VX", "FLAGS", "FLAGS", "Mov@fw VX;Andlw 1;Btf@ss FLAGS,5;Clrw;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"BTBIWD", "VX", "FLAGS", "RW", "Mov@fw VX;Andlw 1;Btf@ss FLAGS,5;Clrw;Mov@wf RW;Clr@F RWH"},
    {"BTWDWR", "VX", "W1", "", "Mov@fw VX;Andwf@W W1"},
    {"BTWDBT", "VX", "W1", "RB", "Mov@fw VX;Andwf@W W1;Mov@wf RB"},
    {"BTWDBT", "VX", "W1", "VX", "Mov@fw W1;Andwf@F VX"},
    {"BTWDBI", "VX", "W1", "FLAGS", "Mov@fw VX;Andwf@W W1;Wreg_Bit FLAGS,0"},
    {"BTWDWD", "VX", "W1", "RW", "Mov@fw VX;Andwf@W W1;Mov@wf RW;Clr@F RWH"},
    {"BTWDWD", "VX", "W1", "W1", "Mov@fw VX;Andwf@F W1;Clr@F W1H"},
    {"NMBTWR", "15", "VY", "", "Movlw 15;Andwf@W VY"},
    {"NMBTWR", "4660", "VY", "", "Movlw 4660;Andwf@W VY"},
    {"NMBTBT", "15", "VY", "RB", "Movlw 15;Andwf@W VY;Mov@wf RB"},
    {"NMBTBT", "15", "VY", "VY", "Movlw 15;Andwf@F VY"},
    {"NMBTBT", "4660", "VY", "RB", "Movlw 4660;Andwf@W VY;Mov@wf RB"},
    {"NMBTBT", "4660", "VY", "VY", "Movlw 4660;Andwf@F VY"},
    {"NMBTBI", "15", "VY", "FLAGS", "Movlw 1;Andwf@W VY;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"NMBTBI", "4660", "VY", "FLAGS", "Movlw 0;Andwf@W VY;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"NMBTWD", "15", "VY", "RW", "Movlw 15;Andwf@W VY;Mov@wf RW;Clr@F RWH"},
    {"NMBTWD", "4660", "VY", "RW", "Movlw 52;Andwf@W VY;Mov@wf RW;Clr@F RWH"},
    {"NMNMWR", "15", "15", "", "Movlw 15"},
    {"NMNMWR", "15", "4660", "", "Movlw 4"},
    {"NMNMBT", "15", "15", "RB", "Movlw 15;Mov@wf RB"},
    {"NMNMBT", "15", "4660", "RB", "Movlw 4;Mov@wf RB"},
    {"NMNMBI", "15", "15", "FLAGS", "Bs@f FLAGS,0"},
    {"NMNMBI", "15", "4660", "FLAGS", "Bc@f FLAGS,0"},
    {"NMNMWD", "15", "15", "RW", "Movlw 15;Mov@wf RW;Clr@F RWH"},
    {"NMNMWD", "15", "4660", "RW", "Movlw 4;Mov@wf RW;Clr@F RWH"},
    {"NMBIWR", "15", "FLAGS", "", "Movlw 1;Btf@ss FLAGS,5;Clrw"},
    {"NMBIWR", "4660", "FLAGS", "", "Movlw 0;Btf@ss FLAGS,5;Clrw"},
    {"NMBIBT", "15", "FLAGS", "RB", "Movlw 1;Btf@ss FLAGS,5;Clrw;Mov@wf RB"},
    {"NMBIBT", "4660", "FLAGS", "RB", "Movlw 0;Btf@ss FLAGS,5;Clrw;Mov@wf RB"},
    {"NMBIBI", "15", "FLAGS", "FLAGS", "Bit_Bit FLAGS,5,FLAGS,0"},
    {"NMBIBI", "4660", "FLAGS", "FLAGS", "Bc@f FLAGS,0"},
    {"NMBIWD", "15", "FLAGS", "RW", "Movlw 1;Btf@ss FLAGS,5;Clrw;Mov@wf RW;Clr@F RWH"},
    {"NMBIWD", "4660", "FLAGS", "RW", "Movlw 0;Btf@ss FLAGS,5;Clrw;Mov@wf RW;Clr@F RWH"},
    {"NMWDWR", "15", "W1", "", "Movlw 15;Andwf@W W1"},
    {"NMWDWR", "4660", "W1", "", "Movlw 4660;Andwf@W W1"},
    {"NMWDBT", "15", "W1", "RB", "Movlw 15;Andwf@W W1;Mov@wf RB"},
    {"NMWDBT", "4660", "W1", "RB", "Movlw 4660;Andwf@W W1;Mov@wf RB"},
    {"NMWDBI", "15", "W1", "FLAGS", "Movlw 1;Andwf@W W1;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"NMWDBI", "4660", "W1", "FLAGS", "Movlw 0;Andwf@W W1;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"NMWDWD", "15", "W1", "RW", "Movlw 15;Andwf@W W1;Mov@wf RW;Movlw 0;Andwf@W W1H;Mov@wf RWH"},
    {"NMWDWD", "15", "W1", "W1", "Movlw 15;Andwf@F W1;Movlw 0;Andwf@F W1H"},
    {"NMWDWD", "4660", "W1", "RW", "Movlw 52;Andwf@W W1;Mov@wf RW;Movlw 18;Andwf@W W1H;Mov@wf RWH"},
    {"NMWDWD", "4660", "W1", "W1", "Movlw 52;Andwf@F W1;Movlw 18;Andwf@F W1H"},
    {"BIBTWR", "FLAGS", "VY", "", "Mov@fw VY;Andlw 1;Btf@ss FLAGS,3;Clrw"},
    {"BIBTBT", "FLAGS", "VY", "RB", "Mov@fw VY;Andlw 1;Btf@ss FLAGS,3;Clrw;Mov@wf RB"},
    {"BIBTBT", "FLAGS", "VY", "VY", "Clrw;Btf@sc FLAGS,3;Movlw 1;Andwf@F VY"},
    {"BIBTBI", "FLAGS", "VY", "FLAGS", "Mov@fw VY;Andlw 1;Btf@ss FLAGS,3;Clrw;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"BIBTWD", "FLAGS", "VY", "RW", "Mov@fw VY;Andlw 1;Btf@ss FLAGS,3;Clrw;Mov@wf RW;Clr@F RWH"},
    {"BINMWR", "FLAGS", "15", "", "Movlw 1;Btf@ss FLAGS,3;Clrw"},
    {"BINMWR", "FLAGS", "4660", "", "Movlw 0;Btf@ss FLAGS,3;Clrw"},
    {"BINMBT", "FLAGS", "15", "RB", "Movlw 1;Btf@ss FLAGS,3;Clrw;Mov@wf RB"},
    {"BINMBT", "FLAGS", "4660", "RB", "Movlw 0;Btf@ss FLAGS,3;Clrw;Mov@wf RB"},
    {"BINMBI", "FLAGS", "15", "FLAGS", "Bit_Bit FLAGS,3,FLAGS,0"},
    {"BINMBI", "FLAGS", "4660", "FLAGS", "Bc@f FLAGS,0"},
    {"BINMWD", "FLAGS", "15", "RW", "Movlw 1;Btf@ss FLAGS,3;Clrw;Mov@wf RW;Clr@F RWH"},
    {"BINMWD", "FLAGS", "4660", "RW", "Movlw 0;Btf@ss FLAGS,3;Clrw;Mov@wf RW;Clr@F RWH"},
    {"BIBIWR", "FLAGS", "FLAGS", "", "Movlw 1;Btf@ss FLAGS,3;Clrw;Btf@ss FLAGS,5;Clrw"},
    {"BIBIBT", "FLAGS", "FLAGS", "RB", "Movlw 1;Btf@ss FLAGS,3;Clrw;Btf@ss FLAGS,5;Clrw;Mov@wf RB"},
    {"BIBIBI", "FLAGS", "FLAGS", "FLAGS", "Clrw;Btf@ss FLAGS,3;Addlw 1;Btf@ss FLAGS,5;Addlw 1;S@B FLAGS;Skpnz;Bsf FLAGS,0;Skpz;Bcf FLAGS,0"},
    {"BIBIWD", "FLAGS", "FLAGS", "RW", "Movlw 1;Btf@ss FLAGS,3;Clrw;Btf@ss FLAGS,5;Clrw;Mov@wf RW;Clr@F RWH"},
    {"BIWDWR", "FLAGS", "W1", "", "Mov@fw W1;Andlw 1;Btf@ss FLAGS,3;Clrw"},
    {"BIWDBT", "FLAGS", "W1", "RB", "Mov@fw W1;Andlw 1;Btf@ss FLAGS,3;Clrw;Mov@wf RB"},
    {"BIWDBI", "FLAGS", "W1", "FLAGS", "Mov@fw W1;Andlw 1;Btf@ss FLAGS,3;Clrw;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"BIWDWD", "FLAGS", "W1", "RW", "Clrw;Btf@sc FLAGS,3;Movlw 1;Andwf@W W1;Mov@wf RW;Clr@F RWH"},
    {"BIWDWD", "FLAGS", "W1", "W1", "Clrw;Btf@sc FLAGS,3;Movlw 1;Andwf@F W1;Clr@F W1H"},
    {"WDBTWR", "W0", "VY", "", "Mov@fw VY;Andwf@W W0"},
    {"WDBTBT", "W0", "VY", "RB", "Mov@fw VY;Andwf@W W0;Mov@wf RB"},
    {"WDBTBT", "W0", "VY", "VY", "Mov@fw W0;Andwf@F VY"},
    {"WDBTBI", "W0", "VY", "FLAGS", "Mov@fw VY;Andwf@W W0;Wreg_Bit FLAGS,0"},
    {"WDBTWD", "W0", "VY", "RW", "Mov@fw VY;Andwf@W W0;Mov@wf RW;Clr@F RWH"},
    {"WDBTWD", "W0", "VY", "W0", "Mov@fw VY;Andwf@F W0;Clr@F W0H"},
    {"WDNMWR", "W0", "15", "", "Movlw 15;Andwf@W W0"},
    {"WDNMWR", "W0", "4660", "", "Movlw 4660;Andwf@W W0"},
    {"WDNMBT", "W0", "15", "RB", "Movlw 15;Andwf@W W0;Mov@wf RB"},
    {"WDNMBT", "W0", "4660", "RB", "Movlw 4660;Andwf@W W0;Mov@wf RB"},
    {"WDNMBI", "W0", "15", "FLAGS", "Movlw 1;Andwf@W W0;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"WDNMBI", "W0", "4660", "FLAGS", "Movlw 0;Andwf@W W0;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"WDNMWD", "W0", "15", "RW", "Movlw 15;Andwf@W W0;Mov@wf RW;Movlw 0;Andwf@W W0H;Mov@wf RWH"},
    {"WDNMWD", "W0", "15", "W0", "Movlw 15;Andwf@F W0;Movlw 0;Andwf@F W0H"},
    {"WDNMWD", "W0", "4660", "RW", "Movlw 52;Andwf@W W0;Mov@wf RW;Movlw 18;Andwf@W W0H;Mov@wf RWH"},
    {"WDNMWD", "W0", "4660", "W0", "Movlw 52;Andwf@F W0;Movlw 18;Andwf@F W0H"},
    {"WDBIWR", "W0", "FLAGS", "", "Mov@fw W0;Andlw 1;Btf@ss FLAGS,5;Clrw"},
    {"WDBIBT", "W0", "FLAGS", "RB", "Mov@fw W0;Andlw 1;Btf@ss FLAGS,5;Clrw;Mov@wf RB"},
    {"WDBIBI", "W0", "FLAGS", "FLAGS", "Mov@fw W0;Andlw 1;Btf@ss FLAGS,5;Clrw;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"WDBIWD", "W0", "FLAGS", "RW", "Clrw;Btf@sc FLAGS,5;Movlw 1;Andwf@W W0;Mov@wf RW;Clr@F RWH"},
    {"WDBIWD", "W0", "FLAGS", "W0", "Clrw;Btf@sc FLAGS,5;Movlw 1;Andwf@F W0;Clr@F W0H"},
    {"WDWDWR", "W0", "W1", "", "Mov@fw W0;Andwf@W W1"},
    {"WDWDBT", "W0", "W1", "RB", "Mov@fw W0;Andwf@W W1;Mov@wf RB"},
    {"WDWDBI", "W0", "W1", "FLAGS", "Mov@fw W0;Andwf@W W1;Wreg_Bit FLAGS,0"},
    {"WDWDWD", "W0", "W1", "RW", "Mov@fw W0;Andwf@W W1;Mov@wf RW;Mov@fw W0H;Andwf@W W1H;Mov@wf RWH"},
    {"WDWDWD", "W0", "W1", "W0", "Mov@fw W1;Andwf@F W0;Mov@fw W1H;Andwf@F W0H"},
    {"WDWDWD", "W0", "W1", "W1", "Mov@fw W0;Andwf@F W1;Mov@fw W0H;Andwf@F W1H"},
    // A bit in another bank than the byte result: no in-place form.
    {"BTBIBT", "VX", "FAR", "VX", "Mov@fw VX;Andlw 1;Btf@ss FAR,5;Clrw;Mov@wf VX"},
    {"BIWDWD", "FAR", "W1", "W1", "Clrw;Btf@sc FAR,3;Movlw 1;Andwf@F W1;Clr@F W1H"},
};

// XOR with zero changes nothing, which decides the high bytes: a byte XORed into a word in place
// leaves the word's high byte alone, and a byte with a constant gives RWH the constant's high
// half, 0 or 18. For a BIT result an even constant reduces to a plain copy of the other operand's
// bit, and an odd one inverts it. 15 ^ 4660 is 4667 = 18 * 256 + 59, so the folded word is 59 and
// 18. The FAR rows go through W, because a skip passes over one instruction and leaves no room for
// a bank change before an in-place Xorwf.
const FamilyCase kXorCases[] = {
    {"BTBTWR", "VX", "VY", "", "Mov@fw VX;Xorwf@W VY"},
    {"BTBTBT", "VX", "VY", "RB", "Mov@fw VX;Xorwf@W VY;Mov@wf RB"},
    {"BTBTBT", "VX", "VY", "VX", "Mov@fw VY;Xorwf@F VX"},
    {"BTBTBT", "VX", "VY", "VY", "Mov@fw VX;Xorwf@F VY"},
    {"BTBTBI", "VX", "VY", "FLAGS", "Mov@fw VX;Xorwf@W VY;Wreg_Bit FLAGS,0"},
    {"BTBTWD", "VX", "VY", "RW", "Mov@fw VX;Xorwf@W VY;Mov@wf RW;Clr@F RWH"},
    {"BTNMWR", "VX", "15", "", "Movlw 15;Xorwf@W VX"},
    {"BTNMWR", "VX", "4660", "", "Movlw 4660;Xorwf@W VX"},
    {"BTNMBT", "VX", "15", "RB", "Movlw 15;Xorwf@W VX;Mov@wf RB"},
    {"BTNMBT", "VX", "15", "VX", "Movlw 15;Xorwf@F VX"},
    {"BTNMBT", "VX", "4660", "RB", "Movlw 4660;Xorwf@W VX;Mov@wf RB"},
    {"BTNMBT", "VX", "4660", "VX", "Movlw 4660;Xorwf@F VX"},
    {"BTNMBI", "VX", "15", "FLAGS", "Mov@fw VX;Xorlw 15;Wreg_Bit FLAGS,0"},
    {"BTNMBI", "VX", "4660", "FLAGS", "Byte_Bit VX,FLAGS,0"},
    {"BTNMWD", "VX", "15", "RW", "Movlw 15;Xorwf@W VX;Mov@wf RW;Mov@LF 0,RWH"},
    {"BTNMWD", "VX", "4660", "RW", "Movlw 52;Xorwf@W VX;Mov@wf RW;Mov@LF 18,RWH"},
    {"BTBIWR", "VX", "FLAGS", "", "Mov@fw VX;Btf@sc FLAGS,5;Xorlw 1"},
    {"BTBIBT", "VX", "FLAGS", "RB", "Mov@fw VX;Btf@sc FLAGS,5;Xorlw 1;Mov@wf RB"},
    {"BTBIBT", "VX", "FLAGS", "VX", "Movlw 1;Btf@sc FLAGS,5;Xorwf@F VX"},
    {"BTBIBI", "VX", "FLAGS", "FLAGS", "Mov@fw VX;Btf@sc FLAGS,5;Xorlw 1;Wreg_Bit FLAGS,0"},
    {"BTBIWD", "VX", "FLAGS", "RW", "Mov@fw VX;Btf@sc FLAGS,5;Xorlw 1;Mov@wf RW;Clr@F RWH"},
    {"BTWDWR", "VX", "W1", "", "Mov@fw VX;Xorwf@W W1"},
    {"BTWDBT", "VX", "W1", "RB", "Mov@fw VX;Xorwf@W W1;Mov@wf RB"},
    {"BTWDBT", "VX", "W1", "VX", "Mov@fw W1;Xorwf@F VX"},
    {"BTWDBI", "VX", "W1", "FLAGS", "Mov@fw VX;Xorwf@W W1;Wreg_Bit FLAGS,0"},
    {"BTWDWD", "VX", "W1", "RW", "Mov@fw VX;Xorwf@W W1;Mov@wf RW;Mov@fw W1H;Mov@wf RWH"},
    {"BTWDWD", "VX", "W1", "W1", "Mov@fw VX;Xorwf@F W1"},
    {"NMBTWR", "15", "VY", "", "Movlw 15;Xorwf@W VY"},
    {"NMBTWR", "4660", "VY", "", "Movlw 4660;Xorwf@W VY"},
    {"NMBTBT", "15", "VY", "RB", "Movlw 15;Xorwf@W VY;Mov@wf RB"},
    {"NMBTBT", "15", "VY", "VY", "Movlw 15;Xorwf@F VY"},
    {"NMBTBT", "4660", "VY", "RB", "Movlw 4660;Xorwf@W VY;Mov@wf RB"},
    {"NMBTBT", "4660", "VY", "VY", "Movlw 4660;Xorwf@F VY"},
    {"NMBTBI", "15", "VY", "FLAGS", "Mov@fw VY;Xorlw 15;Wreg_Bit FLAGS,0"},
    {"NMBTBI", "4660", "VY", "FLAGS", "Byte_Bit VY,FLAGS,0"},
    {"NMBTWD", "15", "VY", "RW", "Movlw 15;Xorwf@W VY;Mov@wf RW;Mov@LF 0,RWH"},
    {"NMBTWD", "4660", "VY", "RW", "Movlw 52;Xorwf@W VY;Mov@wf RW;Mov@LF 18,RWH"},
    {"NMNMWR", "15", "15", "", "Clrw"},
    {"NMNMWR", "15", "4660", "", "Movlw 4667"},
    {"NMNMBT", "15", "15", "RB", "Clr@F RB"},
    {"NMNMBT", "15", "4660", "RB", "Movlw 4667;Mov@wf RB"},
    {"NMNMBI", "15", "15", "FLAGS", "Bc@f FLAGS,0"},
    {"NMNMBI", "15", "4660", "FLAGS", "Bs@f FLAGS,0"},
    {"NMNMWD", "15", "15", "RW", "Clr@F RW;Clr@F RWH"},
    {"NMNMWD", "15", "4660", "RW", "Movlw 59;Mov@wf RW;Movlw 18;Mov@wf RWH"},
    {"NMBIWR", "15", "FLAGS", "", "Movlw 15;Btf@sc FLAGS,5;Xorlw 1"},
    {"NMBIWR", "4660", "FLAGS", "", "Movlw 4660;Btf@sc FLAGS,5;Xorlw 1"},
    {"NMBIBT", "15", "FLAGS", "RB", "Movlw 15;Btf@sc FLAGS,5;Xorlw 1;Mov@wf RB"},
    {"NMBIBT", "4660", "FLAGS", "RB", "Movlw 4660;Btf@sc FLAGS,5;Xorlw 1;Mov@wf RB"},
    {"NMBIBI", "15", "FLAGS", "FLAGS", "Clrw;Btf@sc FLAGS,5;Movlw 1;Xorlw 1;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"NMBIBI", "4660", "FLAGS", "FLAGS", "Bit_Bit FLAGS,5,FLAGS,0"},
    {"NMBIWD", "15", "FLAGS", "RW", "Movlw 15;Btf@sc FLAGS,5;Xorlw 1;Mov@wf RW;Mov@LF 0,RWH"},
    {"NMBIWD", "4660", "FLAGS", "RW", "Movlw 52;Btf@sc FLAGS,5;Xorlw 1;Mov@wf RW;Mov@LF 18,RWH"},
    {"NMWDWR", "15", "W1", "", "Movlw 15;Xorwf@W W1"},
    {"NMWDWR", "4660", "W1", "", "Movlw 4660;Xorwf@W W1"},
    {"NMWDBT", "15", "W1", "RB", "Movlw 15;Xorwf@W W1;Mov@wf RB"},
    {"NMWDBT", "4660", "W1", "RB", "Movlw 4660;Xorwf@W W1;Mov@wf RB"},
    {"NMWDBI", "15", "W1", "FLAGS", "Mov@fw W1;Xorlw 15;Wreg_Bit FLAGS,0"},
    {"NMWDBI", "4660", "W1", "FLAGS", "Byte_Bit W1,FLAGS,0"},
    {"NMWDWD", "15", "W1", "RW", "Movlw 15;Xorwf@W W1;Mov@wf RW;Movlw 0;Xorwf@W W1H;Mov@wf RWH"},
    {"NMWDWD", "15", "W1", "W1", "Movlw 15;Xorwf@F W1;Movlw 0;Xorwf@F W1H"},
    {"NMWDWD", "4660", "W1", "RW", "Movlw 52;Xorwf@W W1;Mov@wf RW;Movlw 18;Xorwf@W W1H;Mov@wf RWH"},
    {"NMWDWD", "4660", "W1", "W1", "Movlw 52;Xorwf@F W1;Movlw 18;Xorwf@F W1H"},
    {"BIBTWR", "FLAGS", "VY", "", "Mov@fw VY;Btf@sc FLAGS,3;Xorlw 1"},
    {"BIBTBT", "FLAGS", "VY", "RB", "Mov@fw VY;Btf@sc FLAGS,3;Xorlw 1;Mov@wf RB"},
    {"BIBTBT", "FLAGS", "VY", "VY", "Movlw 1;Btf@sc FLAGS,3;Xorwf@F VY"},
    {"BIBTBI", "FLAGS", "VY", "FLAGS", "Mov@fw VY;Andlw 1;Btf@sc FLAGS,3;Xorlw 1;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"BIBTWD", "FLAGS", "VY", "RW", "Mov@fw VY;Btf@sc FLAGS,3;Xorlw 1;Mov@wf RW;Clr@F RWH"},
    {"BINMWR", "FLAGS", "15", "", "Movlw 15;Btf@sc FLAGS,3;Xorlw 1"},
    {"BINMWR", "FLAGS", "4660", "", "Movlw 4660;Btf@sc FLAGS,3;Xorlw 1"},
    {"BINMBT", "FLAGS", "15", "RB", "Movlw 15;Btf@sc FLAGS,3;Xorlw 1;Mov@wf RB"},
    {"BINMBT", "FLAGS", "4660", "RB", "Movlw 4660;Btf@sc FLAGS,3;Xorlw 1;Mov@wf RB"},
    {"BINMBI", "FLAGS", "15", "FLAGS", "Clrw;Btf@sc FLAGS,3;Movlw 1;Xorlw 1;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"BINMBI", "FLAGS", "4660", "FLAGS", "Bit_Bit FLAGS,3,FLAGS,0"},
    {"BINMWD", "FLAGS", "15", "RW", "Movlw 15;Btf@sc FLAGS,3;Xorlw 1;Mov@wf RW;Mov@LF 0,RWH"},
    {"BINMWD", "FLAGS", "4660", "RW", "Movlw 52;Btf@sc FLAGS,3;Xorlw 1;Mov@wf RW;Mov@LF 18,RWH"},
    {"BIBIWR", "FLAGS", "FLAGS", "", "Clrw;Btf@sc FLAGS,3;Addlw 1;Btf@sc FLAGS,5;Xorlw 1"},
    {"BIBIBT", "FLAGS", "FLAGS", "RB", "Clrw;Btf@sc FLAGS,3;Addlw 1;Btf@sc FLAGS,5;Xorlw 1;Mov@wf RB"},
    {"BIBIBI", "FLAGS", "FLAGS", "FLAGS", "Clrw;Btf@sc FLAGS,3;Addlw 1;Btf@sc FLAGS,5;Xorlw 1;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"BIBIWD", "FLAGS", "FLAGS", "RW", "Clrw;Btf@sc FLAGS,3;Addlw 1;Btf@sc FLAGS,5;Xorlw 1;Mov@wf RW;Clr@F RWH"},
    {"BIWDWR", "FLAGS", "W1", "", "Mov@fw W1;Btf@sc FLAGS,3;Xorlw 1"},
    {"BIWDBT", "FLAGS", "W1", "RB", "Mov@fw W1;Btf@sc FLAGS,3;Xorlw 1;Mov@wf RB"},
    {"BIWDBI", "FLAGS", "W1", "FLAGS", "Mov@fw W1;Andlw 1;Btf@sc FLAGS,3;Xorlw 1;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"BIWDWD", "FLAGS", "W1", "RW", "Mov@fw W1;Btf@sc FLAGS,3;Xorlw 1;Mov@wf RW;Mov@fw W1H;Mov@wf RWH"},
    {"BIWDWD", "FLAGS", "W1", "W1", "Movlw 1;Btf@sc FLAGS,3;Xorwf@F W1"},
    {"WDBTWR", "W0", "VY", "", "Mov@fw VY;Xorwf@W W0"},
    {"WDBTBT", "W0", "VY", "RB", "Mov@fw VY;Xorwf@W W0;Mov@wf RB"},
    {"WDBTBT", "W0", "VY", "VY", "Mov@fw W0;Xorwf@F VY"},
    {"WDBTBI", "W0", "VY", "FLAGS", "Mov@fw VY;Xorwf@W W0;Wreg_Bit FLAGS,0"},
    {"WDBTWD", "W0", "VY", "RW", "Mov@fw VY;Xorwf@W W0;Mov@wf RW;Mov@fw W0H;Mov@wf RWH"},
    {"WDBTWD", "W0", "VY", "W0", "Mov@fw VY;Xorwf@F W0"},
    {"WDNMWR", "W0", "15", "", "Movlw 15;Xorwf@W W0"},
    {"WDNMWR", "W0", "4660", "", "Movlw 4660;Xorwf@W W0"},
    {"WDNMBT", "W0", "15", "RB", "Movlw 15;Xorwf@W W0;Mov@wf RB"},
    {"WDNMBT", "W0", "4660", "RB", "Movlw 4660;Xorwf@W W0;Mov@wf RB"},
    {"WDNMBI", "W0", "15", "FLAGS", "Mov@fw W0;Xorlw 15;Wreg_Bit FLAGS,0"},
    {"WDNMBI", "W0", "4660", "FLAGS", "Byte_Bit W0,FLAGS,0"},
    {"WDNMWD", "W0", "15", "RW", "Movlw 15;Xorwf@W W0;Mov@wf RW;Movlw 0;Xorwf@W W0H;Mov@wf RWH"},
    {"WDNMWD", "W0", "15", "W0", "Movlw 15;Xorwf@F W0;Movlw 0;Xorwf@F W0H"},
    {"WDNMWD", "W0", "4660", "RW", "Movlw 52;Xorwf@W W0;Mov@wf RW;Movlw 18;Xorwf@W W0H;Mov@wf RWH"},
    {"WDNMWD", "W0", "4660", "W0", "Movlw 52;Xorwf@F W0;Movlw 18;Xorwf@F W0H"},
    {"WDBIWR", "W0", "FLAGS", "", "Mov@fw W0;Btf@sc FLAGS,5;Xorlw 1"},
    {"WDBIBT", "W0", "FLAGS", "RB", "Mov@fw W0;Btf@sc FLAGS,5;Xorlw 1;Mov@wf RB"},
    {"WDBIBI", "W0", "FLAGS", "FLAGS", "Mov@fw W0;Andlw 1;Btf@sc FLAGS,5;Xorlw 1;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"WDBIWD", "W0", "FLAGS", "RW", "Mov@fw W0;Btf@sc FLAGS,5;Xorlw 1;Mov@wf RW;Mov@fw W0H;Mov@wf RWH"},
    {"WDBIWD", "W0", "FLAGS", "W0", "Movlw 1;Btf@sc FLAGS,5;Xorwf@F W0"},
    {"WDWDWR", "W0", "W1", "", "Mov@fw W0;Xorwf@W W1"},
    {"WDWDBT", "W0", "W1", "RB", "Mov@fw W0;Xorwf@W W1;Mov@wf RB"},
    {"WDWDBI", "W0", "W1", "FLAGS", "Mov@fw W0;Xorwf@W W1;Wreg_Bit FLAGS,0"},
    {"WDWDWD", "W0", "W1", "RW", "Mov@fw W0;Xorwf@W W1;Mov@wf RW;Mov@fw W0H;Xorwf@W W1H;Mov@wf RWH"},
    {"WDWDWD", "W0", "W1", "W0", "Mov@fw W1;Xorwf@F W0;Mov@fw W1H;Xorwf@F W0H"},
    {"WDWDWD", "W0", "W1", "W1", "Mov@fw W0;Xorwf@F W1;Mov@fw W0H;Xorwf@F W1H"},
    {"BTBIBT", "VX", "FAR", "VX", "Mov@fw VX;Btf@sc FAR,5;Xorlw 1;Mov@wf VX"},
    {"BIBTBT", "FAR", "VY", "VY", "Mov@fw VY;Btf@sc FAR,3;Xorlw 1;Mov@wf VY"},
    {"BIWDWD", "FAR", "W1", "W1", "Mov@fw W1;Btf@sc FAR,3;Xorlw 1;Mov@wf W1;Mov@ff W1H"},
    {"WDBIWD", "W0", "FAR", "W0", "Mov@fw W0;Btf@sc FAR,5;Xorlw 1;Mov@wf W0;Mov@ff W0H"},
};

// Where "|" does not write the "^" lines with Iorwf / Iorlw: an odd constant
// with a bit, or with a word, into a BIT sets the result.
const FamilyCase kOrOwnCases[] = {
    {"NMBIBI", "15", "FLAGS", "FLAGS", "Bs@f FLAGS,0"},
    {"BINMBI", "FLAGS", "15", "FLAGS", "Bs@f FLAGS,0"},
    {"NMWDBI", "15", "W1", "FLAGS", "Bs@f FLAGS,0"},
    {"NMNMWR", "15", "4660", "", "Movlw 4671"},
    {"NMNMBT", "15", "15", "RB", "Movlw 15;Mov@wf RB"},
    {"NMNMBI", "15", "4660", "FLAGS", "Bs@f FLAGS,0"},
    {"NMNMWD", "15", "4660", "RW", "Movlw 63;Mov@wf RW;Movlw 18;Mov@wf RWH"},
};

// Derives the expected "|" lines from the "^" ones. The text is taken by value, so the table row
// keeps its own: "Movlw 15;Xorwf@W VX" comes back as "Movlw 15;Iorwf@W VX".
std::string as_or(std::string lines) {
    // These are the only XOR mnemonics in kXorCases. A new row that used a different one would
    // pass through unchanged until it is added here.
    for (const char* from : {"Xorwf", "Xorlw"}) {
        // The search resumes at the spot just rewritten, which now begins with Ior and cannot
        // match again, so the loop moves forward and ends when find returns npos.
        for (std::size_t at = lines.find(from); at != std::string::npos; at = lines.find(from, at)) {
            // Three letters replace three, so the tail of the mnemonic and its operands, such as
            // wf@F VX, stay as they are.
            lines.replace(at, 3, "Ior");
        }
    }
    // Text without an XOR mnemonic comes back unchanged, and that is right for rows such as
    // Byte_Bit VX,FLAGS,0: bit 0 of 4660 is 0, and both x ^ 0 and x | 0 give x.
    return lines;
}

// The folds differ by their values, and are listed above.
bool or_has_own_lines(const FamilyCase& c) {
    // With two constants the row holds a computed value that no change of mnemonic can turn into
    // the other: 15 ^ 15 clears RB, while 15 | 15 loads 15 into it. These rows are all left out of
    // the conversion, and kOrOwnCases supplies one for each of the four result kinds.
    if (std::string(c.key).substr(0, 4) == "NMNM") return true;
    // This search finds the three BIT results with the constant 15. An odd constant sets bit 0
    // whatever the other operand holds, so "|" writes a single Bs@f and does not read that
    // operand.
    for (const auto& own : kOrOwnCases) {
        // The key alone would match too much: NMWDBI has a row with 15, which "|" folds, and one
        // with 4660, which still follows the "^" lines. Building std::string on one side makes
        // this a comparison of text, not of pointers.
        if (std::string(own.key) == c.key && std::string(own.a) == c.a && std::string(own.b) == c.b &&
            std::string(own.r) == c.r)
            return true;
    }
    // Operand order counts here. NMWDBI with 15 is folded, but WDNMBI, BTNMBI and NMBTBI with 15
    // reach this point and are expected to write Iorlw 15 followed by Wreg_Bit.
    return false;
}

// Operator number 7 selects "&". Where a BIT result is taken from the Z flag, S@B sets the bank
// first, so that each skip passes over just one instruction; then Skpnz guards Bcf and Skpz guards
// Bsf, and exactly one of them runs. BIBIBI turns this round: W counts the operand bits that are
// clear, so zero means both are set and leads to Bsf. Rows whose result is also an operand mostly
// expect the @F form, which writes the result straight back without a Mov@wf.
TEST(Bitwise, EveryAndMemberWritesItsLines) {
    // 64 is 4 first kinds times 4 second kinds times 4 result kinds. The helper returns a set of
    // keys, so the three BTBTBT rows count once, and a combination without a row makes the number
    // fall short.
    EXPECT_EQ(test::expect_family_cases(7, kAndCases, &RequestFlags::need_f_c).size(), 64u);
}

// Operator number 9 selects "^". A bit operand is worked in by Btf@sc and Xorlw 1, which flips bit
// 0 of W only if the bit is set: a byte of 6 with a set bit gives 7, and 7 gives 6. The in-place
// form loads 1 first and lets the skip pass over Xorwf@F, so the variable is not written when the
// bit is clear.
TEST(Bitwise, EveryXorMemberWritesItsLines) {
    // BIBTBI needs its Andlw 1 because its last step tests Z, which looks at all of W: without the
    // mask, a byte of 6 and a clear bit would set the result. BTBIBI has the same kinds of operand
    // the other way round but ends in Wreg_Bit and has no mask, so the lines of one order cannot
    // be assumed for the other. Again all 4 * 4 * 4 keys must appear.
    EXPECT_EQ(test::expect_family_cases(9, kXorCases, &RequestFlags::need_f_c).size(), 64u);
}

// Operator number 8 is covered from two sources: the rows written out in kOrOwnCases, and the rows
// of kXorCases after as_or. Editing a "^" row therefore also changes what "|" is expected to
// write, unless or_has_own_lines holds that row back.
TEST(Bitwise, OrWritesTheXorLinesWithItsOwnMnemonics) {
    // The set starts with the keys of the hand-written rows and the loop adds its own. A key found
    // in both sources counts once, as NMBIBI does, with 15 here and 4660 in the loop.
    std::set<std::string> keys = test::expect_family_cases(8, kOrOwnCases, &RequestFlags::need_f_c);
    for (const auto& c : kXorCases) {
        // For the three BIT keys this drops only the row with 15; their rows with 4660 still go
        // through the conversion below.
        if (or_has_own_lines(c)) continue;
        // A new fixture for each row keeps the lines and host messages of one row out of the
        // checks of the next.
        test::FamilyFixture f;
        // The operands and result of the "^" row are used as they stand; only the operator number
        // and the expected text change.
        EXPECT_EQ(f.run_case(8, c), test::tab_lines(as_or(c.lines))) << c.key << " " << c.a << "," << c.b;
        // Matching lines are not enough: a row also fails if the compiler reported anything to the
        // host while writing them.
        EXPECT_TRUE(f.host.messages.empty()) << c.key;
        // EXPECT does not stop the loop, so the key is recorded even when a check above has
        // failed. The count below measures which combinations were tried, not which ones passed.
        keys.insert(c.key);
    }
    // The loop brings 60 keys, and the 4 NMNM keys come from kOrOwnCases alone; its other 3 keys
    // are already among the 60. Removing one of the NMNM rows there would bring the count down to
    // 63.
    EXPECT_EQ(keys.size(), 64u);
}

}  // namespace
}  // namespace kivo
