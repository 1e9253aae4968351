// Exact lines of the library file's header, system equates, EEPROM data,
// vectors and start-up code on one-, two- and four-bank devices.
#include <gtest/gtest.h>

#include "compiler/library/library_run.h"
#include "tests/library/library_fixture.h"

namespace kivo::test {
namespace {

using Lines = std::vector<std::string>;

// Generates the complete library text for differently shaped devices and compares exact stretches
// of it, from the banner at the top to the start-up code at the end. Tables of cases set the
// device, flags and settings on a fresh context, and section or std::find cuts out the stretch
// under test. The timing test at the end stops after the preparation step and reads the computed
// numbers instead of text.
const Lines kBanner = {
    ";*********************************************",
    ";*           Code Produced by the            *",
    ";*        MORVELIN VORN KIVO Compiler        *",
    ";*********************************************",
};

// The first list is taken by value, so shared lists such as kBanner stay unchanged.
Lines join(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct HeaderCase {
    const char* what;
    DeviceShape device;
    bool config;
    int code_pages;  // overrides the device's
    Lines expected;  // everything before "s@b\tmacro v@r"
};

TEST(LibraryHeader, LinesForEachBankLayoutPageCountAndConfig) {
    // The page count decides the tail of the header. One page gives c@s=2 alone; two pages add
    // p@g, p@f and p@r with c@s=4; three and four pages both give c@s=8. A count of 5 yields
    // neither the page lines nor c@s. A configuration adds lines in two places: CONFIG_REQ=1 ahead
    // of LIST and the configuration line itself at the very end.
    const HeaderCase cases[] = {
        {"one bank, one page", k16F84, false, 1,
         join(kBanner, {"\tLIST  P=16F84 , w=2, x=on, r=DEC", "\t#include \"P16F84.lmv\"", "XTAL = 4", "RAM_BANKS = 1",
                        "BANK0_START = 12", "BANK0_END = 79", "p@b=0", "c@s=2"})},
        {"two banks, config", k16F872, true, 1,
         join(kBanner, {"CONFIG_REQ=1", "\tLIST  P=16F872 , w=2, x=on, r=DEC", "\t#include \"P16F872.lmv\"",
                        "XTAL = 4", "RAM_BANKS = 2", "BANK0_START = 32", "BANK0_END = 127", "BANK1_START = 160",
                        "BANK1_END = 191", "p@b=0", "c@s=2", "\t__CONFIG XT_OSC&WDT_OFF "})},
        {"four banks, four pages", k16F877, false, 4,
         join(kBanner, {"\tLIST  P=16F877 , w=2, x=on, r=DEC", "\t#include \"P16F877.lmv\"", "XTAL = 4",
                        "RAM_BANKS = 4", "BANK0_START = 32", "BANK0_END = 127", "BANK1_START = 160",
                        "BANK1_END = 239", "BANK2_START = 272", "BANK2_END = 367", "BANK3_START = 400",
                        "BANK3_END = 495", "p@b=0", "p@g=0", "p@f=0", "p@r=0", "c@s=8"})},
        {"two pages", k16F84, false, 2,
         join(kBanner, {"\tLIST  P=16F84 , w=2, x=on, r=DEC", "\t#include \"P16F84.lmv\"", "XTAL = 4", "RAM_BANKS = 1",
                        "BANK0_START = 12", "BANK0_END = 79", "p@b=0", "p@g=0", "p@f=0", "p@r=0", "c@s=4"})},
        {"three pages", k16F84, false, 3,
         join(kBanner, {"\tLIST  P=16F84 , w=2, x=on, r=DEC", "\t#include \"P16F84.lmv\"", "XTAL = 4", "RAM_BANKS = 1",
                        "BANK0_START = 12", "BANK0_END = 79", "p@b=0", "p@g=0", "p@f=0", "p@r=0", "c@s=8"})},
        {"page count out of range", k16F84, false, 5,
         join(kBanner, {"\tLIST  P=16F84 , w=2, x=on, r=DEC", "\t#include \"P16F84.lmv\"", "XTAL = 4", "RAM_BANKS = 1",
                        "BANK0_START = 12", "BANK0_END = 79", "p@b=0"})},
    };
    for (const HeaderCase& c : cases) {
        LibraryContext lib(c.device);
        lib.cx.device.info.code_pages = c.code_pages;
        if (c.config) {
            lib.cx.pass.config_given = true;
            lib.cx.pass.config_line = "\t__CONFIG XT_OSC&WDT_OFF ";
        }
        const Lines text = lib.text();
        // This macro is the first line after the header. If it were missing, the whole text would
        // be compared and the case would fail.
        const auto macros = std::find(text.begin(), text.end(), "s@b\tmacro v@r");
        EXPECT_EQ(Lines(text.begin(), macros), c.expected) << c.what;
    }
}

TEST(LibraryHeader, BankLinesFollowEachStartAddressOnItsOwn) {
    LibraryContext lib(k16F877);
    // Each bank's START and END pair depends on its own start address, so a gap at bank 2 must not
    // suppress bank 3.
    lib.cx.device.info.bank2_start = 0;  // bank 3 present, bank 2 not
    const Lines text = lib.text();
    EXPECT_EQ(section(text, "BANK0_END = 127", "p@b=0"),
              (Lines{"BANK0_END = 127", "BANK1_START = 160", "BANK1_END = 239", "BANK3_START = 400", "BANK3_END = 495"}));
}

struct LayoutCase {
    const char* what;
    DeviceShape device;
    bool interrupts;
    bool bootloader;
    bool watchdog;
    Lines edata;     // empty: no EDATA
    Lines expected;  // from the first equate up to the first routine line
};

// The order must match the names the fixture declares, because addresses are handed out one after
// the other. BPF is the 26th name, so starting from 12 it lands on 12 + 25 = 37, the address the
// start-up lines clear.
Lines pseudo_equates(int from) {
    Lines out;
    for (const char* n : {"GEN", "GENH", "GEN2", "GEN2H", "GEN3", "GEN3H", "GEN4", "GEN4H", "PP0", "PP0H", "PP1",
                          "PP1H", "PP2", "PP2H", "PP3", "PP3H", "PP4", "PP4H", "PP5", "PP5H", "PP6", "PP6H", "PP7",
                          "PP7H", "GPR", "BPF", "BPFH"})
        out.push_back(std::string(n) + " Equ " + std::to_string(from++));
    return out;
}

TEST(LibraryLayout, EquatesEepromDataAndVectors) {
    // The four save bytes push the other equates up by four, so BPF moves from 37 to 41 on the
    // 16F84. WSAVE1 to WSAVE3 appear only for banks with a start address and take that address. In
    // the paged entry STATUS is stored with swapped nibbles, because swapf leaves the flags alone;
    // a second swap restores it, and W comes back through two swaps for the same reason. The masks
    // 2048 and 4096 test address bits 11 and 12, which belong in PCLATH bits 3 and 4.
    const LayoutCase cases[] = {
        {"16F84 plain", k16F84, false, false, true, {},
         join(pseudo_equates(12), {"\torg 0", "\tgoto Start@"})},
        {"16F84 bootloader", k16F84, false, true, true, {},
         join(pseudo_equates(12), {"\torg 0", "\tclrwdt", "\tclrf 37", "\tclrf 10", "\tgoto Start@"})},
        {"16F84 bootloader, watchdog off", k16F84, false, true, false, {},
         join(pseudo_equates(12), {"\torg 0", "\tnop", "\tclrf 37", "\tclrf 10", "\tgoto Start@"})},
        {"16F84 interrupts: no bank save bytes", k16F84, true, true, true, {},
         join(join({"WSAVE Equ 12", "SSAVE Equ 13", "PSAVE Equ 14", "FSRSAVE Equ 15"}, pseudo_equates(16)),
              {"\torg 0", "\tclrwdt", "\tclrf 41", "\tclrf 10", "\tgoto Start@", "\torg 4", "\tgoto ISR"})},
        {"16F872 interrupts: WSAVE1 only", k16F872, true, false, true, {},
         join(join({"WSAVE Equ 32", "SSAVE Equ 33", "PSAVE Equ 34", "FSRSAVE Equ 35", "WSAVE1 Equ 160"},
                   pseudo_equates(36)),
              {"\torg 0", "\tgoto Start@", "\torg 4", "\tgoto ISR"})},
        {"16F877 interrupts and EEPROM data", k16F877, true, true, true, {"1", "2", "3"},
         join(join({"WSAVE Equ 32", "SSAVE Equ 33", "PSAVE Equ 34", "FSRSAVE Equ 35", "WSAVE1 Equ 160",
                    "WSAVE2 Equ 272", "WSAVE3 Equ 400"},
                   pseudo_equates(36)),
              {"\tOrg 8448", "\tDE 1", "\tDE 2", "\tDE 3", "\torg 0", "\tclrwdt", "\tclrf 61", "\tclrf 10",
               "\tgoto Start@", "\torg 4",
               // several pages: W, STATUS and PCLATH saved, only PCLATH's page
               // bits set for the handler, W and STATUS put back, then the jump
               "\tmovwf wsave", "\tswapf 3,w", "\tclrf 3", "\tmovwf ssave", "\tmovfw 10", "\tmovwf psave",
               "\tif((ISR&2048)==0)", "\tbcf 10,3", "\telse", "\tbsf 10,3", "\tendif", "\tif((ISR&4096)==0)",
               "\tbcf 10,4", "\telse", "\tbsf 10,4", "\tendif", "\tswapf ssave,w", "\tmovwf 3",
               "\tswapf wsave,f", "\tswapf wsave,w", "\tgoto ISR"})},
        {"16F877 plain", k16F877, false, true, true, {},
         join(pseudo_equates(32), {"\torg 0", "\tclrwdt", "\tclrf 57", "\tclrf 10", "\tgoto Start@"})},
    };
    for (const LayoutCase& c : cases) {
        LibraryContext lib(c.device, c.interrupts);
        lib.cx.pass.declare_settings.bootloader = c.bootloader;
        lib.cx.pass.watchdog_on = c.watchdog;
        // The label is set only with interrupts on; it is the name that the jump and the page
        // tests at org 4 use.
        if (c.interrupts) lib.cx.pass.interrupt_label = "ISR";
        if (!c.edata.empty()) {
            lib.cx.pass.request.need_eeprom_data = 1;
            // Values are appended at edata_count, which also tells the writer how many DE lines to
            // put out.
            for (const std::string& v : c.edata) lib.cx.edata_table[lib.cx.edata_count++] = std::stoi(v);
        }
        const Lines text = lib.text();
        // With interrupts the save bytes take the first general register, so the equates open with
        // WSAVE instead of GEN.
        const std::string first = c.interrupts ? "WSAVE Equ " + std::to_string(c.device.first_gpr)
                                               : "GEN Equ " + std::to_string(c.device.first_gpr);
        EXPECT_EQ(section(text, first, "rsout@"), c.expected) << c.what;
        // A correct layout must also come without any message to the host.
        EXPECT_EQ(lib.host.messages, Lines{}) << c.what;
    }
}

// With CONTEXT SAVE the entry saves W, STATUS (as consave would) and PCLATH
// once and goes straight to the handler, whose consave then saves FSR alone.
TEST(LibraryLayout, PagedInterruptEntryWithContextSaveSavesOnce) {
    // Two pages need only address bit 11, so the test of bit 12 is expected for four pages alone.
    for (int pages : {2, 4}) {
        LibraryContext lib(k16F877, true);
        lib.cx.device.info.code_pages = pages;
        lib.cx.pass.interrupt_label = "ISR";
        lib.cx.pass.request.need_consave = 1;
        // STATUS is stored unswapped here and nothing is put back before the jump: the handler's
        // own context code works from these saved copies.
        Lines expected = {"\torg 4", "\tmovwf wsave", "\tmovfw 3", "\tclrf 3", "\tmovwf ssave", "\tmovfw 10",
                          "\tmovwf psave", "\tif((ISR&2048)==0)", "\tbcf 10,3", "\telse", "\tbsf 10,3", "\tendif"};
        if (pages == 4)
            expected = join(expected, Lines{"\tif((ISR&4096)==0)", "\tbcf 10,4", "\telse", "\tbsf 10,4", "\tendif"});
        expected.push_back("\tgoto ISR");
        const Lines text = lib.text();
        const Lines entry = section(text, "\torg 4", "rsout@");
        // Checked with ASSERT because the next line steps that far into entry, which would run
        // past the end of a shorter list. Only the beginning is compared, so further lines may
        // follow the jump.
        ASSERT_GE(entry.size(), expected.size()) << pages;
        EXPECT_EQ(Lines(entry.begin(), entry.begin() + static_cast<long>(expected.size())), expected) << pages;
        EXPECT_EQ(section(text, "consave \tmacro", "conres \tmacro"),
                  (Lines{"consave \tmacro", "\tmovfw 4", "\tmovwf fsrsave", "\tendm"}))
            << pages;
    }
}

TEST(LibraryLayout, EepromDataWithoutEntriesIsTheOrgLineAlone) {
    LibraryContext lib(k16F84);
    lib.cx.pass.request.need_eeprom_data = 1;
    const Lines text = lib.text();
    // No DE line may appear between the Org line and the reset vector when the table is empty.
    EXPECT_EQ(section(text, "\tOrg 8448", "\torg 0"), Lines{"\tOrg 8448"});
}

struct StartupCase {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*request)(RequestFlags&);
    bool watchdog;
    bool common_exit;  // i@nt stands right before the page-0 check; otherwise it is absent
    Lines startup;     // from Start@ to the end of the file
};

// Assembly stops with an error if the code up to this point reaches address 800h, the end of the
// first 2048-word page.
const Lines kPageCheck = {"\tif($>=800h)", "\tERROR \"Library has exceeded page 0.\"", "\tendif"};

TEST(LibraryLayout, CommonExitPageCheckAndStartup) {
    // A request can pull in more than its own routine: serial output also brings the common exit,
    // while the LCD clear does not. Start-up clears only the flag bytes in use, so the LCD clear
    // gets both BPF and BPFH and serial output gets BPFH alone.
    const StartupCase cases[] = {
        {"nothing requested", [](RequestFlags&) {}, true, false, {"Start@"}},
        {"common exit, watchdog off", [](RequestFlags& r) { r.need_i_nt = 1; }, false, true, {"Start@"}},
        {"LCD clear: BPF and BPFH cleared", [](RequestFlags& r) { r.need_lcd_cls = 1; }, true, false,
         {"Start@", "\tclrf 37", "\tclrf 38"}},
        {"serial out: BPFH only", [](RequestFlags& r) { r.need_serout = 1; }, true, true, {"Start@", "\tclrf 38"}},
        {"oscillator calibration, small device", [](RequestFlags& r) { r.need_osccal_3ff = 1; }, true, false,
         {"Start@", "\tcall 03FFh", "\tmovwf OSCCAL"}},
        {"oscillator calibration, large device", [](RequestFlags& r) { r.need_osccal_7ff = 1; }, true, false,
         {"Start@", "\tcall 07FFh", "\tmovwf OSCCAL"}},
    };
    for (const StartupCase& c : cases) {
        LibraryContext lib(k16F84);
        lib.cx.pass.watchdog_on = c.watchdog;
        c.request(lib.cx.pass.request);
        const Lines text = lib.text();
        const auto check = std::find(text.begin(), text.end(), kPageCheck[0]);
        // Everything below measures from this position, so the case cannot go on without it.
        ASSERT_NE(check, text.end()) << c.what;
        EXPECT_EQ(Lines(check, text.end()), join(kPageCheck, c.startup)) << c.what;
        // The exit clears STATUS bits 7, 5 and 6 to return to bank 0 and leaves carry as it is, so
        // a routine can pass a result in carry through it. With the watchdog off a nop takes the
        // place of clrwdt, which keeps length and timing equal.
        const Lines exit = {"i@nt\tbcf 3,7", "\tbcf 3,5", "\tbcf 3,6", c.watchdog ? "\tclrwdt" : "\tnop", "\treturn"};
        if (c.common_exit) {
            // The exit is exactly five lines long and must touch the page check, with nothing in
            // between.
            EXPECT_EQ(Lines(check - 5, check), exit) << c.what;
        } else {
            EXPECT_EQ(std::find(text.begin(), text.end(), exit[0]), text.end()) << c.what;
        }
    }
}

TEST(LibraryLayout, StartupFlagsDoNotCarryOverToTheNextRun) {
    LibraryContext lib(k16F84);
    lib.cx.pass.request.need_print = 1;
    Lines first = lib.text();
    EXPECT_EQ(section(first, "Start@", ""), (Lines{"Start@", "\tclrf 37", "\tclrf 38"}));
    // Only the requests are reset and the context stays the same, so a clear flag remembered from
    // the first run would show up as an extra clrf here.
    lib.cx.pass.request = RequestFlags{};
    EXPECT_EQ(section(lib.text(), "Start@", ""), Lines{"Start@"});
}

}  // namespace
}  // namespace kivo::test

namespace kivo::test {
namespace {

struct TimingCase {
    int xtal, baud;
    int dly_w, noise, rsin2, rsin_st;
};

TEST(LibraryTiming, DerivedFromCrystalAndBaudRate) {
    // The expected values fit whole-number formulas. dly_w is 1000 - 36 / xtal, so 20 MHz gives
    // 1000 - 1 = 999. noise is 50 - 224 / xtal, which goes negative for slow crystals: 50 - 56 =
    // -6 at 4 MHz. rsin2 is 12.5 * xtal. rsin_st is the bit time in microseconds less 52 / xtal:
    // 104 - 13 = 91 at 4 MHz and 9600 baud. In the last case only the divisors become 1, so rsin2
    // stays 0 while rsin_st is 1000000 - 52 = 999948.
    const TimingCase cases[] = {
        {4, 9600, 991, -6, 50, 91},
        {20, 9600, 999, 39, 250, 102},
        {8, 2400, 996, 22, 100, 410},
        {0, 0, 964, -174, 0, 999948},  // DECLARE takes any value: a divisor of 0 counts as 1
    };
    for (const TimingCase& c : cases) {
        LibraryContext lib(k16F84);
        lib.cx.pass.declare_settings.xtal = c.xtal;
        lib.cx.pass.declare_settings.serial_baud = c.baud;
        // The settings must be in place by now, as prepare_library_run derives the timing from
        // them; no block has to be written for it.
        LibraryRun run(lib.cx);
        prepare_library_run(run);
        EXPECT_EQ(run.timing.dly_w, c.dly_w) << c.xtal;
        EXPECT_EQ(run.timing.noise, c.noise) << c.xtal;
        EXPECT_EQ(run.timing.rsin2_count, c.rsin2) << c.xtal;
        EXPECT_EQ(run.timing.rsin_st, c.rsin_st) << c.xtal;
    }
}

}  // namespace
}  // namespace kivo::test
