// The data EEPROM and A/D routine blocks: ee_rd and ee_wr for each bank of
// EEADR (the 16F84's bank 0, a bank-1 device, the 16F877's bank 2 and a
// bank-3 layout), and rd@ad by sample time, clock selection, resolution and
// watchdog. Registers are the symbol table's addresses in decimal: on the
// 16F84 STATUS 3, PP0H 21, PP3 26, PP7 34, PP7H 35.
#include <gtest/gtest.h>

#include "compiler/library/library_run.h"
#include "compiler/library/routine_blocks.h"
#include "tests/library/library_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

// Where a device keeps its four EEPROM registers. The bank follows from the address divided by
// 128, and what only names the case in failure messages.
struct EepromLayout {
    const char* what;
    int eedata, eeadr, eecon1, eecon2;
};

// The context stays a 16F84 and only the four EEPROM registers are declared anew, so differences
// between the layouts come from their banks alone. The interrupts flag selects the longer write
// that guards the unlock sequence.
Lines eeprom_block(const EepromLayout& l, void (*write)(LibraryRun&), bool watchdog = true, bool interrupts = false) {
    test::LibraryContext lib(test::k16F84);
    lib.declare("EEDATA", l.eedata);
    lib.declare("EEADR", l.eeadr);
    lib.declare("EECON1", l.eecon1);
    lib.declare("EECON2", l.eecon2);
    lib.cx.pass.watchdog_on = watchdog;
    lib.cx.interrupts_used = interrupts;
    const Lines lines = lib.written_by(write);
    EXPECT_TRUE(lib.host.messages.empty()) << l.what;
    return lines;
}

// These are register layouts, not the device shapes of the same names in the test namespace, which
// is why the context above is built from test::k16F84.
const EepromLayout k16F84{"bank 0", 8, 9, 136, 137};
const EepromLayout kBank1{"bank 1", 154, 155, 156, 157};
const EepromLayout k16F877{"bank 2", 268, 269, 396, 397};
const EepromLayout kBank3{"bank 3", 396, 397, 398, 399};

TEST(EepromRoutines, ReadByBankOfEeadr) {
    struct Case {
        EepromLayout layout;
        Lines lines;
    };
    // Bits 5 and 6 of STATUS select the bank, and each access needs its register's bank selected
    // first. On the 16F84 the address goes in at bank 0, the read starts in bank 1 and the data is
    // fetched back in bank 0. In the bank 1 and bank 3 layouts all the registers used share one
    // bank, so no switch back is needed. Where EEPGD is cleared, the read goes to data memory and
    // not program memory.
    const Case cases[] = {
        {k16F84, {"ee_rd", "\tmovwf 9", "\tbsf 3,5", "\tbsf 136,RD", "\tbcf 3,5", "\tmovfw 8", "\tgoto i@nt"}},
        {kBank1, {"ee_rd", "\tbsf 3,5", "\tmovwf 155", "\tbsf 156,RD", "\tmovfw 154", "\tgoto i@nt"}},
        {k16F877,
         {"ee_rd", "\tbsf 3,6", "\tmovwf 269", "\tbsf 3,5", "\tbcf 396,EEPGD", "\tbsf 396,RD", "\tbcf 3,5",
          "\tmovfw 268", "\tgoto i@nt"}},
        {kBank3,
         {"ee_rd", "\tbsf 3,5", "\tbsf 3,6", "\tmovwf 397", "\tbcf 398,EEPGD", "\tbsf 398,RD", "\tmovfw 396",
          "\tgoto i@nt"}},
    };
    for (const Case& c : cases) EXPECT_EQ(eeprom_block(c.layout, write_block_ee_rd), c.lines) << c.layout.what;
}

TEST(EepromRoutines, WriteByBankOfEeadr) {
    // The part that follows once EECON1's bank is selected. The values 85 and 170 must reach
    // EECON2 directly before WR is set, or the write does not start. The goto returns to the wait
    // line, so the watchdog is cleared on each poll, and WREN is dropped only after WR has gone
    // low.
    const auto tail = [](int eecon1, int eecon2, const char* wait) {
        const std::string c1 = std::to_string(eecon1), c2 = std::to_string(eecon2);
        return Lines{"\tbsf " + c1 + ",WREN", "\tmovlw 85", "\tmovwf " + c2, "\tmovlw 170", "\tmovwf " + c2,
                     "\tbsf " + c1 + ",WR", wait, "\tbtfsc " + c1 + ",WR", "\tgoto $-2", "\tbcf " + c1 + ",WREN",
                     "\tgoto i@nt"};
    };
    struct Case {
        EepromLayout layout;
        bool watchdog;
        Lines placement;
    };
    // Only the placing of the data byte differs by layout. Each one ends with EECON1's bank
    // selected, which the common tail relies on.
    const Case cases[] = {
        {k16F84, true, {"ee_wr", "\tmovwf 8", "\tbsf 3,5"}},
        {k16F84, false, {"ee_wr", "\tmovwf 8", "\tbsf 3,5"}},
        {kBank1, true, {"ee_wr", "\tbsf 3,5", "\tmovwf 154"}},
        {k16F877, true, {"ee_wr", "\tbsf 3,6", "\tmovwf 268", "\tbsf 3,5", "\tbcf 396,EEPGD"}},
        {kBank3, true, {"ee_wr", "\tbsf 3,5", "\tbsf 3,6", "\tmovwf 396", "\tbcf 398,EEPGD"}},
    };
    for (const Case& c : cases) {
        Lines expected = c.placement;
        for (const std::string& l : tail(c.layout.eecon1, c.layout.eecon2, c.watchdog ? "\tclrwdt" : "\tnop"))
            expected.push_back(l);
        EXPECT_EQ(eeprom_block(c.layout, write_block_ee_wr, c.watchdog), expected) << c.layout.what;
    }
}

// With an interrupt handler, no interrupt may fall inside the unlock sequence
// (the write would not start); GIE is given back as it was, through DC.
TEST(EepromRoutines, WriteHoldsInterruptsOffDuringTheUnlock) {
    // DC can carry the old GIE because none of the instructions up to skpndc changes it. Clearing
    // GIE is repeated until it reads 0, since an interrupt taken around the bcf sets it again on
    // return. GIE comes back before the wait, so interrupts are served while the write runs.
    const Lines expected = {"ee_wr", "\tmovwf 8", "\tbsf 3,5", "\tbsf 136,WREN", "\tclrdc", "\tbtfsc INTCON,7",
                            "\tsetdc", "\tbcf INTCON,7", "\tbtfsc INTCON,7", "\tgoto $-2", "\tmovlw 85",
                            "\tmovwf 137", "\tmovlw 170", "\tmovwf 137", "\tbsf 136,WR", "\tskpndc",
                            "\tbsf INTCON,7", "\tclrwdt", "\tbtfsc 136,WR", "\tgoto $-2", "\tbcf 136,WREN",
                            "\tgoto i@nt"};
    EXPECT_EQ(eeprom_block(k16F84, write_block_ee_wr, true, true), expected);
}

// The cases below fill this by position, so the order of the fields matters: {50, 3, 8, true,
// true} is an 8-bit reading on a device with ADRES.
struct AdcSettings {
    int stime = 50;
    int tad = 3;
    int res = 10;
    bool watchdog = true;
    bool eight_bit_register = false;  // the device has ADRES (an 8-bit converter)
};

// Declares either ADRES alone or the pair ADRESH and ADRESL. ADRESL at 158 lies in bank 1 and is
// therefore written as 30 after bsf 3,5, the same number as ADRESH in bank 0.
Lines rd_ad(const AdcSettings& s) {
    test::LibraryContext lib(test::k16F84);
    lib.declare("ADCON0", 31);
    if (s.eight_bit_register) {
        lib.declare("ADRES", 30);
    } else {
        lib.declare("ADRESH", 30);
        lib.declare("ADRESL", 158);
    }
    DeclareSettings& d = lib.cx.pass.declare_settings;
    d.adin_stime = s.stime;
    d.adin_tad = s.tad;
    d.adin_res = s.res;
    lib.cx.pass.watchdog_on = s.watchdog;
    const Lines lines = lib.written_by(write_block_rd_ad);
    EXPECT_TRUE(lib.host.messages.empty());
    return lines;
}

// The whole block with the default sample time and clock at 10 bits.
TEST(AdcRoutine, DefaultsAtTenBits) {
    // The channel in W is moved up three bits, and the mask 56 removes what the rotates brought in
    // from carry. The constant 193 is 3 * 64 + 1: the clock selection in the top two bits and the
    // converter switched on. Channel 2 thus gives 16 + 193 = 209. The sample wait must come before
    // bit 2 starts the conversion, and the result ends in 35:34.
    const Lines expected = {"ADIN_STIME=50", "ADIN_TAD=3",     "ADIN_RES=10",  "rd@ad",          "\tclrwdt",
                            "\tmovwf 26",     "\trlf 26,f",      "\trlf 26,f",   "\trlf 26,f",      "\tmovlw 56",
                            "\tandwf 26,f",   "\tmovlw 193",     "\tiorwf 26,w", "\tmovwf 31",      "\tmovlw\t50",
                            "\tcall dl@us",   "\tbsf 31,2",      "\tclrwdt",     "\tbtfsc\t31,2",   "\tgoto $-2",
                            "\tmovfw 30",     "\tmovwf 35",      "\tbsf 3,5",    "\tmovfw 30",      "\tbcf 3,5",
                            "\tmovwf 34",     "\tgoto i@nt"};
    EXPECT_EQ(rd_ad(AdcSettings{}), expected);
}

// The lines that the settings change, by their place in the block.
TEST(AdcRoutine, SettingsChangeTheirLines) {
    struct Case {
        const char* what;
        AdcSettings s;
        std::size_t from;
        Lines lines;
    };
    // The second number is a zero-based line index into the block. A sample time up to 255 fits
    // the one-byte entry dl@us; from 256 on the high byte goes into 21 and dlus@w is called, as
    // 1000 = 3 * 256 + 232 shows.
    const Case cases[] = {
        {"stime 255", {255}, 14, {"\tmovlw\t255", "\tcall dl@us", "\tbsf 31,2"}},
        {"stime 256", {256}, 14, {"\tmovlw 1", "\tmovwf\t21", "\tmovlw 0", "\tcall dlus@w", "\tbsf 31,2"}},
        {"stime 1000", {1000}, 14, {"\tmovlw 3", "\tmovwf\t21", "\tmovlw 232", "\tcall dlus@w"}},
        {"tad 0", {50, 0}, 1, {"ADIN_TAD=0"}},
        {"tad 0 constant", {50, 0}, 11, {"\tmovlw 1"}},
        {"tad 2 constant", {50, 2}, 11, {"\tmovlw 129"}},
        {"8 bits, ADRES", {50, 3, 8, true, true}, 20, {"\tclrf 21", "\tmovfw 30", "\tgoto i@nt"}},
        {"8 bits, no ADRES", {50, 3, 8, true, false}, 20, {"\tclrf 21", "\tmovfw 30", "\tgoto i@nt"}},
        {"no watchdog", {50, 3, 10, false}, 4, {"\tnop"}},
        {"no watchdog in the wait", {50, 3, 10, false}, 17, {"\tnop", "\tbtfsc\t31,2"}},
    };
    for (const Case& c : cases) {
        const Lines all = rd_ad(c.s);
        // Guards the slice below, which would otherwise run past the end of a block that came out
        // too short.
        ASSERT_GE(all.size(), c.from + c.lines.size()) << c.what;
        EXPECT_EQ(Lines(all.begin() + static_cast<long>(c.from), all.begin() + static_cast<long>(c.from + c.lines.size())),
                  c.lines)
            << c.what;
        // The three result lines start at index 20, so 23 lines in all prove that no second result
        // byte is read.
        if (c.s.res <= 8) {
            EXPECT_EQ(all.size(), 23u) << c.what;
        }
    }
}

}  // namespace
}  // namespace kivo
