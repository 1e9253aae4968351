// Exact text of the table entry reader l@kl, with the registers as their RAM
// addresses (16F84: PP0 20, PP0H 21, PP4 28, INDF 0, STATUS 3, FSR 4), and
// the routines it brings along.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/library/library_fixture.h"

namespace kivo::test {
namespace {

TEST(LookupRoutines, EntryReaderText)
{
    LibraryContext lib(k16F84);
    lib.cx.pass.request.need_l_kl = 1;
    lib.cx.pass.request.need_s_o = 1;
    const std::vector<std::string> want = {
        "l@kl\tiorlw 0", "\tskpnz",      "\tgoto $+22",  "\tmovwf 28",    "\tmovfw 20",    "\tmovwf 4",
        "\tbtfsc 21,0",  "\tbsf 3,7",    "\tclrf 21",    "\tclrf 20",     "\tbtfsc 28,7",  "\tgoto $+9",
        "\tmovfw 0",     "\tmovwf 20",   "\tbtfss 28,1", "\tgoto $+9",    "\tincf 4,f",    "\tmovfw 0",
        "\tmovwf 21",    "\tgoto $+5",   "\tcall c@bt",  "\tandwf 0,w",   "\tskpz",        "\tincf 20,f",
        "\tgoto i@nt",
    };
    const std::vector<std::string> text = lib.text();
    EXPECT_EQ(section(text, "l@kl\tiorlw 0", "\tgoto i@nt").size() + 1, want.size());
    const auto at = std::find(text.begin(), text.end(), want.front());
    ASSERT_NE(at, text.end());
    ASSERT_GE(static_cast<std::size_t>(text.end() - at), want.size());
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<std::ptrdiff_t>(want.size())), want);
    // The bit mask and the common exit come with it.
    EXPECT_NE(std::find_if(text.begin(), text.end(), [](const std::string& l) { return l.rfind("c@bt", 0) == 0; }),
              text.end());
    EXPECT_NE(std::find_if(text.begin(), text.end(), [](const std::string& l) { return l.rfind("i@nt", 0) == 0; }),
              text.end());
}

TEST(LookupRoutines, NotWrittenUnlessRequested)
{
    LibraryContext lib(k16F84);
    const std::vector<std::string> text = lib.text();
    EXPECT_EQ(std::find(text.begin(), text.end(), "l@kl\tiorlw 0"), text.end());
}

}  // namespace
}  // namespace kivo::test
