// The "/" and "//" families: exact lines of every member through the
// dispatcher, the halving shortcuts, the folds, the BIT refusals and the
// constant zero divisor.
#include <gtest/gtest.h>

#include "tests/codegen/family_cases.h"

namespace kivo {
namespace {

using test::FamilyCase;

// "/": dividend into PP0, divisor into PP1, the quotient from W and PP0H;
// only the divisor 2 is shifted inline, and not into a bit.
const FamilyCase kDivideCases[] = {
    {"BTBTWR", "VX", "VY", "", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd"},
    {"BTBTBT", "VX", "VY", "RB", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf RB"},
    {"BTBTBT", "VX", "VY", "VX", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf VX"},
    {"BTBTBI", "VX", "VY", "FLAGS", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Wreg_Bit FLAGS,0"},
    {"BTBTWD", "VX", "VY", "RW", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"BTNMWR", "VX", "2", "", "Clrc;Rrf@W VX"},
    {"BTNMWR", "VX", "7", "", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Movlw 7;Mov@wf PP1;Clr@F PP1H;F@C d@vd"},
    {"BTNMBT", "VX", "2", "RB", "Clrc;Rrf@W VX;Mov@wf RB"},
    {"BTNMBT", "VX", "2", "VX", "Clrc;Rrf@F VX"},
    {"BTNMBT", "VX", "7", "RB", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Movlw 7;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf RB"},
    {"BTNMBT", "VX", "7", "VX", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Movlw 7;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf VX"},
    {"BTNMBI", "VX", "2", "FLAGS", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Movlw 2;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Wreg_Bit FLAGS,0"},
    {"BTNMWD", "VX", "2", "RW", "Clrc;Rrf@W VX;Mov@wf RW;Clr@F RWH"},
    {"BTNMWD", "VX", "7", "RW", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Movlw 7;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"BTWDWR", "VX", "W1", "", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd"},
    {"BTWDBT", "VX", "W1", "RB", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@wf RB"},
    {"BTWDBT", "VX", "W1", "VX", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@wf VX"},
    {"BTWDBI", "VX", "W1", "FLAGS", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Wreg_Bit FLAGS,0"},
    {"BTWDWD", "VX", "W1", "RW", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"BTWDWD", "VX", "W1", "W1", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@wf W1;Mov@fw PP0H;Mov@wf W1H"},
    {"NMBTWR", "2", "VY", "", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd"},
    {"NMBTBT", "2", "VY", "RB", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf RB"},
    {"NMBTBT", "2", "VY", "VY", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf VY"},
    {"NMBTBI", "2", "VY", "FLAGS", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Wreg_Bit FLAGS,0"},
    {"NMBTWD", "2", "VY", "RW", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"NMNMWR", "2", "2", "", "Movlw 1"},
    {"NMNMWR", "2", "7", "", "Clrw"},
    {"NMNMBT", "2", "2", "RB", "Movlw 1;Mov@wf RB"},
    {"NMNMBT", "2", "7", "RB", "Clr@F RB"},
    {"NMNMBI", "2", "2", "FLAGS", "Bs@f FLAGS,0"},
    {"NMNMBI", "2", "7", "FLAGS", "Bc@f FLAGS,0"},
    {"NMNMWD", "2", "2", "RW", "Movlw 1;Mov@wf RW;Clr@F RWH"},
    {"NMNMWD", "2", "7", "RW", "Clr@F RW;Clr@F RWH"},
    {"NMWDWR", "2", "W1", "", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd"},
    {"NMWDBT", "2", "W1", "RB", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@wf RB"},
    {"NMWDBI", "2", "W1", "FLAGS", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Wreg_Bit FLAGS,0"},
    {"NMWDWD", "2", "W1", "RW", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"NMWDWD", "2", "W1", "W1", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@wf W1;Mov@fw PP0H;Mov@wf W1H"},
    {"BIBTWR", "FLAGS", "VY", "", "Clrw;Btf@sc FLAGS,3;Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd"},
    {"BIBTBT", "FLAGS", "VY", "RB", "Clrw;Btf@sc FLAGS,3;Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf RB"},
    {"BIBTBT", "FLAGS", "VY", "VY", "Clrw;Btf@sc FLAGS,3;Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf VY"},
    {"BIBTBI", "FLAGS", "VY", "FLAGS", "Clrw;Btf@sc FLAGS,3;Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Wreg_Bit FLAGS,0"},
    {"BIBTWD", "FLAGS", "VY", "RW", "Clrw;Btf@sc FLAGS,3;Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"BINMWR", "FLAGS", "2", "", "Clrw;Btf@sc FLAGS,3;Movlw 1;Mov@wf PP0;Clr@F PP0H;Movlw 2;Mov@wf PP1;Clr@F PP1H;F@C d@vd"},
    {"BINMBT", "FLAGS", "2", "RB", "Clrw;Btf@sc FLAGS,3;Movlw 1;Mov@wf PP0;Clr@F PP0H;Movlw 2;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf RB"},
    {"BINMBI", "FLAGS", "2", "FLAGS", "Clrw;Btf@sc FLAGS,3;Movlw 1;Mov@wf PP0;Clr@F PP0H;Movlw 2;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Wreg_Bit FLAGS,0"},
    {"BINMWD", "FLAGS", "2", "RW", "Clrw;Btf@sc FLAGS,3;Movlw 1;Mov@wf PP0;Clr@F PP0H;Movlw 2;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"BIWDWR", "FLAGS", "W1", "", "Clrw;Btf@sc FLAGS,3;Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd"},
    {"BIWDBT", "FLAGS", "W1", "RB", "Clrw;Btf@sc FLAGS,3;Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@wf RB"},
    {"BIWDBI", "FLAGS", "W1", "FLAGS", "Clrw;Btf@sc FLAGS,3;Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Wreg_Bit FLAGS,0"},
    {"BIWDWD", "FLAGS", "W1", "RW", "Clrw;Btf@sc FLAGS,3;Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"BIWDWD", "FLAGS", "W1", "W1", "Clrw;Btf@sc FLAGS,3;Movlw 1;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@wf W1;Mov@fw PP0H;Mov@wf W1H"},
    {"WDBTWR", "W0", "VY", "", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd"},
    {"WDBTBT", "W0", "VY", "RB", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf RB"},
    {"WDBTBT", "W0", "VY", "VY", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf VY"},
    {"WDBTBI", "W0", "VY", "FLAGS", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Wreg_Bit FLAGS,0"},
    {"WDBTWD", "W0", "VY", "RW", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"WDBTWD", "W0", "VY", "W0", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf W0;Mov@fw PP0H;Mov@wf W0H"},
    {"WDNMWR", "W0", "2", "", "Rrf@W W0H;Rrf@W W0"},
    {"WDNMWR", "W0", "7", "", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Movlw 7;Mov@wf PP1;Clr@F PP1H;F@C d@vd"},
    {"WDNMBT", "W0", "2", "RB", "Rrf@W W0H;Rrf@W W0;Mov@wf RB"},
    {"WDNMBT", "W0", "7", "RB", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Movlw 7;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf RB"},
    {"WDNMBI", "W0", "2", "FLAGS", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Movlw 2;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Wreg_Bit FLAGS,0"},
    {"WDNMWD", "W0", "2", "RW", "Clrc;Rrf@W W0H;Mov@wf RWH;Rrf@W W0;Mov@wf RW"},
    {"WDNMWD", "W0", "2", "W0", "Clrc;Rrf@F W0H;Rrf@F W0"},
    {"WDNMWD", "W0", "7", "RW", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Movlw 7;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"WDNMWD", "W0", "7", "W0", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Movlw 7;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@wf W0;Mov@fw PP0H;Mov@wf W0H"},
    {"WDWDWR", "W0", "W1", "", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd"},
    {"WDWDBT", "W0", "W1", "RB", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@wf RB"},
    {"WDWDBI", "W0", "W1", "FLAGS", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Wreg_Bit FLAGS,0"},
    {"WDWDWD", "W0", "W1", "RW", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@wf RW;Mov@fw PP0H;Mov@wf RWH"},
    {"WDWDWD", "W0", "W1", "W0", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@wf W0;Mov@fw PP0H;Mov@wf W0H"},
};

// "//": no shortcuts; the remainder PP2:PP2H.
const FamilyCase kModulusCases[] = {
    {"BTBTWR", "VX", "VY", "", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2"},
    {"BTBTBT", "VX", "VY", "RB", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2;Mov@wf RB"},
    {"BTBTBT", "VX", "VY", "VX", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2;Mov@wf VX"},
    {"BTBTBI", "VX", "VY", "FLAGS", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Byte_Bit PP2,FLAGS,0"},
    {"BTBTWD", "VX", "VY", "RW", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2H;Mov@wf RWH;Mov@fw PP2;Mov@wf RW"},
    {"BTNMWR", "VX", "2", "", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Movlw 2;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2"},
    {"BTNMBT", "VX", "2", "RB", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Movlw 2;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2;Mov@wf RB"},
    {"BTNMBT", "VX", "2", "VX", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Movlw 2;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2;Mov@wf VX"},
    {"BTNMBI", "VX", "2", "FLAGS", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Movlw 2;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Byte_Bit PP2,FLAGS,0"},
    {"BTNMWD", "VX", "2", "RW", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Movlw 2;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2H;Mov@wf RWH;Mov@fw PP2;Mov@wf RW"},
    {"BTWDWR", "VX", "W1", "", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@fw PP2"},
    {"BTWDBT", "VX", "W1", "RB", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@fw PP2;Mov@wf RB"},
    {"BTWDBT", "VX", "W1", "VX", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@fw PP2;Mov@wf VX"},
    {"BTWDBI", "VX", "W1", "FLAGS", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Byte_Bit PP2,FLAGS,0"},
    {"BTWDWD", "VX", "W1", "RW", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@fw PP2H;Mov@wf RWH;Mov@fw PP2;Mov@wf RW"},
    {"BTWDWD", "VX", "W1", "W1", "Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@fw PP2H;Mov@wf W1H;Mov@fw PP2;Mov@wf W1"},
    {"NMBTWR", "2", "VY", "", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2"},
    {"NMBTBT", "2", "VY", "RB", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2;Mov@wf RB"},
    {"NMBTBT", "2", "VY", "VY", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2;Mov@wf VY"},
    {"NMBTBI", "2", "VY", "FLAGS", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Byte_Bit PP2,FLAGS,0"},
    {"NMBTWD", "2", "VY", "RW", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2H;Mov@wf RWH;Mov@fw PP2;Mov@wf RW"},
    {"NMNMWR", "2", "2", "", "Clrw"},
    {"NMNMWR", "2", "7", "", "Movlw 2"},
    {"NMNMBT", "2", "2", "RB", "Clr@F RB"},
    {"NMNMBT", "2", "7", "RB", "Movlw 2;Mov@wf RB"},
    {"NMNMBI", "2", "2", "FLAGS", "Bc@f FLAGS,0"},
    {"NMNMBI", "2", "7", "FLAGS", "Bc@f FLAGS,0"},
    {"NMNMWD", "2", "2", "RW", "Clr@F RW;Clr@F RWH"},
    {"NMNMWD", "2", "7", "RW", "Movlw 2;Mov@wf RW;Clr@F RWH"},
    {"NMWDWR", "2", "W1", "", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@fw PP2"},
    {"NMWDBT", "2", "W1", "RB", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@fw PP2;Mov@wf RB"},
    {"NMWDBI", "2", "W1", "FLAGS", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Byte_Bit PP2,FLAGS,0"},
    {"NMWDWD", "2", "W1", "RW", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@fw PP2H;Mov@wf RWH;Mov@fw PP2;Mov@wf RW"},
    {"NMWDWD", "2", "W1", "W1", "Movlw 2;Mov@wf PP0;Clr@F PP0H;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@fw PP2H;Mov@wf W1H;Mov@fw PP2;Mov@wf W1"},
    {"WDBTWR", "W0", "VY", "", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2"},
    {"WDBTBT", "W0", "VY", "RB", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2;Mov@wf RB"},
    {"WDBTBT", "W0", "VY", "VY", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2;Mov@wf VY"},
    {"WDBTBI", "W0", "VY", "FLAGS", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Byte_Bit PP2,FLAGS,0"},
    {"WDBTWD", "W0", "VY", "RW", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2H;Mov@wf RWH;Mov@fw PP2;Mov@wf RW"},
    {"WDBTWD", "W0", "VY", "W0", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw VY;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2H;Mov@wf W0H;Mov@fw PP2;Mov@wf W0"},
    {"WDNMWR", "W0", "2", "", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Movlw 2;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2"},
    {"WDNMBT", "W0", "2", "RB", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Movlw 2;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2;Mov@wf RB"},
    {"WDNMBI", "W0", "2", "FLAGS", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Movlw 2;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Byte_Bit PP2,FLAGS,0"},
    {"WDNMWD", "W0", "2", "RW", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Movlw 2;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2H;Mov@wf RWH;Mov@fw PP2;Mov@wf RW"},
    {"WDNMWD", "W0", "2", "W0", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Movlw 2;Mov@wf PP1;Clr@F PP1H;F@C d@vd;Mov@fw PP2H;Mov@wf W0H;Mov@fw PP2;Mov@wf W0"},
    {"WDWDWR", "W0", "W1", "", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@fw PP2"},
    {"WDWDBT", "W0", "W1", "RB", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@fw PP2;Mov@wf RB"},
    {"WDWDBI", "W0", "W1", "FLAGS", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Byte_Bit PP2,FLAGS,0"},
    {"WDWDWD", "W0", "W1", "RW", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@fw PP2H;Mov@wf RWH;Mov@fw PP2;Mov@wf RW"},
    {"WDWDWD", "W0", "W1", "W0", "Mov@fw W0H;Mov@wf PP0H;Mov@fw W0;Mov@wf PP0;Mov@fw W1H;Mov@wf PP1H;Mov@fw W1;Mov@wf PP1;F@C d@vd;Mov@fw PP2H;Mov@wf W0H;Mov@fw PP2;Mov@wf W0"},
};

std::string refusal(const char* name) {
    // The first literal is turned into a std::string before anything is appended, because + cannot
    // join two plain character pointers.
    return std::string("Error at Line [1]\tIn file [T.BAS]\t\t*** This BIT type expression not supported in ") + name +
           "! ***";
}

// Splits the 64 keys of operator 2 into two groups that together must cover them all. The table
// holds 48 keys: four dividend kinds, three divisor kinds (no BI) and four destinations. The other
// 16 have a BI divisor and must be refused. A BI dividend is accepted and enters the routine as 0
// or 1, built in W by Clrw, Btf@sc and Movlw 1.
TEST(Divide, EveryMemberWritesItsLinesOrRefusesABitDivisor) {
    // The rows pin the order of the result moves as well as their presence. After the call W holds
    // the low quotient byte, so a WORD row stores W first and only then fetches PP0H through W;
    // the other order would lose the low byte. In the WDNMWR row for divisor 2 there is no Clrc,
    // because the first rotate only supplies the carry for the second and its own result is
    // overwritten.
    auto keys = test::expect_family_cases(2, kDivideCases, &RequestFlags::need_d_vd);
    // Three positions with four kinds each give 4 * 4 * 4 = 64 indexes, so the loop visits the
    // whole key space and needs no second hand-written list of refused members.
    for (int index = 0; index < 64; ++index) {
        // A key is three two-letter codes: dividend at offset 0, divisor at 2, destination at 4.
        // The named local also keeps the text alive for the c_str() pointer taken from it below.
        const std::string key = maths_key_of_index(index);
        // Looks at the divisor alone. "BTBIWD" goes on to the refusal check, while "BIBTWD" and
        // "BTBTBI" are skipped because the table already gives lines for them.
        if (key.substr(2, 2) != "BI") continue;
        // The same names serve all 16 keys, even where the key asks for a number, a word or W,
        // since the refusal is expected to follow from the kinds in the key. The lines field stays
        // empty because only the message is compared.
        const FamilyCase c{key.c_str(), "VX", "FLAGS", "RB", ""};
        // The key is printed on failure, as the loop would otherwise not show which of the 16
        // members went wrong.
        EXPECT_EQ(test::refusal_message(2, c), refusal("DIVIDE")) << key;
        // Refused keys join those returned for the table, so the final count covers both groups. A
        // failed EXPECT does not stop the loop, so the key is counted even when its message was
        // wrong; the count measures coverage, not success.
        keys.insert(key);
    }
    // 48 keys with lines plus 16 refused ones. Keys with several rows, such as BTNMBT with
    // divisors 2 and 7, count once, so extra rows do no harm, but dropping the last row of a key
    // leaves 63.
    EXPECT_EQ(keys.size(), 64u);
}

// Does the same for operator 3, where the split is different because a bit is refused as dividend
// too. The table holds 3 * 3 * 4 = 36 keys. Refused are 16 with a BI dividend and 16 with a BI
// divisor, less the 4 counted twice, which makes 28.
TEST(Divide, RemainderMembersWriteTheirLinesOrRefuseBits) {
    // Here the result lies in PP2 and PP2H rather than in W, so each row that calls the routine
    // reads it back afterwards. That is why WORD rows can move the high byte first, unlike the
    // quotient rows, and why a bit destination is written with Byte_Bit from PP2 instead of
    // Wreg_Bit.
    auto keys = test::expect_family_cases(3, kModulusCases, &RequestFlags::need_d_vd);
    // Walks the same 64 indexes as the quotient test, so both operators are measured against one
    // key space.
    for (int index = 0; index < 64; ++index) {
        const std::string key = maths_key_of_index(index);
        // Skips a key only when neither operand is a bit. "BIWDBT" and "WDBIBT" both go on;
        // "BTBTBI" is skipped, since a bit is still allowed as the destination of a remainder.
        if (key.substr(0, 2) != "BI" && key.substr(2, 2) != "BI") continue;
        // Both operands are named FLAGS so that one case fits a bit on either side or on both; the
        // operand that is not a bit keeps that name as well.
        const FamilyCase c{key.c_str(), "FLAGS", "FLAGS", "RB", ""};
        // A key with bits on both sides, such as "BIBIWR", must give the same single text as a key
        // with one.
        EXPECT_EQ(test::refusal_message(3, c), refusal("MODULUS")) << key;
        keys.insert(key);
    }
    // 36 keys with lines and 28 refused ones. If a bit dividend became supported, its rows would
    // belong in the table and the skip condition would have to change with them.
    EXPECT_EQ(keys.size(), 64u);
}

// Covers the one case where the compiler knows both values and so has to divide by itself. Two
// operators and four destinations give eight members, and each must report the error whatever the
// destination. The last part shows the limit of the rule: with a variable dividend nothing is
// folded.
TEST(Divide, AConstantZeroDivisorIsAnErrorWhenFolded) {
    // Quotient and remainder are both undefined for a zero divisor, and in C++ both / and % by
    // zero are undefined behaviour, so each fold needs the check.
    for (int op : {2, 3}) {
        // Only the destination code changes; the operands stay NUMBER over NUMBER, the pair that
        // is folded.
        for (const char* key : {"NMNMWR", "NMNMBT", "NMNMBI", "NMNMWD"}) {
            // Picks a destination name from the last two letters of the key. "NMNMWR" has R at
            // index 5 and gets the empty name used for W in the tables; "NMNMBI" gets FLAGS;
            // "NMNMBT" and "NMNMWD" fall through to RW. Both letters are tested for the bit
            // because B alone would also match BT.
            const FamilyCase c{key, "100", "0", key[5] == 'R' ? "" : (key[4] == 'B' && key[5] == 'I') ? "FLAGS" : "RW", ""};
            // Unlike the BIT refusal, this text does not name the operator, so the same string is
            // expected for 2 and 3. The operator is therefore printed next to the key on failure.
            EXPECT_EQ(test::refusal_message(op, c),
                      "Error at Line [1]\tIn file [T.BAS]\t\t*** Division by zero in constant expression! ***")
                << op << " " << key;
        }
    }
    // A variable over the constant 0 is left to the routine.
    test::FamilyFixture f;
    // Uses a fixture of its own, so neither lines nor messages from the eight failing folds can
    // show up in the checks below.
    f.run(2, "BTNMBT", "VX", 0, "0", 0, "RB", 0);
    // The zero divisor is loaded by clearing PP1 directly, where a divisor of 7 takes Movlw 7 and
    // Mov@wf PP1. The call and the store into RB are written as for other divisors.
    EXPECT_EQ(f.take(), test::tab_lines("Mov@fw VX;Mov@wf PP0;Clr@F PP0H;Clr@F PP1;Clr@F PP1H;F@C d@vd;Mov@wf RB"));
    // The lines alone would not prove acceptance, so this also pins that no diagnostic is given
    // for a zero divisor under a variable dividend.
    EXPECT_TRUE(f.host.messages.empty());
}

// Negative operands tell truncation from rounding down: -100 / 7 must give -14 and not -15, and
// the remainder must be -2 and not 5. The two results belong together, as -14 * 7 + -2 = -100.
TEST(Divide, FoldsTruncateTowardZero) {
    // A negative result is written with its sign, as -14 and not as the byte value 242. The WORD
    // row checks that 65535 is not taken as -1, which would fold to 0: 65535 / 3 = 21845 = 85 *
    // 256 + 85, so both bytes are 85.
    const FamilyCase quotients[] = {
        {"NMNMWR", "100", "7", "", "Movlw 14"},
        {"NMNMWR", "-100", "7", "", "Movlw -14"},
        {"NMNMWD", "65535", "3", "RW", "Movlw 85;Mov@wf RW;Movlw 85;Mov@wf RWH"},
    };
    // The remainder takes the sign of the dividend: 100 - 14 * 7 = 2 and -100 + 14 * 7 = -2.
    const FamilyCase remainders[] = {
        {"NMNMWR", "100", "7", "", "Movlw 2"},
        {"NMNMBT", "-100", "7", "RB", "Movlw -2;Mov@wf RB"},
    };
    // The returned keys are ignored, since these rows check folded values and not coverage of the
    // members.
    test::expect_family_cases(2, quotients, &RequestFlags::need_d_vd);
    // The operator number must match the table: 100 and 7 give 14 under operator 2 but 2 under
    // operator 3.
    test::expect_family_cases(3, remainders, &RequestFlags::need_d_vd);
}

}  // namespace
}  // namespace kivo
