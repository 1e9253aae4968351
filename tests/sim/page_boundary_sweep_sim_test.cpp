// Code that runs straight from one code page into the next, with the boundary
// at every word of a stretch that holds each kind of instruction that takes
// its page from PCLATH: inline delays (Goto $+1, the counted loop's Goto $-1),
// SKIP, a flag branch, JUMP, a forward IF with a delay inside, a delay after a
// GOSUB, an ASM loop, an "@" goto and a macro's loop on a local label. The
// stretch counts each piece it gets through in R1; a goto on the wrong page
// loses the count or never ends.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "tests/support/code_pages.h"
#include "tests/support/program_text.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

using Lines = std::vector<std::string>;

// One stretch, its labels suffixed with `n`; `pieces` counts its R1 steps.
Lines stretch(int n, int& pieces) {
    const std::string s = std::to_string(n);
    const Lines text = {
        "S" + s + ": PAUSE 1",  // a library call: the page bits are page 0's afterwards
        "PAUSEUS 2", "R1 = R1 + 1",
        "SKIP", "R1 = R1 + 1",
        "PAUSEUS 9", "R1 = R1 + 1",
        // A flag branch and a JUMP to the label right after them (a label on
        // another page than its plain goto is a far label: BRANCHL, LGOTO).
        "SETZ", "BZ L" + s, "L" + s + ": R1 = R1 + 1",
        "CLRZ", "BZ K" + s, "K" + s + ": R1 = R1 + 1",
        "JUMP J" + s, "J" + s + ": R1 = R1 + 1",
        "IF VAL = 0 THEN", "PAUSEUS 2", "R1 = R1 + 1", "ENDIF",
        "GOSUB SUB" + s, "PAUSEUS 2", "R1 = R1 + 1",
        "ASM", " movlw 3", " movwf CNT", " decfsz CNT,f", " goto $-1", "ENDASM", "R1 = R1 + 1",
        "@ goto $+1", "R1 = R1 + 1",
        "LOOP3 CNT", "R1 = R1 + 1",
        "PAUSEUS 2", "SKIP", "PAUSEUS 2", "R1 = R1 + 1",
    };
    pieces += 12;
    return text;
}

// The stretches start `before` words ahead of each page boundary of the device.
std::string sweep_program(const std::string& device, int pages, int before, int& pieces) {
    Lines text = {"DEVICE " + device, "CONFIG XT_OSC, WDT_OFF", "DIM R1", "DIM VAL", "DIM CNT", "DIM DONE",
                  // a macro whose body loops on a local label
                  "LOOP3 MACRO COUNTER", "#LOCAL again", "ASM", " movlw 3", " movwf COUNTER", "again",
                  " decfsz COUNTER, f", " goto again", "ENDASM", "ENDM", "GOTO S1"};
    for (int boundary = 1; boundary < pages; ++boundary) {
        text.push_back("ORG " + std::to_string(boundary * kCodePageWords - before));
        add_lines(text, stretch(boundary, pieces));
        if (boundary + 1 < pages) text.push_back("GOTO S" + std::to_string(boundary + 1));
    }
    text.push_back("DONE = 1");
    text.push_back("STOP");
    for (int boundary = 1; boundary < pages; ++boundary) add_lines(text, {"SUB" + std::to_string(boundary) + ":", "RETURN"});
    text.push_back("END");
    return program_text(text);
}

TEST(PageBoundarySweepSim, StraightRunsAcrossEveryBoundaryAtEveryOffset) {
    struct DeviceCase {
        const char* device;
        int pages;
    };
    struct Result {
        std::string what;
        SimRun run;
        int pieces = 0;
    };
    // Enough offsets that the boundary falls at every word of a stretch (about 60 words).
    constexpr int kOffsets = 66;
    std::vector<std::future<Result>> runs;
    for (const DeviceCase d : {DeviceCase{"16F877", 4}, DeviceCase{"16F873", 2}}) {
        for (int before = 1; before <= kOffsets; ++before) {
            runs.push_back(std::async(std::launch::async, [d, before] {
                Result r;
                r.what = std::string(d.device) + ", stretches start " + std::to_string(before) + " words ahead";
                const std::string program = sweep_program(d.device, d.pages, before, r.pieces);
                r.run = run_basic(program, 400000, {"R1", "DONE"});
                return r;
            }));
        }
    }
    for (auto& f : runs) {
        const Result r = f.get();
        expect_values(r.run, {{"R1", r.pieces}, {"DONE", 1}}, r.what);
    }
}

// The smallest program that ran into page 1 with page 0's bits in PCLATH.
TEST(PageBoundarySweepSim, DelayRightAfterTheFirstBoundary) {
    expect_sim_case({"16F877, PAUSE at 2040, PAUSEUS 2 past 2048",
                     program_text({"DEVICE 16F877", "CONFIG XT_OSC, WDT_OFF", "DIM R1", "DIM R2", "GOTO START",
                                   "ORG 2040", "START: PAUSE 1", "R2 = 1", "R2 = 2", "R2 = 3", "R2 = 4",
                                   "PAUSEUS 2", "R1 = 100", "END"}),
                     100000,
                     {{"R1", 100}}});
}

}  // namespace
}  // namespace kivo::test
