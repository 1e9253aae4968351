// DATA, READ, RESTORE, CDATA and EDATA through both passes of the line loop
// on a 16F84: the table head, its entries and the end label the dispatcher
// writes before the first other statement; the reads and repositionings by
// operand kind; CDATA words with a label before them; EDATA bytes in
// edata_table; and the refusals with their messages.
#include "compiler/statements/data_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/core/dim.h"
#include "tests/statements/block_program.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

// BlockProgram's variables plus a bit FLAG (bit 3 of A), a byte array ARR[4]
// and the constant LIMIT = 100.
struct DataProgram : test::BlockProgram {
    int pointer_address = 0;  // where the table's read pointer N@VAR7 lands

    // The extra symbols go straight into the table, without DIM lines in the program, so the
    // expected output holds only lines of the statements under test.
    explicit DataProgram(const Lines& lines, bool remarks = false) : BlockProgram(lines, remarks) {
        // FLAG shares the assembler name _A and carries its bit number in the last field, which is
        // why READ FLAG is expected to write to _A,3.
        cx.variables.table.push_back({"FLAG", "_A", 0, BIT, 3});
        cx.variables.table.push_back({"LIMIT", "100", 100, NUMBER, 0});
        declare_byte_array(cx, "ARR", 4);
        // Must come after all declarations. The read pointer takes the next two free bytes, so a
        // variable added below this line would shift N@VAR7 and break every expected head.
        pointer_address = cx.variables.next_free_address;
    }

    // The lines of the first DATA statement before its entries.
    Lines head() const {
        // The goto carries normal program flow past the table. Dat@rd1 adds the pointer to T@Start
        // and jumps there, and the Retlw at that place returns its byte in W. If the low bytes
        // overflow, PCLATH goes up by one: a start ending in $F0 plus pointer $20 gives $10 with a
        // carry. The pointer is advanced before the jump, since nothing after Movwf PCL runs; the
        // increments leave W, which holds the jump target, unchanged.
        const std::string p = "N@VAR7";
        return {p + " = " + std::to_string(pointer_address),
                p + "H = " + std::to_string(pointer_address + 1),
                "\tClr@F N@VAR7",
                "\tClr@F N@VAR7H",
                "\tF@G Dat@end1",
                "Dat@rd1 R@B",
                "\tMovlw high T@Start",
                "\tAddwf@W N@VAR7H",
                "\tMovwf PCLATH",
                "\tMovlw low T@Start",
                "\tAddwf@W N@VAR7",
                "\tSkpnc",
                "\tIncf PCLATH,F",
                "\tIncf@F N@VAR7",
                "\tSkpnz",
                "\tIncf@F N@VAR7H",
                "\tMovwf PCL",
                "T@Start"};
    }
};

// The first list is taken by value, so a shared list such as table in the READ test is not changed
// from row to row.
Lines concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// For a refused program, after_head lists the lines that were written before the error, since the
// output is compared in that case too.
struct ProgramCase {
    const char* what;
    Lines program;
    Lines after_head;  // the lines after the head of the first DATA statement
    const char* error; // "" for none
};

// Compiles each program in its own DataProgram and compares the complete output, head included.
// The head is expected even when the first item is refused, as with DATA $FF.
void expect_program_cases(const std::vector<ProgramCase>& cases) {
    for (const auto& c : cases) {
        DataProgram p(c.program);
        const Lines out = p.compile();
        if (*c.error) {
            // The assertion protects messages()[0] below. When it fails, it returns from this
            // function, so the remaining rows are not run.
            ASSERT_EQ(p.messages().size(), 1u) << c.what;
            EXPECT_EQ(p.messages()[0], c.error) << c.what;
        } else {
            // GoogleTest evaluates the streamed text only when the check fails, and then there is
            // at least one message to index.
            EXPECT_TRUE(p.messages().empty()) << c.what << ": " << p.messages()[0];
        }
        EXPECT_EQ(out, concat(p.head(), c.after_head)) << c.what;
    }
}

// Seventy characters is the most one DT line holds, so the string cases are built just above this
// length and above twice this length.
const std::string k70(70, 'x');

TEST(DataTables, DataTableEntriesAndItsEnd) {
    // A number of 256 or more becomes two entries, low byte first: 300 gives 44 and then 1, and
    // 65535 gives 255 twice. The end label appears only when another statement, or a REM line,
    // follows the list; a program that ends with DATA has none. After a refusal the output stops,
    // so later statements add no lines.
    expect_program_cases({
        {"numbers and a string, closed by the next statement",
         {"DATA 1, 300, \"AB\"", "A = 1"},
         {"\tRetlw 1", "\tRetlw 44", "\tRetlw 1", "\tDT \"AB\"", "Dat@end1 R@B", "\tMovlw 1", "\tMov@wf _A"},
         ""},
        {"an apostrophe is escaped, letters stay as typed",
         {"DATA \"It's\""},
         {"\tDT \"It\\'s\""},
         ""},
        {"a string of 71 characters: 70 and 1",
         {"DATA \"" + k70 + "y\""},
         {"\tDT \"" + k70 + "\"", "\tDT \"y\""},
         ""},
        {"a string of 150 characters: 70, 70 and 10",
         {"DATA \"" + k70 + k70 + "0123456789\""},
         {"\tDT \"" + k70 + "\"", "\tDT \"" + k70 + "\"", "\tDT \"0123456789\""},
         ""},
        {"an empty string gives no line; a constant its value; a trailing comma ends the list",
         {"DATA \"\", LIMIT, 65535,"},
         {"\tRetlw 100", "\tRetlw 255", "\tRetlw 255"},
         ""},
        {"later DATA statements only add entries; a REM line closes the table",
         {"DATA 1", "DATA 2 : DATA 3", "REM done", "A = 0"},
         {"\tRetlw 1", "\tRetlw 2", "\tRetlw 3", "Dat@end1 R@B", "\tClr@F _A"},
         ""},
        {"a label alone on its line does not close the table",
         {"DATA 1", "HERE:", "DATA 2", "A = 0"},
         {"\tRetlw 1", "HERE\tR@B", "\tRetlw 2", "Dat@end1 R@B", "\tClr@F _A"},
         ""},
        {"a comment after the list ends it",
         {"DATA 7 ' seven"},
         {"\tRetlw 7"},
         ""},
        {"a variable in the list", {"DATA 1, A"}, {"\tRetlw 1"}, "VARIABLE names not allowed in a DATA statement"},
        {"a hexadecimal number is no entry", {"DATA $FF"}, {}, "Comma missing"},
        {"two numbers without a comma", {"DATA 1 2"}, {"\tRetlw 1"}, "Comma missing"},
        {"an open string", {"DATA \"AB"}, {}, "End Quote Expected"},
        {"a number above 65535", {"DATA 65536"}, {}, "Number larger than 16-bits (0 to 65535)"},
        {"a DATA without items, the table not opened", {"DATA 1", "DATA : A = 0"}, {"\tRetlw 1"}, "Syntax Error"},
        {"DATA after the table was closed",
         {"DATA 1", "A = 0", "DATA 2"},
         {"\tRetlw 1", "Dat@end1 R@B", "\tClr@F _A"},
         "DATA statements must follow one another"},
    });
}

TEST(DataTables, ReadAndRestoreByKind) {
    // The statement under test is also the one that closes the table, so the end label is expected
    // in every row, even where READ itself is refused.
    const Lines table = {"\tRetlw 1", "Dat@end1 R@B"};
    struct Case {
        const char* statement;
        Lines lines;
        const char* error;
    };
    // READ WX calls the read routine twice and stores the low byte first, matching the order in
    // which DATA writes a 16-bit number. RESTORE sets the pointer in bytes counted from 0, not in
    // items: after DATA 300, 5 the value 5 would stand at position 2. For A + 1 the carry is
    // rotated into the high byte, so A = 255 moves the pointer to 256.
    const Case cases[] = {
        {"READ A", {"\tF@C Dat@rd1", "\tMov@wf _A"}, ""},
        {"READ WX", {"\tF@C Dat@rd1", "\tMov@wf WX", "\tF@C Dat@rd1", "\tMov@wf WXH"}, ""},
        {"READ FLAG", {"\tF@C Dat@rd1", "\tWreg_Bit _A,3"}, ""},
        {"READ 12", {"\tF@C Dat@rd1", "\tMov@wf 12"}, ""},
        {"READ ARR", {}, "ARRAY variables not supported in READ"},
        {"READ", {}, "Syntax Error"},
        {"RESTORE", {"\tClr@F N@VAR7", "\tClr@F N@VAR7H"}, ""},
        {"RESTORE 3", {"\tMovlw 3", "\tMov@wf N@VAR7", "\tClr@F N@VAR7H"}, ""},
        {"RESTORE A", {"\tMov@fw _A", "\tMov@wf N@VAR7", "\tClr@F N@VAR7H"}, ""},
        {"RESTORE WX", {"\tMov@fw WXH", "\tMov@wf N@VAR7H", "\tMov@fw WX", "\tMov@wf N@VAR7"}, ""},
        {"RESTORE ARR[1]", {"\tMov@fw ARR#1", "\tMov@wf N@VAR7", "\tClr@F N@VAR7H"}, ""},
        {"RESTORE A + 1", {"\tMovlw 1", "\tAddwf@W _A", "\tMov@wf N@VAR7", "\tClr@F N@VAR7H", "\tRlf@F N@VAR7H"}, ""},
    };
    for (const auto& c : cases) {
        DataProgram p({"DATA 1", c.statement});
        const Lines out = p.compile();
        if (*c.error) {
            ASSERT_EQ(p.messages().size(), 1u) << c.statement;
            EXPECT_EQ(p.messages()[0], c.error) << c.statement;
        } else {
            EXPECT_TRUE(p.messages().empty()) << c.statement << ": " << p.messages()[0];
        }
        EXPECT_EQ(out, concat(concat(p.head(), table), c.lines)) << c.statement;
    }
}

TEST(DataTables, ReadAndRestoreNeedData) {
    struct Case {
        Lines program;
        const char* error;
    };
    // DATA later in the source does not count: the statement comes first.
    const Case cases[] = {
        {{"READ A"}, "There is no data to read"},
        {{"RESTORE", "DATA 1"}, "There is NO data to RESTORE to"},
    };
    for (const auto& c : cases) {
        DataProgram p(c.program);
        p.compile();
        ASSERT_EQ(p.messages().size(), 1u) << c.program[0];
        EXPECT_EQ(p.messages()[0], c.error) << c.program[0];
    }
}

TEST(DataTables, CdataWordsWhereTheyStand) {
    struct Case {
        Lines program;
        Lines lines;
        const char* error;
    };
    // CDATA opens no table, so there is no head, pointer or end label. A number stays whole in one
    // DATA line: 300 is one word here, where DATA would split it into two bytes. Items before a
    // refused one keep their lines.
    const Case cases[] = {
        {{"CDATA \"Hi\", 13, LIMIT"}, {"\tDE \"Hi\"", "\tDATA 13", "\tDATA 100"}, ""},
        // The label before CDATA stands alone: no bank reset in the data.
        {{"TABLE: CDATA 1,2"}, {"TABLE", "\tDATA 1", "\tDATA 2"}, ""},
        {{"CDATA \"a'b\", 300"}, {"\tDE \"a\\'b\"", "\tDATA 300"}, ""},
        {{"CDATA 1, WX"}, {"\tDATA 1"}, "VARIABLE names not allowed in a CDATA statement"},
        {{"CDATA \"Hi"}, {}, "End Quote Expected"},
        {{"CDATA ' nothing"}, {}, "Syntax Error"},
    };
    for (const auto& c : cases) {
        DataProgram p(c.program);
        const Lines out = p.compile();
        if (*c.error) {
            ASSERT_EQ(p.messages().size(), 1u) << c.program[0];
            EXPECT_EQ(p.messages()[0], c.error) << c.program[0];
        } else {
            EXPECT_TRUE(p.messages().empty()) << c.program[0] << ": " << p.messages()[0];
        }
        // The complete output is compared, which also proves that CDATA writes no read routine.
        EXPECT_EQ(out, c.lines) << c.program[0];
    }
}

TEST(DataTables, EdataFillsTheEepromTable) {
    struct Case {
        Lines program;
        std::vector<std::uint32_t> bytes;
        const char* error;
    };
    // The high byte comes first here, the reverse of DATA: 300 is stored as 1 and 44. In the
    // refused rows the bytes before the error stay in the table, so EDATA 1, A leaves the 1, and
    // an open string leaves the characters already read.
    const Case cases[] = {
        // Two bytes for 256 and more, high byte first.
        {{"EDATA 300, \"A\""}, {1, 44, 65}, ""},
        {{"EDATA 1, 2", "EDATA LIMIT, 0"}, {1, 2, 100, 0}, ""},
        // Characters above 127 keep their byte value.
        {{"EDATA \"a\xe9\""}, {97, 0xe9}, ""},
        {{"EDATA 1, A"}, {1}, "VARIABLE names not allowed in a DATA statement"},
        {{"EDATA \"ab"}, {97, 98}, "End Quote Expected"},
        {{"EDATA"}, {}, "Syntax Error"},
    };
    for (const auto& c : cases) {
        DataProgram p(c.program);
        // Filling with 255 makes untouched cells stand out from a stored 0, which one of the rows
        // contains.
        p.cx.edata_table.fill(255);
        p.cx.edata_count = 0;
        const Lines out = p.compile();
        if (*c.error) {
            ASSERT_EQ(p.messages().size(), 1u) << c.program[0];
            EXPECT_EQ(p.messages()[0], c.error) << c.program[0];
        } else {
            EXPECT_TRUE(p.messages().empty()) << c.program[0] << ": " << p.messages()[0];
        }
        EXPECT_TRUE(out.empty()) << c.program[0];  // EDATA writes no program line
        EXPECT_EQ(p.cx.pass.request.need_eeprom_data, 1) << c.program[0];
        // The count must equal one run through the list although compile() runs both passes, so
        // the bytes are not stored twice. The assertion also keeps the loop below within the
        // filled part.
        ASSERT_EQ(p.cx.edata_count, c.bytes.size()) << c.program[0];
        for (std::size_t i = 0; i < c.bytes.size(); ++i) EXPECT_EQ(p.cx.edata_table[i], c.bytes[i]) << c.program[0];
        // The cell after the last byte must still hold the fill value, so nothing was written past
        // the count.
        EXPECT_EQ(p.cx.edata_table[c.bytes.size()], 255u) << c.program[0];
    }
}

TEST(DataTables, EdataStaysInsideTheEeprom) {
    // The 16F84 holds 64 bytes: the 65th is refused, the 64 before it stay.
    std::string first = "EDATA 0", second = "EDATA 32";
    // The two lines store 0 to 31 and 32 to 63, so each cell holds its own index and the table is
    // exactly full before the third EDATA.
    for (int i = 1; i < 32; ++i) first += "," + std::to_string(i);
    for (int i = 33; i < 64; ++i) second += "," + std::to_string(i);
    DataProgram p({first, second, "EDATA 64"});
    p.compile();
    ASSERT_EQ(p.messages().size(), 1u);
    EXPECT_EQ(p.messages()[0], "Too many EDATA values for the EEPROM of this device");
    // A count of 64 and the value 63 in the last cell show that the refused byte neither advanced
    // the count nor replaced an earlier byte.
    EXPECT_EQ(p.cx.edata_count, 64u);
    EXPECT_EQ(p.cx.edata_table[63], 63u);
}

TEST(DataTables, EdataWithoutEepromWritesNothing) {
    DataProgram p({"EDATA 5"}, /*remarks=*/true);
    // The hook takes the EEPROM away just before the second pass. Remarks are on so that a source
    // comment would show up in the output if the statement got as far as writing one.
    p.before_pass2 = [](CompileContext& c) {
        c.pass.remarks_on = true;
        c.device.info.eeprom_size = 0;
    };
    const Lines out = p.compile();
    ASSERT_EQ(p.messages().size(), 1u);
    EXPECT_EQ(p.messages()[0], "No EEPROM memory on this device");
    EXPECT_TRUE(out.empty());  // not even the source comment
    EXPECT_EQ(p.cx.edata_count, 0u);
    // Here the request flag stays 0, unlike a refused item list on a device with EEPROM, where it
    // is set in spite of the error.
    EXPECT_EQ(p.cx.pass.request.need_eeprom_data, 0);
}

}  // namespace
}  // namespace kivo
