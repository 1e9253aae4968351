// Code on every program-memory page runs on after far calls and far tests, and
// the interrupt handler is reached from whatever page was running: plain gotos
// ($-relative inline delays, SKIP) take their page bits from PCLATH, so these
// programs count each stretch they get through and must reach the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/code_pages.h"
#include "tests/support/program_text.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

using Lines = std::vector<std::string>;


void add(Lines& to, const Lines& more) { add_lines(to, more); }

// The main code on `page`, a subroutine and a far label on `other`. After a
// library call (PAUSE 1 calls dl@ms) every inline delay length at 4 MHz
// (0 to 23 microseconds: Nop, Goto $+1 and the counted loops with Goto $-1)
// and SKIP; after a GOSUB to the other page and inside it; after a TGOTO to
// the other page, falling through and taken. R1 counts the stretches.
std::string pages_program(const std::string& device, int page, int other) {
    Lines main = {"START: R1 = 0"};
    for (int us = 0; us <= 23; ++us) add(main, {"PAUSE 1", "PAUSEUS " + std::to_string(us), "R1 = R1 + 1"});
    add(main, {"PAUSE 1", "SKIP", "R1 = R1 + 1",
               "GOSUB FARSUB", "PAUSEUS 5", "SKIP", "R1 = R1 + 1",
               "VAL = 1", "TGOTO 0,VAL,0,FARL", "PAUSEUS 5", "R1 = R1 + 1",
               "TGOTO 1,VAL,0,FARL",
               "BACKL: PAUSEUS 5", "R1 = R1 + 1", "DONE = 1", "STOP"});
    const Lines far = {"FARSUB: PAUSE 1", "PAUSEUS 5", "R1 = R1 + 1", "RETURN",
                       "FARL: PAUSEUS 5", "R1 = R1 + 1", "GOTO BACKL"};
    Lines text = {"DEVICE " + device, "CONFIG XT_OSC, WDT_OFF", "DIM R1", "DIM VAL", "DIM DONE", "GOTO START"};
    add_in_page_order(text, page, main, other, far);
    text.push_back("END");
    return program_text(text);
}

TEST(CodePagesSim, PlainGotosRunOnAfterFarCallsOnEveryPage) {
    struct DeviceCase {
        const char* device;
        int pages;
    };
    for (const DeviceCase d : {DeviceCase{"16F877", 4}, DeviceCase{"16F873", 2}}) {
        for (int page = 0; page < d.pages; ++page) {
            const int other = (page + 1) % d.pages;
            SimCase c{"", pages_program(d.device, page, other), 200000,
                      // 24 delays, SKIP, the subroutine and after it, both TGOTO paths, BACKL
                      {{"R1", 30}, {"DONE", 1}}};
            const std::string what = std::string(d.device) + " main on page " + std::to_string(page) +
                                     ", far code on page " + std::to_string(other);
            c.what = what.c_str();
            expect_sim_case(c);
        }
    }
}

// A timer interrupt every 256 cycles while a loop runs on `main_page` with
// $-relative delays and tests that need W, the flags and the selected bank
// intact; the handler on `handler_page` counts the ticks through CONTEXT SAVE
// and RESTORE and runs an inline delay on its own page.
std::string interrupt_program(const std::string& device, int main_page, int handler_page) {
    const Lines handler = {"ISR:", "CONTEXT SAVE", "TICKS = TICKS + 1", "PAUSEUS 4", "INTCON.2 = 0", "CONTEXT RESTORE"};
    const Lines main = {"MAIN: OPTION_REG = $88", "INTCON = $A0",
                        "LOOP: VAL = 90", "PAUSEUS 7", "SKIP", "IF VAL <> 90 THEN BAD = BAD + 1",
                        // W stored and tested with bank 1 and bank 2 selected
                        "TRISB = VAL", "IF TRISB <> 90 THEN BAD = BAD + 1",
                        "EEADR = VAL", "IF EEADR <> 90 THEN BAD = BAD + 1",
                        "LOOPS = LOOPS + 1", "IF LOOPS < 200 THEN GOTO LOOP", "INTCON = 0", "DONE = 1", "STOP"};
    Lines text = {"DEVICE " + device, "CONFIG XT_OSC, WDT_OFF", "ON_INTERRUPT ISR", "DIM TICKS", "DIM LOOPS",
                  "DIM BAD", "DIM VAL", "DIM DONE", "GOTO MAIN"};
    add_in_page_order(text, handler_page, handler, main_page, main);
    text.push_back("END");
    return program_text(text);
}

TEST(CodePagesSim, InterruptHandlerRunsFromEveryPageAndTheLoopResumes) {
    struct Case {
        const char* device;
        int main_page, handler_page;
    };
    const Case cases[] = {{"16F877", 0, 0}, {"16F877", 1, 0}, {"16F877", 2, 0}, {"16F877", 3, 0},
                          {"16F877", 0, 3}, {"16F877", 1, 2}, {"16F877", 3, 3}, {"16F873", 1, 0},
                          {"16F873", 0, 1}};
    for (const auto& [device, main_page, handler_page] : cases) {
        const std::string what = std::string(device) + " main loop on page " + std::to_string(main_page) +
                                 ", handler on page " + std::to_string(handler_page);
        const SimRun run = run_basic(interrupt_program(device, main_page, handler_page), 60000,
                                     {"TICKS", "BAD", "DONE", "LOOPS"});
        ASSERT_TRUE(run.ok) << what << ": " << run.failure;
        expect_values(run, {{"BAD", 0}, {"DONE", 1}, {"LOOPS", 200}}, what);
        EXPECT_GT(run.values.at("TICKS"), 10) << what;
    }
}

// BRANCH from the end of page 0 reaches a label on the last word of the page
// (the compiler's page check lets it through), and BRANCHL the first word of
// page 1 behind it.
TEST(CodePagesSim, BranchReachesTheLastWordOfItsPageAndBranchlTheNext) {
    for (const char* device : {"16F877", "16F873"}) {
        const Lines text = {"DEVICE " + std::string(device), "CONFIG XT_OSC, WDT_OFF", "DIM I", "DIM R1", "DIM DONE",
                            "GOTO MAIN", "ORG 1900",
                            "MAIN: R1 = 0", "I = 1", "BRANCH I, [MISS, LAST]", "R1 = 99", "STOP",
                            "MISS: R1 = 98", "STOP",
                            "BACK: I = 1", "BRANCHL I, [MISS, FIRST]", "R1 = 97", "STOP",
                            "ORG 2047", "LAST: NOP",
                            "FIRST: R1 = R1 + 1", "IF R1 = 1 THEN GOTO BACK", "DONE = 1", "STOP", "END"};
        SimCase c{device, program_text(text), 20000, {{"R1", 2}, {"DONE", 1}}};
        expect_sim_case(c);
    }
}

}  // namespace
}  // namespace kivo::test
