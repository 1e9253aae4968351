// The table of "-" cases through the dispatcher, shared by the
// exact-line tests and the simulator test that assembles them all.
#pragma once

namespace kivo {

// One "-" through the dispatcher: key, left (name, bit), right (name, bit),
// result (name, bit), and the lines in the generator-table notation.
struct SubtractCase {
    // Three pairs of letters give the kind of the left operand, the right operand and the result:
    // BT a byte, NM a number, BI a bit, WD a word, and WR a result left in W. "WDNMBT" is thus W0
    // minus a number into RB. Rows may share a key, because one member picks its lines by its
    // operands: BTBTBT has a row each for a result in VX, in VY and in RB.
    const char* key;
    // Numbers are passed as text and may be larger than a byte. NMBTWD splits 300 into low byte 44
    // and high byte 1. With VY = 50, Sublw 44 gives 250 and clears the carry, so Addlw -1 takes
    // the high byte from 1 to 0 and the word is 250.
    const char* a;
    // Stays 0 in the rows whose left operand is not a bit. A set bit counts as 1: BINMWD with
    // FLAGS.3 set loads 1 and adds -5, which gives 252 without a carry, so the high byte stays 255
    // and the word is -4.
    int i;
    // Taking away 1 can be a single Decf, but decf leaves the carry as it was. WDNMWD needs the
    // borrow for its high byte, so it loads 1 and uses Subwf even then: for W0 = 256 the low byte
    // becomes 255, the carry is clear, and the high byte goes from 1 to 0.
    const char* b;
    // Stays 0 unless the right operand is a bit. A bit test skips just one instruction, so no bank
    // change fits between Btfsc and Decf. VX and FLAGS can share one S@B; with FAR in the other
    // bank the value goes through W instead, where Addlw needs no bank.
    int j;
    // Empty for the WR keys. The result may also be an operand: subwf takes W from the register,
    // so VX as the left operand is changed in place with Subwf@F, while a result in VY has to be
    // worked out in W first and then stored. A word result also writes the name with H added, its
    // high byte.
    const char* r;
    // Result and operand may be the same bit, as in BINMBI with FLAGS.3. Taking away an odd number
    // flips the bit, so the new value is held in the digit carry before FLAGS is written. Bsf and
    // Bcf leave that flag alone, so both skips see the same value: a set bit leaves it clear, Bsf
    // is skipped and Bcf runs, giving 1 - 1 = 0. An even number just copies the bit.
    int l;
    // Semicolons part the lines, and their order counts because flags pass from one to the next.
    // BTBIWD starts with Setc since a clear FLAGS.5 skips Addlw, and Skpc would then test an old
    // carry. With VX = 0 and the bit set, Addlw -1 gives 255 and clears the carry, and Decf takes
    // RWH from 0 to 255: the word is -1.
    const char* lines;
};

// Bytes VX, VY, RB; words W0, W1, RW; bits FLAGS.3, FLAGS.5 (operands),
// FLAGS.0 (result); FAR is in bank 1. The members BI BT WD, BI WD WD and
// WD BI WD carry the borrow into the high byte themselves.
inline constexpr SubtractCase kSubtractCases[] = {
    {"BTBTWR", "VX", 0, "VY", 0, "", 0, "Mov@fw VY;Subwf@W VX"},
    {"BTBTBT", "VX", 0, "VY", 0, "VX", 0, "Mov@fw VY;Subwf@F VX"},
    {"BTBTBT", "VX", 0, "VY", 0, "VY", 0, "Mov@fw VY;Subwf@W VX;Mov@wf VY"},
    {"BTBTBT", "VX", 0, "VY", 0, "RB", 0, "Mov@fw VY;Subwf@W VX;Mov@wf RB"},
    {"BTBTBI", "VX", 0, "VY", 0, "FLAGS", 0, "Mov@fw VY;Subwf@W VX;Wreg_Bit FLAGS,0"},
    {"BTBTWD", "VX", 0, "VY", 0, "RW", 0, "Mov@fw VY;Subwf@W VX;Mov@wf RW;Clr@F RWH;Skpc;Decf RWH,F"},
    {"BTNMWR", "VX", 0, "1", 0, "", 0, "Decf@W VX"},
    {"BTNMWR", "VX", 0, "5", 0, "", 0, "Movlw 5;Subwf@W VX"},
    {"BTNMBT", "VX", 0, "1", 0, "VX", 0, "Decf@F VX"},
    {"BTNMBT", "VX", 0, "5", 0, "VX", 0, "Movlw 5;Subwf@F VX"},
    {"BTNMBT", "VX", 0, "1", 0, "RB", 0, "Decf@W VX;Mov@wf RB"},
    {"BTNMBT", "VX", 0, "300", 0, "RB", 0, "Movlw 300;Subwf@W VX;Mov@wf RB"},
    {"BTNMBI", "VX", 0, "1", 0, "FLAGS", 0, "Movlw 1;Subwf@W VX;Wreg_Bit FLAGS,0"},
    {"BTNMWD", "VX", 0, "5", 0, "RW", 0,
     "Movlw -5;Addwf@W VX;Mov@wf RW;Movlw low((-(5))>>8);Skpnc;Addlw 1;Mov@wf RWH"},
    {"BTNMWD", "VX", 0, "300", 0, "RW", 0,
     "Movlw -44;Addwf@W VX;Mov@wf RW;Movlw low((-(300))>>8);Skpnc;Addlw 1;Mov@wf RWH"},
    {"BTBIWR", "VX", 0, "FLAGS", 5, "", 0, "Mov@fw VX;Btf@sc FLAGS,5;Addlw -1"},
    {"BTBIBT", "VX", 0, "FLAGS", 5, "VX", 0, "S@B VX;Btfsc FLAGS,5;Decf VX,F"},
    {"BTBIBT", "VX", 0, "FAR", 1, "VX", 0, "Mov@fw VX;Btf@sc FAR,1;Addlw -1;Mov@wf VX"},
    {"BTBIBT", "VX", 0, "FLAGS", 5, "RB", 0, "Mov@fw VX;Btf@sc FLAGS,5;Addlw -1;Mov@wf RB"},
    {"BTBIBI", "VX", 0, "FLAGS", 5, "FLAGS", 0, "Mov@fw VX;Btf@sc FLAGS,5;Addlw -1;Wreg_Bit FLAGS,0"},
    {"BTBIWD", "VX", 0, "FLAGS", 5, "RW", 0,
     "Setc;Mov@fw VX;Btf@sc FLAGS,5;Addlw -1;Mov@wf RW;Clr@F RWH;Skpc;Decf RWH,F"},
    {"BTWDWR", "VX", 0, "W1", 0, "", 0, "Mov@fw W1;Subwf@W VX"},
    {"BTWDBT", "VX", 0, "W1", 0, "VX", 0, "Mov@fw W1;Subwf@F VX"},
    {"BTWDBT", "VX", 0, "W1", 0, "RB", 0, "Mov@fw W1;Subwf@W VX;Mov@wf RB"},
    {"BTWDBI", "VX", 0, "W1", 0, "FLAGS", 0, "Mov@fw W1;Subwf@W VX;Wreg_Bit FLAGS,0"},
    {"BTWDWD", "VX", 0, "W1", 0, "RW", 0, "Mov@fw W1;Subwf@W VX;Mov@wf RW;Comf@W W1H;Skpnc;Addlw 1;Mov@wf RWH"},

    {"NMBTWR", "10", 0, "VY", 0, "", 0, "Mov@fw VY;Sublw 10"},
    {"NMBTBT", "10", 0, "VY", 0, "RB", 0, "Mov@fw VY;Sublw 10;Mov@wf RB"},
    {"NMBTBI", "10", 0, "VY", 0, "FLAGS", 0, "Mov@fw VY;Sublw 10;Wreg_Bit FLAGS,0"},
    {"NMBTWD", "300", 0, "VY", 0, "RW", 0, "Mov@fw VY;Sublw 44;Mov@wf RW;Movlw 1;Skpc;Addlw -1;Mov@wf RWH"},
    {"NMNMWR", "0", 0, "5", 0, "", 0, "Movlw -5"},
    {"NMNMBT", "10", 0, "3", 0, "RB", 0, "Movlw 7;Mov@wf RB"},
    {"NMNMBT", "5", 0, "5", 0, "RB", 0, "Clr@F RB"},
    {"NMNMBI", "3", 0, "2", 0, "FLAGS", 0, "Bs@f FLAGS,0"},
    {"NMNMWD", "0", 0, "5", 0, "RW", 0, "Movlw 251;Mov@wf RW;Movlw -1;Mov@wf RWH"},
    {"NMBIWR", "5", 0, "FLAGS", 5, "", 0, "Movlw 5;Btf@sc FLAGS,5;Addlw -1"},
    {"NMBIBT", "5", 0, "FLAGS", 5, "RB", 0, "Movlw 5;Btf@sc FLAGS,5;Addlw -1;Mov@wf RB"},
    {"NMBIBI", "1", 0, "FLAGS", 5, "FLAGS", 0,
     "Clrdc;Btf@ss FLAGS,5;Setdc;S@B FLAGS;Skpndc;Bsf FLAGS,0;Skpdc;Bcf FLAGS,0"},
    {"NMBIBI", "2", 0, "FLAGS", 5, "FLAGS", 0, "Bit_Bit FLAGS,5,FLAGS,0"},
    {"NMBIWD", "300", 0, "FLAGS", 5, "RW", 0,
     "Setc;Movlw 44;Btf@sc FLAGS,5;Addlw -1;Mov@wf RW;Clr@F RWH;Movlw 1;Skpc;Addlw -1;Mov@wf RWH"},
    {"NMWDWR", "300", 0, "W1", 0, "", 0, "Mov@fw W1;Sublw 44"},
    {"NMWDBT", "300", 0, "W1", 0, "RB", 0, "Mov@fw W1;Sublw 44;Mov@wf RB"},
    {"NMWDBI", "300", 0, "W1", 0, "FLAGS", 0, "Mov@fw W1;Sublw 44;Wreg_Bit FLAGS,0"},
    {"NMWDWD", "300", 0, "W1", 0, "RW", 0,
     "Mov@fw W1;Sublw 44;Mov@wf RW;Mov@fw W1H;Skpc;Addlw 1;Sublw 1;Mov@wf RWH"},

    {"BIBTWR", "FLAGS", 3, "VY", 0, "", 0, "Comf@W VY;Addlw 1;Btf@sc FLAGS,3;Addlw 1"},
    {"BIBTBT", "FLAGS", 3, "VY", 0, "RB", 0, "Comf@W VY;Addlw 1;Btf@sc FLAGS,3;Addlw 1;Mov@wf RB"},
    {"BIBTBI", "FLAGS", 3, "VY", 0, "FLAGS", 0, "Mov@fw VY;Btf@sc FLAGS,3;Addlw 1;Wreg_Bit FLAGS,0"},
    {"BIBTWD", "FLAGS", 3, "VY", 0, "RW", 0,
     "Mov@fw VY;Btf@ss FLAGS,3;Sublw 0;Btf@sc FLAGS,3;Sublw 1;Mov@wf RW;Clr@F RWH;Skpc;Decf RWH,F"},
    {"BINMWR", "FLAGS", 3, "300", 0, "", 0, "Movlw -44;Btf@sc FLAGS,3;Addlw 1"},
    {"BINMBT", "FLAGS", 3, "300", 0, "RB", 0, "Movlw -44;Btf@sc FLAGS,3;Addlw 1;Mov@wf RB"},
    {"BINMBI", "FLAGS", 3, "1", 0, "FLAGS", 3,
     "Clrdc;Btf@ss FLAGS,3;Setdc;S@B FLAGS;Skpndc;Bsf FLAGS,3;Skpdc;Bcf FLAGS,3"},
    {"BINMBI", "FLAGS", 3, "4", 0, "FLAGS", 0, "Bit_Bit FLAGS,3,FLAGS,0"},
    {"BINMWD", "FLAGS", 3, "5", 0, "RW", 0,
     "Clrw;Btf@sc FLAGS,3;Movlw 1;Addlw -5;Mov@wf RW;Movlw low((-(5))>>8);Skpnc;Addlw 1;Mov@wf RWH"},
    {"BIBIWR", "FLAGS", 3, "FLAGS", 5, "", 0, "Clrw;Btf@sc FLAGS,3;Movlw 1;Btf@sc FLAGS,5;Addlw -1"},
    {"BIBIBT", "FLAGS", 3, "FLAGS", 5, "RB", 0, "Clrw;Btf@sc FLAGS,3;Movlw 1;Btf@sc FLAGS,5;Addlw -1;Mov@wf RB"},
    {"BIBIBI", "FLAGS", 3, "FLAGS", 5, "FLAGS", 0,
     "Clrw;Btf@sc FLAGS,3;Addlw 1;Btf@sc FLAGS,5;Xorlw 1;S@B FLAGS;Skpnz;Bcf FLAGS,0;Skpz;Bsf FLAGS,0"},
    {"BIBIWD", "FLAGS", 3, "FLAGS", 5, "RW", 0,
     "Setc;Clrw;Btf@sc FLAGS,3;Movlw 1;Btf@sc FLAGS,5;Addlw -1;Mov@wf RW;Clr@F RWH;Skpc;Decf RWH,F"},
    {"BIWDWR", "FLAGS", 3, "W1", 0, "", 0, "Comf@W W1;Addlw 1;Btf@sc FLAGS,3;Addlw 1"},
    {"BIWDBT", "FLAGS", 3, "W1", 0, "RB", 0, "Comf@W W1;Addlw 1;Btf@sc FLAGS,3;Addlw 1;Mov@wf RB"},
    {"BIWDBI", "FLAGS", 3, "W1", 0, "FLAGS", 0, "Mov@fw W1;Btf@sc FLAGS,3;Addlw 1;Wreg_Bit FLAGS,0"},
    {"BIWDWD", "FLAGS", 3, "W1", 0, "RW", 0,
     "Mov@fw W1;Btf@ss FLAGS,3;Sublw 0;Btf@sc FLAGS,3;Sublw 1;Mov@wf RW;Comf@W W1H;Skpc;Addlw -1;Addlw 1;"
     "Mov@wf RWH"},

    {"WDBTWR", "W0", 0, "VY", 0, "", 0, "Mov@fw VY;Subwf@W W0"},
    {"WDBTBT", "W0", 0, "VY", 0, "VY", 0, "Mov@fw VY;Subwf@W W0;Mov@wf VY"},
    {"WDBTBI", "W0", 0, "VY", 0, "FLAGS", 0, "Mov@fw VY;Subwf@W W0;Wreg_Bit FLAGS,0"},
    {"WDBTWD", "W0", 0, "VY", 0, "W0", 0, "Mov@fw VY;Subwf@F W0;S@B W0H;Skpc;Decf W0H,F"},
    {"WDBTWD", "W0", 0, "VY", 0, "RW", 0, "Mov@fw VY;Subwf@W W0;Mov@wf RW;Mov@fw W0H;Skpc;Addlw -1;Mov@wf RWH"},
    {"WDNMWR", "W0", 0, "1", 0, "", 0, "Decf@W W0"},
    {"WDNMWR", "W0", 0, "5", 0, "", 0, "Movlw 5;Subwf@W W0"},
    {"WDNMBT", "W0", 0, "1", 0, "RB", 0, "Decf@W W0;Mov@wf RB"},
    {"WDNMBT", "W0", 0, "5", 0, "RB", 0, "Movlw 5;Subwf@W W0;Mov@wf RB"},
    {"WDNMBI", "W0", 0, "1", 0, "FLAGS", 0, "Movlw 1;Subwf@W W0;Wreg_Bit FLAGS,0"},
    {"WDNMWD", "W0", 0, "1", 0, "W0", 0, "Movlw 1;Subwf@F W0;Movlw 0;Skpc;Addlw 1;Subwf@F W0H"},
    {"WDNMWD", "W0", 0, "300", 0, "RW", 0,
     "Movlw 44;Subwf@W W0;Mov@wf RW;Movlw 1;Skpc;Addlw 1;Subwf@W W0H;Mov@wf RWH"},
    {"WDBIWR", "W0", 0, "FLAGS", 5, "", 0, "Mov@fw W0;Btf@sc FLAGS,5;Addlw -1"},
    {"WDBIBT", "W0", 0, "FLAGS", 5, "RB", 0, "Mov@fw W0;Btf@sc FLAGS,5;Addlw -1;Mov@wf RB"},
    {"WDBIBI", "W0", 0, "FLAGS", 5, "FLAGS", 0, "Mov@fw W0;Btf@sc FLAGS,5;Addlw -1;Wreg_Bit FLAGS,0"},
    {"WDBIWD", "W0", 0, "FLAGS", 5, "W0", 0, "Clrw;Btf@sc FLAGS,5;Movlw 1;Subwf@F W0;S@B W0H;Skpc;Decf W0H,F"},
    {"WDBIWD", "W0", 0, "FLAGS", 5, "RW", 0,
     "Clrw;Btf@sc FLAGS,5;Movlw 1;Subwf@W W0;Mov@wf RW;Mov@fw W0H;Skpc;Addlw -1;Mov@wf RWH"},
    {"WDWDWR", "W0", 0, "W1", 0, "", 0, "Mov@fw W1;Subwf@W W0"},
    {"WDWDBT", "W0", 0, "W1", 0, "RB", 0, "Mov@fw W1;Subwf@W W0;Mov@wf RB"},
    {"WDWDBI", "W0", 0, "W1", 0, "FLAGS", 0, "Mov@fw W1;Subwf@W W0;Wreg_Bit FLAGS,0"},
    {"WDWDWD", "W0", 0, "W1", 0, "W0", 0, "Mov@fw W1;Subwf@F W0;Mov@fw W1H;Skpc;Addlw 1;Subwf@F W0H"},
    {"WDWDWD", "W0", 0, "W1", 0, "RW", 0,
     "Mov@fw W1;Subwf@W W0;Mov@wf RW;Mov@fw W1H;Skpc;Addlw 1;Subwf@W W0H;Mov@wf RWH"},
};

}  // namespace kivo
