// Exact text of the pin and bit routine blocks, with the registers as their
// RAM addresses (16F84: PP0 20, PP0H 21, PP4 28; INDF 0, FSR 4, PCLATH 10),
// and the port names that c@pin writes for each port count.
#include <gtest/gtest.h>

#include "tests/library/library_fixture.h"

namespace kivo::test {
namespace {

// Turns the pin number in PP4 into a bit mask: pin 10 gives 10&7, which is 2, and the table
// returns 4. Register 10 must hold the table's high address byte before s@o adds to PCL, and s@o 8
// keeps the eight entries in one 256-word block.
const std::vector<std::string> kMaskTable = {
    "c@bt\tmovlw high c@tbl", "\tmovwf 10", "\tmovfw 28", "\tandlw 7", "\ts@o 8",
    "c@tbl\tretlw 1", "\tretlw 2", "\tretlw 4", "\tretlw 8", "\tretlw 16", "\tretlw 32", "\tretlw 64",
    "\tretlw 128",
};

// W holds the pin's mask and FSR its port; setting FSR bit 7 moves from the port to its TRIS
// register. A set TRIS bit makes an input, a cleared one an output. out@t inverts the mask (4
// becomes 251) and falls into o@bi, while b@lo has already inverted it and so jumps to o@bi
// directly.
const std::vector<std::string> kTrisRoutines = {
    "i@bi\tbsf 4,7",    "\tiorwf 0,f",  "\tgoto i@nt",
    "b@hi\tiorwf 0,f",  "\tgoto out@t",
    "b@lo\txorlw 255",  "\tandwf 0,f",  "\tgoto o@bi",
    "out@t\txorlw 255",
    "o@bi\tbsf 4,7",    "\tandwf 0,f",  "\tgoto i@nt",
};

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The first `n` lines from `first` on.
std::vector<std::string> lines_from(const std::vector<std::string>& text, const std::string& first, std::size_t n) {
    // The resize can only shorten, so a text that ends early compares unequal instead of being
    // padded with empty lines.
    std::vector<std::string> s = section(text, first, "");
    if (s.size() > n) s.resize(n);
    return s;
}

TEST(PinRoutines, EveryBlockInCatalogueOrder) {
    LibraryContext lib(k16F84);
    RequestFlags& r = lib.cx.pass.request;
    r.need_s_o = r.need_t_gl = r.need_n_gt = r.need_i_bi = r.need_b_hi = r.need_b_lo = 1;
    // c@pin has no return: it falls into c@bt, which must follow it directly, and the retlw there
    // returns to t@gl with the mask in W and the port address in FSR.
    const std::vector<std::string> toggle = {
        "t@gl\tcall c@pin", "\txorwf 0,f", "\tgoto out@t",
        "c@pin\tmovwf 28", "\tmovlw PORTB", "\tbtfsc 28,3", "\tmovlw PORTA", "\tmovwf 4",
    };
    // Two's complement of the word in PP0: n@gt inverts both bytes and falls into i@pp0, which
    // adds 1 and carries when the low byte wraps. 256 becomes 65279, then 65280.
    const std::vector<std::string> negate = {
        "n@gt\tcomf 20,f", "\tcomf 21,f", "i@pp0\tincf 20,f", "\tskpnz", "\tincf 21,f", "\treturn",
    };
    const std::vector<std::string> text = lib.text();
    const auto head = concat({toggle, kMaskTable});
    EXPECT_EQ(lines_from(text, "t@gl\tcall c@pin", head.size()), head);
    // The TRIS routines close the routine section, just before i@nt.
    const auto tail = concat({negate, kTrisRoutines});
    const std::vector<std::string> from_n_gt = section(text, "n@gt\tcomf 20,f", "");
    // Strictly greater, because the line after the tail is read below.
    ASSERT_GT(from_n_gt.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(from_n_gt.begin(), from_n_gt.begin() + tail.size()), tail);
    EXPECT_EQ(from_n_gt[tail.size()].rfind("i@nt", 0), 0u) << from_n_gt[tail.size()];
}

// c@pin's two ports: the low port for pins 0 to 7, the high one for 8 to 15.
TEST(PinRoutines, PinNumberPorts) {
    struct Case {
        const char* lo;
        const char* hi;
    };
    for (const Case& c : {Case{"GPIO", "GPIO"}, Case{"PORTB", "PORTA"}, Case{"PORTB", "PORTC"}}) {
        LibraryContext lib(k16F877);
        lib.cx.device.port_lo_text = c.lo;
        lib.cx.device.port_hi_text = c.hi;
        // The high port replaces the low one when bit 3 of the pin is set: pin 3 skips the second
        // movlw, pin 10 runs it.
        lib.cx.pass.request.need_t_gl = 1;
        // 16F877: PP4 is at 32 + 16.
        const std::vector<std::string> want = {"c@pin\tmovwf 48", std::string("\tmovlw ") + c.lo, "\tbtfsc 48,3",
                                               std::string("\tmovlw ") + c.hi, "\tmovwf 4"};
        EXPECT_EQ(lines_from(lib.text(), "c@pin\tmovwf 48", want.size()), want) << c.lo << "/" << c.hi;
    }
}

// What each request brings into the file with it.
TEST(PinRoutines, RequestsBringTheirCallees) {
    struct Case {
        std::uint8_t RequestFlags::*flag;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {&RequestFlags::need_t_gl, {"t@gl\tcall c@pin", "c@pin\tmovwf 28", "c@bt\tmovlw high c@tbl", "out@t\txorlw 255",
                                    "o@bi\tbsf 4,7"},
         {"i@bi\tbsf 4,7", "b@hi\tiorwf 0,f"}},
        {&RequestFlags::need_i_bi, {"i@bi\tbsf 4,7"}, {"o@bi\tbsf 4,7", "t@gl\tcall c@pin"}},
        {&RequestFlags::need_o_bi, {"o@bi\tbsf 4,7"}, {"out@t\txorlw 255", "i@bi\tbsf 4,7"}},
        {&RequestFlags::need_b_lo, {"b@lo\txorlw 255", "o@bi\tbsf 4,7"}, {"out@t\txorlw 255"}},
        {&RequestFlags::need_b_hi, {"b@hi\tiorwf 0,f", "out@t\txorlw 255", "o@bi\tbsf 4,7"}, {"b@lo\txorlw 255"}},
        {&RequestFlags::need_n_gt, {"n@gt\tcomf 20,f", "i@pp0\tincf 20,f"}, {"o@bi\tbsf 4,7"}},
    };
    for (const Case& c : cases) {
        LibraryContext lib(k16F84);
        // One flag in a fresh context, so each routine found was brought in by that request alone.
        lib.cx.pass.request.*c.flag = 1;
        const std::vector<std::string> text = lib.text();
        for (const auto& line : c.present)
            EXPECT_NE(std::find(text.begin(), text.end(), line), text.end()) << line;
        for (const auto& line : c.absent)
            EXPECT_EQ(std::find(text.begin(), text.end(), line), text.end()) << line;
    }
}

}  // namespace
}  // namespace kivo::test
