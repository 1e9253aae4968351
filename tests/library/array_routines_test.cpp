// Exact text of the array element routines put@array, get@array and
// find@address, written one after the other, with the registers as their RAM
// addresses; find@address by the device's bank count, its gap steps in
// signed decimal, one more each when interrupts are used.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/library/library_fixture.h"

namespace kivo::test {
namespace {

using Lines = std::vector<std::string>;

// Requests both callers and returns the whole library text, so the tests cut out the part they
// need with section. find@address has no flag set here; it comes in because its callers need it.
Lines requested_text(LibraryContext& lib) {
    lib.cx.pass.request.need_put_array = 1;
    lib.cx.pass.request.need_get_array = 1;
    return lib.text();
}

// 16F877 registers: INDF 0, STATUS 3, FSR 4, GEN3H 37, GEN4 38, GEN4H 39,
// PP3 46, PP3H 47, PP6 52, PP6H 53.
TEST(ArrayRoutines, AllThreeBlocksOnAFourBankDevice) {
    LibraryContext lib(k16F877);
    // The caller's addwf leaves carry as bit 8 of the address, and find@address picks it up with
    // rlf 53,f; no instruction between the two may change carry. Each compare then steps over a
    // bank gap. An array at 120 with index 10 gives 130, which is at least 128, so 32 is added and
    // FSR gets 162. Bit 7 of 47, the array's start, skips the first step for an array that already
    // begins beyond that gap.
    const Lines want = {
        "put@array", "\tmovwf 46", "\tmovfw 38", "\tmovwf 47", "\taddwf 39,w", "\tcall find@address",
        "\tmovfw 46", "\tmovwf 0", "\tgoto i@nt",
        "get@array", "\tmovwf 46", "\tmovfw 37", "\tmovwf 47", "\tmovfw 46", "\taddwf 37,w",
        "\tcall find@address", "\tmovfw 0", "\tgoto i@nt",
        "find@address",
        "\tbcf 3,IRP", "\tmovwf 52", "\tclrf 53", "\trlf 53,f",
        "\tmovlw high 127", "\tsubwf 53,w", "\tmovlw low 128", "\tskpnz", "\tsubwf 52,w", "\tskpc", "\tgoto $+7",
        "\tbtfsc 47,7", "\tgoto $+5", "\tmovlw 32", "\taddwf 52,f", "\tskpnc", "\tincf 53,f",
        "\tmovlw high 239", "\tsubwf 53,w", "\tmovlw low 240", "\tskpnz", "\tsubwf 52,w", "\tskpc", "\tgoto $+6",
        "\tbsf 3,IRP", "\tmovlw 32", "\taddwf 52,f", "\tskpnc", "\tincf 53,f",
        "\tmovlw high 367", "\tsubwf 53,w", "\tmovlw low 368", "\tskpnz", "\tsubwf 52,w", "\tskpc", "\tgoto $+5",
        "\tmovlw 32", "\taddwf 52,f", "\tskpnc", "\tincf 53,f",
        "\tmovfw 52", "\tmovwf 4", "\treturn",
    };
    // The section stops before its end line, so the last expected line is left out here and the
    // return is checked separately below.
    EXPECT_EQ(section(requested_text(lib), "put@array", "\treturn"), Lines(want.begin(), want.end() - 1));
    const Lines text = requested_text(lib);
    const auto tail = std::find(text.begin(), text.end(), "\tmovwf 4");
    ASSERT_NE(tail, text.end());
    EXPECT_EQ(*(tail + 1), "\treturn");
}

// The steps added for each bank gap, in the order they appear.
Lines steps(const Lines& find_address) {
    Lines out;
    // A step is a movlw followed by an addwf that stores into the register; the compares also use
    // movlw but go on with subwf. Writing the bound as i + 1 keeps an empty block from wrapping
    // the unsigned size.
    for (std::size_t i = 0; i + 1 < find_address.size(); ++i)
        if (find_address[i].rfind("\tmovlw ", 0) == 0 && find_address[i + 1].rfind("\taddwf ", 0) == 0 &&
            find_address[i + 1].find(",f") != std::string::npos)
            out.push_back(find_address[i].substr(7));
    return out;
}

TEST(ArrayRoutines, GroupsAndStepsByDevice) {
    // The gaps follow from the ranges: 128 to 160 and 240 to 272 are both 32 wide, which gives the
    // two steps of 32 expected below.
    const DeviceShape three_banks{"16F3B", 32, 127, 160, 239, 272, 367, 0, 0, 3, 2};
    struct Case {
        const char* what;
        DeviceShape device;
        bool interrupts;
        Lines steps;
        bool sets_irp;
    };
    // IRP is set only from three banks on, because FSR holds eight bits and addresses above 255
    // need IRP as the ninth.
    const Case cases[] = {
        {"one bank: group 1 with a negative step", k16F84, false, {"-80"}, false},
        {"one bank with interrupts", k16F84, true, {"-79"}, false},
        {"two banks", k16F872, false, {"32"}, false},
        {"two banks with interrupts", k16F872, true, {"33"}, false},
        {"three banks", three_banks, false, {"32", "32"}, true},
        {"four banks with interrupts", k16F877, true, {"33", "33", "33"}, true},
    };
    for (const Case& c : cases) {
        LibraryContext lib(c.device, c.interrupts);
        const Lines block = section(requested_text(lib), "find@address", "\treturn");
        // Must stop the test here, since block[1] is read further down.
        ASSERT_FALSE(block.empty()) << c.what;
        EXPECT_EQ(steps(block), c.steps) << c.what;
        EXPECT_EQ(std::count(block.begin(), block.end(), "\tbcf " + std::to_string(3) + ",IRP"), 1) << c.what;
        EXPECT_EQ(std::any_of(block.begin(), block.end(), [](const std::string& l) { return l.rfind("\tbsf ", 0) == 0; }),
                  c.sets_irp)
            << c.what;
        // IRP has to be cleared on entry, or a value left by an earlier access to the upper banks
        // would send a low address there.
        EXPECT_EQ(block[1], "\tbcf 3,IRP") << c.what;
    }
}

// Requesting either caller brings find@address; nothing is written unasked.
TEST(ArrayRoutines, Requests) {
    {
        // Only get@array is requested, so its partner must stay out while the shared address
        // routine is still written.
        LibraryContext lib(k16F877);
        lib.cx.pass.request.need_get_array = 1;
        const Lines text = lib.text();
        EXPECT_NE(std::find(text.begin(), text.end(), "get@array"), text.end());
        EXPECT_NE(std::find(text.begin(), text.end(), "find@address"), text.end());
        EXPECT_EQ(std::find(text.begin(), text.end(), "put@array"), text.end());
    }
    {
        LibraryContext lib(k16F877);
        const Lines text = lib.text();
        EXPECT_EQ(std::find(text.begin(), text.end(), "find@address"), text.end());
    }
}

}  // namespace
}  // namespace kivo::test
