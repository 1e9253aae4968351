// The operand builder of PIC instructions written as statements, called as the
// dispatcher calls it (line_pos behind the mnemonic), on a 16F84 with a byte
// COUNT, a word TOTAL, a bit READY (bit 2 of FLAGS) and the constant FLAG = 5.
#include <gtest/gtest.h>

#include "compiler/core/instruction_operand.h"
#include "compiler/core/variable_table.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo {
namespace {

struct OperandTest : ::testing::Test, test::ExpressionFixture {
    OperandTest() {
        load_device();
        dim("COUNT", BYTE);
        dim("FLAGS", BYTE);
        dim("TOTAL", WORD);
        add_variable("READY", BIT, 0, 2, "FLAGS");
        add_constant("FLAG", 5);
    }
};

struct Case {
    const char* line;  // mnemonic and operand
    int kind;
    const char* operand;
    const char* rest;   // what is left at line_pos
    const char* error;
};

TEST_F(OperandTest, Kinds) {
    const std::string count = std::to_string(lookup_variable_address(cx, "COUNT"));
    const Case cases[] = {
        {"MOVLW -5", 0, "-5", "", ""},
        {"MOVLW +7 : NOP", 0, "+7", ": NOP", ""},
        {"MOVLW HIGH 300 + 1", 0, "HIGH 301", "", ""},
        {"MOVLW FLAG * 2 junk", 0, "10", "", ""},  // the rest of the statement is ignored
        {"INCF TOTAL,F", 1, "TOTAL", "F", ""},     // a WORD is its low byte
        {"CLRF COUNT", 1, "COUNT", "", ""},
        {"ADDWF 12 , W", 1, "12", " W", ""},
        {"INCF READY,F", 1, "", "", "BIT type variables are not compatible with this mnemonic"},
        {"INCF NOSUCH,F", 1, "NOSUCH", "", " Variable ' NOSUCH ' not defined"},
        {"BSF PORTB.3", 2, "PORTB,3", "", ""},
        {"BSF READY", 2, "FLAGS,2", "", ""},
        {"BCF STATUS,Z", 2, "STATUS,Z", "", ""},
        {"BCF COUNT,7 : NOP", 2, "COUNT,7", " : NOP", ""},
        {"BCF COUNT,$3", 2, "COUNT,3", "", ""},
        {"BCF COUNT,FLAG", 2, "COUNT,5", "", ""},
        {"BCF COUNT,OTHER", 2, "COUNT,OTHER", "", ""},  // an assembler symbol
        {"BCF COUNT,TOTAL", 2, "", "", "Cannot assign a variable as a BIT"},
        {"BCF COUNT 1", 2, "", "", "Comma missing"},
        // One message for an undefined register, not a second one for the comma.
        {"BCF NOSUCH,1", 2, "NOSUCH", "", " Variable ' NOSUCH ' not defined"},
    };
    for (const Case& c : cases) {
        set_line(c.line);
        cx.word_buf.clear();
        cx.line_pos = static_cast<int>(std::string(c.line).find(' '));
        build_instruction_operand(cx, c.kind);
        EXPECT_EQ(error_text(), c.error) << c.line;
        EXPECT_EQ(host.messages.size(), *c.error ? 1u : 0u) << c.line;
        if (*c.error == '\0' || *c.operand) {
            EXPECT_EQ(cx.word_buf, c.operand) << c.line;
        }
        if (*c.error == '\0') {
            EXPECT_EQ(cx.line_buf.substr(static_cast<std::size_t>(cx.line_pos)), c.rest) << c.line;
        }
    }
    set_line("MOVLW COUNT");
    cx.line_pos = 5;
    build_instruction_operand(cx, 0);
    EXPECT_EQ(cx.word_buf, count);  // a variable's name is its RAM address
}

}  // namespace
}  // namespace kivo
