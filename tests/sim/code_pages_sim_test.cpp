// Code on every program-memory page runs on after far calls and far tests, and
// the interrupt handler is reached from whatever page was running: plain gotos
// ($-relative inline delays, SKIP) take their page bits from PCLATH, so these
// programs count each stretch they get through and must reach the end. Also:
// the cycles of delays and calls on every page, the interrupt entry, page bits
// the program sets itself, and the second assembly after a forward test.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/support/code_pages.h"
#include "tests/support/cycle_count.h"
#include "tests/support/kivoc_program.h"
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

// A library delay and a call take the same cycles on every page: nothing puts
// the page bits back after them. PAUSEUS 100 at 4 MHz is 101 cycles, a GOSUB
// to an empty subroutine (in page 0, before the call) 5.
TEST(CodePagesSim, DelayAndCallCyclesAreTheSameOnEveryPage) {
    struct DeviceCase {
        const char* device;
        int pages;
    };
    for (const DeviceCase d : {DeviceCase{"16F877", 4}, DeviceCase{"16F873", 2}}) {
        for (int page = 0; page < d.pages; ++page) {
            Lines text = {"DEVICE " + std::string(d.device), "CONFIG XT_OSC, WDT_OFF", "GOTO START", "EMPTY: RETURN"};
            add(text, on_code_page(page, {"START: PAUSE 1", "T1: PAUSEUS 100", "T2: GOSUB EMPTY", "T3: STOP"}));
            text.push_back("END");
            std::string failure;
            std::string device = d.device;
            for (char& c : device) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const std::vector<long> spans = cycles_between(program_text(text), {"T1", "T2", "T3"}, failure, device);
            const std::string what = std::string(d.device) + " page " + std::to_string(page);
            ASSERT_EQ(spans.size(), 2u) << what << ": " << failure;
            EXPECT_EQ(spans[0], 101) << what << ": PAUSEUS 100";
            EXPECT_EQ(spans[1], 5) << what << ": GOSUB";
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


// A handler that saves its own context (no CONTEXT statement) while the main
// code loads PCLATH for a LOOKUP table above address 255: the interrupt entry
// may change only PCLATH's page bits, or a table jump interrupted between its
// PCLATH load and the jump lands elsewhere. `restore` puts PCLATH back from
// PSAVE before the RETFIE, as a handler on a device of several pages must.
std::string self_saving_handler_program(const std::string& device, bool restore) {
    Lines text = {"DEVICE " + device, "CONFIG XT_OSC, WDT_OFF", "ON_INTERRUPT ISR", "DIM LOOPS AS WORD",
                  "DIM GOOD AS WORD", "DIM K", "DIM X", "DIM Y", "DIM DONE", "GOTO MAIN", "ISR:", "@ bcf INTCON,2"};
    if (restore) add(text, {"MOVF PSAVE,W", "MOVWF PCLATH"});
    add(text, {"RETFIE", "ORG 600", "MAIN: OPTION_REG = $88", "INTCON = $A0",
               "AGAIN: K = LOOPS & 3", "X = LOOKUP K, [10, 20, 30, 40]", "Y = K * 10", "Y = Y + 10",
               "IF X = Y THEN GOOD = GOOD + 1", "LOOPS = LOOPS + 1", "IF LOOPS < 1000 THEN GOTO AGAIN",
               "INTCON = 0", "DONE = 1", "STOP", "END"});
    return program_text(text);
}

TEST(CodePagesSim, InterruptEntryKeepsTheLowBitsOfPclath) {
    for (const char* device : {"16F877", "16F873"}) {
        const std::string what = std::string(device) + ": self-saving handler, table jumps in the main loop";
        expect_sim_case({what.c_str(), self_saving_handler_program(device, false), 3000000,
                         {{"GOOD", 1000 & 255}, {"GOODH", 1000 >> 8}, {"DONE", 1}}});
    }
}

// A RETFIE of the program's own on a device of several pages warns, unless
// the handler has read PSAVE; on a one-page device it does not.
TEST(CodePagesSim, RetfieWithoutThePclathRestoreWarns) {
    const std::string warning = "RETFIE without CONTEXT RESTORE";
    struct Case {
        const char* device;
        bool restore;
        bool warns;
    };
    for (const Case c : {Case{"16F877", false, true}, Case{"16F873", false, true}, Case{"16F877", true, false},
                         Case{"16F84", false, false}}) {
        const KivocProgram compiled(self_saving_handler_program(c.device, c.restore));
        const std::string what = std::string(c.device) + (c.restore ? " with" : " without") + " the restore";
        EXPECT_TRUE(compiled.compiled()) << what << ": " << compiled.output();
        EXPECT_EQ(compiled.output().find(warning) != std::string::npos, c.warns) << what << ": " << compiled.output();
        if (c.warns) {
            EXPECT_NE(compiled.output().find("Warning Line [13]"), std::string::npos) << compiled.output();
        }
    }
}


// Page bits the program sets itself in assembler stay as it set them: a far
// goto through PCLATH and a computed jump into a table on another page.
TEST(CodePagesSim, PageBitsTheProgramSetsItselfAreLeftAlone) {
    for (const char* device : {"16F877", "16F873"}) {
        const Lines text = {"DEVICE " + std::string(device), "CONFIG XT_OSC, WDT_OFF", "DIM R1", "DIM R2",
                            "GOSUB NOTHING",  // the page is unknown after a call
                            "ASM", " movlw high FAR", " movwf PCLATH", " goto FAR", "ENDASM",
                            "NOTHING: RETURN",
                            // where a goto with page 0's bits would land instead (not in erased
                            // words, which would run on into page 1)
                            "ORG 100", "TRAP1: GOTO TRAP1", "ORG 300", "TRAP2: GOTO TRAP2",
                            "ORG 2148",
                            "FAR: R1 = 100",
                            "ASM", " movlw high TABLE", " movwf PCLATH", " movlw 2", " call TABLE", " movwf R2",
                            "ENDASM", "STOP",
                            "ORG 2348", "TABLE:", "@ addwf PCL,f", "@ retlw 11", "@ retlw 22", "@ retlw 33", "END"};
        const std::string what = std::string(device) + ": ASM far goto and table call";
        expect_sim_case({what.c_str(), program_text(text), 100000, {{"R1", 100}, {"R2", 33}}});
    }
}


// An IF at the end of page 0 whose ENDIF lies in page 1, with SKIP in its body
// still in page 0: falling through, PCLATH holds page 1. The second pass finds
// that the code after the test counted on its own page; the program is then
// assembled again with the page unknown after forward tests, and runs right.
TEST(CodePagesSim, ForwardTestAcrossABoundaryAssemblesAgain) {
    Lines text = {"DEVICE 16F877", "CONFIG XT_OSC, WDT_OFF", "DIM R1", "DIM R2", "DIM X", "X = 1", "GOTO START",
                  "ORG 2030", "START: IF X = 1 THEN", "R2 = 1", "R2 = 2", "SKIP", "R2 = 3", "SKIP"};
    for (int i = 0; i < 10; ++i) text.push_back("R2 = 3");
    add(text, {"ENDIF", "R1 = 100", "END"});
    const KivocProgram compiled(program_text(text));
    ASSERT_TRUE(compiled.compiled()) << compiled.output();
    EXPECT_EQ(compiled.output().find("ERROR"), std::string::npos) << compiled.output();
    EXPECT_NE(compiled.text("prog.mvp").find("p@r=1"), std::string::npos);
    expect_sim_case({"16F877, IF across 2048", program_text(text), 100000, {{"R1", 100}, {"R2", 3}}});
}

}  // namespace
}  // namespace kivo::test
