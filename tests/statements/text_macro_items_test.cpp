// Character items of PRINT, RSOUT and SEROUT: a user macro used as the
// character (its return macro stores the value into PP2 and leaves it in W,
// so the character routine is called straight after it), and SEROUT's
// constants, of which one byte, the low one, goes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/statements/text_statement_fixture.h"

namespace kivo::test {
namespace {

std::string unused_positions() {
    std::string text = "0";
    for (int pos = 2; pos <= 15; ++pos) text += ",0";
    return text;
}

TEST(TextMacroItems, MacroCharacterItemCallsTheRoutineAfterTheMacro) {
    TextStatementFixture f;
    f.cx.macros.names = {"GETX"};
    f.cx.pass.macro_params_on = true;
    const std::string into_pp2 = "Variable RETURN_TYPE=0,RETURN_VAR=PP2,PRM_C=0";
    const std::string call = "\tGETX  " + unused_positions();
    const std::string serout_head[] = {"\tMovlw 6", "\tMov@wf GEN", "\tMovlw 1", "\tMov@wf GENH", "\tMovlw 84",
                                       "\tMov@wf PP5", "\tClr@F PP5H", "\tClr@F GEN3", "\tClr@F GEN3H"};
    struct Case {
        const char* statement;
        Lines head;  // the lines before the channel bit
        int bit;
        const char* routine;
    };
    const Case cases[] = {
        {"RSOUT {GETX}", {}, 6, "Rsout"},
        {"PRINT {GETX}", {}, 7, "Print"},
        {"SEROUT PORTB.0, 84, [{GETX}]", Lines(std::begin(serout_head), std::end(serout_head)), 5, "Serout"},
    };
    for (const Case& c : cases) {
        const std::string channel = "\tBs@f BPFH," + std::to_string(c.bit);
        Lines expected = c.head;
        for (const std::string& l : {channel, into_pp2, call, into_pp2, channel, "\tF@C " + std::string(c.routine),
                                     std::string("\tClr@F BPFH")})
            expected.push_back(l);
        EXPECT_EQ(f.compile(c.statement), expected) << c.statement;
        EXPECT_EQ(f.error_text(), "") << c.statement;
    }
}

// Without MACRO_PARAMS a character or number item is the call alone, with no
// counter lines: the item takes what the body leaves. A value that would have
// to be stored into a variable still needs MACRO_PARAMS.
TEST(TextMacroItems, MacroItemsWithoutMacroParamsTakeWhatTheBodyLeaves) {
    TextStatementFixture f;
    f.cx.macros.names = {"GETX"};
    const Lines out = f.compile("RSOUT {GETX}, DEC {GETX}");
    EXPECT_EQ(f.error_text(), "");
    EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const std::string& l) { return l.rfind("\tGETX ", 0) == 0; }), 2);
    EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const std::string& l) { return l.find("RETURN_") != std::string::npos; }), 0);
    f.compile("X = GETX");
    EXPECT_EQ(f.error_text(),
              "Macro 'GETX' used as a function needs MACRO_PARAMS ON: without it the value is stored nowhere");
}

TEST(TextMacroItems, SeroutConstantSendsItsLowByte) {
    TextStatementFixture f;
    const struct {
        const char* value;
        Lines load;
    } cases[] = {{"321", {"\tMovlw 65"}}, {"256", {"\tClrw"}}, {"BIG", {"\tMovlw 44"}}, {"65", {"\tMovlw 65"}}};
    for (const auto& c : cases) {
        const Lines out = f.compile(std::string("SEROUT PORTB.0, 84, [") + c.value + "]");
        ASSERT_GE(out.size(), 3u) << c.value;
        EXPECT_EQ(Lines(out.end() - 3, out.end() - 2), c.load) << c.value;
        EXPECT_EQ(out[out.size() - 2], "\tF@C Serout") << c.value;
    }
}

}  // namespace
}  // namespace kivo::test
