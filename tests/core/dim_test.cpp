#include "compiler/core/dim.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>

#include "compiler/core/symbol.h"
#include "compiler/core/variable_table.h"
#include "tests/core/declarations_fixture.h"

namespace kivo {
namespace {

using test::DeclFixture;
using Lines = std::vector<std::string>;

// On the 16F84 the program's variables start at 12 + 27 = 39.
TEST(Dim, LinesAndMessagesOfSingleStatements) {
    struct Case {
        const char* source;
        Lines lines;
        const char* message;  // "" when none
    };
    const Case cases[] = {
        {"DIM COUNT", {"COUNT\t\tEqu 39"}, ""},
        {"DIM COUNT AS BYTE", {"COUNT\t\tEqu 39"}, ""},
        {"dim count as byte", {"COUNT\t\tEqu 39"}, ""},
        {"DIM X", {"_X\t\tEqu 39"}, ""},
        {"DIM A, B, C", {"_A\t\tEqu 39", "_B\t\tEqu 40", "_C\t\tEqu 41"}, ""},
        {"DIM A,", {"_A\t\tEqu 39"}, ""},
        {"DIM A B, C", {"_A\t\tEqu 39", "_C\t\tEqu 40"}, ""},  // a stray word is ignored
        {"DIM WV AS WORD", {"WV\t\tEqu 39", "WVH\t\tEqu 40"}, ""},
        {"DIM WV AS WORD, F AS BIT, C",
         {"WV\t\tEqu 39", "WVH\t\tEqu 40", "B@VR1\t\tEqu 41", "\t\t#Define _F B@VR1,0", "_C\t\tEqu 42"}, ""},
        {"DIM TAB[4]", {"TAB\t\tEqu 39", "Variable TAB#0=39,TAB#1=40,TAB#2=41,TAB#3=42"}, ""},
        {"DIM TAB[5] AS BYTE",
         {"TAB\t\tEqu 39", "Variable TAB#0=39,TAB#1=40,TAB#2=41,TAB#3=42", "Variable TAB#4=43"}, ""},
        {"DIM TAB[2 * 3]",
         {"TAB\t\tEqu 39", "Variable TAB#0=39,TAB#1=40,TAB#2=41,TAB#3=42", "Variable TAB#4=43,TAB#5=44"}, ""},
        {"DIM TAB [ 1 ] , KK", {"TAB\t\tEqu 39", "Variable TAB#0=39", "KK\t\tEqu 40"}, ""},
        {"DIM TAB[0]", {}, "Too few elements in ARRAY 'TAB' Declaration. Minimum value is 1"},
        {"DIM TAB[257]", {}, "Too many elements in ARRAY 'TAB' Declaration. Maximum value is 256"},
        {"DIM TAB[5", {}, "Syntax Error"},
        {"DIM TAB[]", {}, "Syntax Error"},
        {"DIM TAB[PORTB]", {}, "Syntax Error"},
        {"DIM TAB[NOPE]", {}, " Variable ' NOPE ' not defined"},
        {"DIM WA[3] AS WORD", {}, "WORD ARRAYS not implemented in this version of the compiler"},
        {"DIM FA[3] AS BIT", {}, "BIT ARRAYS not implemented in this version of the compiler"},
        {"DIM Q AS FLOAT", {}, "Variable type declaration missing or incorrect"},
        {"DIM Q AS", {}, "Variable type declaration missing or incorrect"},
        {"DIM TAB[3] AS 5", {}, "Variable type declaration missing or incorrect"},
        {"DIM GOTO", {}, "'GOTO' is a reserved KEYWORD"},
        {"DIM PORTB", {}, "Duplicate Variable Error"},
        {"DIM GEN", {}, "Duplicate Variable Error"},
        {"DIM A, A", {"_A\t\tEqu 39"}, "Duplicate Variable Error"},
        {"DIM", {}, "Syntax Error"},
        {"DIM 1ST", {}, "Syntax Error"},
    };
    for (const Case& c : cases) {
        DeclFixture f;
        f.line(c.source);
        compile_dim(f.cx);
        EXPECT_EQ(f.take_lines(), c.lines) << c.source;
        if (*c.message) {
            EXPECT_EQ(f.only_message(), c.message) << c.source;
        } else {
            EXPECT_TRUE(f.host.messages.empty()) << c.source << ": " << f.host.messages.front();
        }
    }
}

TEST(Dim, EntriesOfEachKind) {
    DeclFixture f;
    f.line("DIM COUNT, WV AS WORD, TAB[3], F1 AS BIT, F2 AS BIT");
    compile_dim(f.cx);
    ASSERT_TRUE(f.host.messages.empty());
    struct Want {
        const char* name;
        int type, aux, address;
        const char* asm_name;
    };
    const Want wants[] = {
        {"COUNT", BYTE, -1, 39, "COUNT"},    {"WV", WORD, -1, 40, "WV"},          {"WVH", BYTE, -1, 41, "WVH"},
        {"TAB", BYTE_ARRAY, 3, 42, "TAB"},   {"TAB#0", BYTE, -1, 42, "TAB#0"},    {"TAB#2", BYTE, -1, 44, "TAB#2"},
        {"B@VR1", BYTE, -1, 45, "B@VR1"},    {"F1", BIT, 0, 45, "B@VR1"},         {"F2", BIT, 1, 45, "B@VR1"},
    };
    for (const Want& w : wants) {
        const VariableEntry* e = f.entry(w.name);
        ASSERT_NE(e, nullptr) << w.name;
        EXPECT_EQ(e->type, w.type) << w.name;
        EXPECT_EQ(e->aux, w.aux) << w.name;
        EXPECT_EQ(e->address, w.address) << w.name;
        EXPECT_EQ(e->asm_name, w.asm_name) << w.name;
    }
    EXPECT_EQ(f.cx.variables.next_free_address, 46);
    EXPECT_EQ(f.cx.pass.variables.bytes_allocated, 7);
}

TEST(Dim, NineBitsMakeTwoBitBytesAllocatedWhenTheirFirstBitIs) {
    DeclFixture f;
    f.line("DIM F1 AS BIT");
    compile_dim(f.cx);
    f.line("DIM C");
    compile_dim(f.cx);
    for (int i = 2; i <= 9; ++i) {
        f.line("DIM F" + std::to_string(i) + " AS BIT");
        compile_dim(f.cx);
    }
    const Lines lines = f.take_lines();
    const Lines want = {
        "B@VR1\t\tEqu 39",           "\t\t#Define F1 B@VR1,0", "_C\t\tEqu 40",
        "\t\t#Define F2 B@VR1,1",    "\t\t#Define F3 B@VR1,2", "\t\t#Define F4 B@VR1,3",
        "\t\t#Define F5 B@VR1,4",    "\t\t#Define F6 B@VR1,5", "\t\t#Define F7 B@VR1,6",
        "\t\t#Define F8 B@VR1,7",    "B@VR2\t\tEqu 41",        "\t\t#Define F9 B@VR2,0",
    };
    EXPECT_EQ(lines, want);
    EXPECT_EQ(f.entry("F9")->address, 41);
    EXPECT_EQ(f.cx.pass.variables.bytes_allocated, 3);
    EXPECT_TRUE(f.host.messages.empty());
}

TEST(Dim, ArraySizeFromAConstant) {
    DeclFixture f;
    f.line("SYMBOL N = 10");
    compile_symbol(f.cx);
    f.take_lines();
    f.line("DIM TAB[N]");
    compile_dim(f.cx);
    EXPECT_EQ(f.entry("TAB")->aux, 10);
    EXPECT_NE(f.entry("TAB#9"), nullptr);
    EXPECT_EQ(f.entry("TAB#10"), nullptr);
    f.line("DIM BIG[N * 30]");
    compile_dim(f.cx);
    EXPECT_EQ(f.only_message(), "Too many elements in ARRAY 'BIG' Declaration. Maximum value is 256");
}

TEST(Dim, ByteVariableAsSizeIsASyntaxError) {
    DeclFixture f;
    f.line("DIM V");
    compile_dim(f.cx);
    f.line("DIM TAB[V]");
    compile_dim(f.cx);
    EXPECT_EQ(f.only_message(), "Syntax Error");
}

TEST(Dim, LabelOnTheLineIsRefused) {
    DeclFixture f;
    f.line("DIM COUNT");
    f.cx.line_loop.label_on_line = true;
    compile_dim(f.cx);
    EXPECT_EQ(f.only_message(), "Label not allowed with DIM statement");
    EXPECT_TRUE(f.take_lines().empty());
}

TEST(Dim, StatementAfterAColonIsLeftToTheLineLoop) {
    DeclFixture f;
    f.line("DIM A : DIM B");
    compile_dim(f.cx);
    EXPECT_EQ(f.cx.line_pos, 6);  // on the ':', where the line loop looks for it
    f.line("DIM TAB[2] AS BYTE : X = 1");
    compile_dim(f.cx);
    EXPECT_TRUE(f.host.messages.empty());
}

// Two banks (16F873): bank 0 ends at 127, bank 1 is 160..255.
TEST(DimPlacement, ArrayAcrossTheBankGapOfATwoBankDevice) {
    DeclFixture f("16F873");
    EXPECT_EQ(f.cx.variables.next_free_address, 59);
    f.line("DIM PAD[68]");  // 59..126
    compile_dim(f.cx);
    f.take_lines();
    f.line("DIM TAB[3]");
    compile_dim(f.cx);
    EXPECT_EQ(f.take_lines(), (Lines{"TAB\t\tEqu 127", "Variable TAB#0=127,TAB#1=160,TAB#2=161"}));
    EXPECT_EQ(f.entry("TAB#1")->address, 160);
    EXPECT_EQ(f.cx.variables.next_free_address, 162);
}

TEST(DimPlacement, WordOnTheLastByteOfBankZeroMovesToBankOne) {
    DeclFixture f("16F873");
    f.line("DIM PAD[68]");
    compile_dim(f.cx);
    f.take_lines();
    f.line("DIM WV AS WORD");
    compile_dim(f.cx);
    EXPECT_EQ(f.take_lines(), (Lines{"WV\t\tEqu 160", "WVH\t\tEqu 161"}));
    EXPECT_TRUE(f.host.messages.empty());
    // The byte passed over is the first place where a byte fits; the counts
    // take only what was placed.
    f.line("DIM BB");
    compile_dim(f.cx);
    EXPECT_EQ(f.take_lines(), (Lines{"BB\t\tEqu 127"}));
    EXPECT_EQ(f.cx.pass.variables.bytes_allocated, 68 + 2 + 1);
}

// A WORD whose low byte would be the last byte of bank 0, 1 or 2 of the
// 16F877 starts the next bank (after the W save byte with interrupts); at
// the end of bank 3 it no longer fits.
TEST(DimPlacement, WordNeverStraddlesABankBoundary) {
    const struct { int pad; bool interrupts; int low; } cases[] = {
        {69, false, 160}, {65, true, 161}, {69 + 80, false, 288}, {65 + 79, true, 289},
        {69 + 160, false, 416}, {65 + 158, true, 417},
    };
    for (const auto& c : cases) {
        DeclFixture f("16F877", c.interrupts);
        // pad - 1 bytes: the next free byte is the last of its bank.
        for (int n = c.pad - 1; n > 0; n -= std::min(n, 256)) {
            f.line("DIM P" + std::to_string(n) + "[" + std::to_string(std::min(n, 256)) + "]");
            compile_dim(f.cx);
        }
        f.take_lines();
        f.line("DIM WV AS WORD");
        compile_dim(f.cx);
        EXPECT_EQ(f.take_lines(), (Lines{"WV\t\tEqu " + std::to_string(c.low), "WVH\t\tEqu " + std::to_string(c.low + 1)}))
            << c.pad;
        EXPECT_TRUE(f.host.messages.empty()) << c.pad;
    }
    DeclFixture f("16F877");
    f.line("DIM B0[69], B1[80], B2[80], B3[79]");  // one byte left: 495
    compile_dim(f.cx);
    f.line("DIM WV AS WORD");
    compile_dim(f.cx);
    EXPECT_EQ(f.only_message(), "Too Many Variables: no RAM bank has room for 'WV'");
    EXPECT_FALSE(address_in_ram(f.cx, f.entry("WV")->address));
}

TEST(DimPlacement, InterruptsKeepTheFirstByteOfEachBankFree) {
    DeclFixture f("16F873", /*interrupts=*/true);
    EXPECT_EQ(f.cx.variables.next_free_address, 63);
    f.line("DIM PAD[65]");  // 63..127
    compile_dim(f.cx);
    f.take_lines();
    f.line("DIM KK");
    compile_dim(f.cx);
    EXPECT_EQ(f.take_lines(), (Lines{"KK\t\tEqu 161"}));
}

// Four banks (16F877): 32..127, 160..239, 288..367, 416..495.
TEST(DimPlacement, FourBankDeviceFillsEveryBankInOrder) {
    DeclFixture f("16F877");
    f.line("DIM B0[69], B1[80], B2[80], B3[80]");
    compile_dim(f.cx);
    EXPECT_TRUE(f.host.messages.empty()) << f.host.messages.front();
    EXPECT_EQ(f.entry("B0#68")->address, 127);
    EXPECT_EQ(f.entry("B1")->address, 160);
    EXPECT_EQ(f.entry("B1#79")->address, 239);
    EXPECT_EQ(f.entry("B2")->address, 288);
    EXPECT_EQ(f.entry("B3")->address, 416);
    EXPECT_EQ(f.entry("B3#79")->address, 495);
    EXPECT_EQ(f.cx.pass.variables.bytes_allocated + 27, f.cx.device.info.ram_size);
}

// An array above address 255 is reached as base + index inside one bank: one
// that would run past the end of bank 2 starts bank 3, one that cannot fit in
// one bank is refused, and arrays that fit keep their place.
TEST(DimPlacement, ArrayAbove255LiesInOneBank) {
    DeclFixture f("16F877");
    f.line("DIM B0[69], B1[80], B2[78]");  // next free: 366
    compile_dim(f.cx);
    f.take_lines();
    f.line("DIM TAB[4]");
    compile_dim(f.cx);
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_EQ(f.take_lines(), (Lines{"TAB\t\tEqu 416", "Variable TAB#0=416,TAB#1=417,TAB#2=418,TAB#3=419"}));
    EXPECT_EQ(f.cx.pass.variables.bytes_allocated, 69 + 80 + 78 + 4);
    f.line("DIM T2[77]");  // 420..496: one byte too many
    compile_dim(f.cx);
    EXPECT_EQ(f.only_message(), "Too Many Variables: no RAM bank has room for 'T2'");
    EXPECT_FALSE(address_in_ram(f.cx, f.entry("T2")->address));
    EXPECT_TRUE(f.take_lines().empty());
    f.line("DIM T3[76]");  // 420..495: fits
    compile_dim(f.cx);
    EXPECT_EQ(f.messages().size(), 1u);
    EXPECT_EQ(f.entry("T3#75")->address, 495);

    DeclFixture g("16F877");
    g.line("DIM B0[69], B1[80]");  // next free: 240, in the gap before bank 2
    compile_dim(g.cx);
    g.line("DIM BIG[81]");         // larger than a bank
    compile_dim(g.cx);
    EXPECT_EQ(g.only_message(), "Too Many Variables: no RAM bank has room for 'BIG'");
    g.line("DIM FULL[80]");        // exactly bank 2
    compile_dim(g.cx);
    EXPECT_EQ(g.messages().size(), 1u);
    EXPECT_EQ(g.entry("FULL")->address, 288);
    EXPECT_EQ(g.entry("FULL#79")->address, 367);
}

// The bytes passed over so that an array lies in one bank are not lost: once
// RAM above is full, bytes, words and bit bytes are placed there, each inside
// the one bank of the gap.
TEST(DimPlacement, BytesPassedOverAreUsedOnceRamAboveIsFull) {
    DeclFixture f("16F877");
    f.line("DIM B0[69], B1[80], B2[60]");  // B2 at 288..347
    compile_dim(f.cx);
    f.line("DIM TAB[30], T3[50]");         // TAB passes over 348..367; bank 3 full at 495
    compile_dim(f.cx);
    f.line("DIM X, WV AS WORD, FB AS BIT, Y");
    compile_dim(f.cx);
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_EQ(f.entry("TAB")->address, 416);
    EXPECT_EQ(f.entry("T3#49")->address, 495);
    EXPECT_EQ(f.entry("_X")->address, 348);
    EXPECT_EQ(f.entry("WV")->address, 349);
    EXPECT_EQ(f.entry("WVH")->address, 350);
    EXPECT_EQ(f.entry("B@VR1")->address, 351);
    EXPECT_EQ(f.entry("_Y")->address, 352);
    EXPECT_EQ(f.cx.pass.variables.bytes_allocated, 69 + 80 + 60 + 30 + 50 + 5);

    DeclFixture g("16F877");
    g.line("DIM B0[69], B1[80], B2[79]");  // next free 367, the last byte of bank 2
    compile_dim(g.cx);
    g.line("DIM WV AS WORD, T3[78]");      // WV passes over 367; bank 3 full at 495
    compile_dim(g.cx);
    g.line("DIM Z");                       // bank 3 full: the byte passed over
    compile_dim(g.cx);
    EXPECT_EQ(g.entry("WV")->address, 416);
    EXPECT_EQ(g.entry("_Z")->address, 367);
    EXPECT_TRUE(g.host.messages.empty());
    g.line("DIM WX AS WORD");              // nothing left
    compile_dim(g.cx);
    EXPECT_EQ(g.only_message(), "Too Many Variables: no RAM bank has room for 'WX'");
}

TEST(DimPlacement, ArrayOf256Elements) {
    DeclFixture f("16F877");
    f.line("DIM TAB[256]");
    compile_dim(f.cx);
    EXPECT_TRUE(f.host.messages.empty());
    const Lines lines = f.take_lines();
    EXPECT_EQ(lines.size(), 65u);  // the Equ line and 64 lines of four
    EXPECT_EQ(f.entry("TAB")->aux, 256);
    EXPECT_NE(f.entry("TAB#255"), nullptr);
}

// The RAM limit: the variables and the 27 system bytes fill the device's RAM
// exactly; the next byte is refused, and nothing is placed outside RAM.
TEST(DimRamLimit, ExactBoundaryOnEveryDevice) {
    struct Case {
        const char* device;
        bool interrupts;
    };
    const Case cases[] = {
        {"16F84", false}, {"16F84A", false}, {"16F870", false}, {"16F873", false}, {"16F876", false},
        {"16F877", false}, {"16F877", true}, {"16F873", true},
    };
    for (const Case& c : cases) {
        DeclFixture f(c.device, c.interrupts);
        const int first_free = f.cx.variables.next_free_address;  // after the system bytes
        const int room = f.cx.device.info.ram_size - 27 - f.cx.pass.variables.bytes_allocated;
        for (int i = 0; i < room; ++i) {
            f.line("DIM V" + std::to_string(i));
            compile_dim(f.cx);
        }
        EXPECT_TRUE(f.host.messages.empty()) << c.device << ": " << f.host.messages.front();
        // Every variable in RAM after the system bytes, no two at one address.
        std::map<int, std::string> used;
        int variables = 0;
        for (const VariableEntry& e : f.cx.variables.table) {
            if (e.name.rfind("V", 0) != 0 || e.aux != -1) continue;
            ++variables;
            EXPECT_TRUE(address_in_ram(f.cx, e.address)) << c.device << " " << e.name << " at " << e.address;
            EXPECT_GE(e.address, first_free) << c.device << " " << e.name;
            EXPECT_TRUE(used.emplace(e.address, e.name).second)
                << c.device << ": " << e.name << " and " << used[e.address] << " at " << e.address;
        }
        EXPECT_EQ(variables, room) << c.device;
        f.line("DIM ONEMORE");
        compile_dim(f.cx);
        EXPECT_EQ(f.only_message(), "Too Many Variables: no RAM bank has room for 'ONEMORE'") << c.device;
        EXPECT_FALSE(address_in_ram(f.cx, f.entry("ONEMORE")->address));
    }
}

TEST(DimRamLimit, WordNeedsTwoBytes) {
    DeclFixture f("16F84");
    for (int i = 0; i < 40; ++i) {  // one byte left
        f.line("DIM V" + std::to_string(i));
        compile_dim(f.cx);
    }
    f.line("DIM WV AS WORD");
    compile_dim(f.cx);
    EXPECT_EQ(f.only_message(), "Too Many Variables: no RAM bank has room for 'WV'");
    EXPECT_FALSE(address_in_ram(f.cx, f.entry("WV")->address));
    EXPECT_FALSE(address_in_ram(f.cx, f.entry("WVH")->address));
}

TEST(DimRamLimit, BitsInAFullByteStillFitWhenRamIsFull) {
    DeclFixture f("16F84");
    f.line("DIM F0 AS BIT");
    compile_dim(f.cx);
    for (int i = 0; i < 40; ++i) {
        f.line("DIM V" + std::to_string(i));
        compile_dim(f.cx);
    }
    f.line("DIM F1 AS BIT");  // bit 1 of the existing bit byte
    compile_dim(f.cx);
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_NE(f.entry("F1"), nullptr);
}

}  // namespace
}  // namespace kivo
