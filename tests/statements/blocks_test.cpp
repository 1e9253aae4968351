// IF, WHILE and REPEAT through the line loop: the exact lines of each block
// form, nesting, the operator table and the missing-end messages.
#include "compiler/statements/blocks.h"

#include <gtest/gtest.h>

#include "tests/statements/block_program.h"

namespace kivo {
namespace {

using test::BlockProgram;
using test::expect_lines;

// One string of program is one source line, and lines is in the notation of expect_lines: "?ne _A
// 1 I@Lb2" stands for whatever the matching test member writes, so these cases fix which test is
// chosen and not its instructions.
struct BlockCase {
    const char* what;
    std::vector<std::string> program;
    const char* lines;
};

void check(const BlockCase& c, bool remarks = false) {
    // Each case compiles in a BlockProgram of its own, so label numbers start again at 2 and one
    // case cannot shift those of the next.
    BlockProgram p(c.program, remarks);
    // compile() has to run before messages() is read, as the program is only loaded until then.
    EXPECT_EQ(p.compile(), expect_lines(c.lines)) << c.what;
    EXPECT_TRUE(p.messages().empty()) << c.what << ": " << (p.messages().empty() ? "" : p.messages()[0]);
}

TEST(Blocks, IfForms) {
    // The test is the opposite of the condition and jumps past the THEN part: A = 1 becomes "ne"
    // to I@Lb2. With an ELSE, the THEN part ends in a jump to Els@Lb3, and I@Lb2 marks where the
    // ELSE part begins. Only the one-line form writes the "; Else" and "; Endif" comment lines,
    // the latter just where an ELSE came before the ENDIF. DONE is defined below the IF that names
    // it and still resolves, since the program goes through both passes.
    const BlockCase cases[] = {
        {"block IF", {"IF A = 1 THEN", "B = 2", "ENDIF"}, "?ne _A 1 I@Lb2;Movlw 2;Mov@wf _B;|I@Lb2 R@B"},
        {"block IF with ELSE",
         {"IF A = 1 THEN", "B = 2", "ELSE", "B = 3", "ENDIF"},
         "?ne _A 1 I@Lb2;Movlw 2;Mov@wf _B;F@G Els@Lb3;|I@Lb2 R@B;Movlw 3;Mov@wf _B;|Els@Lb3 R@B"},
        {"a comment after THEN opens a block",
         {"IF A = 1 THEN ' then", "B = 2", "ENDIF"}, "?ne _A 1 I@Lb2;Movlw 2;Mov@wf _B;|I@Lb2 R@B"},
        {"one-line IF", {"IF A = 1 THEN B = 2"}, "?ne _A 1 I@Lb2;Movlw 2;Mov@wf _B;|I@Lb2 R@B"},
        {"one-line IF without THEN", {"IF A = 1 B = 2"}, "?ne _A 1 I@Lb2;Movlw 2;Mov@wf _B;|I@Lb2 R@B"},
        {"one-line IF, ELSE, ENDIF and a statement after it",
         {"IF A = 1 THEN B = 2 : ELSE B = 3 : ENDIF : C = 4"},
         "?ne _A 1 I@Lb2;Movlw 2;Mov@wf _B;F@G Els@Lb3;|; Else;|I@Lb2 R@B;Movlw 3;Mov@wf _B;|; Endif;"
         "|Els@Lb3 R@B;Movlw 4;Mov@wf _C"},
        {"one-line IF with ELSE, no ENDIF",
         {"IF A = 1 THEN B = 2 : ELSE B = 3"},
         "?ne _A 1 I@Lb2;Movlw 2;Mov@wf _B;F@G Els@Lb3;|; Else;|I@Lb2 R@B;Movlw 3;Mov@wf _B;|Els@Lb3 R@B"},
        {"one-line IF with ENDIF", {"IF A = 1 THEN B = 2 : ENDIF : C = 4"},
         "?ne _A 1 I@Lb2;Movlw 2;Mov@wf _B;|I@Lb2 R@B;Movlw 4;Mov@wf _C"},
        {"THEN and a known label", {"IF A = 1 THEN DONE", "B = 2", "DONE:"},
         "?ne _A 1 I@Lb2;F@G DONE;|I@Lb2 R@B;Movlw 2;Mov@wf _B;|DONE\tR@B"},
        {"statements after ENDIF of a block",
         {"IF A = 1 THEN", "B = 2", "ENDIF : C = 4"}, "?ne _A 1 I@Lb2;Movlw 2;Mov@wf _B;|I@Lb2 R@B;Movlw 4;Mov@wf _C"},
        {"statements after ELSE on its line begin the ELSE part",
         {"IF A = 1 THEN", "B = 2", "ELSE B = 3", "C = 4", "ENDIF"},
         "?ne _A 1 I@Lb2;Movlw 2;Mov@wf _B;F@G Els@Lb3;|I@Lb2 R@B;Movlw 3;Mov@wf _B;Movlw 4;Mov@wf _C;|Els@Lb3 R@B"},
    };
    for (const auto& c : cases) check(c);
}

TEST(Blocks, WhileAndRepeatForms) {
    // WHILE tests at the top with the opposite relation: for A < 5, "ge" leaves to Wnd@Lb3 once A
    // reaches 5, and the jump back to Whl@Lb2 repeats the test. REPEAT tests at the bottom and
    // needs only the one label: for UNTIL A > 3, "le" goes back while A is 3 or less, so the body
    // runs at least once. Where the line breaks fall makes no difference to the code, which the
    // mixed forms check.
    const BlockCase cases[] = {
        {"block WHILE", {"WHILE A < 5", "A = A + 1", "WEND"},
         "|Whl@Lb2 R@B;?ge _A 5 Wnd@Lb3;Incf@F _A;F@G Whl@Lb2;|Wnd@Lb3 R@B"},
        {"one-line WHILE and a statement after WEND", {"WHILE A < 5 : A = A + 1 : WEND : B = 1"},
         "|Whl@Lb2 R@B;?ge _A 5 Wnd@Lb3;Incf@F _A;F@G Whl@Lb2;|Wnd@Lb3 R@B;Movlw 1;Mov@wf _B"},
        {"WHILE begun on its line, ended below", {"WHILE A < 5 : A = A + 1", "B = 1", "WEND"},
         "|Whl@Lb2 R@B;?ge _A 5 Wnd@Lb3;Incf@F _A;Movlw 1;Mov@wf _B;F@G Whl@Lb2;|Wnd@Lb3 R@B"},
        {"block REPEAT", {"REPEAT", "A = A + 1", "UNTIL A = 5"}, "|Rpt@Lb2 R@B;Incf@F _A;?ne _A 5 Rpt@Lb2"},
        {"one-line REPEAT and a statement after UNTIL", {"REPEAT : A = A + 1 : UNTIL A > 3 : B = 1"},
         "|Rpt@Lb2 R@B;Incf@F _A;?le _A 3 Rpt@Lb2;Movlw 1;Mov@wf _B"},
        {"REPEAT begun on its line, UNTIL below", {"REPEAT : A = A + 1", "B = 1", "UNTIL A >= 3"},
         "|Rpt@Lb2 R@B;Incf@F _A;Movlw 1;Mov@wf _B;?lt _A 3 Rpt@Lb2"},
        {"statements after the UNTIL condition of a block", {"REPEAT", "A = A + 1", "UNTIL A = 5 : B = 1"},
         "|Rpt@Lb2 R@B;Incf@F _A;?ne _A 5 Rpt@Lb2;Movlw 1;Mov@wf _B"},
    };
    for (const auto& c : cases) check(c);
}

TEST(Blocks, NumberingAndNesting) {
    // A block takes its numbers when it opens, before its body is compiled. An IF reserves two
    // even without an ELSE, which is why the WHILE after a plain IF starts at 4. In the nested
    // case the outer IF holds 4 and 5, REPEAT takes 6 and the inner IF 7, so Els@Lb5 is placed
    // after I@Lb7.
    const BlockCase cases[] = {
        {"IF takes 2 and 3, WHILE 4 and 5, REPEAT 6",
         {"IF A = 1 THEN B = 1", "WHILE A < 5 : A = A + 1 : WEND", "REPEAT : A = A + 1 : UNTIL A = 9"},
         "?ne _A 1 I@Lb2;Movlw 1;Mov@wf _B;|I@Lb2 R@B;|Whl@Lb4 R@B;?ge _A 5 Wnd@Lb5;Incf@F _A;F@G Whl@Lb4;"
         "|Wnd@Lb5 R@B;|Rpt@Lb6 R@B;Incf@F _A;?ne _A 9 Rpt@Lb6"},
        {"WHILE around IF/ELSE around REPEAT",
         {"WHILE A < 5", "IF B = 1 THEN", "REPEAT", "C = C + 1", "UNTIL C = 3", "ELSE", "IF C = 2 THEN C = 0",
          "ENDIF", "A = A + 1", "WEND"},
         "|Whl@Lb2 R@B;?ge _A 5 Wnd@Lb3;?ne _B 1 I@Lb4;|Rpt@Lb6 R@B;Incf@F _C;?ne _C 3 Rpt@Lb6;F@G Els@Lb5;"
         "|I@Lb4 R@B;?ne _C 2 I@Lb7;Clr@F _C;|I@Lb7 R@B;|Els@Lb5 R@B;Incf@F _A;F@G Whl@Lb2;|Wnd@Lb3 R@B"},
        {"one-line blocks inside one-line blocks",
         {"WHILE A < 5 : IF A = 2 THEN B = 1 : ENDIF : A = A + 1 : WEND"},
         "|Whl@Lb2 R@B;?ge _A 5 Wnd@Lb3;?ne _A 2 I@Lb4;Movlw 1;Mov@wf _B;|I@Lb4 R@B;Incf@F _A;F@G Whl@Lb2;"
         "|Wnd@Lb3 R@B"},
    };
    for (const auto& c : cases) check(c);
}

TEST(Blocks, OperatorTable) {
    // member is the relation that makes the condition false, since that is when the jump is taken:
    // "!<" means not less, so its jump is made on "lt".
    struct OpCase {
        const char* op;
        const char* member;
    };
    const OpCase cases[] = {
        {"<>", "eq"}, {"!=", "eq"}, {">=", "lt"}, {"=>", "lt"}, {"!<", "lt"}, {"<=", "gt"},
        {"=<", "gt"}, {"!>", "gt"}, {"==", "ne"}, {"=", "ne"},  {"<", "ge"},  {">", "le"},
    };
    for (const auto& c : cases) {
        const std::string line = std::string("IF A ") + c.op + " 5 THEN B = 1";
        const std::string want = std::string("?") + c.member + " _A 5 I@Lb2;Movlw 1;Mov@wf _B;|I@Lb2 R@B";
        // BlockCase keeps bare pointers into line and want, so both strings must outlive the call;
        // passing c_str() of a temporary stored beforehand would dangle.
        check({line.c_str(), {line}, want.c_str()});
        // Written without blanks, too.
        const std::string tight = std::string("IF A") + c.op + "5 THEN B = 1";
        // Without blanks the operator has to be found by its characters, longest match first:
        // "A<=5" read as '<' alone would give "ge" instead of "gt".
        check({tight.c_str(), {tight}, want.c_str()});
    }
}

TEST(Blocks, SourceCommentsWithRemarks) {
    // A source line is copied before the code it causes, with one twist at ELSE: the jump that
    // closes the THEN part comes first, then the ";ELSE" copy, then the label I@Lb2.
    check({"block IF with ELSE copies the ELSE and ENDIF lines",
           {"IF A = 1 THEN", "B = 2", "ELSE", "B = 3", "ENDIF"},
           "|;IF A = 1 THEN;?ne _A 1 I@Lb2;|;B = 2;Movlw 2;Mov@wf _B;F@G Els@Lb3;|;ELSE;|I@Lb2 R@B;|;B = 3;Movlw 3;"
           "Mov@wf _B;|;ENDIF;|Els@Lb3 R@B"},
          true);
    check({"WEND and UNTIL lines", {"WHILE A < 5", "WEND", "REPEAT", "UNTIL A = 1"},
           "|;WHILE A < 5;|Whl@Lb2 R@B;?ge _A 5 Wnd@Lb3;|;WEND;F@G Whl@Lb2;|Wnd@Lb3 R@B;|;REPEAT;|Rpt@Lb4 R@B;"
           "|;UNTIL A = 1;?ne _A 1 Rpt@Lb4"},
          true);
}

TEST(Blocks, RemSkipsTheRestOfTheLine) {
    // Neither the colon after REM nor the one behind the quote starts a new statement, so only B =
    // 2 leaves code.
    check({"REM off", {"REM : B = 1", "B = 2 ' : C = 3"}, "Movlw 2;Mov@wf _B"});
    // With REMARKS on, the text behind REM as typed; the line itself is not copied.
    check({"REM on", {"rem : b = 1"}, "|; : b = 1"}, true);
}

TEST(Blocks, Errors) {
    // lines holds what was written in spite of the error, so a case also fixes how far the compile
    // got.
    struct ErrorCase {
        std::vector<std::string> program;
        std::string message;
        const char* lines;
    };
    const ErrorCase cases[] = {
        {{"IF A # 1 THEN B = 2"}, "Unknown operator", ""},
        {{"IF A = 1 THEN", "B = 2"}, "Error at Line [1] IF without ENDIF\tIn file [PROG.BAS]! ***",
         "?ne _A 1 I@Lb2;Movlw 2;Mov@wf _B"},
        {{"B = 1", "IF A = 1 THEN", "WEND"}, "Error at Line [2] IF without ENDIF\tIn file [PROG.BAS]! ***",
         "Movlw 1;Mov@wf _B;?ne _A 1 I@Lb2"},
        {{"IF A = 1 THEN", "ELSE", "B = 1"}, "Error at Line [1] IF without ENDIF\tIn file [PROG.BAS]! ***",
         "?ne _A 1 I@Lb2;F@G Els@Lb3;|I@Lb2 R@B;Movlw 1;Mov@wf _B"},
        {{"REPEAT", "A = 1"}, "Error at Line [1] REPEAT without UNTIL\tIn file [PROG.BAS]! ***",
         "|Rpt@Lb2 R@B;Movlw 1;Mov@wf _A"},
        {{"WHILE A < 1", "ENDIF"}, "Error at Line [1] WHILE without WEND\tIn file [PROG.BAS]! ***",
         "|Whl@Lb2 R@B;?ge _A 1 Wnd@Lb3"},
        {{"WHILE A < 1 : B = 1 : UNTIL A = 1"}, "Error at Line [1] WHILE without WEND\tIn file [PROG.BAS]! ***",
         "|Whl@Lb2 R@B;?ge _A 1 Wnd@Lb3;Movlw 1;Mov@wf _B"},
        // The word after LET is the assignment's target, never the block's end.
        {{"IF A = 1 THEN", "LET NEXT = 1", "ENDIF"}, " Variable ' NEXT ' not defined", "?ne _A 1 I@Lb2;|I@Lb2 R@B"},
    };
    for (const auto& c : cases) {
        BlockProgram p(c.program);
        const auto lines = p.compile();
        EXPECT_EQ(lines, expect_lines(c.lines)) << c.program[0];
        // Has to be an ASSERT, because the next check reads the first message and would index an
        // empty list.
        ASSERT_FALSE(p.messages().empty()) << c.program[0];
        EXPECT_EQ(p.messages()[0], c.message) << c.program[0];
        // One mistake gives one message; an unclosed block must not be reported a second time on
        // the way out.
        EXPECT_EQ(p.messages().size(), 1u) << c.program[0];
    }
}

}  // namespace
}  // namespace kivo
