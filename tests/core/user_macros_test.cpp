/*
 * Compiles short programs that define and call macros and compares the assembler lines and
 * messages with exact lists. MacroProgram puts a row's statements into a fixed 16F84 program and
 * keeps only the output after the label MARK, and check runs one such program for each row. The
 * helpers params and args fill lists up to the fifteen positions that a definition or call has in
 * the output. The tests of single directives use LineProgram directly.
 */
#include "compiler/core/user_macros.h"

#include <gtest/gtest.h>

#include "compiler/core/declare_settings.h"
#include "compiler/core/device_file.h"
#include "tests/core/line_loop_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

// A definition writes this line right after its Macro line. It gives names to the type numbers
// that the PRM_ lines carry, for example PRM_2=2 for a bit and PRM_1=8 for a number up to 255. An
// array is passed as 20, which has no name here.
const std::string kLocal = "\tLocal BYTE=0,WORD=1,BIT=2,LABEL=3,OPERAND=6,NUM8=8,NUM16=16";

// "P1,P2" followed by the dummy parameters of the remaining positions.
std::string params(const std::string& used, int count) {
    // count must be the number of names in used, as the text is not parsed. params("A", 1) gives
    // A,U@M2 and so on to U@M15; with count 0 the list starts at U@M1 without a leading comma.
    std::string text = used;
    for (int pos = count + 1; pos <= 15; ++pos) text += (pos > 1 ? ",U@M" : "U@M") + std::to_string(pos);
    return text;
}

// "a,b" followed by "0" for each remaining position.
std::string args(const std::string& used, int count) {
    // count is in assembler arguments, not source arguments: PORTB.3, 10 becomes PORTB,3,10 and
    // needs count 3, which leaves twelve zeros.
    std::string text = used;
    for (int pos = count + 1; pos <= 15; ++pos) text += pos > 1 ? ",0" : "0";
    return text;
}

// A program on the 16F84 with a few variables, a label and the macro BLINK;
// `statements` follow the line MARK:, and the lines written after MARK's
// label line are returned.
struct MacroProgram {
    test::LineProgram p;
    Lines out;

    // The program is built in the initialiser, but the hook has to be set before compile(), which
    // runs the passes.
    explicit MacroProgram(const Lines& statements, const Lines& head = {}) : p(program(statements, head)) {
        // Selects the device and puts the settings back to their starting values, so that pass 2
        // begins with MACRO_PARAMS off whatever the lines set before. load_device_info comes last,
        // once the directory and device name are in place.
        p.before_pass2 = [](CompileContext& cx) {
            cx.files.install_dir = KIVO_INSTALL_DIR;
            cx.device.name = "16F84";
            cx.device_known = true;
            cx.pass.macro_params_on = false;
            cx.pass.declare_settings = {};
            cx.pass.device_declared = false;
            load_device_info(cx);
        };
        const Lines all = p.compile();
        bool after_mark = false;
        for (const auto& line : all) {
            // Stores before looking for the label, so the MARK line itself stays out, as does the
            // output of the declarations, the definition of BLINK and the head lines.
            if (after_mark) out.push_back(line);
            if (line == "MARK\tR@B") after_mark = true;
        }
    }

    static Lines program(const Lines& statements, const Lines& head) {
        // These names supply one argument of each kind: byte, word, bit, array, pin alias,
        // constant above 255 and label. BLINK has an empty body, since only its call lines matter.
        Lines lines = {"DIM X AS BYTE", "DIM COUNT AS WORD", "DIM FLAG AS BIT", "DIM BUF[4] AS BYTE",
                       "SYMBOL LED = PORTB.3", "SYMBOL BIG = 1000", "BLINK MACRO PIN", "ENDM", "TARGET:"};
        // Head lines stand before MARK, so a setting such as MACRO_PARAMS ON is in force for the
        // statements while its own output is not compared.
        lines.insert(lines.end(), head.begin(), head.end());
        lines.push_back("MARK:");
        lines.insert(lines.end(), statements.begin(), statements.end());
        return lines;
    }
};

struct Case {
    const char* what;
    Lines statements;
    Lines output;
    Lines messages;
};

void check(const std::vector<Case>& cases, const Lines& head = {}) {
    for (const auto& c : cases) {
        // Each row is a separate program, so the rows can all define FLASH or PING without a
        // clash.
        MacroProgram m(c.statements, head);
        EXPECT_EQ(m.out, c.output) << c.what;
        EXPECT_EQ(m.p.messages(), c.messages) << c.what;
    }
}

TEST(UserMacros, Definitions) {
    // Names are written in upper case and unused positions get dummy names. A sixteenth parameter
    // stops the definition with no line at all, whereas a missing comma keeps what was read before
    // it: A B, C still writes the macro with A.
    check({
        {"two parameters", {"Blink2 MACRO pin, count"}, {"BLINK2\tMacro " + params("PIN,COUNT", 2), kLocal}, {}},
        {"no parameter", {"FLASH MACRO"}, {"FLASH\tMacro " + params("", 0), kLocal}, {}},
        {"comment after the list", {"FLASH MACRO A ' two"}, {"FLASH\tMacro " + params("A", 1), kLocal}, {}},
        {"fifteen parameters",
         {"FLASH MACRO A,B,C,D,E,F,G,H,I,J,K,L,M,N,O"},
         {"FLASH\tMacro A,B,C,D,E,F,G,H,I,J,K,L,M,N,O", kLocal},
         {}},
        {"sixteen parameters", {"FLASH MACRO A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P"}, {}, {"Macro parameter limit exceeded"}},
        {"missing comma", {"FLASH MACRO A B, C"}, {"FLASH\tMacro " + params("A", 1), kLocal}, {"Comma missing"}},
        {"body lines and the end",
         {"FLASH MACRO A", "NOP", "EXITM", "ENDM"},
         {"FLASH\tMacro " + params("A", 1), kLocal, "\tNop", "\tExitm", "\tEndm"},
         {}},
    });
}

// The limit of fifteen counts positions in the output. A bit takes two, its byte and its bit
// number, so fourteen numbers and LED make sixteen and no call is written. Quoted text takes one
// position for each character.
TEST(UserMacros, CallsWithoutMacroParams) {
    // Operators are passed as their character codes, so + is 43, - is 45 and = is 61. After a
    // missing comma the call keeps the arguments read so far, and an unknown name is passed as 0
    // beside its message. With no argument at all, two blanks follow the macro name instead of
    // one.
    check({
        {"no argument", {"BLINK"}, {"\tBLINK  " + args("", 0)}, {}},
        {"reserved word ends the call at once",
         {"BLINK THEN"},
         {"\tBLINK  " + args("", 0)},
         {"Text after the statement is ignored: 'THEN'"}},
        {"one-letter byte", {"BLINK X"}, {"\tBLINK " + args("_X", 1)}, {}},
        {"bit and constant", {"BLINK PORTB.3, 10"}, {"\tBLINK " + args("PORTB,3,10", 3)}, {}},
        {"alias of a pin", {"BLINK LED"}, {"\tBLINK " + args("PORTB,3", 2)}, {}},
        {"word, bit variable, label, array",
         {"BLINK COUNT, TARGET, BUF"},
         {"\tBLINK " + args("COUNT,TARGET,BUF", 3)},
         {}},
        {"constants by size", {"BLINK 255, 256, BIG, $FF"}, {"\tBLINK " + args("255,256,1000,255", 4)}, {}},
        {"quoted text keeps its case", {"BLINK \"Ab\", X"}, {"\tBLINK " + args("'A','b',_X", 3)}, {}},
        {"quote and backslash characters", {"BLINK \"'\\\""}, {"\tBLINK " + args("'\\'','\\\\'", 2)}, {}},
        {"operator arguments", {"BLINK X, +, -, =, 5"}, {"\tBLINK " + args("_X,43,45,61,5", 5)}, {}},
        {"brackets are stepped over", {"BLINK 5, [X]"}, {"\tBLINK " + args("5,_X", 2)}, {}},
        {"bracket after an argument", {"BLINK X], 5"}, {"\tBLINK " + args("_X,5", 2)}, {}},
        {"fifteen arguments",
         {"BLINK 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"},
         {"\tBLINK 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"},
         {}},
        {"sixteen characters", {"BLINK \"ABCDEFGHIJKLMNOP\""}, {}, {"Macro parameter limit exceeded"}},
        {"a bit counts two", {"BLINK 1,2,3,4,5,6,7,8,9,10,11,12,13,14,LED"}, {}, {"Macro parameter limit exceeded"}},
        {"statement after ':'", {"BLINK X : NOP"}, {"\tBLINK " + args("_X", 1), "\tNop"}, {}},
        {"trailing comment", {"BLINK X ' on"}, {"\tBLINK " + args("_X", 1)}, {}},
        {"missing comma", {"BLINK X Y, 5"}, {"\tBLINK " + args("_X", 1)}, {"Comma missing"}},
        {"unclosed text", {"BLINK \"AB"}, {"\tBLINK " + args("", 0)}, {"End Quote Expected"}},
        {"unknown name", {"BLINK NOWHERE"}, {"\tBLINK " + args("0", 1)}, {" Variable ' NOWHERE ' not defined"}},
    });
}

TEST(UserMacros, CallCopiesTheLineWithRemarks) {
    // The remark shows the source as typed, Blink and not BLINK, ahead of the call. A definition
    // line gets no such copy.
    check({{"statement use", {"Blink X"}, {";Blink X", "\tBLINK " + args("_X", 1)}, {}},
           {"definition: no comment", {"FLASH MACRO"}, {"FLASH\tMacro " + params("", 0), kLocal}, {}}},
          {"REMARKS ON"});
}

TEST(UserMacros, CallsWithMacroParams) {
    const Lines on = {"MACRO_PARAMS ON"};
    // The types and the count are written before the call and again after it in mirrored order.
    // PORTB.3, 10 has three positions: byte 0 for PORTB, bit 2 for the bit number and 8 for the
    // number 10, so PRM_C is 3. 256 no longer fits eight bits and becomes 16. Without arguments
    // only the count lines remain.
    check({
             {"no argument", {"BLINK"}, {"Variable PRM_C=0", "\tBLINK  " + args("", 0), "Variable PRM_C=0"}, {}},
             {"bit and constant",
              {"BLINK PORTB.3, 10"},
              {"Variable PRM_1=0,PRM_2=2,PRM_3=8", "Variable PRM_C=3", "\tBLINK " + args("PORTB,3,10", 3),
               "Variable PRM_C=3", "Variable PRM_1=0,PRM_2=2,PRM_3=8"},
              {}},
             {"every kind",
              {"BLINK X, COUNT, TARGET, +, 256, BUF"},
              {"Variable PRM_1=0,PRM_2=1,PRM_3=3,PRM_4=6,PRM_5=16,PRM_6=20", "Variable PRM_C=6",
               "\tBLINK " + args("_X,COUNT,TARGET,43,256,BUF", 6), "Variable PRM_C=6",
               "Variable PRM_1=0,PRM_2=1,PRM_3=3,PRM_4=6,PRM_5=16,PRM_6=20"},
              {}},
             {"switched off again",
              {"MACRO_PARAMS OFF", "BLINK X"},
              {"\tBLINK " + args("_X", 1)},
              {}},
         },
         on);
}

TEST(UserMacros, FunctionUses) {
    const Lines on = {"MACRO_PARAMS ON"};
    // RETURN_TYPE and RETURN_VAR describe the destination and share a line with PRM_C. A bit
    // destination also needs RETURN_BITNUM, as its variable is the whole byte: LED gives PORTB and
    // 3.
    check({
             {"byte destination",
              {"X = BLINK 5"},
              {"Variable PRM_1=8", "Variable RETURN_TYPE=0,RETURN_VAR=_X,PRM_C=1", "\tBLINK " + args("5", 1),
               "Variable RETURN_TYPE=0,RETURN_VAR=_X,PRM_C=1", "Variable PRM_1=8"},
              {}},
             {"word destination, no argument",
              {"COUNT = BLINK"},
              {"Variable RETURN_TYPE=1,RETURN_VAR=COUNT,PRM_C=0", "\tBLINK  " + args("", 0),
               "Variable RETURN_TYPE=1,RETURN_VAR=COUNT,PRM_C=0"},
              {}},
             {"bit destination",
              {"LED = BLINK X"},
              {"Variable PRM_1=0", "Variable RETURN_TYPE=2,RETURN_VAR=PORTB,RETURN_BITNUM=3,PRM_C=1",
               "\tBLINK " + args("_X", 1), "Variable RETURN_TYPE=2,RETURN_VAR=PORTB,RETURN_BITNUM=3,PRM_C=1",
               "Variable PRM_1=0"},
              {}},
         },
         on);
    // Without MACRO_PARAMS no RETURN_VAR line tells the body where the value goes.
    check({{"byte destination, params off",
            {"X = BLINK 5"},
            {},
            {"Macro 'BLINK' used as a function needs MACRO_PARAMS ON: without it the value is stored nowhere"}}});
}

TEST(UserMacros, StatementUseAfterAFunctionUseStoresNowhere) {
    const Lines on = {"MACRO_PARAMS ON"};
    // The line a function use into X writes on both sides of its call. Assembler variables keep
    // their values, so RETURN_VAR still names _X when the next macro is expanded.
    const std::string into_x = "Variable RETURN_TYPE=0,RETURN_VAR=_X,PRM_C=0";
    const std::string call = "\tBLINK  " + args("", 0);
    // The first statement use after a function use therefore writes RETURN_TYPE=-1 ahead of its
    // own lines, or the body could store into _X again. This holds even with MACRO_PARAMS off,
    // where the PRM_C lines are gone. A following function use needs no reset, because it sets the
    // type and destination itself.
    check({
             {"no function use before: no extra line",
              {"BLINK"},
              {"Variable PRM_C=0", call, "Variable PRM_C=0"},
              {}},
             {"after a function use the return type is set to none",
              {"X = BLINK", "BLINK"},
              {into_x, call, into_x, "Variable RETURN_TYPE=-1", "Variable PRM_C=0", call, "Variable PRM_C=0"},
              {}},
             {"also with MACRO_PARAMS off again",
              {"X = BLINK", "MACRO_PARAMS OFF", "BLINK"},
              {into_x, call, into_x, "Variable RETURN_TYPE=-1", call},
              {}},
             {"a later function use sets its own destination",
              {"X = BLINK", "BLINK", "COUNT = BLINK"},
              {into_x, call, into_x, "Variable RETURN_TYPE=-1", "Variable PRM_C=0", call, "Variable PRM_C=0",
               "Variable RETURN_TYPE=1,RETURN_VAR=COUNT,PRM_C=0", call,
               "Variable RETURN_TYPE=1,RETURN_VAR=COUNT,PRM_C=0"},
              {}},
         },
         on);
}

TEST(UserMacros, RecursiveCallsAreRefusedAtTheCall) {
    const std::string ping = "PING\tMacro " + params("", 0);
    const std::string pong = "PONG\tMacro " + params("", 0);
    // The error comes at the call that closes the circle: PING may call PONG, but PING inside PONG
    // is refused, so the chain in the message starts and ends with PONG. A refused macro statement
    // writes no call line, and the body still ends with Endm. Assembler lines are written as they
    // stand and only reported; the macro name is found there in either case and also after a
    // label. Calls from the main program add no link to a chain.
    check({
        {"direct", {"PING MACRO", "PING", "ENDM"}, {ping, kLocal, "\tEndm"},
         {"Macro 'PING' calls itself (PING -> PING): the assembler would expand it without end"}},
        {"as a function in its own body", {"PING MACRO", "X = PING", "ENDM"}, {ping, kLocal, "\tEndm"},
         {"Macro 'PING' calls itself (PING -> PING): the assembler would expand it without end"}},
        {"through another macro",
         {"PING MACRO", "PONG", "ENDM", "PONG MACRO", "BLINK", "PING", "ENDM"},
         {ping, kLocal, "\tPONG  " + args("", 0), "\tEndm", pong, kLocal, "\tBLINK  " + args("", 0), "\tEndm"},
         {"Macro 'PONG' calls itself (PONG -> PING -> PONG): the assembler would expand it without end"}},
        {"through an assembler line of its own body",
         {"PING MACRO", "@ ping 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "ENDM"},
         {ping, kLocal, "  ping 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "\tEndm"},
         {"Macro 'PING' calls itself (PING -> PING): the assembler would expand it without end"}},
        {"through an ASM block line with a label, by way of another macro",
         {"PING MACRO", "PONG", "ENDM", "PONG MACRO", "ASM", "here: Ping 0", "ENDASM", "ENDM"},
         {ping, kLocal, "\tPONG  " + args("", 0), "\tEndm", pong, kLocal, "\tR@B", "; Start of Inline Code", "here: Ping 0",
          "; End of Inline Code", "\tEndm"},
         {"Macro 'PONG' calls itself (PONG -> PING -> PONG): the assembler would expand it without end"}},
        {"calls of other macros and from the program are no recursion",
         {"PING MACRO", "BLINK", "ENDM", "PING", "BLINK"},
         {ping, kLocal, "\tBLINK  " + args("", 0), "\tEndm", "\tPING  " + args("", 0), "\tBLINK  " + args("", 0)},
         {}},
    });
}

TEST(UserMacros, BlockLabelsInsideABodyAreLocalToEachCall) {
    // An IF and a WHILE inside the body each need two labels, and the one-line IF after ENDM needs
    // its own outside. Without Local, a second call of PING would define the body's labels again
    // in the assembler.
    const MacroProgram m({"PING MACRO", "IF X = 1 THEN", "X = 2", "ENDIF", "WHILE X < 3", "INC X", "WEND", "ENDM",
                          "IF X = 1 THEN X = 0"});
    Lines locals;
    bool in_body = false;
    int after_body = 0;
    for (const auto& line : m.out) {
        if (line.rfind("PING\tMacro", 0) == 0) in_body = true;
        if (line == "\tEndm") in_body = false;
        // kLocal is skipped because every definition has it. The cast to void gives both branches
        // the same type, as push_back returns nothing. The flags are updated above first, so a
        // line is judged by the body it stands in.
        if (line.rfind("\tLocal ", 0) == 0 && line != kLocal) (in_body ? locals.push_back(line) : void(++after_body));
    }
    EXPECT_EQ(locals, (Lines{"\tLocal I@Lb2", "\tLocal Els@Lb3", "\tLocal Whl@Lb4", "\tLocal Wnd@Lb5"}));
    EXPECT_EQ(after_body, 0) << "labels outside a body stay global";
    EXPECT_TRUE(m.p.messages().empty());
}

TEST(UserMacros, ReturnTypes) {
    // Byte, word and bit have the same numbers as in the Local line of a definition. WREG has no
    // type to return and gives -1, the value that also marks a statement use after a function use.
    EXPECT_EQ(macro_return_type(BYTE), 0);
    EXPECT_EQ(macro_return_type(WORD), 1);
    EXPECT_EQ(macro_return_type(BIT), 2);
    EXPECT_EQ(macro_return_type(BYTE_ARRAY), 5);
    EXPECT_EQ(macro_return_type(WORD_ARRAY), 6);
    EXPECT_EQ(macro_return_type(WREG), -1);
}

TEST(UserMacros, MacroParamsWords) {
    struct Word {
        const char* line;
        bool start;
        bool after;
        Lines messages;
    };
    // start is the setting before the line and after the setting behind it. YES is tried from both
    // states to show that an unknown word changes nothing and is not reported; a missing word is
    // reported and also leaves the setting alone.
    const Word words[] = {
        {"MACRO_PARAMS ON", false, true, {}},  {"MACRO_PARAMS 1", false, true, {}},
        {"MACRO_PARAMS OFF", true, false, {}}, {"MACRO_PARAMS 0", true, false, {}},
        {"MACRO_PARAMS YES", true, true, {}},  {"MACRO_PARAMS YES", false, false, {}},
        {"MACRO_PARAMS", true, true, {"Syntax Error"}},
    };
    for (const auto& w : words) {
        test::LineProgram p({w.line});
        // A lambda cannot capture a member such as w.start by name, so it is copied first. The
        // hook sets it at the start of pass 2, after anything pass 1 did with the line.
        const bool start = w.start;
        p.before_pass2 = [start](CompileContext& cx) { cx.pass.macro_params_on = start; };
        p.compile();
        EXPECT_EQ(p.cx.pass.macro_params_on, w.after) << w.line << " from " << w.start;
        EXPECT_EQ(p.messages(), w.messages) << w.line;
    }
}

TEST(UserMacros, Local) {
    // The colon ends the name list and NOP is compiled as a statement of its own. #LOCAL without
    // names writes nothing and is reported.
    test::LineProgram p({"#LOCAL lp, Done : NOP", "#LOCAL"});
    // The text before the ":" is taken as typed, blank included.
    EXPECT_EQ(p.compile(), (Lines{"\tLocal lp, Done ", "\tNop"}));
    EXPECT_EQ(p.messages(), (Lines{"Syntax Error"}));
}

}  // namespace
}  // namespace kivo
