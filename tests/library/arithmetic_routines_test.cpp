// The arithmetic routine blocks: their exact text with the 16F84's register
// addresses (PP0 20, PP0H 21, PP1 22, PP1H 23, PP2 24, PP2H 25, PP3 26,
// PP3H 27, PP6H 33), and that a request brings each block into the file.
#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/library/library_run.h"
#include "compiler/library/routine_blocks.h"
#include "tests/library/library_fixture.h"

namespace kivo {
namespace {

using Writer = void (*)(LibraryRun&);

// Runs one block writer on a fresh 16F84 context, so nothing is left over from another block. The
// text holds only what that writer puts out itself: a routine it calls, such as d@vd from dig,
// shows up as a call and not as text.
std::vector<std::string> block(Writer write) {
    test::LibraryContext lib(test::k16F84);
    return lib.written_by(write);
}

// Restoring division in 16 passes: quotient in 21:20, remainder in 25:24. The two-word bc counts $
// from its goto, so a subtraction without borrow lands past clrc and the set carry becomes the
// quotient bit; after a borrow the divisor is added back and clrc makes the bit 0. A zero divisor
// never borrows and gives quotient 65535.
TEST(ArithmeticRoutines, Division) {
    EXPECT_EQ(block(write_block_d_vd), (std::vector<std::string>{
                                           "d@vd\tclrf 25",  "\tclrf 24",       "d@vd2\tmovlw 16", "\tmovwf 26",
                                           "\trlf 21,w",     "\trlf 24,f",      "\trlf 25,f",      "\tmovfw 22",
                                           "\tsubwf 24,f",   "\tmovfw 23",      "\tskpc",          "\tincfsz 23,w",
                                           "\tsubwf 25,f",   "\tbc $+8",        "\tmovfw 22",      "\taddwf 24,f",
                                           "\tmovfw 23",     "\tskpnc",         "\tincfsz 23,w",   "\taddwf 25,f",
                                           "\tclrc",         "\trlf 20,f",      "\trlf 21,f",      "\tdecfsz 26,f",
                                           "\tgoto $-21",    "\tmovfw 20",      "\tgoto i@nt",
                                       }));
}

// Shift and add over 16 passes. The multiplier in 27:26 is rotated out bit by bit, and the 32-bit
// product ends with its low word in 25:24 and its high word in 21:20. The Seconds block in the
// delay routines reads that high word.
TEST(ArithmeticRoutines, Multiplication) {
    EXPECT_EQ(block(write_block_m_py), (std::vector<std::string>{
                                           "m@py\tmovlw 16", "\tmovwf 33",   "\tclrf 21",   "\tclrf 20",
                                           "\trrf 27,f",     "\trrf 26,f",   "\tbnc $+7",   "\tmovfw 22",
                                           "\taddwf 20,f",   "\tmovfw 23",   "\tskpnc",     "\tincfsz 23,w",
                                           "\taddwf 21,f",   "\trrf 21,f",   "\trrf 20,f",  "\trrf 25,f",
                                           "\trrf 24,f",     "\tdecfsz 33,f", "\tgoto $-15", "\tmovfw 24",
                                           "\tgoto i@nt",
                                       }));
}

// The left shift's entry label stands in column 1, as the right shift's does.
TEST(ArithmeticRoutines, Shifts) {
    // Entry is at the label in the middle, with the count in W. Adding 255 takes one off and sets
    // carry unless the count was 0, so a count of 0 leaves the value as it is and a count of 3
    // makes three passes.
    EXPECT_EQ(block(write_block_l_sh),
              (std::vector<std::string>{"\tclrc", "\trlf 20,f", "\trlf 21,f", "l@sh\taddlw 255", "\tbc $-5",
                                        "\tmovfw 20", "\tgoto i@nt"}));
    // The high byte rotates first here, so that its bit 0 passes through carry into the low byte.
    EXPECT_EQ(block(write_block_r_sh),
              (std::vector<std::string>{"\tclrc", "\trrf 21,f", "\trrf 20,f", "r@sh\taddlw 255", "\tbc $-5",
                                        "\tmovfw 20", "\tgoto i@nt"}));
}

// Divides by ten index + 1 times and returns the last remainder. With 123 and index 1 the passes
// leave remainders 3 and 2, so W is 2. The loop returns to the call alone, which works because
// d@vd keeps the divisor in 22 and 23; the pass count is in 27 because d@vd uses 26.
TEST(ArithmeticRoutines, Digit) {
    EXPECT_EQ(block(write_block_dig),
              (std::vector<std::string>{"dig\taddlw 1", "\tmovwf 27", "\tmovlw 10", "d@b\tmovwf 22", "\tclrf 23",
                                        "\tcall d@vd", "\tdecfsz 27,f", "\tgoto $-2", "\tmovfw 24", "\tgoto i@nt"}));
}

// Compares whole lines, so the label, the tab and the first instruction must match together.
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Each request brings its block (and DIG the division it calls); none, none.
TEST(ArithmeticRoutines, RequestedBlocksAreWritten) {
    struct Case {
        std::uint8_t RequestFlags::*flag;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {&RequestFlags::need_m_py, {"m@py\tmovlw 16"}, {"d@vd\tclrf 25", "r@sh\taddlw 255"}},
        {&RequestFlags::need_d_vd, {"d@vd\tclrf 25"}, {"m@py\tmovlw 16", "dig\taddlw 1"}},
        {&RequestFlags::need_l_sh, {"l@sh\taddlw 255"}, {"r@sh\taddlw 255"}},
        {&RequestFlags::need_r_sh, {"r@sh\taddlw 255"}, {"l@sh\taddlw 255"}},
        {&RequestFlags::need_dig, {"dig\taddlw 1", "d@vd\tclrf 25"}, {"m@py\tmovlw 16"}},
    };
    for (const auto& c : cases) {
        test::LibraryContext lib(test::k16F84);
        // The flag is set through a member pointer on a context made for this case, so no earlier
        // request can bring in a block that should be absent.
        lib.cx.pass.request.*c.flag = 1;
        const auto text = lib.text();
        for (const char* line : c.present) EXPECT_TRUE(has_line(text, line)) << line;
        for (const char* line : c.absent) EXPECT_FALSE(has_line(text, line)) << line;
    }
}

}  // namespace
}  // namespace kivo
