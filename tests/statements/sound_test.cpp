// FREQOUT, DTMFOUT and SOUND: exact lines per operand form, request flags and
// every refusal, on the 16F84 (PORTA at 5, PORTB at 6).
#include <gtest/gtest.h>

#include "compiler/statements/statements.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/codegen/expression_fixture.h"

namespace kivo::test {
namespace {

using StatementFn = void (*)(CompileContext&);

// Unlike the table for SHIN and SHOUT, operands is the complete statement line in accepted and
// refused rows alike, and lines includes the pin setup.
struct SoundCase {
    StatementFn compile;
    const char* operands;
    const char* lines;  // tab_lines notation
    const char* error;  // "" when none
};

// The port address goes to GEN and the bit mask to GENH: PORTB.2 gives 6 and 1 << 2 = 4. These are
// macros and not constants because the rows join them to further text as adjacent string literals.
// The closing semicolon separates them from the line that follows.
#define PIN_B2 "Movlw 6;Mov@wf GEN;Movlw 4;Mov@wf GENH;"
#define PIN_A1 "Movlw 5;Mov@wf GEN;Movlw 2;Mov@wf GENH;"
#define PIN_B0 "Movlw 6;Mov@wf GEN;Movlw 1;Mov@wf GENH;"
// The times DTMFOUT uses when none are given: 200 in GEN2 and 50 in GEN4, both with a cleared high
// byte. Either can be left out alone, so the row with an empty first time still loads 200 and
// takes its own 20 for the second.
#define DEFAULT_TIMES "Movlw 200;Mov@wf GEN2;Clr@F GEN2H;Movlw 50;Mov@wf GEN4;Clr@F GEN4H;"

// Word values are split into low and high byte: 1000 = 3 * 256 + 232 and 697 = 2 * 256 + 185.
// FREQOUT puts its second tone in PP7 and then calls fr@outc instead of fr@out1. DTMF digits and
// SOUND values are bytes, so 267 becomes 11 and 300 becomes 44. For VAL + 1 as a time, GEN4H is
// cleared and then rotated left to take in the carry of the addition; the move and the clear in
// between leave the carry alone.
const SoundCase kCases[] = {
    // FREQOUT: one and two tones, value kinds
    {compile_freqout, "PORTB.2, 1000, 440",
     PIN_B2 "Movlw 232;Mov@wf GEN2;Movlw 3;Mov@wf GEN2H;Movlw 184;Mov@wf PP2;Movlw 1;Mov@wf PP2H;F@C fr@out1", ""},
    {compile_freqout, "PORTB.2, 500, 697, 1209",
     PIN_B2 "Movlw 244;Mov@wf GEN2;Movlw 1;Mov@wf GEN2H;Movlw 185;Mov@wf PP2;Movlw 2;Mov@wf PP2H;"
            "Movlw 185;Mov@wf PP7;Movlw 4;Mov@wf PP7H;F@C fr@outc", ""},
    {compile_freqout, "PORTB.2, TIME, VAL",
     PIN_B2 "Mov@fw TIMEH;Mov@wf GEN2H;Mov@fw TIME;Mov@wf GEN2;Mov@fw VAL;Mov@wf PP2;Clr@F PP2H;F@C fr@out1", ""},
    {compile_freqout, "PORTB.2 , 10 , BUF[1] , 256",
     PIN_B2 "Movlw 10;Mov@wf GEN2;Clr@F GEN2H;Mov@fw BUF#1;Mov@wf PP2;Clr@F PP2H;Clr@F PP7;Movlw 1;Mov@wf PP7H;"
            "F@C fr@outc", ""},
    {compile_freqout, "x, 100, 440", "", "Must be a PORT.BIT declaration for the FREQOUT output pin"},
    {compile_freqout, ", 100, 440", "", "Must be a PORT.BIT declaration for the FREQOUT output pin"},
    {compile_freqout, "PORTB.2 100, 440", "", "Comma missing"},
    {compile_freqout, "PORTB.2, 100 440", "", "Comma missing"},
    {compile_freqout, "PORTB.2, , 440", "", "Syntax Error"},
    {compile_freqout, "PORTB.2, 100, WARR", "", "ARRAY variables not supported in FREQOUT"},
    // DTMFOUT: default, given and partly given times
    {compile_dtmfout, "PORTA.1, [1, 2, 3]",
     PIN_A1 DEFAULT_TIMES "Movlw 1;F@C dtmf@o;Movlw 2;F@C dtmf@o;Movlw 3;F@C dtmf@o", ""},
    {compile_dtmfout, "PORTA.1, 100, [0]",
     PIN_A1 "Movlw 100;Mov@wf GEN2;Clr@F GEN2H;Movlw 50;Mov@wf GEN4;Clr@F GEN4H;Clrw;F@C dtmf@o", ""},
    {compile_dtmfout, "PORTA.1, 100, 20, [0]",
     PIN_A1 "Movlw 100;Mov@wf GEN2;Clr@F GEN2H;Movlw 20;Mov@wf GEN4;Clr@F GEN4H;Clrw;F@C dtmf@o", ""},
    {compile_dtmfout, "PORTA.1, , 20, [0]",
     PIN_A1 "Movlw 200;Mov@wf GEN2;Clr@F GEN2H;Movlw 20;Mov@wf GEN4;Clr@F GEN4H;Clrw;F@C dtmf@o", ""},
    {compile_dtmfout, "PORTA.1, TIME, VAL + 1, [15]",
     PIN_A1 "Mov@fw TIMEH;Mov@wf GEN2H;Mov@fw TIME;Mov@wf GEN2;Movlw 1;Addwf@W VAL;Mov@wf GEN4;Clr@F GEN4H;Rlf@F GEN4H;Movlw 15;F@C dtmf@o", ""},
    {compile_dtmfout, "PORTA.1, [VAL, 267, FLAGS.3]",
     PIN_A1 DEFAULT_TIMES "Mov@fw VAL;F@C dtmf@o;Movlw 11;F@C dtmf@o;Clrw;Btf@sc FLAGS,3;Movlw 1;F@C dtmf@o", ""},
    {compile_dtmfout, "PORTA.1, 100 20, [0]", "", "Comma missing"},
    {compile_dtmfout, "PORTA.1, 100, 20 [0]", "", "Comma missing"},
    {compile_dtmfout, "PORTA.1, 100, 20, 0", "", "'[' missing"},
    {compile_dtmfout, "PORTA.1, [1, 2", "", "']' missing"},
    {compile_dtmfout, "PORTA.1, [1 2]", "", "Comma missing"},
    {compile_dtmfout, "PORTA.1, [ ]", "", "Syntax Error"},
    {compile_dtmfout, "PORTA.1, [WARR]", "", "ARRAY variables not supported in DTMFOUT"},
    {compile_dtmfout, "VAL, [1]", "", "Must be a PORT.BIT declaration for the DTMFOUT output pin"},
    // SOUND: pairs, kinds of notes and durations
    {compile_sound, "PORTB.0, [100, 10, 50, 20]",
     PIN_B0 "Movlw 100;Mov@wf PP1;Movlw 10;F@C Noise;Movlw 50;Mov@wf PP1;Movlw 20;F@C Noise", ""},
    {compile_sound, "PORTB.0, [TIME, VAL, BUF[2], 0]",
     PIN_B0 "Mov@fw TIME;Mov@wf PP1;Mov@fw VAL;F@C Noise;Mov@fw BUF#2;Mov@wf PP1;Clrw;F@C Noise", ""},
    {compile_sound, "PORTB.0, [0, 300]", PIN_B0 "Clr@F PP1;Movlw 44;F@C Noise", ""},
    {compile_sound, "PORTB.0, [100]", "", "Comma missing"},
    {compile_sound, "PORTB.0, [100, ]", "", "Syntax Error"},
    {compile_sound, "PORTB.0, 100, 10", "", "'[' missing"},
    {compile_sound, "PORTB.0, [100, 10", "", "']' missing"},
    {compile_sound, "PORTB.0, [100, 10,", "", "']' missing"},
    {compile_sound, "PORTB.0, [100, 10 50, 20]", "", "Comma missing"},
    {compile_sound, "PORTB.0, [WARR, 10]", "", "ARRAY variables not supported in SOUND"},
    {compile_sound, "FLAGS, [1, 1]", "", "Must be a PORT.BIT declaration for the output pin"},
};

// Supplies one operand of each kind: bytes, a word, a byte array with its elements, and WARR,
// which appears only in rows that must be refused.
struct SoundFixture : ExpressionFixture {
    SoundFixture() {
        load_device("16F84");
        dim("VAL", BYTE);
        dim("TIME", WORD);
        dim("FLAGS", BYTE);
        dim("X", BYTE);
        add_variable("BUF", BYTE_ARRAY, cx.variables.next_free_address, 4);
        // Each element needs its own entry because BUF[1] compiles to the name BUF#1. BUF#0 shares
        // the address of BUF, and the loop moves the free address past the array.
        for (int i = 0; i < 4; ++i) add_variable("BUF#" + std::to_string(i), BYTE, cx.variables.next_free_address++);
        add_variable("WARR", WORD_ARRAY, cx.variables.next_free_address, 2);
        cx.variables.next_free_address += 4;
    }
};

TEST(SoundStatements, LinesAndRefusals) {
    for (const SoundCase& c : kCases) {
        SoundFixture f;
        f.set_line(c.operands);
        c.compile(f.cx);
        EXPECT_EQ(f.error_text(), c.error) << c.operands;
        // An error must be reported once. This catches a statement that goes on after a refusal
        // and adds follow-up messages.
        EXPECT_LE(f.host.messages.size(), 1u) << c.operands;
        if (*c.error == '\0') {
            // Lines are compared for accepted rows only; what stays in the output after an error
            // is covered by the next test.
            EXPECT_EQ(f.output(), tab_lines(c.lines)) << c.operands;
        }
    }
}

// Lines compiled before an error stay: both tones ahead of the missing ']'.
TEST(SoundStatements, TonesBeforeAMissingBracketAreKept) {
    SoundFixture f;
    f.set_line("PORTA.1, [1, 2");
    compile_dtmfout(f.cx);
    EXPECT_EQ(f.output(), tab_lines(PIN_A1 DEFAULT_TIMES "Movlw 1;F@C dtmf@o;Movlw 2;F@C dtmf@o"));
}

// Some statements need more than one flag: a single tone sets need_fr_out1 on top of need_fr_out,
// DTMFOUT also needs need_s_o, and SOUND also needs need_rndm.
TEST(SoundStatements, RequestFlags) {
    SoundFixture one, two, dtmf, sound;
    one.set_line("PORTB.2, 1000, 440");
    compile_freqout(one.cx);
    EXPECT_TRUE(one.cx.pass.request.need_fr_out && one.cx.pass.request.need_fr_out1);
    two.set_line("PORTB.2, 500, 697, 1209");
    compile_freqout(two.cx);
    EXPECT_TRUE(two.cx.pass.request.need_fr_out);
    // Two tones use fr@outc, so the flag for the single-tone entry must stay clear.
    EXPECT_FALSE(two.cx.pass.request.need_fr_out1);
    dtmf.set_line("PORTA.1, [1]");
    compile_dtmfout(dtmf.cx);
    EXPECT_TRUE(dtmf.cx.pass.request.need_dtmf_o && dtmf.cx.pass.request.need_s_o);
    sound.set_line("PORTB.0, [1, 1]");
    compile_sound(sound.cx);
    EXPECT_TRUE(sound.cx.pass.request.need_noise && sound.cx.pass.request.need_rndm);
}

// With remarks on and a comment pending, the source line must be written before the statement's
// first instruction, whichever of the three statements is compiled.
TEST(SoundStatements, SourceCommentComesFirst) {
    for (StatementFn compile : {compile_freqout, compile_dtmfout, compile_sound}) {
        SoundFixture f;
        // FREQOUT takes its values without brackets, while the other two require a list.
        f.set_line(compile == compile_freqout ? "PORTB.0, 1, 1" : "PORTB.0, [1, 1]");
        // This text differs from the operands, so a match below shows that the remark is taken
        // from line_text. Its two leading spaces must be kept after the semicolon.
        f.cx.line_text = "  PLAY IT";
        f.cx.pass.remarks_on = true;
        f.cx.line_loop.comment_pending = true;
        compile(f.cx);
        // A fatal check is needed, since front() on an empty list is undefined behaviour.
        ASSERT_FALSE(f.output().empty());
        EXPECT_EQ(f.output().front(), ";  PLAY IT");
    }
}

}  // namespace
}  // namespace kivo::test
