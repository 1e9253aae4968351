// Exact lines of the array element statements: the element assignment (as
// the assignment compiler hands it over), the element load behind a single
// operand and inside expressions, the element store of the input statements,
// and the byte-register load and store; inline for arrays inside one bank,
// through get@array/put@array for an array that DIM split across a bank gap,
// with IRP around the access for an array above address 255. Errors with
// their messages.
#include "compiler/statements/arrays.h"

#include <gtest/gtest.h>

#include "compiler/core/dim.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/statements.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;
using test::tab_lines;

// Bytes IX, VV, VX, FL and words WI, WV, WA, then byte arrays placed as DIM
// places them. On the 16F84 TB[6] and UB[4] lie in bank 0. On the 16F877 BG[12]
// starts 8 bytes before the end of bank 0 and runs on into bank 1, and DB[10]
// lies in bank 2, above address 255.
struct ArraysTest : ::testing::Test, test::ExpressionFixture {
    void set_up(const std::string& device)
    {
        load_device(device);
        for (const char* b : {"IX", "VV", "VX", "FL"})
            dim(b, BYTE);
        for (const char* w : {"WI", "WV", "WA"})
            dim(w, WORD);
        if (device == "16F84") {
            declare_byte_array(cx, "TB", 6);
            declare_byte_array(cx, "UB", 4);
        } else {
            cx.variables.next_free_address = cx.device.info.bank0_end - 7;
            declare_byte_array(cx, "BG", 12);
            cx.variables.next_free_address = cx.device.info.bank2_start + 12;
            declare_byte_array(cx, "DB", 10);
        }
        cx.asmlist.clear();
    }

    // One assignment statement, as the dispatcher hands it over.
    Lines assign(const std::string& statement)
    {
        set_statement(statement, " =[");
        cx.asmlist.clear();
        cx.pass.request = RequestFlags{};
        compile_assignment(cx);
        return output();
    }
};

struct Case {
    const char* statement;
    const char* lines;  // "Mov@fw IX;Addlw TB": one TAB before each item
};

void expect_cases(ArraysTest& t, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        EXPECT_EQ(t.assign(c.statement), tab_lines(c.lines)) << c.statement;
        EXPECT_TRUE(t.host.messages.empty()) << c.statement << ": " << t.error_text();
    }
}

TEST_F(ArraysTest, AssignmentInOneBank)
{
    set_up("16F84");
    expect_cases(*this, {
        // index kinds with a constant value; 0 is loaded, not cleared
        {"TB[IX] = 7", "Mov@fw IX;Addlw TB;Movwf FSR;Movlw 7;Movwf INDF"},
        {"TB[IX] = 0", "Mov@fw IX;Addlw TB;Movwf FSR;Movlw 0;Movwf INDF"},
        {"TB[WI] = 300", "Mov@fw WI;Addlw TB;Movwf FSR;Movlw 300;Movwf INDF"},
        {"TB[FL.2] = 7", "Movlw TB;Btf@sc FL,2;Addlw 1;Movwf FSR;Movlw 7;Movwf INDF"},
        // value kinds
        {"TB[IX] = VV", "Mov@fw IX;Addlw TB;Movwf FSR;Mov@fw VV;Movwf INDF"},
        {"TB[IX] = WV", "Mov@fw IX;Addlw TB;Movwf FSR;Mov@fw WV;Movwf INDF"},
        {"TB[IX] = FL.1", "Mov@fw IX;Addlw TB;Movwf FSR;Clrf INDF;Btf@sc FL,1;Incf INDF,F"},
        {"TB[FL.2] = FL.1", "Movlw TB;Btf@sc FL,2;Addlw 1;Movwf FSR;Clrf INDF;Btf@sc FL,1;Incf INDF,F"},
        // a constant index names the element's symbol
        {"TB[3] = VV", "Mov@fw VV;Mov@wf TB#3"},
        {"TB[3] = 0", "Clr@F TB#3"},
        {"TB[3] = WV", "Mov@fw WV;Mov@wf TB#3"},
        {"TB[3] = FL.1", "Clrw;Btf@sc FL,1;Movlw 1;Mov@wf TB#3"},
        {"TB[3] = VV + WV", "Mov@fw VV;Addwf@W WV;Mov@wf TB#3"},
        {"TB[3] = UB[IX]", "Mov@fw IX;Addlw UB;Movwf FSR;Movfw INDF;Mov@wf TB#3"},
        // a right side that is not a single operand goes through PP7
        {"TB[IX] = VV + WV", "Mov@fw VV;Addwf@W WV;Mov@wf PP7;Mov@fw IX;Addlw TB;Movwf FSR;Mov@fw PP7;Movwf INDF"},
        {"TB[IX] = UB[2]", "Mov@fw UB#2;Mov@wf PP7;Mov@fw IX;Addlw TB;Movwf FSR;Mov@fw PP7;Movwf INDF"},
        // an index expression is compiled after the right side, right before the store
        {"TB[IX+1] = VV", "Incf@W IX;Addlw TB;Movwf FSR;Mov@fw VV;Movwf INDF"},
        {"TB[IX+1] = VV + WV",
         "Mov@fw VV;Addwf@W WV;Mov@wf PP7;Incf@W IX;Addlw TB;Movwf FSR;Mov@fw PP7;Movwf INDF"},
        {"TB[IX+1] = FL.0", "Incf@W IX;Addlw TB;Movwf FSR;Clrf INDF;Btf@sc FL,0;Incf INDF,F"},
    });
}

// An index expression of three operands works in PP7, so the right side
// waits in a temporary of its own.
TEST_F(ArraysTest, ThreeOperandIndexKeepsTheVValueOutOfPP7)
{
    set_up("16F84");
    const Lines out = assign("TB[IX+VV+1] = VX + WV");
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front().rfind("N@VAR7 = ", 0), 0u) << out.front();
    const Lines tail(out.begin() + 1, out.begin() + 4);
    EXPECT_EQ(tail, tab_lines("Mov@fw VX;Addwf@W WV;Mov@wf N@VAR7"));
    EXPECT_EQ(Lines(out.end() - 4, out.end()), tab_lines("Addlw TB;Movwf FSR;Mov@fw N@VAR7;Movwf INDF"));
    EXPECT_TRUE(host.messages.empty()) << error_text();
}

TEST_F(ArraysTest, AssignmentAcrossBanks)
{
    set_up("16F877");
    expect_cases(*this, {
        {"BG[IX] = 7", "Movlw BG;Mov@wf GEN4;Mov@fw IX;Mov@wf GEN4H;Movlw 7;F@C put@array"},
        {"BG[IX] = 0", "Movlw BG;Mov@wf GEN4;Mov@fw IX;Mov@wf GEN4H;Clrw;F@C put@array"},
        {"BG[WI] = WV", "Movlw BG;Mov@wf GEN4;Mov@fw WI;Mov@wf GEN4H;Mov@fw WV;F@C put@array"},
        {"BG[FL.0] = VV",
         "Movlw BG;Mov@wf GEN4;Clrw;Btf@sc FL,0;Movlw 1;Mov@wf GEN4H;Mov@fw VV;F@C put@array"},
        {"BG[IX] = FL.3", "Movlw BG;Mov@wf GEN4;Mov@fw IX;Mov@wf GEN4H;Clrw;Btf@sc FL,3;Movlw 1;F@C put@array"},
        {"BG[IX+1] = VV", "Movlw BG;Mov@wf GEN4;Incf@W IX;Mov@wf GEN4H;Mov@fw VV;F@C put@array"},
        {"BG[IX] = VV + WV", "Movlw BG;Mov@wf GEN4;Mov@fw IX;Mov@wf GEN4H;Mov@fw VV;Addwf@W WV;F@C put@array"},
        // a constant index needs no routine, whichever bank the element is in
        {"BG[3] = 0", "Clrw;Mov@wf BG#3"},
        {"BG[10] = VV", "Mov@fw VV;Mov@wf BG#10"},
        // an array inside bank 2 is reached inline with IRP around the store
        {"DB[IX] = 5", "Mov@fw IX;Addlw DB;Movwf FSR;Bsf STATUS,IRP;Movlw 5;Movwf INDF;Bcf STATUS,IRP"},
        {"DB[IX] = BG[IX]",
         "Movlw BG;Mov@wf GEN3H;Mov@fw IX;F@C get@array;Mov@wf PP7;"
         "Mov@fw IX;Addlw DB;Movwf FSR;Bsf STATUS,IRP;Mov@fw PP7;Movwf INDF;Bcf STATUS,IRP"},
    });
    assign("BG[IX] = 7");
    EXPECT_EQ(cx.pass.request.need_put_array, 1);
    EXPECT_EQ(cx.pass.request.need_get_array, 0);
}

TEST_F(ArraysTest, ElementLoads)
{
    set_up("16F877");
    expect_cases(*this, {
        {"VX = BG[IX]", "Movlw BG;Mov@wf GEN3H;Mov@fw IX;F@C get@array;Mov@wf VX"},
        {"VX = BG[FL.1]", "Movlw BG;Mov@wf GEN3H;Clrw;Btf@sc FL,1;Movlw 1;F@C get@array;Mov@wf VX"},
        {"VX = BG[IX+1]", "Movlw BG;Mov@wf GEN3H;Incf@W IX;F@C get@array;Mov@wf VX"},
        {"VX = BG[4]", "Mov@fw BG#4;Mov@wf VX"},
        {"VX = DB[IX]", "Mov@fw IX;Addlw DB;Movwf FSR;Bsf STATUS,IRP;Movfw INDF;Bcf STATUS,IRP;Mov@wf VX"},
        {"VX = DB[WI]", "Mov@fw WI;Addlw DB;Movwf FSR;Bsf STATUS,IRP;Movfw INDF;Bcf STATUS,IRP;Mov@wf VX"},
        {"VX = DB[FL.6]",
         "Movlw DB;Btf@sc FL,6;Addlw 1;Movwf FSR;Bsf STATUS,IRP;Movfw INDF;Bcf STATUS,IRP;Mov@wf VX"},
        // into a word the high byte is cleared; into a bit goes bit 0
        {"WA = DB[IX]",
         "Mov@fw IX;Addlw DB;Movwf FSR;Bsf STATUS,IRP;Movfw INDF;Bcf STATUS,IRP;Mov@wf WA;Clr@F WAH"},
        {"FL.5 = BG[2]", "Mov@fw BG#2;Wreg_Bit FL,5"},
    });
    assign("VX = BG[IX]");
    EXPECT_EQ(cx.pass.request.need_get_array, 1);
}

// Inside an expression a constant index is the element's symbol itself; any
// other index loads the element into a temporary first.
TEST_F(ArraysTest, ElementsInExpressions)
{
    set_up("16F84");
    EXPECT_EQ(assign("VX = TB[3] + 1"), tab_lines("Incf@W TB#3;Mov@wf VX"));
    const Lines out = assign("VX = TB[IX] + VV");
    ASSERT_EQ(out.size(), 9u);
    EXPECT_EQ(Lines(out.begin(), out.begin() + 4), tab_lines("Mov@fw IX;Addlw TB;Movwf FSR;Movfw INDF"));
    EXPECT_EQ(out[4].rfind("N@VAR", 0), 0u) << out[4];
    EXPECT_EQ(Lines(out.begin() + 5, out.end()), tab_lines("Mov@wf N@VAR7;Mov@fw N@VAR7;Addwf@W VV;Mov@wf VX"));
    EXPECT_TRUE(host.messages.empty()) << error_text();

    // The expression compiler's own call: nothing written, the symbol handed back.
    set_line("TB[5]", 2);
    cx.word_buf = "TB";
    cx.current_operand.type = BYTE_ARRAY;
    cx.asmlist.clear();
    load_array_element(cx, BYTE, "WREG", 255);
    EXPECT_TRUE(output().empty());
    EXPECT_EQ(cx.current_operand.asm_name, "TB#5");
    EXPECT_EQ(cx.maths.result.aux, 255);
    EXPECT_EQ(cx.current_operand.type, BYTE_ARRAY);
    EXPECT_EQ(cx.line_pos, 5);

    // Any other index: the element in W, and the mark cleared.
    set_line("TB[IX]", 2);
    cx.word_buf = "TB";
    cx.maths.result.aux = 255;
    load_array_element(cx, BYTE, "WREG", 255);
    EXPECT_EQ(output(), tab_lines("Mov@fw IX;Addlw TB;Movwf FSR;Movfw INDF"));
    EXPECT_EQ(cx.maths.result.aux, 0);
}

// The store of the input statements: the value is in a library register and in W.
TEST_F(ArraysTest, ElementStoreOfAValueRegister)
{
    struct StoreCase {
        const char* device;
        const char* array;
        const char* index;
        int value_kind;
        const char* value;
        const char* lines;
    };
    const StoreCase cases[] = {
        {"16F84", "TB", "[IX]", BYTE, "PP0", "Mov@fw IX;Addlw TB;Movwf FSR;Mov@fw PP0;Movwf INDF"},
        {"16F84", "TB", "[FL.4]", BYTE, "PP1", "Movlw TB;Btf@sc FL,4;Addlw 1;Movwf FSR;Mov@fw PP1;Movwf INDF"},
        {"16F84", "TB", "[2]", BYTE, "PP2", "Mov@fw PP2;Mov@wf TB#2"},
        {"16F84", "TB", " [ IX ] ", NUMBER, "7", "Mov@fw IX;Addlw TB;Movwf FSR;Movlw 7;Movwf INDF"},
        {"16F84", "TB", "[2]", NUMBER, "0", "Clr@F TB#2"},
        {"16F877", "BG", "[IX]", BYTE, "PP0", "Movlw BG;Mov@wf GEN4;Mov@fw IX;Mov@wf GEN4H;Mov@fw PP0;F@C put@array"},
        {"16F877", "BG", "[2]", BYTE, "PP0", "Mov@wf BG#2"},
        {"16F877", "BG", "[2]", NUMBER, "9", "Movlw 9;Mov@wf BG#2"},
        {"16F877", "DB", "[IX]", BYTE, "PP0",
         "Mov@fw IX;Addlw DB;Movwf FSR;Bsf STATUS,IRP;Mov@fw PP0;Movwf INDF;Bcf STATUS,IRP"},
    };
    for (const StoreCase& c : cases) {
        set_up(c.device);
        set_line(c.index);
        resolve_operand(cx, 1, c.array);
        cx.asmlist.clear();
        store_array_element(cx, c.value_kind, c.value, 0);
        EXPECT_EQ(output(), tab_lines(c.lines)) << c.array << c.index;
        EXPECT_EQ(cx.current_operand.type, BYTE_ARRAY) << c.array << c.index;
        EXPECT_TRUE(host.messages.empty()) << c.array << c.index << ": " << error_text();
    }
}

// An index expression may call routines that work in PP0 to PP3: the received
// value is kept in a temporary before the index is computed.
TEST_F(ArraysTest, ElementStoreWithAnIndexExpressionKeepsTheVValue)
{
    set_up("16F84");
    set_line("[IX*3]");
    resolve_operand(cx, 1, "TB");
    cx.asmlist.clear();
    store_array_element(cx, BYTE, "PP0", 0);
    const Lines out = output();
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ(out[0].rfind("N@VAR7 = ", 0), 0u) << out[0];
    EXPECT_EQ(Lines(out.begin() + 1, out.begin() + 3), tab_lines("Mov@fw PP0;Mov@wf N@VAR7"));
    EXPECT_EQ(Lines(out.end() - 5, out.end()), tab_lines("Mov@fw PP7;Addlw TB;Movwf FSR;Mov@fw N@VAR7;Movwf INDF"));
    EXPECT_TRUE(host.messages.empty()) << error_text();
}

TEST_F(ArraysTest, ByteRegisterLoadAndStore)
{
    set_up("16F877");
    load_array_byte(cx, "BG", "PP6");
    EXPECT_EQ(output(), tab_lines("Movlw BG;Mov@wf GEN3H;Mov@fw PP6;F@C get@array"));
    EXPECT_EQ(cx.pass.request.need_get_array, 1);
    cx.asmlist.clear();
    store_array_byte(cx, "BG", "PP6", "PP7");
    EXPECT_EQ(output(), tab_lines("Movlw BG;Mov@wf GEN4;Mov@fw PP6;Mov@wf GEN4H;Mov@fw PP7;F@C put@array"));
    EXPECT_EQ(cx.pass.request.need_put_array, 1);
    cx.asmlist.clear();
    load_array_byte(cx, "DB", "PP6");
    EXPECT_EQ(output(), tab_lines("Mov@fw PP6;Addlw DB;Movwf FSR;Bsf STATUS,IRP;Movfw INDF;Bcf STATUS,IRP"));
    cx.asmlist.clear();
    store_array_byte(cx, "DB", "PP6", "PP7");
    EXPECT_EQ(output(),
              tab_lines("Mov@fw PP6;Addlw DB;Movwf FSR;Bsf STATUS,IRP;Mov@fw PP7;Movwf INDF;Bcf STATUS,IRP"));
}

// The first and the last byte decide; each bank starts one higher with interrupts.
TEST_F(ArraysTest, OneBankTest)
{
    set_up("16F877");
    const DeviceInfo& d = cx.device.info;
    struct BankCase {
        int address, count;
        bool interrupts, in_one_bank;
    };
    const BankCase cases[] = {
        {d.first_gpr, 1, false, true},
        {d.first_gpr, 1, true, false},
        {d.bank0_end - 9, 10, false, true},
        {d.bank0_end - 9, 11, false, false},
        {d.bank1_start, 1, false, true},
        {d.bank1_start, 1, true, false},
        {d.bank1_end - 4, 5, false, true},
        {d.bank2_start + 1, 10, true, true},
        {d.bank3_end - 1, 3, false, false},
    };
    for (const BankCase& c : cases) {
        add_variable("ARR", BYTE_ARRAY, c.address, c.count);
        cx.interrupts_used = c.interrupts;
        EXPECT_EQ(is_array_in_one_bank(cx, "ARR", c.count), c.in_one_bank)
            << c.address << " +" << c.count << (c.interrupts ? " with interrupts" : "");
        cx.variables.table.pop_back();
    }
    EXPECT_FALSE(is_array_in_one_bank(cx, "BG", 12));
    EXPECT_TRUE(is_array_in_one_bank(cx, "DB", 10));
}

TEST_F(ArraysTest, Errors)
{
    set_up("16F84");
    const std::pair<const char*, const char*> assignments[] = {
        {"TB IX] = 1", "'[' missing"},
        {"TB[IX = 1", "']' missing"},
        {"TB[IX] 1", "Syntax Error"},
        {"TB[] = 1", "Syntax Error"},
        {"TB[IX] =", "Syntax Error"},
        {"TB[UB[1]] = 1", "ARRAY variables not supported within ARRAY variables"},
        {"TB[QQ] = 1", " Variable ' QQ ' not defined"},
    };
    for (const auto& [statement, message] : assignments) {
        assign(statement);
        EXPECT_EQ(host.messages.size(), 1u) << statement;
        EXPECT_EQ(error_text(), message) << statement;
    }

    // The element load, given the array's name and the text from its "[".
    const std::pair<const char*, const char*> loads[] = {
        {" IX]", "'[' missing"},
        {"[IX", "']' missing"},
        {"[IX+1", "']' missing"},
        {"[]", "Syntax Error"},
        {"[UB[IX]]", "ARRAY variables not supported within ARRAY variables"},
        {"[TB[1]+1]", "ARRAY variables not supported within ARRAY variables"},
    };
    for (const auto& [text, message] : loads) {
        set_line(text);
        cx.word_buf = "TB";
        cx.current_operand.type = WORD;
        load_array_element(cx, BYTE, "VX", 0);
        EXPECT_EQ(host.messages.size(), 1u) << text;
        EXPECT_EQ(error_text(), message) << text;
        EXPECT_EQ(cx.current_operand.type, WORD) << text;
    }
    set_line("[IX]");
    cx.word_buf.clear();
    load_array_element(cx, BYTE, "VX", 0);
    EXPECT_EQ(error_text(), "Syntax Error");

    // The element store, with the array in current_operand.
    for (const auto& [text, message] : {std::pair{"IX]", "'[' missing"}, {"[IX", "']' missing"},
                                        {"[UB[1]]", "ARRAY variables not supported within ARRAY variables"}}) {
        set_line(text);
        resolve_operand(cx, 1, "TB");
        store_array_element(cx, BYTE, "PP0", 0);
        EXPECT_EQ(host.messages.size(), 1u) << text;
        EXPECT_EQ(error_text(), message) << text;
    }
}

}  // namespace
}  // namespace kivo
