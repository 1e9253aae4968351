// The delay routine blocks: their exact text with the 16F84's register
// addresses (STATUS 3, PP0 20, PP0H 21, PP1 22, PP1H 23, PP3 26, PP3H 27,
// OPTION_REG 129), per crystal and with the watchdog on and off, and that a
// PAUSE request brings in both the millisecond and the microsecond block.
#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/library/library_run.h"
#include "compiler/library/routine_blocks.h"
#include "tests/library/library_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;
using Writer = void (*)(LibraryRun&);

// Writes one block for the given crystal and watchdog setting. The check for an empty message list
// also covers crystals that have no microsecond variant: they must yield no text and no message
// either.
Lines block(Writer write, int xtal = 4, bool watchdog = true) {
    test::LibraryContext lib(test::k16F84);
    lib.declare("OPTION_REG", 129);
    lib.cx.pass.declare_settings.xtal = xtal;
    lib.cx.pass.watchdog_on = watchdog;
    const Lines lines = lib.written_by(write);
    EXPECT_TRUE(lib.host.messages.empty());
    return lines;
}

// The low three bits of W become the watchdog prescaler. For 5, iorlw 248 gives 253, which clears
// the unwanted rate bits, and andlw 15 leaves 13, which sets the rate and assigns the prescaler to
// the watchdog. The upper half of OPTION_REG is kept. After waking, 15 selects the longest rate
// again.
TEST(DelayRoutines, Snooze) {
    EXPECT_EQ(block(write_block_sn_ze), (Lines{"sn@ze \tbsf 3,5", "\tiorlw 248", "\tandwf 1,f", "\tandlw 15",
                                               "\tiorwf 1,f", "\tclrwdt", "\tsleep", "\tmovlw 15", "\tiorwf 1,f",
                                               "\tgoto i@nt"}));
}

TEST(DelayRoutines, Seconds) {
    // Multiplies the seconds by 28444 (111 * 256 + 28) with m@py and uses the product's high word
    // as the count of sleeps, each ended by the watchdog at its longest prescale. 28444 / 65536 is
    // about 0.434 sleeps a second, or 2.3 s each. The loop ends when the count goes below zero, so
    // it runs once more than the high word: 10 seconds give 4 and five sleeps.
    const Lines expected = {"dl@s \tclrf 27", "dl@sw \tmovwf 26", "\tmovlw 28",   "\tmovwf 22",
                            "\tmovlw 111",     "\tmovwf 23",        "\tcall m@py", "\tmovlw 15",
                            "\tbsf 3,5",       "\tiorwf 1,f",       "\tbcf 3,5",   "\tmovlw 255",
                            "\tclrwdt",        "\tsleep",           "\taddwf 20,f", "\tskpc",
                            "\taddwf 21,f",    "\tskpnc",           "\tgoto $-6",  "\tgoto i@nt"};
    EXPECT_EQ(block(write_block_dl_s), expected);
    EXPECT_EQ(block(write_block_dl_s, 4, false), expected);  // "clrwdt" is no watchdog line here
}

TEST(DelayRoutines, MillisecondsPerCrystal) {
    // K = 1000 - 36 / xtal microseconds per pass, as high and low byte.
    const struct {
        int xtal;
        int high, low;
    } cases[] = {{4, 3, 223}, {8, 3, 228}, {10, 3, 229}, {12, 3, 229}, {16, 3, 230}, {20, 3, 231}, {6, 3, 226}};
    // The division drops its fraction: 36 / 8 is 4, so K is 996, or 3 * 256 + 228. The loop takes
    // one off 23:22 before each pass and leaves when that borrows, so a count of 0 returns without
    // waiting.
    for (const auto& c : cases) {
        EXPECT_EQ(block(write_block_dl_ms, c.xtal),
                  (Lines{"dl@ms\tclrf 23", "dly@w\tmovwf 22", "\tmovlw 255", "\taddwf 22,f", "\tskpc",
                         "\taddwf 23,f", "\tbnc i@nt", "\tmovlw " + std::to_string(c.high), "\tmovwf 21",
                         "\tmovlw " + std::to_string(c.low), "\tcall dlus@w", "\tgoto $-10"}))
            << c.xtal << " MHz";
    }
}

TEST(DelayRoutines, MicrosecondVariants) {
    // These lines are shared by the 4, 8 and 16 MHz variants. One pass of the inner loop takes
    // four instruction cycles: 4, 2 and 1 microseconds, which is the amount that movlw 252, 254 or
    // 255 takes off the count.
    const Lines loop_first = {"\tbnc $+4", "\taddwf 20,f", "\tbc $-2", "\taddwf 20,f"};
    auto with = [](Lines a, const Lines& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // addlw 232 takes off the 24 microseconds spent outside the inner loop. A request for 100
    // leaves 76, and with the caller's movlw and call the whole takes 100 cycles. The high byte is
    // complemented so that incfsz can count it up to zero. The closing bit tests add the 0 to 3
    // microseconds that steps of 4 leave over.
    const Lines mhz4 = with(with({"dl@us\tclrf 21", "dlus@w\taddlw 232", "\tmovwf 20", "\tcomf 21,f", "\tmovlw 252"},
                                 loop_first),
                            {"\tclrwdt", "\tincfsz 21,f", "\tgoto $-6", "\tbtfsc 20,0", "\tgoto $+1", "\tbtfss 20,1",
                             "\tgoto $+3", "\tclrwdt", "\tgoto $+1", "\treturn"});
    // Steps of 2 leave at most 1 microsecond, made up of the two tests of bit 0, each half a
    // microsecond longer when the bit is set.
    const Lines mhz8 = with(with({"dl@us\tclrf 21", "dlus@w\taddlw 244", "\tmovwf 20", "\tcomf 21,f", "\tmovlw 254"},
                                 loop_first),
                            {"\tclrwdt", "\tincfsz 21,f", "\tgoto $-6", "\tclrwdt", "\tbtfsc 20,0", "\tgoto $+1",
                             "\tbtfsc 20,0", "\tgoto $+1", "\treturn"});
    const Lines mhz16 = with(with({"dl@us\tclrf 21", "dlus@w\taddlw 251", "\tmovwf 20", "\tcomf 21,f", "\tmovlw 255"},
                                  loop_first),
                             {"\tclrwdt", "\tincfsz 21,f", "\tgoto $-6", "\tclrwdt", "\treturn"});
    // This variant names its registers and writes a capital F. The comparison is by exact text, so
    // the expected lines must keep that form. Its inner loop is five cycles of 0.4 microseconds,
    // again steps of 2.
    const Lines mhz10 = {"dl@us\tclrf 21", "dlus@w\taddlw 246", "\tmovwf PP0",    "\tcomf PP0H,F", "\tbnc $+7",
                         "\tmovlw 254",     "\tclrwdt",           "\taddwf PP0,F",  "\tbc $-3",      "\taddwf PP0,F",
                         "\tclrwdt",        "\tincfsz PP0H,F",    "\tgoto $-8",     "\tclrwdt",      "\tbtfsc PP0,0",
                         "\tgoto $+1",      "\tbtfsc PP0,0",      "\tgoto $+1",     "\treturn"};
    const Lines mhz12 = {"dl@us\tclrf 21", "dlus@w\taddlw 247", "\tmovwf 20",    "\tcomf 21,f", "\tbnc $+7",
                         "\tmovlw 254",     "\tgoto $+1",         "\taddwf 20,f",  "\tbc $-3",    "\taddwf 20,f",
                         "\tclrwdt",        "\tnop",              "\tincfsz 21,f", "\tgoto $-9",  "\tgoto $+1",
                         "\tbtfss 20,0",    "\tgoto $+3",         "\tgoto $+1",    "\tgoto $+1",  "\treturn"};
    const Lines mhz20 = {"dl@us\tclrf 21", "dlus@w\taddlw 252", "\tmovwf 20",   "\tcomf 21,f",   "\tbnc $+7",
                         "\tmovlw 255",     "\tclrwdt",           "\taddwf 20,f", "\tbc $-3",      "\taddwf 20,f",
                         "\tclrwdt",        "\tincfsz 21,f",      "\tgoto $-8",   "\treturn"};
    const struct {
        int xtal;
        const Lines& lines;
    } cases[] = {{4, mhz4}, {8, mhz8}, {10, mhz10}, {12, mhz12}, {16, mhz16}, {20, mhz20}};
    for (const auto& c : cases) {
        EXPECT_EQ(block(write_block_dl_us, c.xtal), c.lines) << c.xtal << " MHz";
        // With the watchdog off every watchdog line is a "nop"; nothing else changes.
        Lines off = c.lines;
        // A nop takes the same one word and one cycle as clrwdt, so neither the timing nor the $
        // offsets move.
        std::replace(off.begin(), off.end(), std::string("\tclrwdt"), std::string("\tnop"));
        EXPECT_EQ(block(write_block_dl_us, c.xtal, false), off) << c.xtal << " MHz, watchdog off";
    }
    for (int xtal : {3, 6, 0, 32}) EXPECT_TRUE(block(write_block_dl_us, xtal).empty()) << xtal << " MHz";
}

// PAUSE requests dl@ms, whose block brings in dl@us; at a crystal without a
// microsecond variant only the millisecond block is there.
TEST(DelayRoutines, RequestsInTheLibraryFile) {
    // 4 MHz has a microsecond variant and 6 MHz has none, while the millisecond block is written
    // for both.
    for (int xtal : {4, 6}) {
        test::LibraryContext lib(test::k16F84);
        lib.declare("OPTION_REG", 129);
        lib.cx.pass.declare_settings.xtal = xtal;
        lib.cx.pass.request.need_dl_ms = 1;
        const Lines text = lib.text();
        // Matches by prefix, because a label line also carries the block's first instruction.
        auto has = [&](const std::string& first) {
            return std::any_of(text.begin(), text.end(), [&](const std::string& l) { return l.rfind(first, 0) == 0; });
        };
        EXPECT_TRUE(has("dl@ms\t")) << xtal;
        EXPECT_EQ(has("dl@us\t"), xtal == 4) << xtal;
        EXPECT_TRUE(has("i@nt")) << xtal;
    }
}

}  // namespace
}  // namespace kivo
