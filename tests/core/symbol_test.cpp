/*
 * Runs compile_symbol on one SYMBOL line at a time, and compile_dim on the aliases of a DIM line,
 * then compares the #Define lines written, the message reported and the entry left in the variable
 * table. A test builds a DeclFixture, usually calls prepare so that the target names exist, hands
 * over the source with line() and calls the compile function on the same context. Lines and
 * messages pile up in the fixture, so the lines of the setup are taken out before the statement
 * under test runs.
 */
#include "compiler/core/symbol.h"

#include <gtest/gtest.h>

#include "compiler/core/dim.h"
#include "compiler/core/variable_table.h"
#include "tests/core/declarations_fixture.h"

namespace kivo {
namespace {

using test::DeclFixture;
using Lines = std::vector<std::string>;

// Every case runs on the 16F84 after the same declarations:
//   WV a WORD at 39 (WVH at 40), BV a BYTE at 41, FL a BIT (bit byte B@VR1 at 42, bit 0),
//   TAB a byte array of 2 at 43, and the constants MAX 300, BN 3, BN11 11, BN20 20.
void prepare(DeclFixture& f) {
    // The DIM comes first because later cases count on its addresses: 27 system bytes from address
    // 12 put WV at 39, WVH at 40, BV at 41, the bit byte at 42 and TAB at 43 and 44.
    for (const char* s : {"DIM WV AS WORD, BV, FL AS BIT, TAB[2]", "SYMBOL MAX = 300", "SYMBOL BN = 3",
                          "SYMBOL BN11 = 11", "SYMBOL BN20 = 20"}) {
        f.line(s);
        if (f.cx.command_word == "DIM") {
            compile_dim(f.cx);
        } else {
            compile_symbol(f.cx);
        }
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The text after << is
    // evaluated only on failure, so front() is not reached on an empty list.
    ASSERT_TRUE(f.host.messages.empty()) << f.host.messages.front();
    // Drops the lines of the setup, so that the next take_lines() returns only what the tested
    // statement wrote.
    f.take_lines();
}

TEST(Symbol, LinesAndMessages) {
    struct Case {
        const char* source;
        Lines lines;
        const char* message;  // "" when none
    };
    // A value above 255 gets a second name with H for its high byte: 300 is 1 * 256 + 44, so KK
    // keeps 300 and KKH is 1, while 255 gets one line. Bits 8 to 15 of a word move to the high
    // byte less 8, so WV.12 becomes WVH,4 and WV.BN11 becomes WVH,3. One-letter names gain an
    // underscore. Lines and a message can occur together: BV + 1 defines the alias first and then
    // reports the rest of the line.
    const Case cases[] = {
        {"SYMBOL LED = PORTB.0", {"\t\t#Define LED PORTB,0"}, ""},
        {"SYMBOL LED PORTB.0", {"\t\t#Define LED PORTB,0"}, ""},
        {"SYMBOL KA = 255", {"\t\t#Define KA 255"}, ""},
        {"SYMBOL KK = 300", {"\t\t#Define KK 300", "\t\t#Define KKH 1"}, ""},
        {"SYMBOL KK = $100", {"\t\t#Define KK 256", "\t\t#Define KKH 1"}, ""},
        {"SYMBOL KK = \"A\"", {"\t\t#Define KK 65"}, ""},
        {"SYMBOL TWICE = MAX * 2", {"\t\t#Define TWICE 600", "\t\t#Define TWICEH 2"}, ""},
        {"SYMBOL Z = (4 + 4)", {"\t\t#Define _Z 8"}, ""},
        {"SYMBOL N = -1", {}, "Symbol type declaration missing or incorrect"},
        {"SYMBOL N = NOPE", {}, "Symbol type declaration missing or incorrect"},
        {"SYMBOL N", {}, "Symbol type declaration missing or incorrect"},
        {"SYMBOL BIG = 70000", {}, "Number larger than 16-bits (0 to 65535)"},
        {"SYMBOL X = WV", {"\t\t#Define _X WV", "\t\t#Define _XH WVH"}, ""},
        {"SYMBOL HI = WV.HIGHBYTE", {"\t\t#Define HI WVH"}, ""},
        {"SYMBOL HI = WV.BYTE1", {"\t\t#Define HI WVH"}, ""},
        {"SYMBOL LO = WV.BYTE0", {"\t\t#Define LO WV"}, ""},
        {"SYMBOL LO = WV.LOWBYTE", {"\t\t#Define LO WV"}, ""},
        {"SYMBOL HB = WV.12", {"\t\t#Define HB WVH,4"}, ""},
        {"SYMBOL HB = WV.7", {"\t\t#Define HB WV,7"}, ""},
        {"SYMBOL HB = BV.$7", {"\t\t#Define HB BV,7"}, ""},
        {"SYMBOL HB = BV.%101", {"\t\t#Define HB BV,5"}, ""},
        {"SYMBOL X = BV.HIGHBYTE", {}, "Cannot extract a HIGHBYTE from a BYTE type Variable"},
        {"SYMBOL X = FL.HIGHBYTE", {}, "Cannot extract a HIGHBYTE from a BIT type Variable"},
        {"SYMBOL X = MAX.HIGHBYTE", {}, "Cannot extract a HIGHBYTE from a Number"},
        {"SYMBOL X = FL.LOWBYTE", {}, "Cannot extract a LOWBYTE from a BIT type Variable"},
        {"SYMBOL X = MAX.LOWBYTE", {}, "Cannot extract a LOWBYTE from a Number"},
        {"SYMBOL X = BV.9", {}, "Variable 'BV' Only has 8-bits"},
        {"SYMBOL X = BV.16", {}, "Bit out of range. Only 0 to 15 allowed"},
        {"SYMBOL X = WV.BN", {"\t\t#Define _X WV,3"}, ""},
        {"SYMBOL X = WV.BN11", {"\t\t#Define _X WVH,3"}, ""},
        {"SYMBOL X = WV.BN20", {}, "Bit number out of range! Only (0 to 15) allowed"},
        {"SYMBOL X = WV.PORTB", {}, "Cannot Assign a VARIABLE to a bit"},
        {"SYMBOL X = WV.BV", {}, "Bit number out of range! Only (0 to 15) allowed"},
        {"SYMBOL X = WV.NOPE", {}, " Variable ' NOPE ' not defined"},
        {"SYMBOL X = FL.1", {}, "Cannot assign a bit, to a bit declaration"},
        {"SYMBOL X = FL", {"\t\t#Define _X FL"}, ""},
        {"SYMBOL X = MAX.1", {}, "Cannot assign a bit to a constant declaration"},
        {"SYMBOL X = TAB.1", {}, "ARRAY variables not supported in BIT declarations"},
        {"SYMBOL X = TAB.BN", {}, "ARRAY variables not supported in BIT declarations"},
        {"SYMBOL X = FL.BN", {}, "Cannot assign a bit, to a bit declaration"},
        {"SYMBOL X = BV + 1", {"\t\t#Define _X BV"}, "Syntax Error"},
        {"SYMBOL X = BV ' the byte", {"\t\t#Define _X BV"}, ""},
        {"SYMBOL GOTO = 1", {}, "'GOTO' is a reserved KEYWORD"},
        {"SYMBOL BV = 1", {}, "Duplicate Declaration Error"},
        {"SYMBOL PORTB = 1", {}, "Duplicate Declaration Error"},
        {"SYMBOL = 1", {}, "Syntax Error"},
    };
    for (const Case& c : cases) {
        // Rows declare the same names again, such as X and KK, so each needs its own table; in a
        // shared one the second X would be a duplicate declaration.
        DeclFixture f;
        prepare(f);
        f.line(c.source);
        compile_symbol(f.cx);
        EXPECT_EQ(f.take_lines(), c.lines) << c.source;
        if (*c.message) {
            EXPECT_EQ(f.only_message(), c.message) << c.source;
        } else {
            EXPECT_TRUE(f.host.messages.empty()) << c.source << ": " << f.host.messages.front();
        }
    }
}

TEST(Symbol, EntriesCarryTheTargetsAddress) {
    struct Want {
        const char* source;
        const char* name;
        // For a BIT, aux is the bit number within its byte. For a NUMBER, address holds the value
        // itself instead of a RAM location.
        int type, aux, address;
        const char* asm_name;
    };
    // The address is that of the byte finally meant: WV is at 39, so WV.12 is bit 4 at 40. An
    // alias of FL takes over the asm_name B@VR1, the byte holding the bit, although its #Define
    // line says FL. Rows with the same source check the low and high entries of one declaration
    // separately.
    const Want wants[] = {
        {"SYMBOL LED = PORTB.0", "LED", BIT, 0, 6, "PORTB"},
        {"SYMBOL KA = 255", "KA", NUMBER, -1, 255, "255"},
        {"SYMBOL KK = 300", "KK", NUMBER, -1, 300, "300"},
        {"SYMBOL KK = 300", "KKH", NUMBER, -1, 1, "1"},
        {"SYMBOL X = WV", "_X", WORD, -1, 39, "WV"},
        {"SYMBOL X = WV", "_XH", BYTE, -1, 40, "WVH"},
        {"SYMBOL HI = WV.HIGHBYTE", "HI", BYTE, -1, 40, "WVH"},
        {"SYMBOL LO = WV.BYTE0", "LO", BYTE, -1, 39, "WV"},
        {"SYMBOL HB = WV.12", "HB", BIT, 4, 40, "WVH"},
        {"SYMBOL HB = BV.2", "HB", BIT, 2, 41, "BV"},
        {"SYMBOL X = WV.BN11", "_X", BIT, 3, 40, "WVH"},
        {"SYMBOL X = FL", "_X", BIT, 0, 42, "B@VR1"},
        {"SYMBOL Y = BV", "_Y", BYTE, -1, 41, "BV"},
        // A special register between the RAM banks keeps its own address.
        {"SYMBOL DIR = TRISB", "DIR", BYTE, 0, 0x86, "TRISB"},
        {"SYMBOL DIR0 = TRISB.0", "DIR0", BIT, 0, 0x86, "TRISB"},
        {"SYMBOL OPT = OPTION_REG.LOWBYTE", "OPT", BYTE, 0, 0x81, "OPTION_REG"},
        {"SYMBOL KA = 100", "KA", NUMBER, -1, 100, "100"},
    };
    for (const Want& w : wants) {
        DeclFixture f;
        prepare(f);
        // Both counters are read after prepare, whose DIM does take RAM, so that a later
        // difference can only come from the SYMBOL line.
        const int next_free = f.cx.variables.next_free_address;
        const int bytes = f.cx.pass.variables.bytes_allocated;
        f.line(w.source);
        compile_symbol(f.cx);
        ASSERT_TRUE(f.host.messages.empty()) << w.source << ": " << f.host.messages.front();
        const VariableEntry* e = f.entry(w.name);
        // Fatal on purpose, as the checks below read through the pointer; the remaining rows are
        // then not run.
        ASSERT_NE(e, nullptr) << w.source;
        EXPECT_EQ(e->type, w.type) << w.source;
        EXPECT_EQ(e->aux, w.aux) << w.source;
        EXPECT_EQ(e->address, w.address) << w.source;
        EXPECT_EQ(e->asm_name, w.asm_name) << w.source;
        EXPECT_EQ(f.cx.variables.next_free_address, next_free) << w.source;  // no RAM taken
        EXPECT_EQ(f.cx.pass.variables.bytes_allocated, bytes) << w.source;
    }
}

TEST(Symbol, FailedDeclarationMakesNoEntry) {
    DeclFixture f;
    prepare(f);
    const std::size_t entries = f.cx.variables.table.size();
    // One fixture serves all four lines, since the count taken before the loop holds as long as
    // each of them adds nothing. They fail for different reasons: a bit beyond a byte, a constant
    // bit number above 15, a bit of a constant and a value above 65535.
    for (const char* s : {"SYMBOL X = BV.9", "SYMBOL X = WV.BN20", "SYMBOL X = MAX.1", "SYMBOL X = 70000"}) {
        f.line(s);
        compile_symbol(f.cx);
        EXPECT_EQ(f.cx.variables.table.size(), entries) << s;
    }
}

TEST(Symbol, LabelOnTheLineIsRefused) {
    DeclFixture f;
    f.line("SYMBOL KA = 1");
    // The statement is valid by itself and needs no earlier names, so the flag alone causes the
    // refusal.
    f.cx.line_loop.label_on_line = true;
    compile_symbol(f.cx);
    EXPECT_EQ(f.only_message(), "Label not allowed with SYMBOL statement");
}

TEST(Symbol, DimAsTargetsUseTheSameRule) {
    DeclFixture f;
    prepare(f);
    // LIM is 300 / 3 = 100, which fits a byte and so gets no LIMH line. CC at 45, right after TAB
    // at 43 and 44, shows that the three aliases before it took no RAM.
    f.line("DIM LED AS PORTB.1, LIM AS MAX / 3, HI AS WV.HIGHBYTE, CC");
    compile_dim(f.cx);
    EXPECT_TRUE(f.host.messages.empty()) << f.host.messages.front();
    EXPECT_EQ(f.take_lines(), (Lines{"\t\t#Define LED PORTB,1", "\t\t#Define LIM 100", "\t\t#Define HI WVH",
                                     "CC\t\tEqu 45"}));
    EXPECT_EQ(f.entry("LIM")->type, NUMBER);
    EXPECT_EQ(f.entry("HI")->address, 40);
}

}  // namespace
}  // namespace kivo
