// BUSOUT, BUSIN and the BUSIN function: exact lines per control, address and
// item form (address sizes, last-byte calls, texts), request flags and the
// refusals, on the 16F84.
#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/core/operand_kind.h"
#include "compiler/statements/bus_io.h"
#include "compiler/statements/statements.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo::test {
namespace {

using StatementFn = void (*)(CompileContext&);

// A row is one statement with its operand text. Refusal rows leave lines empty because the test
// compares output only when error is empty, so whatever a refused statement wrote before it
// stopped is not pinned here.
struct BusCase {
    StatementFn compile;
    const char* operands;
    const char* lines;  // tab_lines notation
    const char* error;  // "" when none
};

// The first row shows the scheme: $A0 is the control byte 160, 16 fits one address byte, VAL and 5
// are items, and only the last item goes through Busout2. Constants of 256 and more take two
// bytes, high byte first: 300 is 1 * 256 + 44, so 1 and then 44 are sent. WORD variables follow
// the same order, CNTH before CNT. VAL + 1 also goes out as two bytes, since the carry of the
// addition is rotated into PP7H: VAL = 255 sends 1 and then 0.
const BusCase kCases[] = {
    // the examples
    {compile_busout, "$A0, 16, [VAL, 5]",
     "Movlw 160;F@C Busout;Movlw 16;F@C Busout;Mov@fw VAL;F@C Busout;Movlw 5;F@C Busout2", ""},
    {compile_busin, "$A0, 16, [VAL]", "Movlw 160;F@C Busout;Movlw 16;F@C Busout;F@C Busin2;Mov@wf VAL", ""},
    // control byte kinds
    {compile_busout, "0, [VAL]", "Clrw;F@C Busout;Mov@fw VAL;F@C Busout2", ""},
    {compile_busout, "CTRL, [VAL]", "Mov@fw CTRL;F@C Busout;Mov@fw VAL;F@C Busout2", ""},
    {compile_busout, "CNT, [VAL]", "Mov@fw CNT;F@C Busout;Mov@fw VAL;F@C Busout2", ""},
    {compile_busout, "FLAGS.1, [VAL]", "Clrw;Btf@sc FLAGS,1;Movlw 1;F@C Busout;Mov@fw VAL;F@C Busout2", ""},
    {compile_busout, "BUF[1], [VAL]", "Mov@fw BUF#1;F@C Busout;Mov@fw VAL;F@C Busout2", ""},
    // address sizes
    {compile_busout, "$A0, 255, [VAL]", "Movlw 160;F@C Busout;Movlw 255;F@C Busout;Mov@fw VAL;F@C Busout2", ""},
    {compile_busout, "$A0, 256, [VAL]",
     "Movlw 160;F@C Busout;Movlw 1;F@C Busout;Clrw;F@C Busout;Mov@fw VAL;F@C Busout2", ""},
    {compile_busout, "$A0, CTRL, [VAL]", "Movlw 160;F@C Busout;Mov@fw CTRL;F@C Busout;Mov@fw VAL;F@C Busout2", ""},
    {compile_busout, "$A0, CNT, [VAL]",
     "Movlw 160;F@C Busout;Mov@fw CNTH;F@C Busout;Mov@fw CNT;F@C Busout;Mov@fw VAL;F@C Busout2", ""},
    {compile_busout, "$A0, FLAGS.2, [VAL]",
     "Movlw 160;F@C Busout;Clrw;Btf@sc FLAGS,2;Movlw 1;F@C Busout;Mov@fw VAL;F@C Busout2", ""},
    {compile_busin, "$A0, 256, [VAL]",
     "Movlw 160;F@C Busout;Movlw 1;F@C Busout;Clrw;F@C Busout;F@C Busin2;Mov@wf VAL", ""},
    // no address
    {compile_busout, "$A0, [VAL]", "Movlw 160;F@C Busout;Mov@fw VAL;F@C Busout2", ""},
    {compile_busin, "$A0, [VAL, CTRL]", "Movlw 160;F@C Busout;F@C Busin;Mov@wf VAL;F@C Busin2;Mov@wf CTRL", ""},
    // BUSOUT items
    {compile_busout, "$A0, 0, [\"AB\", \"CD\"]",
     "Movlw 160;F@C Busout;Clrw;F@C Busout;Movlw 'A';F@C Busout;Movlw 'B';F@C Busout;Movlw 'C';F@C Busout;"
     "Movlw 'D';F@C Busout2", ""},
    {compile_busout, "$A0, 0, [\"a'b\"]",
     "Movlw 160;F@C Busout;Clrw;F@C Busout;Movlw 'a';F@C Busout;Movlw '\\'';F@C Busout;Movlw 'b';F@C Busout2", ""},
    {compile_busout, "$A0, 0, [\"\\\"]", "Movlw 160;F@C Busout;Clrw;F@C Busout;Movlw '\\\\';F@C Busout2", ""},
    {compile_busout, "$A0, 0, [\"\", VAL]", "Movlw 160;F@C Busout;Clrw;F@C Busout;Mov@fw VAL;F@C Busout2", ""},
    {compile_busout, "$A0, 0, [300]", "Movlw 160;F@C Busout;Clrw;F@C Busout;Movlw 1;F@C Busout;Movlw 44;F@C Busout2", ""},
    {compile_busout, "$A0, 0, [CNT, FLAGS.0]",
     "Movlw 160;F@C Busout;Clrw;F@C Busout;Mov@fw CNTH;F@C Busout;Mov@fw CNT;F@C Busout;"
     "Clrw;Btf@sc FLAGS,0;Movlw 1;F@C Busout2", ""},
    {compile_busout, "$A0, 0, [BUF[0], BUF[1] ]",
     "Movlw 160;F@C Busout;Clrw;F@C Busout;Mov@fw BUF#0;F@C Busout;Mov@fw BUF#1;F@C Busout2", ""},
    {compile_busout, "$A0, 0, [VAL + 1]",
     "Movlw 160;F@C Busout;Clrw;F@C Busout;Movlw 1;Addwf@W VAL;Mov@wf PP7;Clr@F PP7H;Rlf@F PP7H;"
     "Mov@fw PP7H;F@C Busout;Mov@fw PP7;F@C Busout2", ""},
    // BUSIN items
    {compile_busin, "$A0, 0, [BUF[0], BUF[1]]",
     "Movlw 160;F@C Busout;Clrw;F@C Busout;F@C Busin;Mov@fw PP2;Mov@wf BUF#0;F@C Busin2;Mov@fw PP2;Mov@wf BUF#1", ""},
    {compile_busin, "$A0, 0, [CNT]", "Movlw 160;F@C Busout;Clrw;F@C Busout;F@C Busin;Mov@wf CNTH;F@C Busin2;Mov@wf CNT", ""},
    {compile_busin, "$A0, 0, [CNT, VAL]",
     "Movlw 160;F@C Busout;Clrw;F@C Busout;F@C Busin;Mov@wf CNTH;F@C Busin;Mov@wf CNT;F@C Busin2;Mov@wf VAL", ""},
    {compile_busin, "$A0, 0, [FLAGS.4]", "Movlw 160;F@C Busout;Clrw;F@C Busout;F@C Busin2;Wreg_Bit FLAGS,4", ""},
    {compile_busin, "$A0, 0, [20]", "Movlw 160;F@C Busout;Clrw;F@C Busout;F@C Busin2;Mov@wf 20", ""},
    {compile_busin, "$A0, 0, [300]", "Movlw 160;F@C Busout;Clrw;F@C Busout;F@C Busin;Mov@wf 1;F@C Busin2;Mov@wf 44", ""},
    // refusals
    {compile_busout, "", "", "Syntax Error"},
    {compile_busout, "$A0 [VAL]", "", "Comma missing"},
    {compile_busout, "$A0, 16 [VAL]", "", "Comma missing"},
    {compile_busout, "$A0, 16, VAL", "", "'[' missing"},
    {compile_busout, "$A0, 16, [VAL", "", "']' missing"},
    {compile_busout, "$A0, 16, [VAL,", "", "']' missing"},
    {compile_busout, "$A0, 16, [VAL VAL]", "", "Comma missing"},
    {compile_busout, "$A0, 16, [ ]", "", "Syntax Error"},
    {compile_busin, "$A0, 16, [VAL + 1]", "", "Syntax Error"},
    {compile_busin, "$A0, 16, [STR VAL]", "", "Must be a BYTE ARRAY variable for STR directive"},
    {compile_busout, "$A0, 16, [STR VAL]", "", "Must be a BYTE array variable for STR directive"},
    {compile_busout, "$A0, 16, [STR BUF\\CNT]", "", "Must be a constant value for STR length"},
    {compile_busin, "$A0, 16, [STR BUF\\]", "", "Syntax Error"},
};

// The variables cover the operand kinds of the tables: bytes, a word, a byte used for its bits and
// a four-element byte array. The device is loaded before anything is declared.
struct BusFixture : ExpressionFixture {
    BusFixture() {
        load_device("16F84");
        dim("VAL", BYTE);
        dim("CTRL", BYTE);
        dim("CNT", WORD);
        dim("FLAGS", BYTE);
        // The array has its own entry with size 4, and each element gets a BYTE entry named BUF#0
        // to BUF#3, the names the expected lines use. The loop moves next_free_address on by one
        // for each element.
        add_variable("BUF", BYTE_ARRAY, cx.variables.next_free_address, 4);
        for (int i = 0; i < 4; ++i) add_variable("BUF#" + std::to_string(i), BYTE, cx.variables.next_free_address++);
    }
};

TEST(BusStatements, LinesAndRefusals) {
    for (const BusCase& c : kCases) {
        // A new fixture for every row keeps messages, output lines and request flags of one
        // statement out of the next.
        BusFixture f;
        f.set_line(c.operands);
        c.compile(f.cx);
        EXPECT_EQ(f.error_text(), c.error) << c.operands;
        // The message is compared for every row, so an accepted row also proves that no error was
        // raised; its lines must then match completely and in order.
        if (*c.error == '\0') {
            EXPECT_EQ(f.output(), tab_lines(c.lines)) << c.operands;
        }
    }
}

// The function always sends the address and reads by the destination kind.
TEST(BusStatements, BusinFunction) {
    // kind, dest and bit stand for the destination that the caller of the function would pass. The
    // bit number shows up in the expected lines only for a BIT destination; the other rows pass 0.
    struct Case {
        const char* operands;
        int kind;
        const char* dest;
        int bit;
        const char* lines;
    };
    // The destination decides how many bytes are read. A WORD takes two, the high byte through
    // Busin into CNTH and the low byte through Busin2 into CNT. WREG and BYTE_ARRAY end right
    // after Busin2 with no store, so the byte stays in W for the caller. The address follows the
    // rules of the statements: 255 is one byte, 300 is sent as 1 and 44, and the WORD variable CNT
    // as two bytes.
    const Case cases[] = {
        {"$A0, 16", BYTE, "VAL", 0, "Movlw 160;F@C Busout;Movlw 16;F@C Busout;F@C Busin2;Mov@wf VAL"},
        {"$A0, 300", BYTE, "VAL", 0,
         "Movlw 160;F@C Busout;Movlw 1;F@C Busout;Movlw 44;F@C Busout;F@C Busin2;Mov@wf VAL"},
        {"$A0, 255", WORD, "CNT", 0,
         "Movlw 160;F@C Busout;Movlw 255;F@C Busout;F@C Busin;Mov@wf CNTH;F@C Busin2;Mov@wf CNT"},
        {"$A0, CNT", BIT, "FLAGS", 5,
         "Movlw 160;F@C Busout;Mov@fw CNTH;F@C Busout;Mov@fw CNT;F@C Busout;F@C Busin2;Wreg_Bit FLAGS,5"},
        {"CTRL, VAL", WREG, "NONE", 0, "Mov@fw CTRL;F@C Busout;Mov@fw VAL;F@C Busout;F@C Busin2"},
        {"$A0, 1", BYTE_ARRAY, "PP7", 0, "Movlw 160;F@C Busout;Movlw 1;F@C Busout;F@C Busin2"},
    };
    for (const Case& c : cases) {
        BusFixture f;
        f.set_line(c.operands);
        compile_busin_function(f.cx, c.kind, c.dest, c.bit);
        EXPECT_EQ(f.error_text(), "") << c.operands;
        EXPECT_EQ(f.output(), tab_lines(c.lines)) << c.operands;
        // The flag is checked for every destination kind, including those that store nothing,
        // because the Busin2 call is written for them too.
        EXPECT_TRUE(f.cx.pass.request.need_busin) << c.operands;
    }
}

// Two fixtures are needed because the request flags live in the context's pass state: a flag set
// by one statement would still be set when the other is checked.
TEST(BusStatements, RequestFlags) {
    BusFixture out;
    out.set_line("$A0, [VAL]");
    compile_busout(out.cx);
    EXPECT_TRUE(out.cx.pass.request.need_busout);
    EXPECT_FALSE(out.cx.pass.request.need_busin);
    BusFixture in;
    in.set_line("$A0, [VAL]");
    compile_busin(in.cx);
    EXPECT_TRUE(in.cx.pass.request.need_busin);
}

// BUSOUT with STR sends each element through Busout and then ends the
// transfer with B@stop; a following item opens a new transfer. BUSIN reads
// each element through Busin.
TEST(BusStatements, StrItems) {
    BusFixture out;
    out.set_line("$A0, 0, [STR BUF\\4, VAL]");
    compile_busout(out.cx);
    EXPECT_EQ(out.error_text(), "");
    auto lines = out.output();
    // The comparison from the first B@stop to the end of the output is exact, so it also proves
    // that there is no second stop and that VAL, as the closing item, goes through Busout2.
    const auto stop = std::find(lines.begin(), lines.end(), "\tF@C B@stop");
    ASSERT_NE(stop, lines.end());
    EXPECT_EQ(std::vector<std::string>(stop, lines.end()),
              (std::vector<std::string>{"\tF@C B@stop", "\tMov@fw VAL", "\tF@C Busout2"}));
    // Three is the least possible count: the control byte, the address byte and one call for the
    // array elements. The bound leaves open whether the elements are sent by a loop or by one call
    // each.
    EXPECT_GE(std::count(lines.begin(), stop, std::string("\tF@C Busout")), 3);

    // An array that closes the list ends the transfer with its last element
    // read through Busin2; one followed by another item does not.
    struct Case {
        // Only the closing lines are compared, so a row does not depend on how the earlier
        // elements are read. The \1 row reaches back to the address byte and shows that a single
        // element is read by Busin2 at once, with no Busin before it.
        const char* operands;
        std::vector<std::string> tail;
    };
    // The length after the backslash picks the last element: \2 ends at BUF#1. Without a length
    // the whole array is read, and \9 on this array of four also ends at BUF#3, so a length beyond
    // the array is cut to its size.
    for (const Case& c : {Case{"$A0, 0, [STR BUF]", {"\tF@C Busin2", "\tMov@wf BUF#3"}},
                          Case{"$A0, 0, [STR BUF\\2 ]", {"\tF@C Busin2", "\tMov@wf BUF#1"}},
                          Case{"$A0, 0, [STR BUF\\1]", {"\tClrw", "\tF@C Busout", "\tF@C Busin2", "\tMov@wf BUF#0"}},
                          Case{"$A0, 0, [STR BUF\\9]", {"\tF@C Busin2", "\tMov@wf BUF#3"}},
                          Case{"$A0, 0, [STR BUF, VAL]", {"\tF@C Busin2", "\tMov@wf VAL"}}}) {
        BusFixture in;
        in.set_line(c.operands);
        compile_busin(in.cx);
        EXPECT_EQ(in.error_text(), "") << c.operands;
        // This assignment invalidates the iterator stop from the BUSOUT half, so stop must not be
        // used from here on.
        lines = in.output();
        // Without this check, output shorter than the tail would put the start of the range below
        // before the first line.
        ASSERT_GE(lines.size(), c.tail.size());
        EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(c.tail.size()), lines.end()), c.tail)
            << c.operands;
        // One Busin2 in the whole output means that all earlier bytes use Busin. In the row with
        // VAL after the array, that single call belongs to VAL, so the array did not end the
        // transfer.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("\tF@C Busin2")), 1) << c.operands;
    }
}

}  // namespace
}  // namespace kivo::test
