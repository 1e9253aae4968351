// CREAD, CWRITE, EREAD and EWRITE: exact lines per address and item form on
// the 16F877, the destination kinds of the two value functions, the device
// refusals (16F84: no program-memory writes; a device without EEPROM) and
// the syntax errors of the item lists.
#include <gtest/gtest.h>

#include "compiler/core/operand_kind.h"
#include "compiler/statements/memory.h"
#include "compiler/statements/statements.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo::test {
namespace {

// Checks the code generated for program-memory and EEPROM access by running one compile function
// per table row and comparing its output with the expected assembler lines. A row's operand text
// goes in through set_line, the compile function reads it from the shared context cx, and the
// error text and emitted lines are read back from the fixture. A fresh fixture per row keeps
// lines, errors and request flags from leaking into the next. The variables declared here are the
// operands that the tables name, so renaming one breaks the rows that use it.
struct MemoryFixture : ExpressionFixture {
    explicit MemoryFixture(const char* device = "16F877") {
        load_device(device);
        dim("VAL", BYTE);
        dim("CNT", WORD);
        dim("FLAGS", BYTE);
        // BUF is placed at the next free address without moving it on, so the four element
        // variables that follow occupy the same bytes: BUF#0 shares BUF's address and BUF#3 lies
        // three above it. Constant subscripts are expected to come out under these element names.
        add_variable("BUF", BYTE_ARRAY, cx.variables.next_free_address, 4);
        for (int i = 0; i < 4; ++i) add_variable("BUF#" + std::to_string(i), BYTE, cx.variables.next_free_address++);
        // TABLE is a label with no number here, which is why its expected address is the symbolic
        // pair low TABLE and high TABLE.
        cx.labels.names.push_back("TABLE");
    }
};

using StatementFn = void (*)(CompileContext&);

// On a row with an error, only the message is compared. An empty lines field there does not claim
// that nothing was emitted before the error was found.
struct StatementCase {
    StatementFn compile;
    const char* operands;
    const char* lines;  // tab_lines notation
    const char* error;  // "" when none
};

// CWRITE splits a constant address: $1234 gives 18 (high) and 52 (low), and a zero half is cleared
// instead of loaded. Each item is one write, with the high byte in EEDATH and the low byte in W;
// EEDATH comes first because loading it goes through W. For item 300 the high byte is 1, while the
// literal 300 stays unreduced in the text. EWRITE puts Incf@F EEADR between bytes, not after the
// last. Word variables, $1234 and the expression VAL + 1 take two bytes there, small constants
// one.
const StatementCase kStatements[] = {
    // CWRITE addresses
    {compile_cwrite, "TABLE, [VAL]",
     "Movlw low TABLE;Mov@wf EEADR;Movlw high TABLE;Mov@wf EEADRH;Clr@F EEDATH;Mov@fw VAL;F@C c@write", ""},
    {compile_cwrite, "0, [VAL]", "Clr@F EEADR;Clr@F EEADRH;Clr@F EEDATH;Mov@fw VAL;F@C c@write", ""},
    {compile_cwrite, "255, [VAL]", "Movlw 255;Mov@wf EEADR;Clr@F EEADRH;Clr@F EEDATH;Mov@fw VAL;F@C c@write", ""},
    {compile_cwrite, "$1234, [VAL]", "Movlw 52;Mov@wf EEADR;Movlw 18;Mov@wf EEADRH;Clr@F EEDATH;Mov@fw VAL;F@C c@write", ""},
    {compile_cwrite, "$1200, [VAL]", "Clr@F EEADR;Movlw 18;Mov@wf EEADRH;Clr@F EEDATH;Mov@fw VAL;F@C c@write", ""},
    {compile_cwrite, "VAL, [VAL]", "Mov@fw VAL;Mov@wf EEADR;Clr@F EEADRH;Clr@F EEDATH;Mov@fw VAL;F@C c@write", ""},
    {compile_cwrite, "CNT, [VAL]",
     "Mov@fw CNT;Mov@wf EEADR;Mov@fw CNTH;Mov@wf EEADRH;Clr@F EEDATH;Mov@fw VAL;F@C c@write", ""},
    {compile_cwrite, "FLAGS.3, [VAL]",
     "Clrw;Btf@sc FLAGS,3;Movlw 1;Mov@wf EEADR;Clr@F EEADRH;Clr@F EEDATH;Mov@fw VAL;F@C c@write", ""},
    {compile_cwrite, "BUF[2], [VAL]", "Mov@fw BUF#2;Mov@wf EEADR;Clr@F EEADRH;Clr@F EEDATH;Mov@fw VAL;F@C c@write", ""},
    {compile_cwrite, "CNT + 1, [VAL]",
     "Movlw 1;Addwf@W CNT;Mov@wf PP7;Mov@fw CNTH;Skpnc;Addlw 1;Mov@wf PP7H;"
     "Mov@fw PP7;Mov@wf EEADR;Mov@fw PP7H;Mov@wf EEADRH;Clr@F EEDATH;Mov@fw VAL;F@C c@write", ""},
    // CWRITE items
    {compile_cwrite, "0, [CNT, 300, 5, FLAGS.0, BUF[1]]",
     "Clr@F EEADR;Clr@F EEADRH;Mov@fw CNTH;Mov@wf EEDATH;Mov@fw CNT;F@C c@write;"
     "Movlw 1;Mov@wf EEDATH;Movlw 300;F@C c@write;Clr@F EEDATH;Movlw 5;F@C c@write;"
     "Clr@F EEDATH;Clrw;Btf@sc FLAGS,0;Movlw 1;F@C c@write;Clr@F EEDATH;Mov@fw BUF#1;F@C c@write", ""},
    {compile_cwrite, "0, [\"a'\\\"]",
     "Clr@F EEADR;Clr@F EEADRH;Clr@F EEDATH;Movlw 'a';F@C c@write;Movlw '\\'';F@C c@write;Movlw '\\\\';F@C c@write", ""},
    {compile_cwrite, "0, [\"\", 0]", "Clr@F EEADR;Clr@F EEADRH;Clr@F EEDATH;Clrw;F@C c@write", ""},
    // EWRITE addresses
    {compile_ewrite, "0, [VAL]", "Clr@F EEADR;Mov@fw VAL;F@C EE_WR", ""},
    {compile_ewrite, "300, [VAL]", "Movlw 300;Mov@wf EEADR;Mov@fw VAL;F@C EE_WR", ""},
    {compile_ewrite, "CNT, [VAL]", "Mov@fw CNT;Mov@wf EEADR;Mov@fw VAL;F@C EE_WR", ""},
    {compile_ewrite, "FLAGS.1, [VAL]", "Clrw;Btf@sc FLAGS,1;Movlw 1;Mov@wf EEADR;Mov@fw VAL;F@C EE_WR", ""},
    {compile_ewrite, "BUF[0], [VAL]", "Mov@fw BUF#0;Mov@wf EEADR;Mov@fw VAL;F@C EE_WR", ""},
    // EWRITE items: bytes one after the other, words high byte first
    {compile_ewrite, "0, [1, 2, 3]",
     "Clr@F EEADR;Movlw 1;F@C EE_WR;Incf@F EEADR;Movlw 2;F@C EE_WR;Incf@F EEADR;Movlw 3;F@C EE_WR", ""},
    {compile_ewrite, "5, [CNT, $1234]",
     "Movlw 5;Mov@wf EEADR;Mov@fw CNTH;F@C EE_WR;Incf@F EEADR;Mov@fw CNT;F@C EE_WR;Incf@F EEADR;"
     "Movlw 18;F@C EE_WR;Incf@F EEADR;Movlw 52;F@C EE_WR", ""},
    {compile_ewrite, "0, [\"ab\", VAL]",
     "Clr@F EEADR;Movlw 'a';F@C EE_WR;Incf@F EEADR;Movlw 'b';F@C EE_WR;Incf@F EEADR;Mov@fw VAL;F@C EE_WR", ""},
    {compile_ewrite, "0, [FLAGS.7, BUF[3] ]",
     "Clr@F EEADR;Clrw;Btf@sc FLAGS,7;Movlw 1;F@C EE_WR;Incf@F EEADR;Mov@fw BUF#3;F@C EE_WR", ""},
    {compile_ewrite, "0, [VAL + 1]",
     "Clr@F EEADR;Movlw 1;Addwf@W VAL;Mov@wf PP7;Clr@F PP7H;Rlf@F PP7H;Mov@fw PP7H;F@C EE_WR;Incf@F EEADR;"
     "Mov@fw PP7;F@C EE_WR", ""},
    // refusals
    {compile_cwrite, "", "", "Syntax Error"},
    {compile_ewrite, "", "", "Syntax Error"},
    {compile_ewrite, "0 [VAL]", "", "Comma missing"},
    {compile_cwrite, "0, VAL", "", "'[' missing"},
    {compile_ewrite, "0, [VAL", "", "']' missing"},
    {compile_ewrite, "0, [VAL,", "", "']' missing"},
    {compile_ewrite, "0, [VAL VAL]", "", "Comma missing"},
    {compile_cwrite, "0, [ ]", "", "Syntax Error"},
    {compile_ewrite, "0, [1,,2]", "", "Syntax Error"},
};

TEST(MemoryStatements, LinesAndRefusals) {
    for (const StatementCase& c : kStatements) {
        MemoryFixture f;
        f.set_line(c.operands);
        c.compile(f.cx);
        EXPECT_EQ(f.error_text(), c.error) << c.operands;
        if (*c.error == '\0') {
            EXPECT_EQ(f.output(), tab_lines(c.lines)) << c.operands;
        }
    }
}

// After an error in the list, nothing more is written.
TEST(MemoryStatements, NothingAfterAnError) {
    // The missing comma shows up only after the address and the first item have been compiled, so
    // those lines remain. No Incf@F EEADR follows them, because the step to the next address
    // belongs to the next item.
    MemoryFixture f;
    f.set_line("0, [1 2, 3]");
    compile_ewrite(f.cx);
    EXPECT_EQ(f.error_text(), "Comma missing");
    EXPECT_EQ(f.output(), tab_lines("Clr@F EEADR;Movlw 1;F@C EE_WR"));
}

using FunctionFn = void (*)(CompileContext&, int, const std::string&, int);

// The kind, dest and bit fields are passed straight to the compile function and say where the
// value read must end up. The bit field matters only to the BIT rows; the others pass 0.
struct FunctionCase {
    FunctionFn compile;
    const char* operand;
    int kind;
    const char* dest;
    int bit;
    const char* lines;
};

// EREAD hands its address over in W, CREAD in EEADR and EEADRH. For a WORD, CREAD stores W in CNT
// before fetching EEDATH, which would overwrite it; EREAD stores the first byte in CNTH and the
// next in CNT, matching EWRITE's order. WREG and BYTE_ARRAY rows end at the call, leaving the byte
// in W even though PP7 is named. In CNT + 1 the carry from the low byte must last until Skpnc:
// with CNT at 255 the address becomes low 0, high 1.
const FunctionCase kFunctions[] = {
    // CREAD addresses and destinations
    {compile_cread_function, "TABLE", BYTE, "VAL", 0,
     "Movlw low TABLE;Mov@wf EEADR;Movlw high TABLE;Mov@wf EEADRH;F@C c@read;Mov@wf VAL"},
    {compile_cread_function, "100", WORD, "CNT", 0,
     "Movlw 100;Mov@wf EEADR;Clr@F EEADRH;F@C c@read;Mov@wf CNT;Mov@fw EEDATH;Mov@wf CNTH"},
    {compile_cread_function, "$0800", BIT, "FLAGS", 2,
     "Clr@F EEADR;Movlw 8;Mov@wf EEADRH;F@C c@read;Wreg_Bit FLAGS,2"},
    {compile_cread_function, "CNT", WREG, "NONE", 0, "Mov@fw CNTH;Mov@wf EEADRH;Mov@fw CNT;Mov@wf EEADR;F@C c@read"},
    {compile_cread_function, "FLAGS.4", BYTE_ARRAY, "PP7", 0,
     "Clrw;Btf@sc FLAGS,4;Movlw 1;Mov@wf EEADR;Clr@F EEADRH;F@C c@read"},
    {compile_cread_function, "CNT + 1", BYTE, "VAL", 0,
     "Movlw 1;Addwf@W CNT;Mov@wf EEADR;Mov@fw CNTH;Skpnc;Addlw 1;Mov@wf EEADRH;F@C c@read;Mov@wf VAL"},
    // EREAD addresses and destinations
    {compile_eread_function, "0", BYTE, "VAL", 0, "Clrw;F@C EE_RD;Mov@wf VAL"},
    {compile_eread_function, "300", BYTE, "VAL", 0, "Movlw 300;F@C EE_RD;Mov@wf VAL"},
    {compile_eread_function, "VAL", WORD, "CNT", 0,
     "Mov@fw VAL;F@C EE_RD;Mov@wf CNTH;Incf@W EEADR;F@C EE_RD;Mov@wf CNT"},
    {compile_eread_function, "CNT", BIT, "FLAGS", 6, "Mov@fw CNT;F@C EE_RD;Wreg_Bit FLAGS,6"},
    {compile_eread_function, "FLAGS.0", WREG, "NONE", 0, "Clrw;Btf@sc FLAGS,0;Movlw 1;F@C EE_RD"},
    {compile_eread_function, "BUF[1]", BYTE_ARRAY, "PP7", 0, "Mov@fw BUF#1;F@C EE_RD"},
};

TEST(MemoryFunctions, LinesByOperandAndDestination) {
    for (const FunctionCase& c : kFunctions) {
        MemoryFixture f;
        f.set_line(c.operand);
        // NUMBER is a marker set before the call and checked again after it: compiling the address
        // operand must leave the caller's current operand type as it was.
        f.cx.current_operand.type = NUMBER;
        c.compile(f.cx, c.kind, c.dest, c.bit);
        EXPECT_EQ(f.error_text(), "") << c.operand;
        EXPECT_EQ(f.output(), tab_lines(c.lines)) << c.operand << " into " << c.dest;
        EXPECT_EQ(f.cx.current_operand.type, NUMBER) << c.operand;
    }
}

// Each statement's request flag, and the refusals of devices that lack the
// memory: the message, no flag, no lines.
TEST(MemoryStatements, DeviceChecksAndRequests) {
    struct Case {
        void (*compile)(CompileContext&);
        const char* device;
        bool no_eeprom;
        const char* error;
        // A pointer to member lets one loop read a different request flag in each row.
        std::uint8_t RequestFlags::*flag;
    };
    const Case cases[] = {
        {[](CompileContext& cx) { compile_cread_function(cx, BYTE, "VAL", 0); }, "16F877", false, "",
         &RequestFlags::need_c_read},
        {compile_cwrite, "16F877", false, "", &RequestFlags::need_c_write},
        {[](CompileContext& cx) { compile_eread_function(cx, BYTE, "VAL", 0); }, "16F84", false, "",
         &RequestFlags::need_ee_rd},
        {compile_ewrite, "16F84", false, "", &RequestFlags::need_ee_wr},
        {[](CompileContext& cx) { compile_cread_function(cx, BYTE, "VAL", 0); }, "16F84", false,
         "Device not compatible with CREAD", &RequestFlags::need_c_read},
        {compile_cwrite, "16F84", false, "Device not compatible with CWRITE", &RequestFlags::need_c_write},
        {[](CompileContext& cx) { compile_eread_function(cx, BYTE, "VAL", 0); }, "16F84", true,
         "No Eeprom Memory on this Device", &RequestFlags::need_ee_rd},
        {compile_ewrite, "16F877", true, "No Eeprom Memory on this Device", &RequestFlags::need_ee_wr},
    };
    for (const Case& c : cases) {
        MemoryFixture f(c.device);
        // Zeroing the size after the device has loaded makes the EEPROM refusal depend on this
        // field and not on the device name, so it can be tried on devices that otherwise pass.
        if (c.no_eeprom) f.cx.device.info.eeprom_size = 0;
        // One line serves both forms: the statements take address 1 and item 2, while the value
        // functions read the 1 as their address and must raise no error over the rest.
        f.set_line("1, [2]");
        c.compile(f.cx);
        EXPECT_EQ(f.error_text(), c.error) << c.device << " " << c.error;
        // The expected flag follows from the error field: exactly 1 on success and 0 on refusal,
        // so the device check has to come before the request is made.
        EXPECT_EQ(f.cx.pass.request.*c.flag, *c.error ? 0 : 1) << c.device << " " << c.error;
        if (*c.error) {
            EXPECT_TRUE(f.output().empty()) << c.error;
        }
    }
}

}  // namespace
}  // namespace kivo::test
