// The two-wire bus routine blocks: their exact text with the 16F84's register
// addresses (INDF 0, FSR 4, PP0H 21, PP2 24, PP2H 25, PP4 28, GPR 36,
// BPF 37), and the lines that the DECLARE settings add or change.
#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/library/library_run.h"
#include "compiler/library/routine_blocks.h"
#include "tests/library/library_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

struct BusSettings {
    std::string sda_port = "PortA";
    int sda_mask = 1;
    std::string scl_port = "PortA";
    int scl_mask = 2;
    bool internal = false;
    bool slow = false;
    int delay = 0;
    int xtal = 4;
};

Lines busout(const BusSettings& s) {
    test::LibraryContext lib(test::k16F84);
    DeclareSettings& d = lib.cx.pass.declare_settings;
    d.sda_port = s.sda_port;
    d.sda_mask = s.sda_mask;
    d.scl_port = s.scl_port;
    d.scl_mask = s.scl_mask;
    d.internal_bus = s.internal;
    d.slow_bus = s.slow;
    d.bus_delayms = s.delay;
    d.xtal = s.xtal;
    return lib.written_by(write_block_busout);
}

TEST(BusRoutines, BusinBlock) {
    test::LibraryContext lib(test::k16F84);
    const Lines lines = lib.written_by(write_block_busin);
    const Lines expected = {"busin2 bsf 37,4", "\tgoto $+2",   "busin \tbcf 37,4", "\tbtfsc 37,5",  "\tgoto $+5",
                            "\tbsf 37,5",       "\tcall bstart", "\tbc b@stop",     "\tmovlw 8",     "\tmovwf 25",
                            "\tcall b@gb",      "\trlf 24,f",    "\tdecfsz 25,f",   "\tgoto $-3",    "\tbtfss 37,4",
                            "\tcall b@dl",      "\tcall b@ckh",  "\tcall b@ckl",    "\tbtfsc 37,4",  "\tcall b@stop",
                            "\tcall b@dh",      "\tmovfw 24",    "\tclrc",          "\tgoto i@nt"};
    EXPECT_EQ(lines, expected);
}

// The whole block with the default settings: pins on PortA bits 0 and 1,
// lines driven through their TRIS bits, no slow bus, no wait.
TEST(BusRoutines, BusoutBlockDefaults) {
    const Lines expected = {
        "SDA_PORT=PortA", "SDA_PIN=1", "SCL_PORT=PortA", "SCL_PIN=2",
        "busout2\tbsf 37,4", "\tgoto $+2", "busout\tbcf 37,4", "\tbtfsc 37,6", "\tgoto $+6", "\tandlw 254",
        "\tmovwf 36", "\tbsf 37,6", "\tclrc", "\tgoto bus@del", "\tbtfsc 37,7", "\tgoto $+7", "\tmovwf 28",
        "\tbsf 37,7", "\tcall bstart", "\tbc b@stop", "\tmovfw 28", "\tcall buschr", "\tbc b@stop",
        "\tbtfss 37,4", "\tgoto bus@del",
        "b@stop\tcall b@dl", "\tcall b@ckh", "\tbcf 37,6", "\tbcf 37,7", "\tbcf 37,5",
        "b@dh \tmovlw PortA", "\tmovwf 4", "\tmovlw 1", "b@ch", "\tbsf 4,7", "\tiorwf 0,f", "\tgoto b@pl",
        "b@dl \tmovlw PortA", "\tmovwf 4", "\tmovlw 254", "b@cl \tandwf 0,f", "\tbsf 4,7", "\tandwf 0,f",
        "b@pl", "\treturn",
        "bstart\tcall b@dh", "\tcall b@ckh", "\tcall i@nt", "\tcall b@dl", "\tcall b@ckl", "\tmovfw 36",
        "\tbtfsc 37,5", "\tiorlw 1",
        "buschr\tmovwf 24", "\tmovlw 8", "\tmovwf 25", "\trlf 24,f", "\tskpnc", "\tcall b@dh", "\tskpc",
        "\tcall b@dl", "\tcall b@ckh", "\tcall b@ckl", "\tdecfsz 25,f", "\tgoto $-8", "\tcall b@dh",
        "b@gb \tcall b@ckh", "\tmovlw PortA", "\tmovwf 4", "\tmovlw 1", "\tandwf 0,w", "\taddlw 255",
        "b@ckl \tmovlw PortA", "\tmovwf 4", "\tmovlw 253", "\tgoto b@cl",
        "b@ckh \tmovlw PortA", "\tmovwf 4", "\tmovlw 2", "\tgoto b@ch",
        "bus@del", "\tgoto i@nt"};
    EXPECT_EQ(busout(BusSettings{}), expected);
}

// The lines that follow `label` up to the next label line (one that does not
// start with a TAB).
Lines after_label(const Lines& lines, const std::string& label) {
    auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(label, 0) == 0; });
    if (it == lines.end()) return {};
    Lines out;
    for (++it; it != lines.end() && !it->empty() && (*it)[0] == '\t'; ++it) out.push_back(*it);
    return out;
}

TEST(BusRoutines, DeclaredPinsAreWrittenAsGiven) {
    BusSettings s;
    s.sda_port = "6";
    s.sda_mask = 128;
    s.scl_port = "7";
    s.scl_mask = 16;
    const Lines lines = busout(s);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4), (Lines{"SDA_PORT=6", "SDA_PIN=128", "SCL_PORT=7", "SCL_PIN=16"}));
    EXPECT_EQ(after_label(lines, "b@dl "), (Lines{"\tmovwf 4", "\tmovlw 127"}));
    EXPECT_EQ(after_label(lines, "b@ckl "), (Lines{"\tmovwf 4", "\tmovlw 239", "\tgoto b@cl"}));
    EXPECT_EQ(after_label(lines, "b@ckh "), (Lines{"\tmovwf 4", "\tmovlw 16", "\tgoto b@ch"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "b@dh \tmovlw 6"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "b@ckh \tmovlw 7"), lines.end());
}

// INTERNAL_BUS drops the TRIS writes and makes b@gb end by itself.
TEST(BusRoutines, InternalBus) {
    BusSettings s;
    s.internal = true;
    const Lines lines = busout(s);
    EXPECT_EQ(after_label(lines, "b@ch"), (Lines{"\tiorwf 0,f", "\tgoto b@pl"}));
    EXPECT_EQ(after_label(lines, "b@cl "), Lines{});
    EXPECT_EQ(after_label(lines, "b@gb "), (Lines{"\tmovlw PortA", "\tmovwf 4", "\tmovlw 1", "\tandwf 0,w",
                                                  "\taddlw 255", "\tcall b@ckl", "\tgoto b@dh"}));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\tbsf 4,7"), 0);
}

// SLOW_BUS ends every line change through i@nt, with extra jumps above 12
// and 16 MHz, and drops bstart's short wait.
TEST(BusRoutines, SlowBusPerCrystal) {
    struct Case {
        bool slow;
        int xtal;
        Lines tail;
    };
    for (const Case& c : {Case{false, 20, {"\treturn"}}, Case{true, 4, {"\tgoto i@nt"}},
                          Case{true, 12, {"\tgoto i@nt"}}, Case{true, 16, {"\tgoto $+1", "\tgoto i@nt"}},
                          Case{true, 20, {"\tgoto $+1", "\tgoto $+1", "\tgoto i@nt"}}}) {
        BusSettings s;
        s.slow = c.slow;
        s.xtal = c.xtal;
        const Lines lines = busout(s);
        EXPECT_EQ(after_label(lines, "b@pl"), c.tail) << c.xtal;
        const Lines start = after_label(lines, "bstart");
        EXPECT_EQ(std::count(start.begin(), start.end(), "\tcall i@nt"), c.slow ? 0 : 1) << c.xtal;
    }
}

// BUS_DELAYMS: N = 1000 * ms microseconds through one dlus@w call, up to the
// 65 ms that its 16-bit count holds.
TEST(BusRoutines, DelayAfterEachByte) {
    struct Case {
        int ms;
        Lines tail;
    };
    for (const Case& c : {Case{0, {"\tgoto i@nt"}},
                          Case{1, {"\tmovlw 3", "\tmovwf 21", "\tmovlw 232", "\tcall dlus@w", "\tgoto i@nt"}},
                          Case{65, {"\tmovlw 253", "\tmovwf 21", "\tmovlw 232", "\tcall dlus@w", "\tgoto i@nt"}}}) {
        BusSettings s;
        s.delay = c.ms;
        EXPECT_EQ(after_label(busout(s), "bus@del"), c.tail) << c.ms;
    }
}

// From 66 ms on the wait is a loop of 1 ms dlus@w calls counted down in
// PP4H:PP4 (28, 29), so the whole wait is kept.
TEST(BusRoutines, LongDelayLoopsOverMilliseconds) {
    for (auto [ms, low, high] : {std::tuple{66, 66, 0}, std::tuple{300, 44, 1}, std::tuple{65535, 255, 255}}) {
        BusSettings s;
        s.delay = ms;
        const Lines lines = busout(s);
        EXPECT_EQ(after_label(lines, "bus@del"), (Lines{"\tmovlw " + std::to_string(low), "\tmovwf 28",
                                                      "\tmovlw " + std::to_string(high), "\tmovwf 29"}))
            << ms;
        EXPECT_EQ(after_label(lines, "b@dlp\tmovlw 3"),
                  (Lines{"\tmovwf 21", "\tmovlw 232", "\tcall dlus@w", "\tmovlw 1", "\tsubwf 28,f", "\tskpc",
                         "\tdecf 29,f", "\tmovfw 28", "\tiorwf 29,w", "\tskpz", "\tgoto b@dlp", "\tgoto i@nt"}))
            << ms;
    }
}

}  // namespace
}  // namespace kivo
