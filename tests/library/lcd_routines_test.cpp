// Text of the LCD blocks: the screen commands and the LCD routine print on
// the default pins (4-bit bus on PORTB bits 4 to 7, RS PORTB.3, EN PORTB.2,
// two lines) and on the other interfaces, wirings and line counts. On the
// 16F84: GEN 12, PP0H 21, PP1 22, PP1H 23, PP3 26, PP3H 27, PP5 30,
// BPF 37, BPFH 38.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/library/library_fixture.h"
#include "tests/library/text_lines.h"

namespace kivo::test {
namespace {

using Lines = std::vector<std::string>;

// Requests LCD routines through flags in the compile context, generates the complete library text
// and checks parts of it. Long routines are compared as a run of consecutive lines starting at
// their label, while variants of the print routine are told apart by lines that must or must not
// occur. Flags and settings have to be set before text() is called, and each configuration gets a
// fresh context.
TEST(LcdRoutines, ScreenCommands) {
    LibraryContext lib(k16F84);
    RequestFlags& r = lib.cx.pass.request;
    r.need_lcd_cls = r.need_lcd_cur = r.need_lcd_crs = 1;
    const Lines text = lib.text();
    // The wait after the clear is a 16-bit count, high byte in 21 and low byte in W: 117 * 256 +
    // 48 = 30000. The last call is a goto, so dlus@w returns straight to the caller of cls.
    const Lines cls = {"lcd_cls\tbsf 38,7", "cls \tmovlw 254", "\tcall ch@snd", "\tmovlw 1", "\tcall ch@snd",
                       "\tmovlw 117", "\tmovwf 21", "\tmovlw 48", "\tgoto dlus@w"};
    EXPECT_EQ(lines_from(text, cls[0], cls.size()), cls);
    // Column 0 counts as column 1 and row 0 as row 1. The address is 64 * row + 64 in eight bits,
    // plus 148 from row 3 on, plus column - 1. Rows 1 to 4 thus start at 128, 192, 148 (256 wraps
    // to 0) and 212.
    const Lines cur = {"lcd_cur\tbsf 38,7", "cursor \tmovwf 30", "\tmovf 30,f", "\tbnz $+3", "\tclrw",
                       "\tgoto $+2", "\tmovlw 1", "\tsubwf 30,f", "\tmovlw 64", "\tmovwf 22", "\tclrf 23",
                       "\tmovfw 12", "\tmovwf 26", "\tskpnz", "\tincf 26,f", "\tclrf 27", "\tcall m@py",
                       "\taddlw 64", "\tmovwf 26", "\tmovlw 3", "\tsubwf 12,w", "\tmovfw 26", "\tskpnc",
                       "\taddlw 148", "\taddwf 30,f", "\tmovlw 254", "\tcall ch@snd", "\tmovfw 30",
                       "\tgoto ch@snd"};
    EXPECT_EQ(lines_from(text, cur[0], cur.size()), cur);
    const Lines crs = {"lcd_crs bsf 38,7", "curs \tmovwf 30", "\tmovlw 254", "\tcall ch@snd", "\tmovfw 30",
                       "\tgoto ch@snd"};
    EXPECT_EQ(lines_from(text, crs[0], crs.size()), crs);
}

// Bit 1 of BPF (37) makes the display set-up run on the first print only; the byte to print waits
// in 27 meanwhile. A 254 is not sent: it leaves bit 0 set, so the next byte goes out as a command
// with RS low.
TEST(LcdRoutines, PrintWithTheDefaultPins) {
    LibraryContext lib(k16F84);
    lib.cx.pass.request.need_print = 1;
    // Bit 0 of 37 also counts nibbles. Entered at prt@s with the bit set, the sender skips the
    // bcf, sends the high nibble, swaps 26 and loops once for the low one. Set-up calls pr@lp
    // directly, which clears the bit first and so sends a single nibble.
    const Lines want = {
        "LCD_DTPORT=PORTB", "LCD_DTPIN=4", "LCD_RSPORT=PORTB", "LCD_RSPIN=3", "LCD_ENPORT=PORTB", "LCD_ENPIN=2",
        "LCD_INTERFACE=4", "LCD_LINES=2", "LCD_TYPE=0",
        "print\tmovwf 27", "\tbcf PORTB,2", "\tbcf PORTB,3", "\tbsf 3,5", "\tbcf PORTB,2", "\tbcf PORTB,3",
        "\tmovlw 15", "\tandwf PORTB,f", "\tbcf 3,5", "\tmovfw 27", "\tbtfsc 37,1", "\tgoto prt@1",
        "\tmovlw 62", "\tmovwf 21", "\tmovlw 128", "\tcall dlus@w",
        "\tmovlw 51", "\tmovwf 26", "\tcall pr@lp",
        "\tmovlw 19", "\tmovwf 21", "\tmovlw 136", "\tcall dlus@w",
        "\tcall pr@lp", "\tmovlw 100", "\tcall dl@us", "\tcall pr@lp", "\tmovlw 100", "\tcall dl@us",
        "\tmovlw 34", "\tmovwf 26", "\tcall pr@lp",
        "\tmovlw 40", "\tcall prt@c", "\tmovlw 12", "\tcall prt@c", "\tmovlw 6", "\tcall prt@c",
        "\tbsf 37,1", "\tmovfw 27", "\tgoto prt@1",
        "prt@c\tbsf 37,0", "prt@1\tmovwf 26", "\tbtfss 37,0", "\tgoto $+12", "\tbcf PORTB,3", "\tsublw 3",
        "\tbnc prt@s", "\tcall prt@s", "\tmovlw 5", "\tmovwf 21", "\tmovlw 220", "\tcall dlus@w", "\tsetc",
        "\treturn", "\tbsf 37,0", "\tsublw 254", "\tbz pr@ex", "\tbsf PORTB,3", "prt@s",
        "\tbtfss 37,0", "pr@lp\tbcf 37,0", "\tbsf PORTB,2", "\tmovlw 15", "\tandwf PORTB,f", "\tmovfw 26",
        "\tandlw 240", "\tiorwf PORTB,f", "\tbcf PORTB,2", "\tswapf 26,f", "\tbtfsc 37,0", "\tgoto pr@lp",
        "\tmovlw 50", "\tcall dl@us", "pr@ex\tmovfw 27", "\tgoto i@nt",
    };
    EXPECT_EQ(lines_from(lib.text(), want[0], want.size()), want);
}

TEST(LcdRoutines, InterfacesWiringsAndLineCounts) {
    struct Case {
        const char* what;
        int interface, dt_bit, lines, xtal;
        Lines present;
        Lines absent;
    };
    // More than one line adds 8 to the set-up byte: 32 becomes 40 on a 4-bit bus and 48 becomes 56
    // on an 8-bit one. Data bit 7 selects the high nibble just as bit 4 does.
    const Case cases[] = {
        {"4-bit on the low nibble", 4, 0, 2, 4,
         {"\tmovlw 240", "\tSwapf 26,f", "\tandlw 15", "\tmovlw 40"}, {"\tandlw 240", "\tclrf PORTB"}},
        {"4-bit, one line", 4, 7, 1, 4, {"\tmovlw 32", "\tandlw 240", "\tmovlw 34"}, {"\tmovlw 40", "\tSwapf 26,f"}},
        {"8-bit, one line", 8, 4, 1, 4, {"\tclrf PORTB", "\tmovlw 48", "pr@lp\tbsf PORTB,2", "\tmovwf PORTB"},
         {"\tmovlw 34", "\tandwf PORTB,f"}},
        {"8-bit, four lines", 8, 4, 4, 4, {"\tmovlw 56"}, {"\tmovlw 48"}},
    };
    for (const Case& c : cases) {
        LibraryContext lib(k16F84);
        DeclareSettings& d = lib.cx.pass.declare_settings;
        d.lcd_interface = c.interface;
        d.lcd_dt_bit = c.dt_bit;
        d.lcd_lines = c.lines;
        d.xtal = c.xtal;
        lib.cx.pass.request.need_print = 1;
        const Lines text = lib.text();
        for (const std::string& l : c.present) EXPECT_TRUE(has(text, l)) << c.what << ": " << l;
        for (const std::string& l : c.absent) EXPECT_FALSE(has(text, l)) << c.what << ": " << l;
    }
}

TEST(LcdRoutines, EightBitSenderHoldsEnableOneCycleMoreAboveTwelveMegahertz) {
    for (int xtal : {12, 16, 20}) {
        LibraryContext lib(k16F84);
        lib.cx.pass.declare_settings.lcd_interface = 8;
        lib.cx.pass.declare_settings.xtal = xtal;
        lib.cx.pass.request.need_print = 1;
        Lines want = {"pr@lp\tbsf PORTB,2", "\tmovfw 26", "\tmovwf PORTB", "\tbcf 37,0", "\tbcf PORTB,2",
                      "\tmovlw 50", "\tcall dl@us", "pr@ex\tmovfw 27", "\tgoto i@nt"};
        // The extra cycle goes after the port write and before EN falls. EN is high for four
        // cycles at 12 MHz, about 1.33 us, and with the fifth for 1.25 us at 16 MHz and 1 us at 20
        // MHz.
        if (xtal > 12) want.insert(want.begin() + 3, "\tclrwdt");
        EXPECT_EQ(lines_from(lib.text(), want[0], want.size()), want) << xtal;
    }
}

TEST(LcdRoutines, DeclaredPinsAndTimeoutCarry) {
    LibraryContext lib(k16F84);
    DeclareSettings& d = lib.cx.pass.declare_settings;
    d.lcd_dt_port = "PORTA";
    d.lcd_dt_bit = 0;
    d.lcd_rs_port = "PORTB";
    d.lcd_rs_bit = 7;
    d.lcd_en_port = "PORTB";
    d.lcd_en_bit = 6;
    lib.cx.pass.request.need_print = 1;
    lib.cx.pass.request.need_sro_t = 1;
    const Lines text = lib.text();
    EXPECT_EQ(lines_from(text, "LCD_DTPORT=PORTA", 6),
              (Lines{"LCD_DTPORT=PORTA", "LCD_DTPIN=0", "LCD_RSPORT=PORTB", "LCD_RSPIN=7", "LCD_ENPORT=PORTB",
                     "LCD_ENPIN=6"}));
    // With the bus on bits 0 to 3 the mask is 240, which keeps the upper half of PORTA as it was.
    EXPECT_EQ(lines_from(text, "print\tmovwf 27", 8),
              (Lines{"print\tmovwf 27", "\tbcf PORTB,6", "\tbcf PORTB,7", "\tbsf 3,5", "\tbcf PORTB,6",
                     "\tbcf PORTB,7", "\tmovlw 240", "\tandwf PORTA,f"}));
    // The carry set here survives i@nt, which changes only the bank bits of STATUS.
    EXPECT_EQ(lines_from(text, "pr@ex\tmovfw 27", 3), (Lines{"pr@ex\tmovfw 27", "\tsetc", "\tgoto i@nt"}));
}

}  // namespace
}  // namespace kivo::test
