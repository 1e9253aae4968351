// Exact text of the pulse and timing input blocks (16F84 addresses: GEN 12,
// GENH 13, PP0 20, PP0H 21, PP1 22, PP1H 23, PP2 24, PP2H 25, PP3 26, PP3H 27;
// INDF 0, FSR 4): count's pass constant and p@lp's timing lines by crystal
// and watchdog, and how p@in, crin and fl@st stand together.
#include <gtest/gtest.h>

#include "tests/library/library_fixture.h"

namespace kivo::test {
namespace {

// The k passes per unit of PP1 are multiplied out into a 24-bit countdown in PP2, PP2H and PP0; a
// PP1 of zero leaves at once. Each pass compares the masked pin with the last sample and counts a
// change to high in PP1. Skipped or not, the instructions of a pass take 20 cycles, so at 4 MHz 50
// passes make 1 ms. The goto $-18 lands on the watchdog line, so adding or removing a line in the
// loop changes that offset and the timing.
std::vector<std::string> count_text(int k, const std::string& wd) {
    return {
        "count\tmovwf 13", "\tbsf 4,7", "\tiorwf 0,f", "\tbcf 4,7", "\tmovfw 22", "\tiorwf 23,w", "\tbz i@nt",
        "\tmovlw " + std::to_string(k), "\tmovwf 26", "\tclrf 27", "\tcall m@py",
        "\tmovf 24,w", "\tskpz", "\tincf 25,f", "\tiorwf 25,w", "\tskpz", "\tincf 20,f", "\tclrf 22", "\tclrf 23", "\tmovfw 0",
        "\tandwf 13,w", "\tmovwf 26", wd, "\tmovfw 0", "\tandwf 13,w", "\tmovwf 27", "\txorwf 26,w",
        "\tandwf 27,w", "\txorwf 13,w", "\tskpnz", "\tincf 22,f", "\tskpnz", "\tincf 23,f", "\tmovfw 27",
        "\tmovwf 26", "\tdecf 24,f", "\tskpnz", "\tdecf 25,f", "\tskpnz", "\tdecfsz 20,f", "\tgoto $-18",
        "\tmovfw 22",
    };
}

TEST(PulseRoutines, CountByCrystalAndWatchdog) {
    struct Case {
        int xtal, k;
        bool watchdog;
    };
    for (const Case& c : {Case{4, 50, false}, Case{10, 125, true}, Case{20, 250, false}, Case{24, 300, true}}) {
        LibraryContext lib(k16F84);
        lib.cx.pass.declare_settings.xtal = c.xtal;
        lib.cx.pass.watchdog_on = c.watchdog;
        lib.cx.pass.request.need_count = 1;
        EXPECT_EQ(section(lib.text(), "count\tmovwf 13", "\tgoto i@nt"), count_text(c.k, c.watchdog ? "\tclrwdt" : "\tnop"))
            << c.xtal;
    }
}

TEST(PulseRoutines, PotTimingLinesByCrystal) {
    struct Case {
        int xtal;
        bool watchdog;
        std::vector<std::string> timing;
    };
    // The timing lines stand between two xorwf 0,f that switch the pin's direction and back. With
    // the second xorwf they take xtal/2 cycles: 2 at 4 MHz, 5 at 10 and 10 at 20, which is 2 us
    // each time. clrwdt replaces nop at no cost, as both take one cycle.
    const Case cases[] = {
        {4, false, {"\tnop"}},
        {4, true, {"\tclrwdt"}},
        {8, false, {"\tnop", "\tgoto $+1"}},
        {10, false, {"\tnop", "\tgoto $+1", "\tnop"}},
        {10, true, {"\tclrwdt", "\tgoto $+1", "\tclrwdt"}},
        {12, false, {"\tnop", "\tgoto $+1", "\tgoto $+1"}},
        {16, false, {"\tnop", "\tgoto $+1", "\tgoto $+1", "\tgoto $+1"}},
        {20, false, {"\tnop", "\tgoto $+1", "\tgoto $+1", "\tgoto $+1", "\tgoto $+1"}},
    };
    for (const Case& c : cases) {
        LibraryContext lib(k16F84);
        lib.cx.pass.declare_settings.xtal = c.xtal;
        lib.cx.pass.watchdog_on = c.watchdog;
        lib.cx.pass.request.need_pot = 1;
        std::vector<std::string> want = {
            "pot \tmovwf 12", "\tcall b@hi", "\tmovlw 39", "\tmovwf 21", "\tmovlw 16", "\tcall dlus@w",
            "\tmovfw 12", "\tiorwf 0,f", "\tbcf 4,7", "\txorwf 0,f", "\tclrf 21", "\tclrf 20",
            "p@lp \tbsf 4,7", "\tmovfw 12", "\txorwf 0,f",
        };
        want.insert(want.end(), c.timing.begin(), c.timing.end());
        // The loop ends when the pin reads low. If PP0H overflows first, the decf brings it back
        // to 255, so the result stays at its maximum instead of wrapping to 0.
        for (const char* l : {"\txorwf 0,f", "\tbcf 4,7", "\tandwf 0,w", "\tskpnz", "\tgoto $+7", "\tmovfw 24",
                              "\taddwf 20,f", "\tskpnc", "\tincfsz 21,f", "\tgoto p@lp", "\tdecf 21,f", "\tmovfw 21"})
            want.push_back(l);
        EXPECT_EQ(section(lib.text(), "pot \tmovwf 12", "\tgoto i@nt"), want) << c.xtal << " " << c.watchdog;
    }
}

// PP1 becomes 0 when bit 0 of PP0 is set and the pin mask when it is clear, the opposite of the
// wanted level, because fl@st flips it before its first wait.
const std::vector<std::string> kLevelStart = {"\tbsf 4,7", "\tiorwf 0,f", "\tbcf 4,7", "\tclrf 22", "\tbtfss 20,0",
                                              "\tmovwf 22"};
// Counts in PP0 from 1 while the pin stays at the level in PP1. A level change returns with Z
// clear; an overflow of the 16-bit count returns with Z set and the count at 0, which is what the
// bz i@nt after each call tests. Flipping PP1 on entry makes successive calls wait for alternate
// levels.
const std::vector<std::string> kFlSt = {
    "fl@st \tmovfw 12", "\txorwf 22,f", "\tmovlw 1", "\tmovwf 20", "\tclrf 21", "\tmovf 0,w", "\tandwf 12,w",
    "\txorwf 22,w", "\tskpz", "\treturn", "\tincf 20,f", "\tskpnz", "\tincfsz 21,f", "\tgoto $-8", "\treturn",
};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// p@in, crin and fl@st one after the other; fl@st once whichever asks for it.
TEST(PulseRoutines, LevelTimersShareOneWait) {
    struct Case {
        bool p_in, crin;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        LibraryContext lib(k16F84);
        lib.cx.pass.request.need_p_in = c.p_in;
        lib.cx.pass.request.need_crin = c.crin;
        const auto text = lib.text();
        std::vector<std::string> want;
        // Three waits: the rest of a level already present, the opposite level, then the pulse
        // itself. The last is a goto, so fl@st returns straight to the caller of p@in with the
        // count.
        if (c.p_in)
            want = join({want, {"p@in \tmovwf 12"}, kLevelStart,
                         {"\tcall fl@st", "\tbz i@nt", "\tcall fl@st", "\tbz i@nt", "\tgoto fl@st"}});
        if (c.crin) want = join({want, {"crin \tmovwf 12"}, kLevelStart});
        want = join({want, kFlSt});
        const std::string first = c.p_in ? "p@in \tmovwf 12" : "crin \tmovwf 12";
        auto got = section(text, first, "");
        got.resize(std::min(got.size(), want.size()));
        EXPECT_EQ(got, want) << c.p_in << c.crin;
        EXPECT_EQ(std::count(text.begin(), text.end(), "fl@st \tmovfw 12"), 1);
        // crin alone falls into fl@st and times a single level, so no call is written.
        if (!c.p_in) {
            EXPECT_EQ(std::count(text.begin(), text.end(), "\tcall fl@st"), 0);
        }
    }
}

}  // namespace
}  // namespace kivo::test
