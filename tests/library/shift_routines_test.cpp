// The shift routine blocks: their exact text with the 16F84's register
// addresses (INDF 0, FSR 4, GEN 12, GENH 13, GEN2 14, GEN2H 15, PP0 20,
// PP0H 21, PP1 22, PP1H 23, PP2 24, PP3 26, PP3H 27, GPR 36), and the clock
// pulse per crystal, watchdog and SHIFT_DELAYUS.
#include <gtest/gtest.h>

#include "compiler/library/library_run.h"
#include "compiler/library/routine_blocks.h"
#include "tests/library/library_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;
using Writer = void (*)(LibraryRun&);

// The defaults are the plain case, 4 MHz without a shift delay and with the watchdog on, so a test
// names just what it changes.
Lines block(Writer write, int xtal = 4, int delay = 0, bool watchdog = true) {
    test::LibraryContext lib(test::k16F84);
    lib.cx.pass.declare_settings.xtal = xtal;
    lib.cx.pass.declare_settings.shift_delayus = delay;
    lib.cx.pass.watchdog_on = watchdog;
    const Lines lines = lib.written_by(write);
    EXPECT_TRUE(lib.host.messages.empty());
    return lines;
}

TEST(ShiftRoutines, ShiftIn) {
    // Bit 1 of register 36 decides whether the clock pulse comes before or after the sample. FSR
    // is loaded again in each pass because b@sht leaves it at the clock pin. Bits enter from the
    // right, so the first one ends highest; bit 0 of 36 asks for r@bs to turn the result round,
    // with the count from 27 since 26 has run down to zero.
    const Lines expected = {
        "sh@in8 \tmovlw 8", "sh@in \tmovwf 26", "\tmovwf 27",     "\tmovfw 14",      "\tmovwf 4",
        "\tmovfw 15",       "\tbtfsc 36,2",     "\tiorwf 0,f",    "\txorlw 255",     "\tbtfss 36,2",
        "\tandwf 0,f",      "\tbsf 4,7",        "\tandwf 0,f",    "\tmovfw 12",      "\tmovwf 4",
        "\tmovfw 13",       "\tbsf 4,7",        "\tiorwf 0,f",    "\tclrf 20",       "\tclrf 21",
        "\tbtfsc 36,1",     "\tcall b@sht",     "\tmovfw 12",     "\tmovwf 4",       "\tmovfw 0",
        "\tandwf 13,w",     "\taddlw 255",      "\trlf 20,f",     "\trlf 21,f",      "\tbtfss 36,1",
        "\tcall b@sht",     "\tdecfsz 26,f",    "\tgoto $-12",    "\tmovfw 27",      "\tbtfsc 36,0",
        "\tgoto r@bs",      "\tmovfw 20",       "\tgoto i@nt"};
    EXPECT_EQ(block(write_block_sh_in), expected);
}

TEST(ShiftRoutines, ShiftOut) {
    // Bits leave from the low end, so here bit 0 of register 36 gives highest bit first, the
    // opposite of its effect in sh@in. The reversal comes before the loop, while W still holds the
    // bit count. "goto $-11" returns to the reload of FSR, which b@sht has moved to the clock pin.
    const Lines expected = {
        "sh@ot8 \tmovlw 8", "sh@ot \tmovwf 26", "\tbtfsc 36,0", "\tcall r@bs",   "\tmovfw 14",   "\tmovwf 4",
        "\tmovfw 15",       "\tbtfsc 36,2",     "\tcall b@hi",  "\tbtfss 36,2",  "\tcall b@lo",  "\tmovfw 12",
        "\tmovwf 4",        "\tcomf 13,w",      "\tbsf 4,7",    "\tandwf 0,f",   "\tmovfw 12",   "\tmovwf 4",
        "\trrf 21,f",       "\trrf 20,f",       "\tmovfw 0",    "\tiorwf 13,w",  "\tskpc",       "\txorwf 13,w",
        "\tmovwf 0",        "\tcall b@sht",     "\tdecfsz 26,f", "\tgoto $-11",  "\tgoto i@nt"};
    EXPECT_EQ(block(write_block_sh_ot), expected);
}

TEST(ShiftRoutines, BitReversal) {
    // "goto $+5" enters at the count test, so a count of 0 moves no bits. Each pass takes the
    // lowest bit of 20:21 and pushes it into 22:23 from the right: three bits 110 leave as 0, 1, 1
    // and arrive as 011. The unreversed rest goes through l@sh with the count from 24 and is
    // merged by the two iorwf lines.
    const Lines expected = {"r@bs\tmovwf 24", "\tclrf 22",    "\tclrf 23",    "\tgoto $+5",  "\trrf 21,f",
                            "\trrf 20,f",     "\trlf 22,f",   "\trlf 23,f",   "\taddlw 255", "\tbc $-6",
                            "\tmovf 24,w",    "\tcall l@sh",  "\tmovfw 22",   "\tiorwf 20,f", "\tmovfw 23",
                            "\tiorwf 21,f",   "\tmovfw 20",   "\treturn"};
    EXPECT_EQ(block(write_block_r_bs), expected);
}

// Without a delay the active level lasts one instruction and one two-cycle
// jump per 4 MHz step above 4 MHz.
TEST(ShiftRoutines, ClockPulseWithoutDelay) {
    // W holds the clock mask from here to the second inversion, so nothing between the two may
    // change W.
    const Lines head = {"b@sht \tmovfw 14", "\tmovwf 4", "\tmovfw 15", "\txorwf 0,f"};
    const Lines tail = {"\txorwf 0,f", "\treturn"};
    struct Case {
        int xtal;
        bool watchdog;
        // The steps are rounded up: 10 MHz is 6 MHz above the base, 1.5 steps, hence 2 jumps. At
        // 20 MHz the active level lasts 1 + 4 * 2 + 1 = 10 cycles, which is the same 2
        // microseconds as the 2 cycles at 4 MHz.
        int jumps;
    };
    for (const Case& c : {Case{4, true, 0}, Case{4, false, 0}, Case{8, true, 1}, Case{10, true, 2},
                          Case{12, true, 2}, Case{16, false, 3}, Case{20, true, 4}}) {
        Lines expected = head;
        // Either instruction takes one cycle, so the watchdog setting does not alter the pulse.
        expected.push_back(c.watchdog ? "\tclrwdt" : "\tnop");
        for (int i = 0; i < c.jumps; ++i) expected.push_back("\tgoto $+1");
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(block(write_block_b_sht, c.xtal, 0, c.watchdog), expected) << c.xtal << " MHz";
    }
}

// With a delay PP0:PP0H (the value being shifted) are parked in PP1:PP1H
// around dlus@w, and W is the clock mask again before the second inversion.
TEST(ShiftRoutines, ClockPulseWithDelay) {
    // 300 is split as 1 * 256 + 44; it is the case that needs a high byte other than zero.
    for (auto [delay, high, low] : {std::tuple{10, 0, 10}, std::tuple{300, 1, 44}}) {
        const Lines expected = {"b@sht \tmovfw 14", "\tmovwf 4",    "\tmovfw 15",
                                "\txorwf 0,f",      "\tmovfw 20",   "\tmovwf 22",
                                "\tmovfw 21",       "\tmovwf 23",   "\tmovlw " + std::to_string(high),
                                "\tmovwf 21",       "\tmovlw " + std::to_string(low), "\tcall dlus@w",
                                "\tmovfw 22",       "\tmovwf 20",   "\tmovfw 23",
                                "\tmovwf 21",       "\tmovfw 15",   "\txorwf 0,f",
                                "\treturn"};
        // Run at 20 MHz to show that a declared delay replaces the filler: neither the jumps nor
        // the watchdog line remain.
        EXPECT_EQ(block(write_block_b_sht, 20, delay), expected) << delay;
    }
}

}  // namespace
}  // namespace kivo
