// PAUSE, PAUSEUS, SLEEP and SNOOZE through the dispatcher, at several crystal
// settings, on a 16F84 with bytes VA and BITS, a word WA, a bit FB (bit 3 of
// BITS) and a constant LIMIT.
#include <gtest/gtest.h>

#include "compiler/core/dispatcher.h"
#include "compiler/statements/delays.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

// FB is registered as bit 3 with BITS as its parent, which is why a bit operand shows up in the
// expected lines as BITS,3 and not under its own name.
struct DelaysTest : ::testing::Test, test::ExpressionFixture {
    DelaysTest() {
        load_device();
        for (const char* b : {"VA", "BITS"}) dim(b, BYTE);
        dim("WA", WORD);
        add_variable("FB", BIT, 0, 3, "BITS");
        add_constant("LIMIT", 300);
    }

    // Crystal and watchdog are set on every call, because the cases of a table share one context
    // and would otherwise inherit the settings of the case before. Output and request flags are
    // emptied before the dispatcher runs, so what is seen afterwards comes from this statement.
    // The watchdog defaults to on, since SLEEP with a value and SNOOZE are refused without it.
    Lines compile(const std::string& statement, int xtal = 4, bool watchdog = true) {
        set_statement(statement);
        cx.asmlist.clear();
        cx.pass.request = RequestFlags{};
        cx.pass.declare_settings.xtal = xtal;
        cx.pass.watchdog_on = watchdog;
        compile_statement(cx);
        return output();
    }
};

struct Case {
    const char* statement;
    int xtal;
    Lines lines;
    const char* error;
};

// W carries the low byte of a delay and a register takes the high byte of a larger one: 300 splits
// into 1 and 44, 1000 into 3 and 232. A zero low byte becomes Clrw, as for 256. PAUSEUS stays in
// line while the cycles are few: at 4 MHz 23 us is a loop with count 7 (3 * 7 + 1 = 22 cycles)
// plus one Nop, while 24 us becomes a call.
TEST_F(DelaysTest, Lines) {
    const Case cases[] = {
        // PAUSE and DELAYMS
        {"PAUSE 0", 4, {"\tClrw", "\tF@C dl@ms"}, ""},
        {"PAUSE 255", 4, {"\tMovlw 255", "\tF@C dl@ms"}, ""},
        {"PAUSE 256", 4, {"\tMovlw 1", "\tMov@wf PP1H", "\tClrw", "\tF@C dly@w"}, ""},
        {"DELAYMS LIMIT", 4, {"\tMovlw 1", "\tMov@wf PP1H", "\tMovlw 44", "\tF@C dly@w"}, ""},
        {"PAUSE $FFFF", 4, {"\tMovlw 255", "\tMov@wf PP1H", "\tMovlw 255", "\tF@C dly@w"}, ""},
        {"PAUSE VA", 4, {"\tMov@fw VA", "\tF@C dl@ms"}, ""},
        {"PAUSE WA", 4, {"\tMov@fw WAH", "\tMov@wf PP1H", "\tMov@fw WA", "\tF@C dly@w"}, ""},
        {"PAUSE FB", 4, {"\tClrw", "\tBtf@sc BITS,3", "\tMovlw 1", "\tF@C dl@ms"}, ""},
        {"PAUSE", 4, {}, "Syntax Error"},
        {"PAUSE NOSUCH", 4, {}, " Variable ' NOSUCH ' not defined"},
        // PAUSEUS and DELAYUS: small constants in line, counted in cycles
        {"PAUSEUS 0", 4, {"; Blank "}, ""},
        {"PAUSEUS 0", 6, {"\tClrw", "\tF@C dl@us"}, ""},
        {"PAUSEUS 1", 4, {"\tNop"}, ""},
        {"PAUSEUS 2", 4, {"\tGoto $+1"}, ""},
        {"PAUSEUS 3", 4, {"\tNop", "\tGoto $+1"}, ""},
        {"PAUSEUS 5", 4, {"\tGoto $+1", "\tGoto $+1", "\tNop"}, ""},
        {"DELAYUS 6", 4, {"\tGoto $+1", "\tGoto $+1", "\tGoto $+1"}, ""},
        {"PAUSEUS 23", 4, {"\tMovlw 7", "\tMov@wf PP0", "\tDecfsz PP0,F", "\tGoto $-1", "\tNop"}, ""},
        {"PAUSEUS 24", 4, {"\tMovlw 24", "\tF@C dl@us"}, ""},
        {"PAUSEUS 11", 8, {"\tMovlw 7", "\tMov@wf PP0", "\tDecfsz PP0,F", "\tGoto $-1"}, ""},  // 22 cycles
        {"PAUSEUS 12", 8, {"\tMovlw 12", "\tF@C dl@us"}, ""},
        {"PAUSEUS 1", 10, {"\tGoto $+1"}, ""},  // 2.5 cycles, rounded down
        {"PAUSEUS 7", 10, {"\tMovlw 5", "\tMov@wf PP0", "\tDecfsz PP0,F", "\tGoto $-1", "\tNop"}, ""},
        {"PAUSEUS 8", 10, {"\tMovlw 8", "\tF@C dl@us"}, ""},
        {"PAUSEUS 1", 12, {"\tNop", "\tNop", "\tNop"}, ""},
        {"PAUSEUS 2", 12, {"\tGoto $+1", "\tGoto $+1", "\tNop", "\tNop"}, ""},
        {"PAUSEUS 3", 12, {"\tMovlw 2", "\tMov@wf PP0", "\tDecfsz PP0,F", "\tGoto $-1", "\tNop", "\tNop"}, ""},
        {"PAUSEUS 6", 12, {"\tMovlw 5", "\tMov@wf PP0", "\tDecfsz PP0,F", "\tGoto $-1", "\tNop", "\tNop"}, ""},
        {"PAUSEUS 4", 16, {"\tMovlw 5", "\tMov@wf PP0", "\tDecfsz PP0,F", "\tGoto $-1"}, ""},
        {"PAUSEUS 5", 16, {"\tMovlw 5", "\tF@C dl@us"}, ""},
        {"PAUSEUS 2", 20, {"\tMovlw 3", "\tMov@wf PP0", "\tDecfsz PP0,F", "\tGoto $-1"}, ""},
        {"PAUSEUS 3", 20, {"\tMovlw 3", "\tF@C dl@us"}, ""},
        {"PAUSEUS 300", 4, {"\tMovlw 1", "\tMov@wf PP0H", "\tMovlw 44", "\tF@C dlus@w"}, ""},
        {"PAUSEUS VA", 4, {"\tMov@fw VA", "\tF@C dl@us"}, ""},
        {"PAUSEUS WA", 20, {"\tMov@fw WAH", "\tMov@wf PP0H", "\tMov@fw WA", "\tF@C dlus@w"}, ""},
        {"PAUSEUS", 4, {}, "Syntax Error"},
        // SLEEP
        {"SLEEP", 4, {"\tSleep"}, ""},
        {"SLEEP : PAUSE 1", 4, {"\tSleep"}, ""},
        {"SLEEP 60", 4, {"\tMovlw 60", "\tF@C dl@s"}, ""},
        {"SLEEP 1000", 4, {"\tMovlw 3", "\tMov@wf PP3H", "\tMovlw 232", "\tF@C dl@sw"}, ""},
        {"SLEEP WA", 4, {"\tMov@fw WAH", "\tMov@wf PP3H", "\tMov@fw WA", "\tF@C dl@sw"}, ""},
        // SNOOZE
        {"SNOOZE 18MS", 4, {"\tClrw", "\tF@C sn@ze"}, ""},
        {"SNOOZE 36MS", 4, {"\tMovlw 1", "\tF@C sn@ze"}, ""},
        {"SNOOZE 72MS", 4, {"\tMovlw 2", "\tF@C sn@ze"}, ""},
        {"SNOOZE 144MS", 4, {"\tMovlw 3", "\tF@C sn@ze"}, ""},
        {"SNOOZE 288MS", 4, {"\tMovlw 4", "\tF@C sn@ze"}, ""},
        {"SNOOZE 1S", 4, {"\tMovlw 5", "\tF@C sn@ze"}, ""},
        {"SNOOZE 2S", 4, {"\tMovlw 6", "\tF@C sn@ze"}, ""},
        {"SNOOZE 9", 4, {"\tMovlw 9", "\tF@C sn@ze"}, ""},  // the routine takes the low three bits
        {"SNOOZE 0", 4, {"\tClrw", "\tF@C sn@ze"}, ""},
        {"SNOOZE LIMIT", 4, {"\tMovlw 44", "\tF@C sn@ze"}, ""},
        {"SNOOZE WA", 4, {"\tMov@fw WA", "\tF@C sn@ze"}, ""},
        {"SNOOZE FB", 4, {"\tClrw", "\tBtf@sc BITS,3", "\tMovlw 1", "\tF@C sn@ze"}, ""},
        {"SNOOZE", 4, {}, "Syntax Error"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compile(c.statement, c.xtal), c.lines) << c.statement << " at " << c.xtal << " MHz";
        EXPECT_EQ(error_text(), c.error) << c.statement;
    }
}

// PAUSE, SLEEP with a value and SNOOZE set their flag also when they fail;
// PAUSEUS only with a call, and the bare SLEEP never.
TEST_F(DelaysTest, RequestFlags) {
    // The pointer to member picks the flag a case is about, so one loop can look at a different
    // flag for each statement.
    struct FlagCase {
        const char* statement;
        bool watchdog;
        std::uint8_t RequestFlags::*flag;
        bool set;
        const char* error;
    };
    // At 4 MHz PAUSEUS 5 is 5 cycles in line and asks for no routine, while 50 lies beyond the
    // inline range and sets need_dl_us. The two watchdog messages are not the same text: SLEEP
    // says "with CONFIG", SNOOZE "in CONFIG".
    const FlagCase cases[] = {
        {"PAUSE", true, &RequestFlags::need_dl_ms, true, "Syntax Error"},
        {"PAUSE 5", true, &RequestFlags::need_dl_us, false, ""},  // the library block requests it
        {"PAUSEUS 5", true, &RequestFlags::need_dl_us, false, ""},
        {"PAUSEUS 50", true, &RequestFlags::need_dl_us, true, ""},
        {"PAUSEUS", true, &RequestFlags::need_dl_us, false, "Syntax Error"},
        {"SLEEP", true, &RequestFlags::need_dl_s, false, ""},
        {"SLEEP", false, &RequestFlags::need_dl_s, false, ""},
        {"SLEEP 5", false, &RequestFlags::need_dl_s, true, "WATCHDOG fuse disabled with CONFIG directive"},
        {"SNOOZE 1S", false, &RequestFlags::need_sn_ze, true, "WATCHDOG fuse disabled in CONFIG directive"},
        {"SNOOZE", true, &RequestFlags::need_sn_ze, true, "Syntax Error"},
    };
    for (const FlagCase& c : cases) {
        const Lines out = compile(c.statement, 4, c.watchdog);
        EXPECT_EQ(cx.pass.request.*c.flag, c.set ? 1 : 0) << c.statement;
        EXPECT_EQ(error_text(), c.error) << c.statement;
        // The first character tells whether a message is expected; a refused statement must not
        // leave part of its code behind.
        if (*c.error) {
            EXPECT_TRUE(out.empty()) << c.statement;
        }
    }
    // The table checks the flag and the message of a bare SLEEP; this checks that its line is
    // still written with the watchdog off.
    compile("SLEEP", 4, false);
    EXPECT_EQ(output(), Lines{"\tSleep"});
}

// An expression is evaluated into the routine's register pair; the low byte
// then goes into W for the 16-bit entry.
TEST_F(DelaysTest, Expressions) {
    struct ExprCase {
        const char* statement;
        Lines tail;
    };
    // Just the end of the output is compared, as the lines before it depend on the expression. The
    // register pair depends on the statement: PP1 for PAUSE, PP0 for PAUSEUS, PP3 for SLEEP.
    const ExprCase cases[] = {
        {"PAUSE VA + 1", {"\tMov@fw PP1", "\tF@C dly@w"}},
        {"PAUSEUS VA * 2", {"\tMov@fw PP0", "\tF@C dlus@w"}},
        {"SLEEP VA + 1", {"\tMov@fw PP3", "\tF@C dl@sw"}},
        {"SNOOZE VA & 3", {"\tF@C sn@ze"}},
    };
    for (const ExprCase& c : cases) {
        const Lines out = compile(c.statement);
        // The strict comparison demands at least one line of evaluation before the tail and keeps
        // the iterator subtraction below inside the vector.
        ASSERT_GT(out.size(), c.tail.size()) << c.statement;
        EXPECT_EQ(Lines(out.end() - static_cast<long>(c.tail.size()), out.end()), c.tail) << c.statement;
        EXPECT_EQ(error_text(), "") << c.statement;
    }
}

// Every inline delay takes exactly floor(n * xtal / 4) cycles (12 MHz: 3n):
// "\tNop" 1, "\tGoto $+1" 2, a counted loop 3k + 1.
TEST_F(DelaysTest, InlineDelayCycles) {
    for (int xtal : {4, 8, 10, 12, 16, 20}) {
        // The bound comes from the code under test, so the sweep follows a change of the limit;
        // the limit itself is pinned by the neighbouring cases in the Lines test, such as 23 and
        // 24 us at 4 MHz.
        for (int n = 1; n <= inline_delay_limit(xtal); ++n) {
            cx.asmlist.clear();
            cx.pass.declare_settings.xtal = xtal;
            emit_inline_delay_us(cx, n);
            const Lines out = output();
            int cycles = 0;
            for (std::size_t i = 0; i < out.size(); ++i) {
                if (out[i] == "\tNop") cycles += 1;
                else if (out[i] == "\tGoto $+1") cycles += 2;
                else if (out[i].rfind("\tMovlw ", 0) == 0) {
                    // Seven characters, the tab, "Movlw" and the blank, stand before the count k.
                    // Two cycles load the counter, k - 1 rounds take 3 each and the last takes 2
                    // because Decfsz skips the Goto, which makes 3k + 1.
                    cycles += 3 * std::stoi(out[i].substr(7)) + 1;
                    // Moves to the Goto of the four-line loop, whose cycles are already counted;
                    // the loop's own ++i then steps past it.
                    i += 3;
                }
            }
            // Multiplying before dividing keeps the fraction until the end: 3 us at 10 MHz is 30 /
            // 4 = 7 cycles, not 3 * 2 = 6.
            EXPECT_EQ(cycles, n * xtal / 4) << n << " us at " << xtal << " MHz";
        }
    }
}

}  // namespace
}  // namespace kivo
