/*
 * Checks how operand text such as COUNT.3 or WV.HIGHBYTE is turned into a type, an assembler name
 * and a bit number. The tests start from a Fixture that loads the device data and then appends its
 * own variables to the table. resolve_operand handles the suffix forms, while find_variable and
 * lookup_variable_address look up one name. Results are left in cx.current_operand and
 * cx.variables, so one lookup can see what the previous one left behind. Errors arrive at the
 * recording host, where message() reads and clears them.
 */
#include <gtest/gtest.h>

#include "compiler/core/context.h"
#include "compiler/core/device_file.h"
#include "compiler/core/variable_table.h"
#include "compiler/whole_compiler.h"
#include "tests/support/recording_host.h"

namespace kivo {
namespace {

// A compile context in its second pass for a 16F84, with a small variable table. The tests also
// look up STATUS, PORTB and TRISB, which are not added here and come with the device.
struct Fixture {
    test::RecordingHost host;
    CompileContext cx{host, whole_compiler()};
    Fixture() {
        cx.pass_number = 2;
        // The install directory and device name must be in cx before load_device_info runs, since
        // cx is its one argument.
        cx.files.install_dir = KIVO_INSTALL_DIR;
        cx.device.name = "16F84";
        load_device_info(cx);
        add("COUNT", "COUNT", 39, BYTE, -1);
        // A word variable has two entries: WV at 40 for the low byte and WVH at 41 for the high
        // byte. Bit 12 of WV therefore resolves to WVH with bit 12 - 8 = 4.
        add("WV", "WV", 40, WORD, -1);
        add("WVH", "WVH", 41, BYTE, -1);
        add("FLAGS", "FLAGS", 42, BYTE, -1);
        // A named constant carries its value as text in asm_name, so FLAGS.LED resolves to bit 2
        // of FLAGS.
        add("LED", "2", 2, NUMBER, 0);
        // The name and the assembler name differ here, so a result of B@VR1 shows which of the two
        // was taken.
        add("MYBIT", "B@VR1", 43, BIT, 3);
        add("ARR", "ARR", 44, BYTE_ARRAY, 4);
        add("_X", "_X", 48, BYTE, -1);
        // A second COUNT with another assembler name and address; a search that went on to the
        // last match would return SHADOWED and 99.
        add("COUNT", "SHADOWED", 99, BYTE, -1);
    }
    // Appends without looking for duplicates, so the order of the calls is the order of the table,
    // on which the first-match test relies.
    void add(const std::string& name, const std::string& asm_name, int address, int type, int aux) {
        cx.variables.table.push_back(VariableEntry{name, asm_name, address, type, aux});
    }
    // The one message the last resolution reported, or "" for none.
    std::string message() {
        std::string m;
        if (!host.messages.empty()) {
            m = host.messages.back();
            const auto star = m.find("*** ");
            // The text starts after the four characters "*** " and loses the five of "! ***" at
            // the end. For "*** AB! ***", star is 0 and the size 11, so 11 - 0 - 4 - 5 = 2
            // characters remain: "AB".
            m = m.substr(star + 4, m.size() - star - 4 - 5);  // drop "! ***"
        }
        EXPECT_LE(host.messages.size(), 1u);
        host.messages.clear();
        // Clearing the count together with the messages lets a test run another lookup on the same
        // context and count its errors from zero.
        cx.pass.error_count = 0;
        return m;
    }
};

// The resolved fields are checked for failing texts too. COUNT.8 still becomes a BIT with aux 8,
// and WV.16 becomes WVH with 16 - 8 = 8, both with an error, while a missing variable leaves the
// earlier operand in place.
TEST(OperandResolution, SuffixFormsTable) {
    // For a BIT result aux is the bit number; ARR keeps its table value 4, and -1 means there is
    // none.
    const struct {
        const char* text;
        int type;
        const char* asm_name;
        int aux;
        const char* error;
    } cases[] = {
        {"COUNT", BYTE, "COUNT", -1, ""},
        {"200", NUMBER, "200", -1, ""},
        {"$1F", NUMBER, "31", -1, ""},
        {"%101", NUMBER, "5", -1, ""},
        {"X", BYTE, "_X", -1, ""},
        {"COUNT.3", BIT, "COUNT", 3, ""},
        {"COUNT.$7", BIT, "COUNT", 7, ""},
        {"COUNT.8", BIT, "COUNT", 8, "Bit value too large for this variable"},
        {"WV.3", BIT, "WV", 3, ""},
        {"WV.12", BIT, "WVH", 4, ""},
        {"WV.15", BIT, "WVH", 7, ""},
        {"WV.16", BIT, "WVH", 8, "Bit value too large for this variable"},
        {"WV.LOWBYTE", BYTE, "WV", -1, ""},
        {"WV.BYTE0", BYTE, "WV", -1, ""},
        {"WV.HIGHBYTE", BYTE, "WVH", -1, ""},
        {"WV.BYTE1", BYTE, "WVH", -1, ""},
        {"COUNT.LOWBYTE", BYTE, "COUNT", -1, ""},
        {"COUNT.BYTE1", BYTE, "COUNT", -1, "Cannot extract a HIGHBYTE from a BYTE type Variable"},
        {"COUNT.HIGHBYTE", BYTE, "COUNT", -1, "Cannot extract a HIGHBYTE from a BYTE type Variable"},
        {"MYBIT.LOWBYTE", BIT, "B@VR1", 3, "Cannot extract a LOWBYTE from a BIT type Variable"},
        {"MYBIT.HIGHBYTE", BIT, "B@VR1", 3, "Cannot extract a HIGHBYTE from a BIT type Variable"},
        {"MYBIT.2", BIT, "B@VR1", 2, "The variable is already a BIT type"},
        {"$10.2", BIT, "16", 2, "Cannot assign a bit to a Constant or Number"},
        {"LED.1", BIT, "2", 1, "Cannot assign a bit to a Constant or Number"},
        {"FLAGS.LED", BIT, "FLAGS", 2, ""},
        {"FLAGS.COUNT", BYTE, "COUNT", -1, "Cannot assign a Variable to a BIT"},
        {"FLAGS.MYBIT", BIT, "B@VR1", 3, "Cannot assign a Variable to a BIT"},
        {"FLAGS.NOSUCH", BYTE, "FLAGS", -1, " Variable ' NOSUCH ' not defined"},
        {"PORTB.0", BIT, "PORTB", 0, ""},
        {"ARR.LOWBYTE", BYTE, "ARR", 4, ""},
        {"LED", NUMBER, "2", 0, ""},
        {"1000.LOWBYTE", NUMBER, "232", -1, ""},
        {"1000.HIGHBYTE", NUMBER, "3", -1, ""},
        {"COUNT.+", BYTE, "COUNT", -1, ""},
        {"NOSUCH", BYTE, "FLAGS", -1, " Variable ' NOSUCH ' not defined"},
        {"Y", BYTE, "FLAGS", -1, " Variable ' Y ' not defined"},
        {"_TEMP", BYTE, "FLAGS", -1, " Variable ' _TEMP ' not defined"},
        {"NOSUCH.BYTE1", BYTE, "FLAGS", -1, " Variable ' NOSUCH ' not defined"},
    };
    for (const auto& c : cases) {
        Fixture f;
        // The rows with a missing name expect exactly these values back, which tells an untouched
        // operand from one that was reset.
        f.cx.current_operand = CurrentOperand{BYTE, -1, 0, "FLAGS", ""};  // as a previous lookup left it
        resolve_operand(f.cx, 1, c.text);
        EXPECT_EQ(f.cx.current_operand.type, c.type) << c.text;
        EXPECT_EQ(f.cx.current_operand.asm_name, c.asm_name) << c.text;
        EXPECT_EQ(f.cx.current_operand.aux, c.aux) << c.text;
        EXPECT_EQ(f.message(), c.error) << c.text;
    }
}

TEST(OperandResolution, SilentLookupReportsNothing) {
    // Each text names a missing variable, reported when the lookup reports; a
    // silent lookup of it reports nothing and counts no error.
    for (const char* text : {"NOSUCH.3", "NOSUCH", "NOSUCH.BYTE1", "FLAGS.NOSUCH"}) {
        Fixture f;
        resolve_operand(f.cx, 1, text);
        // Proves first that the text does fail when reporting is on, so the silence checked below
        // means something. message() also sets the error count back to zero for that check.
        EXPECT_NE(f.message(), "") << text;
        resolve_operand(f.cx, 0, text);
        EXPECT_EQ(f.cx.pass.error_count, 0) << text;
        EXPECT_EQ(f.message(), "") << text;
    }
    Fixture f;
    // find_variable may rewrite its argument, as it does with X below, so it needs a string
    // variable and not a literal.
    std::string name = "NOSUCH";
    EXPECT_FALSE(find_variable(f.cx, 1, name));
    EXPECT_EQ(f.message(), " Variable ' NOSUCH ' not defined");
    EXPECT_FALSE(find_variable(f.cx, 0, name));
    EXPECT_EQ(f.cx.pass.error_count, 0);
    EXPECT_EQ(f.message(), "");
    name = "X";  // a silent lookup still finds what is there
    ASSERT_TRUE(find_variable(f.cx, 0, name));
    EXPECT_EQ(name, "_X");
    EXPECT_EQ(f.cx.variables.current_address, 48);
}

TEST(OperandResolution, FindVariableMangledNamesAndFirstMatch) {
    Fixture f;
    std::string name = "X";
    ASSERT_TRUE(find_variable(f.cx, 1, name));
    EXPECT_EQ(name, "_X");  // the caller sees the stored form
    EXPECT_EQ(f.cx.current_operand.name, "_X");
    EXPECT_EQ(f.cx.variables.current_address, 48);

    name = "COUNT";
    ASSERT_TRUE(find_variable(f.cx, 1, name));
    EXPECT_EQ(f.cx.current_operand.asm_name, "COUNT");  // the earlier entry wins
    EXPECT_EQ(f.cx.current_operand.address, 39);

    name = "STATUS";  // device registers come first
    ASSERT_TRUE(find_variable(f.cx, 1, name));
    EXPECT_EQ(f.cx.current_operand.address, 3);

    name = "Q";
    EXPECT_FALSE(find_variable(f.cx, 1, name));
    EXPECT_EQ(f.cx.current_operand.name, "");
    EXPECT_EQ(f.cx.current_operand.address, 3);  // left as the last lookup set it
    EXPECT_EQ(f.message(), " Variable ' Q ' not defined");
}

// The lookup puts back the type, aux, address and assembler name of the current operand, but not
// its name, which stays at the last variable looked up.
TEST(OperandResolution, LookupAddressKeepsTheCurrentOperand) {
    Fixture f;
    resolve_operand(f.cx, 1, "WV.12");
    // A copy, because the lookups that follow work on the same current_operand.
    const CurrentOperand before = f.cx.current_operand;
    EXPECT_EQ(lookup_variable_address(f.cx, "COUNT"), 39);
    EXPECT_EQ(lookup_variable_address(f.cx, "TRISB"), 0x86);
    EXPECT_EQ(lookup_variable_address(f.cx, "200"), before.address);  // a number has no address
    EXPECT_EQ(f.cx.current_operand.type, before.type);
    EXPECT_EQ(f.cx.current_operand.aux, before.aux);
    EXPECT_EQ(f.cx.current_operand.address, before.address);
    EXPECT_EQ(f.cx.current_operand.asm_name, before.asm_name);
    // The lookup of "200" came after TRISB and left the name alone, as a number is not searched
    // for in the tables.
    EXPECT_EQ(f.cx.current_operand.name, "TRISB");
    EXPECT_EQ(f.message(), "");

    lookup_variable_address(f.cx, "MISSING");
    EXPECT_EQ(f.message(), " Variable ' MISSING ' not defined");
}

}  // namespace
}  // namespace kivo
