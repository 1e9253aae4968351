/*
 * Checks which RAM address a name gets, which names are refused and how temporaries are reused.
 * Fixture loads a device into a context, and its dim_byte and dim_word repeat the steps of a
 * declaration: describe the operand, move next_free_address to a usable byte, enter the name, then
 * advance the address and the byte count. allocate_variable takes its input from that shared
 * context, so a test sets current_operand and alloc_at_next_free before it calls. With
 * alloc_at_next_free off, the name gets current_address and no RAM is used.
 */
#include "compiler/core/variable_table.h"
#include "compiler/whole_compiler.h"

#include <gtest/gtest.h>

#include <set>

#include "compiler/core/context.h"
#include "compiler/core/device_file.h"
#include "tests/support/recording_host.h"

namespace kivo {
namespace {

struct Fixture {
    // Must stay ahead of cx, which is built from it: members are initialised in the order of their
    // declaration.
    test::RecordingHost host;
    CompileContext cx{host, whole_compiler()};
    // The device name and the interrupt flag are set before load_device_info, because the room a
    // device offers depends on both.
    explicit Fixture(const std::string& device = "16F84", bool interrupts = false) {
        cx.pass_number = 2;
        cx.files.install_dir = KIVO_INSTALL_DIR;
        cx.device.name = device;
        cx.interrupts_used = interrupts;
        load_device_info(cx);
        EXPECT_TRUE(host.message_boxes.empty()) << device;
    }
    bool reported(const std::string& text) const {
        // The text must follow the *** mark directly, so it has to match the start of the report;
        // the rest of the report may be left out.
        for (const auto& m : host.messages)
            if (m.find("*** " + text) != std::string::npos) return true;
        return false;
    }
    const VariableEntry* entry(const std::string& name) const {
        for (const auto& e : cx.variables.table)
            if (e.name == name) return &e;
        return nullptr;
    }
    // What DIM does for a BYTE and for a WORD: place at the next free byte,
    // enter, then advance and count whether or not the entry was refused.
    void dim_byte(std::string name) {
        cx.variables.alloc_at_next_free = true;
        cx.current_operand.type = BYTE;
        cx.current_operand.aux = -1;
        cx.current_operand.asm_name = name;
        // Must come before the entry is made: from 0x80 on a four-bank device, for example, the
        // byte moves to 0xA0 instead of landing on a register.
        skip_bank_gaps(cx);
        allocate_variable(cx, name);
        cx.variables.next_free_address += 1;
        cx.pass.variables.bytes_allocated += 1;
    }
    void dim_word(std::string name) {
        cx.variables.alloc_at_next_free = true;
        cx.current_operand.type = WORD;
        cx.current_operand.aux = -1;
        cx.current_operand.asm_name = name;
        // Looks for room for both bytes together. skip_bank_gaps would leave a low byte at 0x7F, a
        // valid last byte, and the high byte would then go to the next bank.
        place_in_one_bank(cx, 2);
        allocate_variable(cx, name);
        cx.variables.next_free_address += 1;
        name += "H";
        cx.current_operand.asm_name = name;
        skip_bank_gaps(cx);
        // The low byte's entry is a WORD and stands for the pair; the high byte gets its own entry
        // as a BYTE, one address higher.
        cx.current_operand.type = BYTE;
        allocate_variable(cx, name);
        cx.variables.next_free_address += 1;
        cx.pass.variables.bytes_allocated += 2;
    }
    // No two RAM names (bytes and words of the table in general-purpose RAM) share an address.
    void expect_distinct_ram_addresses() const {
        std::set<int> seen;
        for (const auto& e : cx.variables.table) {
            // A word's two bytes are covered by two entries, the WORD for the low address and the
            // BYTE with H for the high one, so comparing single addresses is enough.
            // insert().second is false when an address was seen before.
            if (e.type != BYTE && e.type != WORD) continue;
            if (!address_in_ram(cx, e.address)) continue;
            if (e.name.find('#') != std::string::npos) continue;
            EXPECT_TRUE(seen.insert(e.address).second) << e.name << " at " << e.address;
        }
    }
};

TEST(VariableTable, MangleNameGivesOneLetterNamesAnUnderscore) {
    Fixture f;
    // Only a single letter or underscore gets the prefix. A digit, an empty name and a name of two
    // characters stay, so mangling _X again does not change it.
    const struct { const char* in; const char* out; } cases[] = {
        {"X", "_X"}, {"_", "__"}, {"XY", "XY"}, {"5", "5"}, {"", ""}, {"_X", "_X"},
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        mangle_name(f.cx, s);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST(VariableTable, SkipBankGapsOnAFourBankDevice) {
    Fixture f("16F877");
    // The last bytes of the banks, 0x7F, 0xEF, 0x16F and 0x1EF, are usable and stay. An address in
    // a gap moves to the next bank start, 0xA0, 0x120 or 0x1A0, or one byte further with
    // interrupts, where the first byte is taken. 0x1F0 also stays, because no bank follows it.
    const struct { int from; bool interrupts; int to; } cases[] = {
        {0x7F, false, 0x7F},  {0x80, false, 0xA0},  {0xA0, false, 0xA0},  {0x80, true, 0xA1},
        {0xA0, true, 0xA1},   {0xEF, true, 0xEF},   {0xF0, false, 0x120}, {0x120, true, 0x121},
        {0x170, false, 0x1A0}, {0x1A0, true, 0x1A1}, {0x1EF, false, 0x1EF}, {0x1F0, false, 0x1F0},
    };
    for (const auto& c : cases) {
        f.cx.interrupts_used = c.interrupts;
        f.cx.variables.next_free_address = c.from;
        // current_address starts at the same value and must end at the same one, as the function
        // moves both.
        f.cx.variables.current_address = c.from;
        skip_bank_gaps(f.cx);
        EXPECT_EQ(f.cx.variables.next_free_address, c.to) << std::hex << c.from << " int " << c.interrupts;
        EXPECT_EQ(f.cx.variables.current_address, c.to) << std::hex << c.from;
    }
}

// Bytes declared one after another fill every bank in turn and never land on
// a register, a gap or the W save byte of a bank.
TEST(VariableTable, PlacementCrossesBankGapsOnTwoAndFourBankDevices) {
    // RAM is 96 + 32 = 128 bytes on the 16F870 and 96 + 3 * 80 = 336 on the 16F877, less 27 system
    // bytes. Interrupts cost 5 bytes with two banks and 7 with four: the two further banks each
    // lose their first byte as well.
    const struct { const char* device; bool interrupts; int capacity; } cases[] = {
        {"16F870", false, 128 - 27}, {"16F870", true, 128 - 27 - 5},
        {"16F877", false, 336 - 27}, {"16F877", true, 336 - 27 - 7},
    };
    for (const auto& c : cases) {
        Fixture f(c.device, c.interrupts);
        for (int i = 0; i < c.capacity; ++i) f.dim_byte("V" + std::to_string(i));
        EXPECT_TRUE(f.host.messages.empty()) << c.device << ": " << f.host.messages.front();
        EXPECT_TRUE(f.entry("V" + std::to_string(c.capacity - 1)));
        for (int i = 0; i < c.capacity; ++i) {
            const VariableEntry* e = f.entry("V" + std::to_string(i));
            ASSERT_TRUE(e);
            EXPECT_TRUE(address_in_ram(f.cx, e->address)) << c.device << " V" << i << " at " << e->address;
        }
        f.expect_distinct_ram_addresses();
        const VariableEntry* last = f.entry("V" + std::to_string(c.capacity - 1));
        // With every byte used, the last variable must sit on the last byte of the last bank. A
        // lower address would mean that a byte was used twice, a higher one that usable RAM was
        // skipped.
        EXPECT_EQ(last->address, f.cx.device.info.bank_count == 4 ? 0x1EF : 0xBF) << c.device;
    }
}

// A WORD temporary made when the next free byte is the last of a bank starts
// the next bank, like a WORD variable; a byte temporary takes that byte.
TEST(VariableTable, WordTemporaryNeverStraddlesABankBoundary) {
    // With interrupts the pair starts one byte after the bank start, so from 0x16F the low byte
    // goes to 0x1A1 and the high byte to 0x1A2.
    const struct { int from; bool interrupts; int low; } cases[] = {
        {0x7F, false, 0xA0}, {0x7F, true, 0xA1}, {0xEF, false, 0x120}, {0x16F, true, 0x1A1},
    };
    for (const auto& c : cases) {
        Fixture f("16F877", c.interrupts);
        f.cx.variables.next_free_address = c.from;
        make_nvar(f.cx, WORD);
        EXPECT_TRUE(f.host.messages.empty()) << c.from;
        EXPECT_EQ(f.entry("N@VAR7")->address, c.low) << c.from;
        EXPECT_EQ(f.entry("N@VAR7H")->address, c.low + 1) << c.from;
        // Puts the address back so that the byte temporary starts from the same last byte, which
        // it can use. Its name ends in 8 because a WORD temporary uses up one number, not two.
        f.cx.variables.next_free_address = c.from;
        make_nvar(f.cx, BYTE);
        EXPECT_EQ(f.entry("N@VAR8")->address, c.from);
    }
}

// The RAM boundary: the variables and the 27 system bytes fill RAM exactly,
// and the next byte (or a WORD that only half fits) is refused.
TEST(VariableTable, RamBoundaryRefusesTheVariableThatWouldNotFit) {
    const struct { const char* device; bool interrupts; int last_address; } cases[] = {
        {"16F84", false, 0x4F}, {"16F84", true, 0x4F}, {"16F877", false, 0x1EF}, {"16F877", true, 0x1EF},
    };
    for (const auto& c : cases) {
        // Asks a separate fixture, since loading a device may already count bytes as allocated
        // when interrupts are used. On the 16F84 without interrupts it is 68 - 27 = 41 bytes, from
        // 39 to 79, which is 0x4F.
        const int room = [&] {
            Fixture f(c.device, c.interrupts);
            return f.cx.device.info.ram_size - kSystemBytes - f.cx.pass.variables.bytes_allocated;
        }();
        {   // bytes up to the last one fit; one more is refused
            Fixture f(c.device, c.interrupts);
            for (int i = 0; i < room; ++i) f.dim_byte("B" + std::to_string(i));
            EXPECT_TRUE(f.host.messages.empty()) << c.device;
            EXPECT_EQ(f.entry("B" + std::to_string(room - 1))->address, c.last_address) << c.device;
            f.dim_byte("ONE_TOO_MANY");
            EXPECT_TRUE(f.reported("Too Many Variables: no RAM bank has room for 'ONE_TOO_MANY'")) << c.device;
            EXPECT_FALSE(address_in_ram(f.cx, f.entry("ONE_TOO_MANY")->address));  // entered, not placed
        }
        {   // a WORD in the last two bytes fits
            Fixture f(c.device, c.interrupts);
            for (int i = 0; i < room - 2; ++i) f.dim_byte("B" + std::to_string(i));
            f.dim_word("WLAST");
            EXPECT_TRUE(f.host.messages.empty()) << c.device;
            EXPECT_EQ(f.entry("WLASTH")->address, c.last_address);
        }
        {   // a WORD with one byte left is refused, and nothing lies outside RAM
            // One byte is left, so the low byte alone would fit. The word is still refused as a
            // whole, and its low entry must not point into RAM.
            Fixture f(c.device, c.interrupts);
            for (int i = 0; i < room - 1; ++i) f.dim_byte("B" + std::to_string(i));
            f.dim_word("WOVER");
            EXPECT_TRUE(f.reported("Too Many Variables")) << c.device;
            EXPECT_FALSE(address_in_ram(f.cx, f.entry("WOVER")->address));
            // aux of -1 picks out plain variables and passes over special registers, which have 0.
            // The prefix test leaves out both WOVER and WOVERH, the names that were refused.
            for (const auto& e : f.cx.variables.table)
                if (e.aux == -1 && e.name.rfind("WOVER", 0) != 0) {
                    EXPECT_TRUE(address_in_ram(f.cx, e.address)) << e.name << " at " << e.address;
                }
        }
    }
}

TEST(VariableTable, AliasesAndConstantsTakeNoRamButAreRefusedOnceRamRanOver) {
    Fixture f;
    const int room = f.cx.device.info.ram_size - kSystemBytes;
    for (int i = 0; i < room; ++i) f.dim_byte("B" + std::to_string(i));
    // From here names take current_address, so FIVE is accepted although RAM is full: its address
    // field is just the value 5.
    f.cx.variables.alloc_at_next_free = false;
    f.cx.current_operand.type = NUMBER;
    f.cx.current_operand.asm_name = "5";
    f.cx.variables.current_address = 5;
    std::string name = "FIVE";
    allocate_variable(f.cx, name);
    EXPECT_TRUE(f.entry("FIVE"));
    f.dim_byte("OVER");  // refused, but counted as DIM counts it
    name = "SIX";
    f.cx.variables.alloc_at_next_free = false;
    EXPECT_FALSE(allocate_variable(f.cx, name));  // not written: OVER's refusal ended the reports
}

TEST(VariableTable, NamesAtCurrentAddressKeepItInsideABankGap) {
    Fixture f("16F877");
    // The next free byte is set inside a gap on purpose, to show that neither it nor the gap rule
    // affects these names. The constant 250 is 0xFA, which as an address would lie in the gap from
    // 0xF0 to 0x11F, and still has to be kept unchanged.
    f.cx.variables.next_free_address = 0x80;
    const struct { const char* name; int type; int address; } cases[] = {
        {"MYTRIS", BYTE, 0x86}, {"MYEEDATA", BYTE, 0x10C}, {"BIG", NUMBER, 250},
    };
    for (const auto& c : cases) {
        f.cx.variables.alloc_at_next_free = false;
        f.cx.current_operand.type = c.type;
        f.cx.variables.current_address = c.address;
        std::string name = c.name;
        allocate_variable(f.cx, name);
        ASSERT_TRUE(f.entry(c.name));
        EXPECT_EQ(f.entry(c.name)->address, c.address) << c.name;
    }
    EXPECT_TRUE(f.host.messages.empty());
}

TEST(VariableTable, MakeNvarMakesThenReusesTemporaries) {
    Fixture f;
    // Fixes the number in the first name. Each temporary adds one to it whatever its size, so a
    // WORD and a BYTE move it from 7 to 9 while they take three bytes, 40 to 42.
    f.cx.pass.variables.nvar_counter = 7;
    f.cx.variables.next_free_address = 40;
    EXPECT_EQ(make_nvar(f.cx, WORD), "N@VAR7");
    EXPECT_EQ(make_nvar(f.cx, BYTE), "N@VAR8");
    const std::vector<std::string> made = {"N@VAR7 = 40", "N@VAR7H = 41", "N@VAR8 = 42"};
    EXPECT_EQ(f.cx.asmlist.lines, made);
    EXPECT_EQ(f.cx.pass.variables.bytes_allocated, 3);
    EXPECT_EQ(f.cx.variables.next_free_address, 43);
    ASSERT_TRUE(f.entry("N@VAR7H"));
    EXPECT_EQ(f.entry("N@VAR7")->asm_name, "N@VAR7");
    EXPECT_EQ(f.entry("N@VAR7")->type, WORD);
    EXPECT_EQ(f.entry("N@VAR7H")->address, 41);

    // Steps the counter back from 9 to 8, so the next request gets N@VAR8 again. That name already
    // has its byte, so no line is added and no RAM is taken.
    release_nvar(f.cx);
    EXPECT_EQ(make_nvar(f.cx, BYTE), "N@VAR8");
    EXPECT_EQ(f.cx.asmlist.lines, made);  // nothing more written
    EXPECT_EQ(f.cx.pass.variables.nvar_counter, 9);
}

TEST(VariableTable, WordTemporaryFitsInTheLastTwoBytes) {
    Fixture f;
    const int room = f.cx.device.info.ram_size - kSystemBytes;
    // Leaves 0x4E and 0x4F free. The WORD temporary takes both, and the byte temporary after it is
    // refused like a declared variable.
    for (int i = 0; i < room - 2; ++i) f.dim_byte("B" + std::to_string(i));
    make_nvar(f.cx, WORD);
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_EQ(f.entry("N@VAR7H")->address, 0x4F);
    make_nvar(f.cx, BYTE);
    EXPECT_TRUE(f.reported("Too Many Variables"));
}

TEST(VariableTable, TableAndNameLimits) {
    Fixture f;
    f.cx.variables.alloc_at_next_free = false;
    f.cx.current_operand.type = NUMBER;
    const std::string n32(32, 'N');
    // The limit of 32 applies to the name without one final H or an index such as #255, so these
    // two may be longer. HH fails because only one H is set aside, which leaves 33 characters.
    const struct { std::string name; bool entered; } names[] = {
        {n32, true}, {n32 + "H", true}, {n32 + "#255", true}, {n32 + "X", false}, {n32 + "HH", false},
    };
    for (const auto& c : names) {
        std::string n = c.name;
        allocate_variable(f.cx, n);
        EXPECT_EQ(f.entry(c.name) != nullptr, c.entered) << c.name;
    }
    EXPECT_TRUE(f.reported("Name '" + n32 + "X' is longer than 32 characters"));

    f.host.messages.clear();
    // The two refused names above were counted as errors. The count goes back to zero because an
    // earlier refusal can stop later names from being entered, and the loop below ends only if
    // each call adds one.
    f.cx.pass.error_count = 0;
    while (f.cx.variables.table.size() < static_cast<std::size_t>(kVariableTableEntries)) {
        // The current table size makes each name new, so no duplicate can stop the table from
        // growing.
        std::string n = "C" + std::to_string(f.cx.variables.table.size());
        allocate_variable(f.cx, n);
    }
    EXPECT_TRUE(f.host.messages.empty());
    std::string extra = "EXTRA";
    allocate_variable(f.cx, extra);
    // Both ways of adding a name are tried on the full table, and the size must not change with
    // either.
    declare_symbol(f.cx, "EXTRA2");
    EXPECT_EQ(f.cx.variables.table.size(), static_cast<std::size_t>(kVariableTableEntries));
    EXPECT_TRUE(f.reported("Variable table full (2000 names)"));
}

// A word's high byte is named by its low byte's name and "H", also for a temporary.
TEST(VariableTable, HighByteNames) {
    EXPECT_EQ(high_byte_name("A"), "AH");
    EXPECT_EQ(high_byte_name("N@VAR7"), "N@VAR7H");
}

}  // namespace
}  // namespace kivo
