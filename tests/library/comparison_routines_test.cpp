// Exact text of the comparison blocks: the relation entries, the clearing
// entries that run on into the entry after them, and the common compare t@st,
// with the registers as their RAM addresses (16F84: PP0 20, PP0H 21, PP1 22,
// PP1H 23, GPR 36).
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/library/library_fixture.h"

namespace kivo::test {
namespace {

const std::vector<std::string> kCompareCommon = {
    "t@st movwf 36", "\tmovfw 23", "\tsubwf 21,w", "\tbnz $+3",  "\tmovfw 22",
    "\tSubwf 20,w",  "\tmovlw 4",  "\tskpnc",      "\tmovlw 1",  "\tskpnz",
    "\tmovlw 2",     "\tandwf 36,w", "\tskpz",     "\tmovlw 255", "\tgoto i@nt",
};

// The lines from `first` on, as many as `want` has.
std::vector<std::string> lines_from(const std::vector<std::string>& text, const std::string& first, std::size_t n) {
    auto b = std::find(text.begin(), text.end(), first);
    if (b == text.end()) return {};
    return {b, b + static_cast<std::ptrdiff_t>(std::min<std::size_t>(n, static_cast<std::size_t>(text.end() - b)))};
}

TEST(ComparisonRoutines, EveryEntryAndTheCommonPartInCatalogueOrder) {
    LibraryContext lib(k16F84);
    RequestFlags& r = lib.cx.pass.request;
    r.need_t_e = r.need_t_gew = r.need_t_ge = r.need_t_gtw = r.need_t_gt = r.need_t_lew = r.need_t_le = 1;
    r.need_t_ltb = r.need_t_ltw = r.need_t_lt = r.need_t_ne = 1;
    std::vector<std::string> want = {
        "t@e movwf 22",   "\tmovlw 2", "\tgoto t@st",
        "t@gew clrf 23",
        "t@ge movwf 22",  "\tmovlw 3", "\tgoto t@st",
        "t@gtw clrf 23",
        "t@gt movwf 22",  "\tmovlw 1", "\tgoto t@st",
        "t@lew clrf 23",
        "t@le movwf 22",  "\tmovlw 6", "\tgoto t@st",
        "t@ltb clrf 21",
        "t@ltw clrf 23",
        "t@lt movwf 22",  "\tmovlw 4", "\tgoto t@st",
        "t@ne movwf 22",  "\tmovlw 5",
    };
    want.insert(want.end(), kCompareCommon.begin(), kCompareCommon.end());
    EXPECT_EQ(lines_from(lib.text(), "t@e movwf 22", want.size()), want);
}

// Each clearing entry runs on into the block after it, and t@ne into t@st.
TEST(ComparisonRoutines, FallThroughEntriesMeetTheirTargets) {
    struct Case {
        std::uint8_t RequestFlags::*flag;
        std::vector<std::string> head;
    };
    const Case cases[] = {
        {&RequestFlags::need_t_ltb,
         {"t@ltb clrf 21", "t@ltw clrf 23", "t@lt movwf 22", "\tmovlw 4", "\tgoto t@st", "t@st movwf 36"}},
        {&RequestFlags::need_t_gtw, {"t@gtw clrf 23", "t@gt movwf 22", "\tmovlw 1", "\tgoto t@st", "t@st movwf 36"}},
        {&RequestFlags::need_t_lew, {"t@lew clrf 23", "t@le movwf 22", "\tmovlw 6", "\tgoto t@st", "t@st movwf 36"}},
        {&RequestFlags::need_t_ne, {"t@ne movwf 22", "\tmovlw 5", "t@st movwf 36"}},
    };
    for (const Case& c : cases) {
        LibraryContext lib(k16F84);
        lib.cx.pass.request.*c.flag = 1;
        EXPECT_EQ(lines_from(lib.text(), c.head.front(), c.head.size()), c.head) << c.head.front();
    }
}

TEST(ComparisonRoutines, RegistersFollowTheDeviceLayout) {
    LibraryContext lib(k16F877, true);  // system bytes after the four save bytes: PP0 at 44
    lib.cx.pass.request.need_t_e = 1;
    const std::vector<std::string> text = lib.text();
    EXPECT_EQ(lines_from(text, "t@e movwf 46", 1).size(), 1u);
    EXPECT_EQ(lines_from(text, "t@st movwf 60", 6),
              (std::vector<std::string>{"t@st movwf 60", "\tmovfw 47", "\tsubwf 45,w", "\tbnz $+3", "\tmovfw 46",
                                        "\tSubwf 44,w"}));
}

}  // namespace
}  // namespace kivo::test
