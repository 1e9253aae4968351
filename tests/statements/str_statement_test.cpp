// STR as the dispatcher hands it over: the list form's element stores (texts,
// values, the element counter and its limit), the copy loop for arrays inside
// one bank and for an array DIM split across a bank gap, and the refusals.
#include "compiler/statements/str_statement.h"

#include <gtest/gtest.h>

#include "compiler/core/dim.h"
#include "compiler/statements/statements.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

// On the 16F84: byte V, word W1, bit F (bit 1 of V), arrays AR[5] and BR[8],
// a one-byte array ONE[1], the constant K = 7. On the 16F877 SP[12] runs from
// the end of bank 0 into bank 1 and AR[5] lies in bank 0.
struct StrTest : ::testing::Test, test::ExpressionFixture {
    void set_up(const std::string& device = "16F84") {
        load_device(device);
        dim("V", BYTE);
        dim("W1", WORD);
        add_variable("F", BIT, 0, 1, "_V");
        add_constant("K", 7);
        if (device == "16F84") {
            declare_byte_array(cx, "AR", 5);
            declare_byte_array(cx, "BR", 8);
            declare_byte_array(cx, "ONE", 1);
        } else {
            declare_byte_array(cx, "AR", 5);
            cx.variables.next_free_address = cx.device.info.bank0_end - 7;
            declare_byte_array(cx, "SP", 12);
        }
        cx.asmlist.clear();
    }

    Lines str(const std::string& statement) {
        set_line(statement, 3);
        cx.command_word = "STR";
        cx.pass.labels.block_counter = 1;
        cx.pass.variables.nvar_counter = 7;
        cx.asmlist.clear();
        compile_str(cx);
        return output();
    }

    std::string nvar_line() const {
        return "N@VAR7 = " + std::to_string(cx.variables.next_free_address);
    }
};

struct Case {
    const char* statement;
    Lines lines;
    const char* error;  // "" for none
};

TEST_F(StrTest, ListFormStoresEachElement) {
    set_up();
    const Case cases[] = {
        // W is loaded once per run of equal characters.
        {"STR AR = \"Hello\"",
         {"\tMovlw 'H'", "\tMov@wf AR#0", "\tMovlw 'e'", "\tMov@wf AR#1", "\tMovlw 'l'", "\tMov@wf AR#2",
          "\tMov@wf AR#3", "\tMovlw 'o'", "\tMov@wf AR#4"},
         ""},
        {"STR AR = \"a'\\\"", {"\tMovlw 'a'", "\tMov@wf AR#0", "\tMovlw '\\''", "\tMov@wf AR#1", "\tMovlw '\\\\'",
                               "\tMov@wf AR#2"}, ""},
        // A text and values share the element counter.
        {"STR AR = \"ab\", V, W1, F, 0, K",
         {"\tMovlw 'a'", "\tMov@wf AR#0", "\tMovlw 'b'", "\tMov@wf AR#1", "\tMov@fw _V", "\tMov@wf AR#2",
          "\tMov@fw W1", "\tMov@wf AR#3", "\tClrw", "\tBtf@sc _V,1", "\tMovlw 1", "\tMov@wf AR#4"},
         "Too many values for the length of the ARRAY"},
        {"STR AR = 13, K, BR[V], BR[2], \"\"",
         {"\tMovlw 13", "\tMov@wf AR#0", "\tMovlw 7", "\tMov@wf AR#1", "\tMov@fw _V", "\tAddlw BR", "\tMovwf FSR",
          "\tMovfw INDF", "\tMov@wf AR#2", "\tMov@fw BR#2", "\tMov@wf AR#3"},
         ""},
        // Exactly the element count fills the array; one more is refused.
        {"STR ONE = \"x\"", {"\tMovlw 'x'", "\tMov@wf ONE#0"}, ""},
        {"STR ONE = \"xy\"", {"\tMovlw 'x'", "\tMov@wf ONE#0", "\tMovlw 'y'"},
         "Too many values for the length of the ARRAY"},
        {"STR ONE = 1, 2", {"\tMovlw 1", "\tMov@wf ONE#0"}, "Too many values for the length of the ARRAY"},
        {"STR AR = 1 : V = 2", {"\tMovlw 1", "\tMov@wf AR#0"}, ""},
        {"STR AR = 1,", {"\tMovlw 1", "\tMov@wf AR#0"}, ""},
        {"STR AR = 1 2", {"\tMovlw 1", "\tMov@wf AR#0"}, "Comma missing"},
        {"STR AR = \"ab", {"\tMovlw 'a'", "\tMov@wf AR#0", "\tMovlw 'b'", "\tMov@wf AR#1"}, "End Quote Expected"},
        {"STR V = 1", {}, "Syntax Error"},
        {"STR", {}, "Syntax Error"},
        {"STR AR 1", {}, "Operator missing"},
        {"STR AR = 1, ,", {"\tMovlw 1", "\tMov@wf AR#0"}, "Syntax Error"},
    };
    for (const auto& c : cases) {
        const Lines out = str(c.statement);
        if (*c.error) {
            ASSERT_EQ(host.messages.size(), 1u) << c.statement;
            EXPECT_EQ(error_text(), c.error) << c.statement;
        } else {
            EXPECT_TRUE(host.messages.empty()) << c.statement << ": " << error_text();
        }
        EXPECT_EQ(out, c.lines) << c.statement;
    }
}

TEST_F(StrTest, CopyLoopInsideOneBank) {
    set_up();
    const std::string first_use = nvar_line();  // the temporary is declared once
    const Lines loop_of_5 = {"\tClr@F N@VAR7",   "Mv@lab2 R@B",     "\tMov@fw N@VAR7",
                             "\tAddlw BR",       "\tMovwf FSR",      "\tMovfw INDF",    "\tMov@wf PP7",
                             "\tMov@fw N@VAR7",  "\tAddlw AR",       "\tMovwf FSR",     "\tMov@fw PP7",
                             "\tMovwf INDF",     "\tIncf@F N@VAR7",  "\tMov@fw N@VAR7", "\tSublw 5",
                             "\tT@G 0,STATUS,2,Mv@lab2"};
    // Without a count the destination's element count, also from a longer source.
    Lines first = loop_of_5;
    first.insert(first.begin(), first_use);
    EXPECT_EQ(str("STR AR = STR BR"), first);
    EXPECT_TRUE(host.messages.empty()) << error_text();
    Lines loop_of_3 = loop_of_5;
    loop_of_3[14] = "\tSublw 3";
    EXPECT_EQ(str("STR AR = STR BR\\3"), loop_of_3);
    EXPECT_EQ(str("STR AR = STR BR \\ 3"), loop_of_3);
    EXPECT_TRUE(host.messages.empty()) << error_text();
    // A copy item in a list starts again at element 0; the counter goes on after it.
    Lines mixed = {"\tMovlw 9", "\tMov@wf AR#0"};
    mixed.insert(mixed.end(), loop_of_3.begin(), loop_of_3.end());
    mixed.insert(mixed.end(), {"\tMovlw 8", "\tMov@wf AR#1"});
    EXPECT_EQ(str("STR AR = 9, STR BR\\3, 8"), mixed);
    EXPECT_TRUE(host.messages.empty()) << error_text();
}

TEST_F(StrTest, CopyThroughTheLibraryAcrossABankGap) {
    set_up("16F877");
    const std::string first_use = nvar_line();
    const Lines out = str("STR SP = STR AR");
    EXPECT_TRUE(host.messages.empty()) << error_text();
    // AR has only 5 elements: the copy stops at the source's end.
    const Lines expected = {first_use,         "\tClr@F N@VAR7",  "Mv@lab2 R@B",     "\tMov@fw N@VAR7",
                            "\tAddlw AR",      "\tMovwf FSR",     "\tMovfw INDF",    "\tMov@wf PP7",
                            "\tMovlw SP",      "\tMov@wf GEN4",   "\tMov@fw N@VAR7", "\tMov@wf GEN4H",
                            "\tMov@fw PP7",    "\tF@C put@array", "\tIncf@F N@VAR7", "\tMov@fw N@VAR7",
                            "\tSublw 5",       "\tT@G 0,STATUS,2,Mv@lab2"};
    EXPECT_EQ(out, expected);
    EXPECT_EQ(cx.pass.request.need_put_array, 1);
}

TEST_F(StrTest, CopyRefusals) {
    set_up();
    const Case cases[] = {
        {"STR AR = STR V", {}, "Must be a BYTE ARRAY variable for STR directive"},
        {"STR AR = STR", {}, "Syntax Error"},
        {"STR AR = STR BR\\", {}, "Syntax Error"},
        {"STR AR = STR BR\\V", {}, "Must be a constant value for STR length"},
        // The loop must stay inside both arrays.
        {"STR AR = STR BR\\6", {}, "STR length must be 1 up to the length of the ARRAY"},
        {"STR BR = STR AR\\6", {}, "STR length must be 1 up to the length of the ARRAY"},
        {"STR AR = STR BR\\0", {}, "STR length must be 1 up to the length of the ARRAY"},
    };
    for (const auto& c : cases) {
        const Lines out = str(c.statement);
        ASSERT_EQ(host.messages.size(), 1u) << c.statement;
        EXPECT_EQ(error_text(), c.error) << c.statement;
        EXPECT_EQ(out, c.lines) << c.statement;
    }
}

}  // namespace
}  // namespace kivo
