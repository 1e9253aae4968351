// The "<<" and ">>" families: exact lines of every member through the
// dispatcher, the single-place shortcuts, the bit copies of ">>" into a BIT,
// the folds and the BIT refusals.
#include <gtest/gtest.h>

#include "tests/codegen/family_cases.h"

namespace kivo {
namespace {

using test::FamilyCase;

// "<<": value into PP0, the count into W last, l@sh. Into a BIT the result is
// 0 unless the count may be 0: a constant count with a low byte of 0 copies
// bit 0, a variable count goes to the routine.
const FamilyCase kShiftLeftCases[] = {
    {"BTBTWR", "VX", "VY", "", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C l@sh"},
    {"BTBTBT", "VX", "VY", "RB", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C l@sh;Mov@wf RB"},
    {"BTBTBT", "VX", "VY", "VX", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C l@sh;Mov@wf VX"},
    {"BTBTBI", "VX", "VY", "FLAGS", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C l@sh;Wreg_Bit FLAGS,0"},
    {"BTBTWD", "VX", "VY", "RW", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C l@sh;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"BTNMWR", "VX", "1", "", "Clrc;Rlf@W VX"},
    {"BTNMWR", "VX", "0", "", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Clrw;F@C l@sh"},
    {"BTNMBT", "VX", "1", "RB", "Clrc;Rlf@W VX;Mov@wf RB"},
    {"BTNMBT", "VX", "1", "VX", "Clrc;Rlf@F VX"},
    {"BTNMBT", "VX", "0", "RB", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Clrw;F@C l@sh;Mov@wf RB"},
    {"BTNMBT", "VX", "0", "VX", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Clrw;F@C l@sh;Mov@wf VX"},
    {"BTNMBI", "VX", "1", "FLAGS", "Bc@f FLAGS,0"},
    {"BTNMBI", "VX", "0", "FLAGS", "Byte_Bit VX,FLAGS,0"},
    {"BTNMBI", "VX", "3", "FLAGS", "Bc@f FLAGS,0"},
    {"BTNMBI", "VX", "12", "FLAGS", "Bc@f FLAGS,0"},
    {"BTNMBI", "VX", "16", "FLAGS", "Bc@f FLAGS,0"},
    {"BTNMWD", "VX", "1", "RW", "Clrc;Rlf@W VX;Mov@wf RW;Clr@F RWH;Rlf@F RWH"},
    {"BTNMWD", "VX", "0", "RW", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Clrw;F@C l@sh;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"BTWDWR", "VX", "W1", "", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C l@sh"},
    {"BTWDBT", "VX", "W1", "RB", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C l@sh;Mov@wf RB"},
    {"BTWDBT", "VX", "W1", "VX", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C l@sh;Mov@wf VX"},
    {"BTWDBI", "VX", "W1", "FLAGS", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C l@sh;Wreg_Bit FLAGS,0"},
    {"BTWDWD", "VX", "W1", "RW", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C l@sh;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"BTWDWD", "VX", "W1", "W1", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C l@sh;Mov@wf W1;Mov@fw PP0H;Mov@wf W1H"},
    {"NMBTWR", "1", "VY", "", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C l@sh"},
    {"NMBTBT", "1", "VY", "RB", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C l@sh;Mov@wf RB"},
    {"NMBTBT", "1", "VY", "VY", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C l@sh;Mov@wf VY"},
    {"NMBTBI", "1", "VY", "FLAGS", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C l@sh;Wreg_Bit FLAGS,0"},
    {"NMBTWD", "1", "VY", "RW", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C l@sh;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"NMNMWR", "1", "1", "", "Movlw 2"},
    {"NMNMWR", "1", "0", "", "Movlw 1"},
    {"NMNMWR", "1", "3", "", "Movlw 8"},
    {"NMNMWR", "1", "12", "", "Movlw 4096"},
    {"NMNMWR", "1", "16", "", "Movlw 65536"},
    {"NMNMBT", "1", "1", "RB", "Movlw 2;Mov@wf RB"},
    {"NMNMBT", "1", "0", "RB", "Movlw 1;Mov@wf RB"},
    {"NMNMBT", "1", "3", "RB", "Movlw 8;Mov@wf RB"},
    {"NMNMBT", "1", "12", "RB", "Movlw 4096;Mov@wf RB"},
    {"NMNMBT", "1", "16", "RB", "Movlw 65536;Mov@wf RB"},
    {"NMNMBI", "1", "1", "FLAGS", "Bc@f FLAGS,0"},
    {"NMNMBI", "1", "0", "FLAGS", "Bs@f FLAGS,0"},
    {"NMNMBI", "1", "3", "FLAGS", "Bc@f FLAGS,0"},
    {"NMNMBI", "1", "12", "FLAGS", "Bc@f FLAGS,0"},
    {"NMNMBI", "1", "16", "FLAGS", "Bc@f FLAGS,0"},
    {"NMNMWD", "1", "1", "RW", "Movlw 2;Mov@wf RW;Clr@F RWH"},
    {"NMNMWD", "1", "0", "RW", "Movlw 1;Mov@wf RW;Clr@F RWH"},
    {"NMNMWD", "1", "3", "RW", "Movlw 8;Mov@wf RW;Clr@F RWH"},
    {"NMNMWD", "1", "12", "RW", "Clr@F RW;Movlw 16;Mov@wf RWH"},
    {"NMNMWD", "1", "16", "RW", "Clr@F RW;Movlw 256;Mov@wf RWH"},
    {"NMWDWR", "1", "W1", "", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C l@sh"},
    {"NMWDBT", "1", "W1", "RB", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C l@sh;Mov@wf RB"},
    {"NMWDBI", "1", "W1", "FLAGS", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C l@sh;Wreg_Bit FLAGS,0"},
    {"NMWDWD", "1", "W1", "RW", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C l@sh;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"NMWDWD", "1", "W1", "W1", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C l@sh;Mov@wf W1;Mov@fw PP0H;Mov@wf W1H"},
    {"WDBTWR", "W0", "VY", "", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;F@C l@sh"},
    {"WDBTBT", "W0", "VY", "RB", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;F@C l@sh;Mov@wf RB"},
    {"WDBTBT", "W0", "VY", "VY", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;F@C l@sh;Mov@wf VY"},
    {"WDBTBI", "W0", "VY", "FLAGS", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;F@C l@sh;Wreg_Bit FLAGS,0"},
    {"WDBTWD", "W0", "VY", "RW", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;F@C l@sh;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"WDBTWD", "W0", "VY", "W0", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;F@C l@sh;Mov@wf W0;Mov@fw PP0H;Mov@wf W0H"},
    {"WDNMWR", "W0", "1", "", "Clrc;Rlf@W W0"},
    {"WDNMWR", "W0", "0", "", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Clrw;F@C l@sh"},
    {"WDNMBT", "W0", "1", "RB", "Clrc;Rlf@W W0;Mov@wf RB"},
    {"WDNMBT", "W0", "0", "RB", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Clrw;F@C l@sh;Mov@wf RB"},
    {"WDNMBI", "W0", "1", "FLAGS", "Bc@f FLAGS,0"},
    {"WDNMBI", "W0", "0", "FLAGS", "Byte_Bit W0,FLAGS,0"},
    {"WDNMBI", "W0", "3", "FLAGS", "Bc@f FLAGS,0"},
    {"WDNMBI", "W0", "12", "FLAGS", "Bc@f FLAGS,0"},
    {"WDNMBI", "W0", "16", "FLAGS", "Bc@f FLAGS,0"},
    {"WDNMWD", "W0", "1", "RW", "Clrc;Rlf@W W0;Mov@wf RW;Rlf@W W0H;Mov@wf RWH"},
    {"WDNMWD", "W0", "1", "W0", "Clrc;Rlf@F W0;Rlf@F W0H"},
    {"WDNMWD", "W0", "0", "RW", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Clrw;F@C l@sh;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"WDNMWD", "W0", "0", "W0", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Clrw;F@C l@sh;Mov@wf W0;Mov@fw PP0H;Mov@wf W0H"},
    {"WDWDWR", "W0", "W1", "", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1;F@C l@sh"},
    {"WDWDBT", "W0", "W1", "RB", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1;F@C l@sh;Mov@wf RB"},
    {"WDWDBI", "W0", "W1", "FLAGS", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1;F@C l@sh;Wreg_Bit FLAGS,0"},
    {"WDWDWD", "W0", "W1", "RW", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1;F@C l@sh;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"WDWDWD", "W0", "W1", "W0", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1;F@C l@sh;Mov@wf W0;Mov@fw PP0H;Mov@wf W0H"},
    {"BTNMBI", "VX", "256", "FLAGS", "Byte_Bit VX,FLAGS,0"},
};

// ">>": r@sh; by a constant into a BIT, the bit the count names.
const FamilyCase kShiftRightCases[] = {
    {"BTBTWR", "VX", "VY", "", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C r@sh"},
    {"BTBTBT", "VX", "VY", "RB", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C r@sh;Mov@wf RB"},
    {"BTBTBT", "VX", "VY", "VX", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C r@sh;Mov@wf VX"},
    {"BTBTBI", "VX", "VY", "FLAGS", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C r@sh;Wreg_Bit FLAGS,0"},
    {"BTBTWD", "VX", "VY", "RW", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C r@sh;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"BTNMWR", "VX", "1", "", "Clrc;Rrf@W VX"},
    {"BTNMWR", "VX", "0", "", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Clrw;F@C r@sh"},
    {"BTNMBT", "VX", "1", "RB", "Clrc;Rrf@W VX;Mov@wf RB"},
    {"BTNMBT", "VX", "1", "VX", "Clrc;Rrf@F VX"},
    {"BTNMBT", "VX", "0", "RB", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Clrw;F@C r@sh;Mov@wf RB"},
    {"BTNMBT", "VX", "0", "VX", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Clrw;F@C r@sh;Mov@wf VX"},
    {"BTNMBI", "VX", "1", "FLAGS", "Bit_Bit VX,1,FLAGS,0"},
    {"BTNMBI", "VX", "0", "FLAGS", "Bit_Bit VX,0,FLAGS,0"},
    {"BTNMBI", "VX", "3", "FLAGS", "Bit_Bit VX,3,FLAGS,0"},
    {"BTNMWD", "VX", "1", "RW", "Clrc;Rrf@W VX;Mov@wf RW;Clr@F RWH"},
    {"BTNMWD", "VX", "0", "RW", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Clrw;F@C r@sh;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"BTWDWR", "VX", "W1", "", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C r@sh"},
    {"BTWDBT", "VX", "W1", "RB", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C r@sh;Mov@wf RB"},
    {"BTWDBT", "VX", "W1", "VX", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C r@sh;Mov@wf VX"},
    {"BTWDBI", "VX", "W1", "FLAGS", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C r@sh;Wreg_Bit FLAGS,0"},
    {"BTWDWD", "VX", "W1", "RW", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C r@sh;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"BTWDWD", "VX", "W1", "W1", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C r@sh;Mov@wf W1;Mov@fw PP0H;Mov@wf W1H"},
    {"NMBTWR", "1", "VY", "", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C r@sh"},
    {"NMBTBT", "1", "VY", "RB", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C r@sh;Mov@wf RB"},
    {"NMBTBT", "1", "VY", "VY", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C r@sh;Mov@wf VY"},
    {"NMBTBI", "1", "VY", "FLAGS", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C r@sh;Wreg_Bit FLAGS,0"},
    {"NMBTWD", "1", "VY", "RW", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;F@C r@sh;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"NMNMWR", "1", "1", "", "Clrw"},
    {"NMNMWR", "1", "0", "", "Movlw 1"},
    {"NMNMWR", "1", "3", "", "Clrw"},
    {"NMNMWR", "1", "12", "", "Clrw"},
    {"NMNMWR", "1", "16", "", "Clrw"},
    {"NMNMBT", "1", "1", "RB", "Clr@F RB"},
    {"NMNMBT", "1", "0", "RB", "Movlw 1;Mov@wf RB"},
    {"NMNMBT", "1", "3", "RB", "Clr@F RB"},
    {"NMNMBT", "1", "12", "RB", "Clr@F RB"},
    {"NMNMBT", "1", "16", "RB", "Clr@F RB"},
    {"NMNMBI", "1", "1", "FLAGS", "Bc@f FLAGS,0"},
    {"NMNMBI", "1", "0", "FLAGS", "Bs@f FLAGS,0"},
    {"NMNMBI", "1", "3", "FLAGS", "Bc@f FLAGS,0"},
    {"NMNMBI", "1", "12", "FLAGS", "Bc@f FLAGS,0"},
    {"NMNMBI", "1", "16", "FLAGS", "Bc@f FLAGS,0"},
    {"NMNMWD", "1", "1", "RW", "Clr@F RW;Clr@F RWH"},
    {"NMNMWD", "1", "0", "RW", "Movlw 1;Mov@wf RW;Clr@F RWH"},
    {"NMNMWD", "1", "3", "RW", "Clr@F RW;Clr@F RWH"},
    {"NMNMWD", "1", "12", "RW", "Clr@F RW;Clr@F RWH"},
    {"NMNMWD", "1", "16", "RW", "Clr@F RW;Clr@F RWH"},
    {"NMWDWR", "1", "W1", "", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C r@sh"},
    {"NMWDBT", "1", "W1", "RB", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C r@sh;Mov@wf RB"},
    {"NMWDBI", "1", "W1", "FLAGS", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C r@sh;Wreg_Bit FLAGS,0"},
    {"NMWDWD", "1", "W1", "RW", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C r@sh;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"NMWDWD", "1", "W1", "W1", "Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw W1;F@C r@sh;Mov@wf W1;Mov@fw PP0H;Mov@wf W1H"},
    {"WDBTWR", "W0", "VY", "", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;F@C r@sh"},
    {"WDBTBT", "W0", "VY", "RB", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;F@C r@sh;Mov@wf RB"},
    {"WDBTBT", "W0", "VY", "VY", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;F@C r@sh;Mov@wf VY"},
    {"WDBTBI", "W0", "VY", "FLAGS", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;F@C r@sh;Wreg_Bit FLAGS,0"},
    {"WDBTWD", "W0", "VY", "RW", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;F@C r@sh;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"WDBTWD", "W0", "VY", "W0", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;F@C r@sh;Mov@wf W0;Mov@fw PP0H;Mov@wf W0H"},
    {"WDNMWR", "W0", "1", "", "Rrf@W W0H;Rrf@W W0"},
    {"WDNMWR", "W0", "0", "", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Clrw;F@C r@sh"},
    {"WDNMBT", "W0", "1", "RB", "Rrf@W W0H;Rrf@W W0;Mov@wf RB"},
    {"WDNMBT", "W0", "0", "RB", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Clrw;F@C r@sh;Mov@wf RB"},
    {"WDNMBI", "W0", "1", "FLAGS", "Bit_Bit W0,1,FLAGS,0"},
    {"WDNMBI", "W0", "0", "FLAGS", "Bit_Bit W0,0,FLAGS,0"},
    {"WDNMBI", "W0", "3", "FLAGS", "Bit_Bit W0,3,FLAGS,0"},
    {"WDNMBI", "W0", "12", "FLAGS", "Bit_Bit W0H,4,FLAGS,0"},
    {"WDNMWD", "W0", "1", "RW", "Clrc;Rrf@W W0H;Mov@wf RWH;Rrf@W W0;Mov@wf RW"},
    {"WDNMWD", "W0", "1", "W0", "Clrc;Rrf@F W0H;Rrf@F W0"},
    {"WDNMWD", "W0", "0", "RW", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Clrw;F@C r@sh;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"WDNMWD", "W0", "0", "W0", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Clrw;F@C r@sh;Mov@wf W0;Mov@fw PP0H;Mov@wf W0H"},
    {"WDWDWR", "W0", "W1", "", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1;F@C r@sh"},
    {"WDWDBT", "W0", "W1", "RB", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1;F@C r@sh;Mov@wf RB"},
    {"WDWDBI", "W0", "W1", "FLAGS", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1;F@C r@sh;Wreg_Bit FLAGS,0"},
    {"WDWDWD", "W0", "W1", "RW", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1;F@C r@sh;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"WDWDWD", "W0", "W1", "W0", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1;F@C r@sh;Mov@wf W0;Mov@fw PP0H;Mov@wf W0H"},
    {"WDNMBI", "W0", "8", "FLAGS", "Bit_Bit W0H,0,FLAGS,0"},
    {"WDNMBI", "W0", "15", "FLAGS", "Bit_Bit W0H,7,FLAGS,0"},
    {"BTNMBI", "VX", "7", "FLAGS", "Bit_Bit VX,7,FLAGS,0"},
};

// Covers the members that the tables leave out: those with a BIT as left or right operand. Each
// must give the one "not supported" message, write no lines and request no routine. The keys are
// added to the caller's set, so that tables and refusals together can be counted against the whole
// family. `name` is the operator's name as it appears in the message.
void expect_bit_refusals(int op, std::set<std::string>& keys, const char* name) {
    // A key is three two-letter kinds: left, right and result. With four choices for each, there
    // are 4 * 4 * 4 = 64 members.
    for (int index = 0; index < 64; ++index) {
        const std::string key = maths_key_of_index(index);
        // Only the operand kinds decide. A BIT result, as in BTBTBI, is supported and has its rows
        // in the tables. Of the 64 keys, 16 have BI on the left and 16 on the right, with 4
        // counted twice, so 28 are refused here and 36 are left to the tables.
        if (key.substr(0, 2) != "BI" && key.substr(2, 2) != "BI") continue;
        // The case only borrows the key's characters, so `key` has to outlive it, which it does
        // within one turn of the loop. The same operands are used for every key, even where the
        // key names a byte or a word, so the refusal has to follow from the key and not from the
        // operands. The lines stay empty because refusal_message does not read them.
        const FamilyCase c{key.c_str(), "FLAGS", "FLAGS", "RB", ""};
        // The whole text is compared, including the file name that FamilyFixture sets. If there is
        // not exactly one message, refusal_message returns a text such as "(0 messages)", so the
        // failure shows the count.
        EXPECT_EQ(test::refusal_message(op, c),
                  std::string("Error at Line [1]\tIn file [T.BAS]\t\t*** This BIT type expression not supported in ") +
                      name + "! ***")
            << key;
        // Added even when the comparison above failed, because EXPECT_EQ does not stop the loop.
        // The set therefore measures which members were tried, not which ones passed.
        keys.insert(key);
    }
}

// In the routine path the count is loaded last because W also carries the value's bytes into PP0
// and PP0H; loaded earlier, it would be overwritten. Afterwards W is stored as the low byte before
// PP0H is fetched through W. The shift by one place rotates the low byte first, so that its top
// bit reaches the high byte through carry. For VX = 200 into a word, Rlf leaves 144 with carry
// set, and rotating the cleared RWH makes it 1: 256 + 144 = 400.
TEST(Shift, EveryLeftMemberWritesItsLines) {
    // 10 is the dispatcher's number for "<<". The member pointer names the flag that must be 1
    // exactly in the rows containing a far call: "VX" by "0" into a byte calls l@sh and needs it,
    // while "VX" by "1" is rotated in place and must leave it 0, so that the routine is not
    // requested for nothing.
    auto keys = test::expect_family_cases(10, kShiftLeftCases, &RequestFlags::need_l_sh);
    // Must follow the table run, which creates the set that this call completes.
    expect_bit_refusals(10, keys, "SHIFT LEFT");
    // A set counts each member once, however many rows it has; BTBTBT has two, one with a separate
    // result and one writing back to VX. The 36 members of the table and the 28 refusals give 64,
    // so a member dropped from the table fails here even though every remaining row passes.
    EXPECT_EQ(keys.size(), 64u);
}

// The shift by one place runs the other way round: the high byte is rotated first, so that its
// lowest bit enters the top of the low byte. For W0 = 258 the high byte 1 becomes 0 with carry
// set, and the low byte 2 becomes 1 + 128 = 129. When only W is wanted, the rows have no Clrc: the
// stray bit rotated into the high byte is lost when W is overwritten, and only the carry out of
// that first rotation matters.
TEST(Shift, EveryRightMemberWritesItsLines) {
    // 11 is the dispatcher's number for ">>", and its far calls go to r@sh with a request flag of
    // its own. The rows into a BIT by a constant need neither routine nor flag: the count picks
    // the source bit, and for a word, counts from 8 up move to the high byte, so 12 reads W0H bit
    // 12 - 8 = 4.
    auto keys = test::expect_family_cases(11, kShiftRightCases, &RequestFlags::need_r_sh);
    // The refused keys are the same as for "<<"; only the operator number and the name in the
    // message differ.
    expect_bit_refusals(11, keys, "SHIFT RIGHT");
    EXPECT_EQ(keys.size(), 64u);
}

// A bit number above 7 would assemble silently and read the wrong bit.
TEST(Shift, RightIntoABitRefusesACountPastTheValue) {
    // The last field holds the expected message here, not assembler lines. The limits sit just
    // past the last accepted counts in the table: 7 for a byte and 15 for a word, which reads W0H
    // bit 7. A negative count is refused as well. This applies only to a constant count on a
    // variable: a constant value is folded instead, and 1 >> 16 into a BIT simply clears it.
    const FamilyCase cases[] = {
        {"BTNMBI", "VX", "8", "FLAGS", "Shift count 8 names no bit of VX in SHIFT RIGHT"},
        {"BTNMBI", "VX", "-1", "FLAGS", "Shift count -1 names no bit of VX in SHIFT RIGHT"},
        {"WDNMBI", "W0", "16", "FLAGS", "Shift count 16 names no bit of W0 in SHIFT RIGHT"},
        {"WDNMBI", "W0", "300", "FLAGS", "Shift count 300 names no bit of W0 in SHIFT RIGHT"},
    };
    // The table stores only the part that varies; the position prefix and the closing marks are
    // shared. refusal_message also checks that nothing was written and no routine was requested.
    for (const auto& c : cases)
        EXPECT_EQ(test::refusal_message(11, c), std::string("Error at Line [1]\tIn file [T.BAS]\t\t*** ") + c.lines + "! ***");
}

// With two constants the shift is worked out at compile time and only the result is loaded. Counts
// of 32 and more need their own rows because C++ leaves a shift by the full width of the type
// undefined, and a processor that uses only the low five bits of the count would turn 40 into 8.
// The expected result is 0 in both directions.
TEST(Shift, FoldsOfLargeCounts) {
    // Into a BIT only the lowest bit of the result counts: 3 << 0 is 3, odd, so the bit is set,
    // and 3 << 1 is 6, even, so it is cleared.
    const FamilyCase left[] = {
        {"NMNMWR", "1", "4", "", "Movlw 16"},
        {"NMNMBI", "3", "0", "FLAGS", "Bs@f FLAGS,0"},
        {"NMNMBI", "3", "1", "FLAGS", "Bc@f FLAGS,0"},
        {"NMNMWD", "4660", "40", "RW", "Clr@F RW;Clr@F RWH"},
    };
    // 40000 >> 3 is 5000, which is 19 * 256 + 136, hence 136 in RW and 19 in RWH. The value is
    // above 32767 on purpose useful: read as a signed 16-bit number it would be negative and give
    // another high byte. A count of 32 taken modulo 32 would leave 40000 unchanged instead of
    // clearing both bytes.
    const FamilyCase right[] = {
        {"NMNMWR", "1", "4", "", "Clrw"},
        {"NMNMWD", "40000", "3", "RW", "Movlw 136;Mov@wf RW;Movlw 19;Mov@wf RWH"},
        {"NMNMWD", "40000", "32", "RW", "Clr@F RW;Clr@F RWH"},
    };
    // The returned keys are dropped, since these short tables do not aim at covering the family.
    // The flag is still passed: no row contains a far call, so it must stay 0 for every fold.
    test::expect_family_cases(10, left, &RequestFlags::need_l_sh);
    test::expect_family_cases(11, right, &RequestFlags::need_r_sh);
}

}  // namespace
}  // namespace kivo
