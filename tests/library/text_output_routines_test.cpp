// Text of the character output blocks: the number routines, the digit
// sender, rep, the dispatcher, the array and program-memory string senders
// and the RSOUT transmitter, with and without the SEROUT time-out carry
// tests. Registers on the 16F84 are RAM addresses: GEN4 18, GEN4H 19,
// PP0 20, PP0H 21, PP1 22, PP1H 23, PP2 24, PP2H 25, GPR 36, BPF 37, BPFH 38.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/library/library_fixture.h"
#include "tests/library/text_lines.h"

namespace kivo::test {
namespace {

using Lines = std::vector<std::string>;

// One request flag is enough here: the decimal routine ends in `send@it`, so the expected run also
// covers the digit sender. Each entry label falls into the next one, and an earlier entry only
// clears or sets more state first.
TEST(TextOutputRoutines, DecimalRunsIntoTheDigitSender) {
    LibraryContext lib(k16F84);
    lib.cx.pass.request.need_o_dec = 1;
    // Each place value goes in as high byte in 23 and low byte in W: 39 * 256 + 16 = 10000, then 3
    // * 256 + 232 = 1000, 100 and 10; what is left in 24 is the last digit. `send@it` counts 18
    // down from 5. With 3 in 19 it returns at counts 4 and 3 and goes on from count 2, so three
    // digits remain. With 0 in 19, bit 3 of 37 holds back leading zeros until a nonzero digit or
    // the last one clears it.
    const Lines want = {
        "o@dec2b clrf 25", "o@dec2\tclrf 19", "o@dec\tbsf 37,3", "o@decb\tmovlw 5", "\tmovwf 18",
        "\tmovlw 39", "\tmovwf 23", "\tmovlw 16", "\tcall s@dig",
        "\tmovlw 3", "\tmovwf 23", "\tmovlw 232", "\tcall s@dig",
        "\tclrf 23", "\tmovlw 100", "\tcall s@dig",
        "\tclrf 23", "\tmovlw 10", "\tcall s@dig",
        "\tmovfw 24", "\tgoto send@it",
        "s@dig", "\tmovwf 22", "\tmovfw 25", "\tmovwf 21", "\tmovfw 24", "\tmovwf 20", "\tcall d@vd", "\tmovfw 20",
        "send@it\tmovwf 20", "\tdecf 18,f", "\tskpnz", "\tbcf 37,3", "\tmovfw 19", "\tbz $+4", "\tSubwf 18,w",
        "\tskpnc", "\treturn", "\tmovfw 20", "\tskpz", "\tbcf 37,3", "\tbtfsc 37,3", "\treturn", "\tgoto d@snd",
    };
    EXPECT_EQ(lines_from(lib.text(), "o@dec2b clrf 25", want.size()), want);
}

TEST(TextOutputRoutines, BinaryHexadecimalAndRepeat) {
    LibraryContext lib(k16F84);
    RequestFlags& r = lib.cx.pass.request;
    r.need_out_bin = r.need_out_hex = r.need_rep = 1;
    const Lines text = lib.text();
    // The loop has no decrement of its own: `send@it` counts 18 down from 16, and the loop reads
    // 18 afterwards to see whether digits are left.
    const Lines bin = {"out_bin2 clrf 19", "out_bin bsf 37,3", "out_binb movlw 16", "\tmovwf 18", "\tclrw",
                       "\trlf 24,f", "\trlf 25,f", "\tskpnc", "\tmovlw 1", "\tcall send@it", "\tmovfw 18",
                       "\tbnz $-8", "\treturn"};
    EXPECT_EQ(lines_from(text, "out_bin2 clrf 19", bin.size()), bin);
    // `hdig` gets a carry from adding 246 only for 10 and above. Nibble 12 gives 2 with carry,
    // then 9, then 19, and `d@snd` adds 48 to make 67, the letter C. Nibble 5 skips the 7 and
    // comes back to 5, sent as 53.
    const Lines hex = {"out_hex", "out_hex4", "\tswapf 25,w", "\tcall hdig", "out_hex3", "\tmovfw 25", "\tcall hdig",
                       "out_hex2", "\tclrf 25", "\tSwapf 24,w", "\tcall hdig", "out_hex1", "\tclrf 25", "\tmovfw 24",
                       "hdig", "\tandlw 15", "\taddlw 246", "\tskpnc", "\taddlw 7", "\taddlw 10", "\tgoto d@snd"};
    EXPECT_EQ(lines_from(text, "out_hex", hex.size()), hex);
    // The count in 19 is tested before the character is sent, so a count of 0 sends nothing.
    const Lines rep = {"rep \tmovwf 18", "\tmovfw 19", "\tbz i@nt", "\tmovfw 18", "\tcall ch@snd", "\tdecf 19,f",
                       "\tgoto $-6"};
    EXPECT_EQ(lines_from(text, "rep \tmovwf 18", rep.size()), rep);
}

// With a SEROUT time-out every sender tests the carry, and the jumps back
// grow by the added words.
TEST(TextOutputRoutines, TimeoutCarryTests) {
    LibraryContext lib(k16F84);
    RequestFlags& r = lib.cx.pass.request;
    r.need_out_bin = r.need_out_hex = r.need_rep = r.need_o_dec = r.need_sro_t = 1;
    const Lines text = lib.text();
    // The carry test adds two words inside the loop, so the jump back goes from 8 to 10.
    EXPECT_EQ(lines_from(text, "\tcall send@it", 5),
              (Lines{"\tcall send@it", "\tskpc", "\tgoto i@nt", "\tmovfw 18", "\tbnz $-10"}));
    EXPECT_EQ(lines_from(text, "out_hex4", 6),
              (Lines{"out_hex4", "\tswapf 25,w", "\tcall hdig", "\tskpc", "\treturn", "out_hex3"}));
    // Carry clear means a time-out. `setc` stands before the zero test so that a finished count
    // leaves with carry set, and it keeps the zero flag that `movfw 19` made. Three added words
    // turn `$-6` into `$-9`.
    EXPECT_EQ(lines_from(text, "rep \tmovwf 18", 10),
              (Lines{"rep \tmovwf 18", "\tmovfw 19", "\tsetc", "\tbz i@nt", "\tmovfw 18", "\tcall ch@snd",
                     "\tskpc ", "\tgoto i@nt", "\tdecf 19,f", "\tgoto $-9"}));
    // No carry test after the tens digit.
    EXPECT_EQ(lines_from(text, "\tmovlw 10", 3), (Lines{"\tmovlw 10", "\tcall s@dig", "\tmovfw 24"}));
    // The digit sender itself gains no words, so its forward jump stays at 4.
    EXPECT_EQ(lines_from(text, "\tbcf 37,3", 4), (Lines{"\tbcf 37,3", "\tmovfw 19", "\tbz $+4", "\tSubwf 18,w"}));
    EXPECT_TRUE(has(text, "\tsetc"));
}

TEST(TextOutputRoutines, DispatcherHasAPairPerChannelRoutine) {
    struct Case {
        std::vector<std::uint8_t RequestFlags::*> flags;
        Lines want;
    };
    // A channel costs two lines, a test of its bit in 38 and a jump taken when the bit is set;
    // with no bit set the character is dropped by the `return`. Adding 48 turns a digit into its
    // ASCII character before it falls into `ch@snd`.
    const Case cases[] = {
        {{&RequestFlags::need_print}, {"d@snd", "\taddlw 48", "ch@snd", "\tbtfsc 38,7", "\tgoto print", "\treturn"}},
        {{&RequestFlags::need_print, &RequestFlags::need_rsout},
         {"d@snd", "\taddlw 48", "ch@snd", "\tbtfsc 38,7", "\tgoto print", "\tbtfsc 38,6", "\tgoto rsout@",
          "\treturn"}},
        {{&RequestFlags::need_rsout}, {"d@snd", "\taddlw 48", "ch@snd", "\tbtfsc 38,6", "\tgoto rsout@", "\treturn"}},
    };
    for (const Case& c : cases) {
        LibraryContext lib(k16F84);
        for (auto f : c.flags) lib.cx.pass.request.*f = 1;
        lib.cx.pass.request.need_d_snd = 1;
        EXPECT_EQ(lines_from(lib.text(), "d@snd", c.want.size()), c.want);
    }
}

TEST(TextOutputRoutines, ArrayInOneBankSetsIrpOnlyWithMoreThanTwoBanks) {
    // Sending stops at whichever comes first, the count in 18 reaching zero or a zero byte in the
    // array.
    const Lines core = {"sb@strout movwf 24", "sb@stroutlp movfw 18", "\tskpnz", "\tgoto i@nt", "\tmovfw 24",
                        "\tmovwf 4", "\tmovfw 0", "\tskpnz", "\tgoto i@nt", "\tcall ch@snd", "\tincf 24,f",
                        "\tdecf 18,f", "\tgoto sb@stroutlp"};
    LibraryContext small(k16F84);
    small.cx.pass.request.need_sb_strout = 1;
    EXPECT_EQ(lines_from(small.text(), core[0], core.size()), core);

    LibraryContext big(k16F877);  // GEN4 at 38, PP2 44, PP2H 45
    big.cx.pass.request.need_sb_strout = 1;
    // Bit 0 of the high address byte becomes IRP, the ninth bit of the indirect address. IRP is
    // cleared again right after the read, before either exit, and `bcf` leaves the zero flag
    // alone, so `skpnz` still tests the byte read.
    const Lines want = {"sb@strout movwf 44", "sb@stroutlp movfw 38", "\tskpnz", "\tgoto i@nt", "\tbtfsc 45,0",
                        "\tbsf\t3,IRP", "\tmovfw 44", "\tmovwf 4", "\tmovfw 0", "\tbcf\t3,IRP", "\tskpnz",
                        "\tgoto i@nt", "\tcall ch@snd", "\tincf 44,f", "\tdecf 38,f", "\tgoto sb@stroutlp"};
    EXPECT_EQ(lines_from(big.text(), want[0], want.size()), want);
}

TEST(TextOutputRoutines, RsoutTransmitter) {
    struct Case {
        const char* what;
        int mode, pace, xtal, baud;
        Lines tail;  // from "\tcall rso@bit" (the stop bit) on
        Lines delay;
    };
    // The mode swaps the two port writes. A bit at 9600 baud lasts 104 microseconds and the delay
    // loads 91; at 2400 it lasts 416 and the load is 1 * 256 + 158 = 414. The pace of 300 is split
    // the same way, 1 * 256 + 44, and follows the stop bit.
    const Case cases[] = {
        {"defaults", 1, 0, 4, 9600,
         {"\tcall rso@bit", "\tmovfw 36", "\tgoto i@nt", "rso@bit bc $+4", "\tclrwdt", "\tbsf PORTB,0",
          "\tgoto Sr@dly", "\tbcf PORTB,0", "\tgoto Sr@dly"},
         {"SERIAL_BAUD=9600", "sr@dly \tmovlw 0", "\tmovwf 21", "\tmovlw 91", "\tgoto dlus@w"}},
        {"true levels, pace 300, 20 MHz at 2400", 0, 300, 20, 2400,
         {"\tcall rso@bit", "\tmovlw 1", "\tmovwf 21", "\tmovlw 44", "\tcall dlus@w", "\tmovfw 36", "\tgoto i@nt",
          "rso@bit bc $+4", "\tclrwdt", "\tbcf PORTB,0", "\tgoto Sr@dly", "\tbsf PORTB,0", "\tgoto Sr@dly"},
         {"SERIAL_BAUD=2400", "sr@dly \tmovlw 1", "\tmovwf 21", "\tmovlw 158", "\tgoto dlus@w"}},
    };
    for (const Case& c : cases) {
        LibraryContext lib(k16F84);
        DeclareSettings& d = lib.cx.pass.declare_settings;
        d.rsout_mode = c.mode;
        d.rsout_pace = c.pace;
        d.xtal = c.xtal;
        d.serial_baud = c.baud;
        lib.cx.pass.request.need_rsout = 1;
        const Lines text = lib.text();
        // Nine passes send the start bit, which is the cleared carry, and eight data bits that
        // `rrf` shifts out lowest first. The shifting uses up the copy in PP1, so the character is
        // also kept in 36.
        const Lines head = {"rsout@", "RSOUT_PORT=PORTB", "RSOUT_PIN=0", "RSOUT_MODE=" + std::to_string(c.mode),
                            "rsout \tmovwf 36", "\tmovwf PP1", "\tbsf 3,5", "\tbcf PORTB,0", "\tbcf 3,5",
                            "\tmovlw 9", "\tmovwf 23", "\tclrc", "\tcall rso@bit", "\trrf 22,f", "\tdecfsz 23,f",
                            "\tgoto $-3", "\tsetc"};
        EXPECT_EQ(lines_from(text, "rsout@", head.size()), head) << c.what;
        // The search starts at the `setc` that ends the head, so the two comparisons overlap by
        // one line and prove that the tail follows directly.
        EXPECT_EQ(lines_from(text, "\tsetc", c.tail.size() + 1),
                  [&] { Lines l{"\tsetc"}; l.insert(l.end(), c.tail.begin(), c.tail.end()); return l; }())
            << c.what;
        EXPECT_EQ(lines_from(text, c.delay[0], c.delay.size()), c.delay) << c.what;
    }
}

}  // namespace
}  // namespace kivo::test
