// Code that runs straight from one code page into the next, with the boundary
// at every word of a stretch that holds each kind of instruction that takes
// its page from PCLATH: inline delays (Goto $+1, the counted loop's Goto $-1),
// SKIP, a flag branch, JUMP, a forward IF with a delay inside, a delay after a
// GOSUB, an ASM loop, an "@" goto and a macro's loop on a local label. The
// stretch counts each piece it gets through in R1; a goto on the wrong page
// loses the count or never ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "tests/support/code_pages.h"
#include "tests/support/program_text.h"
#include "tests/support/kivoc_program.h"
#include "tests/support/sim_harness.h"
#include "tests/support/sim_tools.h"
#include "tests/support/temp_dir.h"

namespace kivo::test {
namespace {

namespace fs = std::filesystem;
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


// Where no instruction that reads PCLATH meets a boundary, the page syncs
// write nothing: the HEX file equals the one assembled with the sync macro
// emptied, for 16F877 examples (the far-pages one fills more than a page) and
// a page-0 program whose delays, SKIP, flag branch and ASM loop follow a
// forward IF and a library call.
TEST(PageBoundarySweepSim, SyncsWriteNothingWhereNoBoundaryIsCrossed) {
    const fs::path examples = fs::path(KIVO_SOURCE_DIR) / "examples";
    std::vector<std::pair<std::string, std::string>> programs;
    for (const char* name : {"far_pages.bas", "serial_commands.bas", "adc_thresholds.bas"})
        programs.emplace_back(name, read_file((examples / name).string()));
    programs.emplace_back("delays after tests",
                          program_text({"DEVICE 16F877", "DIM X", "DIM CNT", "X = 1", "IF X = 1 THEN PAUSEUS 2",
                                        "PAUSE 1", "SKIP", "PAUSEUS 9", "SETZ", "BZ L1", "L1: X = 2", "ASM",
                                        " movlw 3", " movwf CNT", "again", " decfsz CNT,f", " goto again",
                                        "ENDASM", "STOP", "END"}));
    for (const auto& [what, source] : programs) {
        const KivocProgram compiled(source);
        ASSERT_TRUE(compiled.compiled()) << what << ": " << compiled.output();
        // The library with the body of p@s reduced to one assignment (gpasm
        // crashes on a call of an empty macro).
        std::string library = compiled.text("prog.mvp");
        const std::size_t head = library.find("p@s\tmacro span\r\n");
        ASSERT_NE(head, std::string::npos) << what;
        const std::size_t body = head + std::string("p@s\tmacro span\r\n").size();
        library.replace(body, library.find("\tendm", body) - body, "p@x=span\r\n");
        const fs::path plain = fs::path(compiled.folder()) / "plain";
        fs::create_directories(plain);
        fs::copy_file(fs::path(compiled.folder()) / "prog.asm", plain / "prog.asm");
        std::ofstream(plain / "prog.mvp", std::ios::binary) << library;
        const CapturedRun assembled = run_gpasm(plain.string(), "prog.asm");
        ASSERT_EQ(assembled.exit_status, 0) << what << ": " << assembled.text();
        EXPECT_EQ(read_file((plain / "prog.hex").string()), compiled.text("prog.hex")) << what;
    }
}

}  // namespace
}  // namespace kivo::test
