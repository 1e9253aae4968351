// ADIN: the channel forms, the destination kinds by result width, the width
// taken from the device when DECLARE ADIN_RES gave none, and the refusal of a
// device without converter.
#include <gtest/gtest.h>

#include "compiler/core/operand_kind.h"
#include "compiler/statements/adc.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo::test {
namespace {

// Symbols for the channel and destination forms, on a device with a converter unless the test
// names another. BUF is entered as an array and also as BUF#0 to BUF#3, because a constant index
// such as BUF[1] compiles to the element's own symbol.
struct AdcFixture : ExpressionFixture {
    explicit AdcFixture(const char* device = "16F877") {
        load_device(device);
        dim("CH", BYTE);
        dim("VAL", BYTE);
        dim("CNT", WORD);
        dim("FLAGS", BYTE);
        add_variable("BUF", BYTE_ARRAY, cx.variables.next_free_address, 4);
        for (int i = 0; i < 4; ++i) add_variable("BUF#" + std::to_string(i), BYTE, cx.variables.next_free_address++);
    }
};

TEST(AdinFunction, LinesByChannelWidthAndDestination) {
    struct Case {
        const char* channel;
        int adin_res;
        int kind;
        const char* dest;
        int bit;
        const char* lines;
    };
    // A WORD takes its high byte from PP7H at width 10 and has it cleared at width 8. A bit
    // channel becomes 0 or 1 in W, and a word channel gives only its low byte. For BYTE_ARRAY and
    // WREG no store follows the call.
    const Case cases[] = {
        {"0", 0, WORD, "CNT", 0, "Clrw;F@C rd@ad;Mov@wf CNT;Mov@fw PP7H;Mov@wf CNTH"},
        {"3", 10, WORD, "CNT", 0, "Movlw 3;F@C rd@ad;Mov@wf CNT;Mov@fw PP7H;Mov@wf CNTH"},
        {"CH", 8, WORD, "CNT", 0, "Mov@fw CH;F@C rd@ad;Mov@wf CNT;Clr@F CNTH"},
        {"CNT", 8, BYTE, "VAL", 0, "Mov@fw CNT;F@C rd@ad;Mov@wf VAL"},
        {"FLAGS.2", 10, BIT, "FLAGS", 7, "Clrw;Btf@sc FLAGS,2;Movlw 1;F@C rd@ad;Wreg_Bit FLAGS,7"},
        {"BUF[1]", 10, BYTE_ARRAY, "PP7", 0, "Mov@fw BUF#1;F@C rd@ad"},
        {"CH + 1", 10, WREG, "NONE", 0, "Incf@W CH;F@C rd@ad"},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case, since output, request flags and the width would otherwise
        // carry over.
        AdcFixture f;
        f.cx.pass.declare_settings.adin_res = c.adin_res;
        f.set_line(c.channel);
        // Set beforehand so the check below shows that compiling the channel leaves the caller's
        // operand type intact.
        f.cx.current_operand.type = NUMBER;
        compile_adin_function(f.cx, c.kind, c.dest, c.bit);
        EXPECT_EQ(f.error_text(), "") << c.channel;
        EXPECT_EQ(f.output(), tab_lines(c.lines)) << c.channel << " res " << c.adin_res;
        EXPECT_EQ(f.cx.current_operand.type, NUMBER) << c.channel;
        EXPECT_TRUE(f.cx.pass.request.need_rd_ad) << c.channel;
        // The library writer sees the width the function used.
        EXPECT_EQ(f.cx.pass.declare_settings.adin_res, c.adin_res ? c.adin_res : 10) << c.channel;
    }
}

TEST(AdinFunction, Refusals) {
    // The refusal must come before the library routine is requested or a line is written.
    AdcFixture none("16F84");
    none.set_line("0");
    compile_adin_function(none.cx, BYTE, "VAL", 0);
    EXPECT_EQ(none.error_text(), "No A/D Converter on this Device");
    EXPECT_FALSE(none.cx.pass.request.need_rd_ad);
    EXPECT_TRUE(none.output().empty());

    // With a converter present, a missing channel still ends in an error and leaves no partial
    // code.
    AdcFixture empty;
    empty.set_line("");
    compile_adin_function(empty.cx, BYTE, "VAL", 0);
    EXPECT_EQ(empty.error_text(), "Syntax Error");
    EXPECT_TRUE(empty.output().empty());
}

}  // namespace
}  // namespace kivo::test
