/*
 * Checks which code and messages a source statement gives when it runs through the line loop and
 * is dispatched by its first word. Most tests hand a few source lines to a LineProgram, whose
 * compile() returns the emitted lines; messages() then gives the bare error texts, while
 * host.messages also carries the line number. Code comes out in pass 2, so a test that needs a
 * certain device, watchdog or DATA state sets it in the before_pass2 hook. The last test runs the
 * kivoc program itself on a full source and reads the files it leaves behind.
 */
#include "compiler/core/dispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "compiler/core/device_file.h"
#include "compiler/statements/statements.h"
#include "tests/core/line_loop_fixture.h"
#include "tests/support/run_capture.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

// One table row. The output leaves out the line of the LOOP label, which check_table removes
// before comparing, and an empty messages list means that the statement must compile without
// complaint.
struct Case {
    const char* statement;
    Lines output;
    Lines messages;
};

// Each statement is compiled on the second line of a program whose first line
// defines the label LOOP.
void check_table(const std::vector<Case>& cases, const std::function<void(CompileContext&)>& before_pass2 = {}) {
    for (const auto& c : cases) {
        test::LineProgram p({"LOOP:", c.statement});
        p.before_pass2 = before_pass2;
        Lines out = p.compile();
        // Guards the erase below, which needs a first element. A failure leaves check_table at
        // once, so the remaining rows are not tried.
        ASSERT_FALSE(out.empty()) << c.statement;
        out.erase(out.begin());  // the LOOP label line
        EXPECT_EQ(out, c.output) << c.statement;
        EXPECT_EQ(p.messages(), c.messages) << c.statement;
    }
}

TEST(Dispatcher, InstructionAndFlagWords) {
    // Register 3 is STATUS, with carry in bit 0, digit carry in bit 1 and zero in bit 2. Skips and
    // branches test the opposite way: SKPC uses Btfss to skip on carry set, while BC uses Btfsc to
    // skip its own Goto on carry clear. Branch labels are put in upper case and looked up, and the
    // code is written even if the label is missing. LGOTO and LJUMP pass their text on as typed,
    // without a lookup.
    check_table({
        {"NOP", {"\tNop"}, {}},
        {"CLRW", {"\tClrw"}, {}},
        {"OPTION", {"\tOption"}, {}},
        {"RETFIE", {"\tRetfie"}, {}},
        {"CLRWDT", {"\tClrwdt"}, {}},
        {"RET", {"\tReturn"}, {}},
        {"RETURN", {"\tR@B", "\tReturn"}, {}},
        {"TRIS 6 : NOP", {"\tTris 6", "\tNop"}, {}},
        {"CLRC", {"\tBcf 3,0"}, {}},
        {"CLRDC", {"\tBcf 3,1"}, {}},
        {"CLRZ", {"\tBcf 3,2"}, {}},
        {"SETC", {"\tBsf 3,0"}, {}},
        {"SETDC", {"\tBsf 3,1"}, {}},
        {"SETZ", {"\tBsf 3,2"}, {}},
        {"SKPC", {"\tBtfss 3,0"}, {}},
        {"SKPNC", {"\tBtfsc 3,0"}, {}},
        {"SKPDC", {"\tBtfss 3,1"}, {}},
        {"SKPNDC", {"\tBtfsc 3,1"}, {}},
        {"SKPZ", {"\tBtfss 3,2"}, {}},
        {"SKPNZ", {"\tBtfsc 3,2"}, {}},
        {"SKIP", {"\tGoto $+1"}, {}},
        {"BC LOOP", {"\tBtfsc 3,0", "\tGoto LOOP"}, {}},
        {"BNC loop", {"\tBtfss 3,0", "\tGoto LOOP"}, {}},
        {"BZ LOOP", {"\tBtfsc 3,2", "\tGoto LOOP"}, {}},
        {"BNZ LOOP", {"\tBtfss 3,2", "\tGoto LOOP"}, {}},
        {"BDC LOOP", {"\tBtfsc 3,1", "\tGoto LOOP"}, {}},
        {"BNDC LOOP : NOP", {"\tBtfss 3,1", "\tGoto LOOP", "\tNop"}, {}},
        {"BZ NOWHERE", {"\tBtfsc 3,2", "\tGoto NOWHERE"}, {"Label 'NOWHERE' not found"}},
        {"JUMP", {}, {"Syntax Error"}},
        {"JUMP $-1", {"\tGoto $-1"}, {}},
        {"LGOTO loop", {"\tF@G loop"}, {}},
        {"LJUMP Far1", {"\tF@G Far1"}, {}},
        {"TGOTO 1,Flags,3,Loop", {"\tt@g 1,Flags,3,Loop"}, {}},
        {"BRSET a,b", {"\tBrset a,b"}, {}},
        {"BRCLR a,b", {"\tBrclr a,b"}, {}},
        {"NUM_BYTE 5, counter", {"\tnum_byte 5, counter"}, {}},
        {"RETURN_WREG", {"\treturn_wreg "}, {}},
        {"BIT_BIT Flags,1,PortB,2", {"\tbit_bit Flags,1,PortB,2"}, {}},
        {"ENDM", {"\tEndm"}, {}},
        {"EXITM", {"\tExitm"}, {}},
        {"INCLUDE \"X.INC\"", {}, {}},
        {"ELSE : NOP", {}, {"ELSE without IF"}},
    });
}

TEST(Dispatcher, InstructionsWithOperands) {
    // The destination may be a letter or a digit: 0 means W, 1 means F, and a missing one becomes
    // F. MOVFW has no destination of its own and turns into Movf with W. Number operands are
    // written in decimal, so $FF comes out as 255.
    check_table({
        {"ANDWF 12,W", {"\tAndwf 12,W"}, {}},
        {"ANDWF 12,0", {"\tAndwf 12,W"}, {}},
        {"ANDWF 12", {"\tAndwf 12,F"}, {}},
        {"ANDWF 12,F", {"\tAndwf 12,F"}, {}},
        {"ANDWF 12,1", {"\tAndwf 12,F"}, {}},
        {"decfsz 12,w", {"\tDecfsz 12,W"}, {}},
        {"INCF 12 : NOP", {"\tIncf 12,F", "\tNop"}, {}},
        {"SWAPF 12,F : NOP", {"\tSwapf 12,F", "\tNop"}, {}},
        {"MOVFW 12", {"\tMovf 12,W"}, {}},
        {"CLRF 12", {"\tClrf 12"}, {}},
        {"MOVWF 6", {"\tMovwf 6"}, {}},
        {"MOVLW 5", {"\tMovlw 5"}, {}},
        {"RETLW 65", {"\tRetlw 65"}, {}},
        {"XORLW $FF", {"\tXorlw 255"}, {}},
        {"BCF 3,0", {"\tBcf 3,0"}, {}},
        {"BSF 3,Z", {"\tBsf 3,Z"}, {}},
        {"BTFSC 3,2 : NOP", {"\tBtfsc 3,2", "\tNop"}, {}},
    });
}

TEST(Dispatcher, InstructionOperandsOfVariablesAndConstants) {
    // The last two statements are the faulty ones: a WORD variable used as a bit number, and a
    // missing comma. They come last so that the lines before them can be compared in order.
    test::LineProgram p({"DIM COUNT AS BYTE", "DIM TOTAL AS WORD", "DIM READY AS BIT", "SYMBOL FLAG = 2",
                         "MOVLW -5", "MOVLW HIGH 300 + 1", "MOVLW low COUNT", "MOVLW COUNT", "INCF TOTAL,F",
                         "BSF PORTB.3", "BCF STATUS,Z", "BCF COUNT,FLAG", "BCF COUNT,OTHER", "BCF COUNT,TOTAL",
                         "BCF COUNT 1"});
    // Loads the 16F84 before code is generated. The install directory and the device name are set
    // first, because load_device_info receives nothing but the context.
    p.before_pass2 = [](CompileContext& cx) {
        cx.files.install_dir = KIVO_INSTALL_DIR;
        cx.device.name = "16F84";
        load_device_info(cx);
    };
    const Lines out = p.compile();
    // Looks up the address COUNT was really given, so the expected lines do not depend on how much
    // RAM is taken ahead of it. The result is -1 when the name is missing, which the assertion
    // below catches.
    const int count = p.cx.variables.table.empty() ? -1 : [&] {
        for (const auto& e : p.cx.variables.table) if (e.name == "COUNT") return e.address;
        return -1;
    }();
    ASSERT_GE(count, 0);
    // HIGH applies to the whole expression, so "HIGH 300 + 1" becomes HIGH 301. A variable behind
    // MOVLW gives its address, whereas INCF keeps the name. PORTB.3 is split into register and
    // bit, and the constant FLAG is replaced by 2. The undeclared OTHER is passed on by name
    // without a message.
    const Lines expected = {"\tMovlw -5", "\tMovlw HIGH 301", "\tMovlw LOW " + std::to_string(count),
                            "\tMovlw " + std::to_string(count), "\tIncf TOTAL,F", "\tBsf PORTB,3",
                            "\tBcf STATUS,Z", "\tBcf COUNT,2", "\tBcf COUNT,OTHER"};
    Lines code;
    for (const auto& line : out) {
        // rfind with position 0 is a test for a prefix. It keeps the lines of the instructions
        // under test and drops the other output, such as that of the declarations.
        if (line.rfind("\tMovlw", 0) == 0 || line.rfind("\tIncf", 0) == 0 || line.rfind("\tB", 0) == 0) code.push_back(line);
    }
    // The smaller size is taken so that resize can only cut. A list that is too short stays short
    // and fails the comparison instead of being filled up with empty lines.
    code.resize(std::min(code.size(), expected.size()));  // lines of the refused statements are not checked
    EXPECT_EQ(code, expected);
    EXPECT_EQ(p.messages(), (Lines{"Cannot assign a variable as a BIT", "Comma missing", "\tToo many COMPILER ERRORS."}));

    // Needs a program of its own, since the first one ends with "Too many COMPILER ERRORS".
    test::LineProgram bit({"DIM READY AS BIT", "INCF READY,F"});
    bit.before_pass2 = p.before_pass2;
    bit.compile();
    EXPECT_EQ(bit.messages(), (Lines{"BIT type variables are not compatible with this mnemonic"}));
}

// LGOTO and TGOTO write the macro calls F@G and t@g, and each must raise the request flag that
// goes with its macro.
TEST(Dispatcher, RequestFlagsOfFarJumps) {
    test::LineProgram p({"LGOTO X", "TGOTO 1,A,2,X"});
    p.compile();
    EXPECT_EQ(p.cx.pass.request.need_f_g, 1);
    EXPECT_EQ(p.cx.pass.request.need_t_g, 1);
}

TEST(Dispatcher, EndEndsTheProgram) {
    test::LineProgram p({"NOP", "END : NOP", "CLRW", "END"});
    // END writes an endless loop that keeps clearing the watchdog, followed by the assembler's
    // END. Nothing after it is compiled, neither the NOP behind the colon nor the lines below.
    EXPECT_EQ(p.compile(), (Lines{"\tNop", "Mv@lab2 R@B", "\tClrwdt", "\tF@G Mv@lab2", "\tEND\r\n"}));
    EXPECT_TRUE(p.host.messages.empty());
    EXPECT_TRUE(p.cx.end_seen);
    // The program has four lines, but the loop stops at END in the second one, so the count does
    // not go on to the end.
    EXPECT_EQ(p.cx.line_count, 1);
    // The closing loop jumps with F@G, so END has to request that macro too.
    EXPECT_EQ(p.cx.pass.request.need_f_g, 1);
}

TEST(Dispatcher, JumpToALabelAfterEndIsRefusedAtTheJump) {
    // Pass 1 records the label, so it is no "not found"; END keeps its line
    // from being compiled, so the jump's own line is told why.
    test::LineProgram p({"JUMP TAIL", "END", "TAIL: NOP"});
    EXPECT_EQ(p.compile(), (Lines{"\tGoto TAIL", "Mv@lab2 R@B", "\tClrwdt", "\tF@G Mv@lab2", "\tEND\r\n"}));
    // The size is asserted first because the next check reads element 0.
    ASSERT_EQ(p.host.messages.size(), 1u);
    EXPECT_NE(p.host.messages[0].find("Error at Line [1]"), std::string::npos) << p.host.messages[0];
    EXPECT_EQ(p.messages(), (Lines{"Label 'TAIL' lies after END, where nothing is compiled"}));
}

// With the watchdog off, the CLRWDT statement writes nothing and the loop of STOP loses its
// Clrwdt. Unlike END, STOP lets the following lines compile, so every STOP needs a fresh label:
// Mv@lab2, then Mv@lab3.
TEST(Dispatcher, StopAndClrwdtFollowTheWatchdog) {
    test::LineProgram p({"STOP", "CLRWDT", "STOP"});
    p.before_pass2 = [](CompileContext& cx) { cx.pass.watchdog_on = false; };
    EXPECT_EQ(p.compile(), (Lines{"Mv@lab2 R@B", "\tF@G Mv@lab2", "Mv@lab3 R@B", "\tF@G Mv@lab3"}));
    EXPECT_FALSE(p.cx.end_seen);
}

// A label and a comment leave the table open. The end label is written just before the first real
// statement, NOP, and only once, so CLRW follows without another.
TEST(Dispatcher, DataTableClosesAtTheNextStatement) {
    test::LineProgram p({"LBL:", "' note", "NOP", "CLRW"});
    p.before_pass2 = [](CompileContext& cx) {
        cx.pass.data.used = true;  // as after the first DATA statement
        cx.pass.data.end_label = "Dat@end1";
    };
    EXPECT_EQ(p.compile(), (Lines{"LBL\tR@B", "Dat@end1 R@B", "\tNop", "\tClrw"}));
    EXPECT_TRUE(p.host.messages.empty());
}

TEST(Dispatcher, MacroNamesComeBeforeEveryRow) {
    // ADDWF is no reserved word, so a macro may take its name; the call then
    // goes to the macro compiler, not to the instruction row.
    test::LineProgram p({"ADDWF MACRO X", "ADDWF 1"});
    p.compile();
    EXPECT_EQ(p.cx.macros.names, (Lines{"ADDWF"}));
    // The call must not also reach the instruction row, which would have written an Addwf line.
    for (const auto& line : p.cx.asmlist.lines) EXPECT_EQ(line.find("\tAddwf"), std::string::npos) << line;
    // A no-operand word is never taken as a macro name.
    test::LineProgram q({"NOP MACRO", "NOP"});
    q.compile();
    EXPECT_TRUE(q.cx.macros.names.empty());
    EXPECT_EQ(q.cx.asmlist.lines, (Lines{"\tNop", "\tNop"}));
}

// Every statement word either compiles to something or is reported: none is
// silently skipped.
TEST(Dispatcher, NoStatementIsSilentlySkipped) {
    const char* const statements[] = {
        "BUSOUT", "BUSIN", "BRANCH", "BRANCHL", "CDATA", "CLS", "CURSOR", "CLEAR", "CALL", "CWRITE", "DATA",
        "DTMFOUT", "FREQOUT", "PAUSE", "PAUSEUS", "DELAYMS", "DELAYUS", "EDATA", "EWRITE", "FOR", "GOTO",
        "GOSUB", "HIGH", "INPUT", "INC", "INCREMENT", "DEC", "DECREMENT", "IF", "LOW", "OUTPUT", "PRINT",
        "HPWM", "PWM", "PULSOUT", "POKE", "READ", "RESTORE", "RSOUT", "RSIN", "SERVO", "SLEEP", "SNOOZE",
        "SOUND", "SET", "SHIN", "SHOUT", "STR", "SWAP", "SERIN", "SEROUT", "TOGGLE", "WHILE", "REPEAT",
        "ANDWF", "MOVWF", "MOVLW", "BCF", "CLRF", "MOVFW", "ASM", "@", "#IF", "#ENDIF", "#LOCAL",
        "MACRO_PARAMS", "FROB", "LET",
    };
    for (const char* s : statements) {
        test::LineProgram p({s});
        const Lines out = p.compile();
        // Either sign is enough: some emitted line or some message. A word that gives neither
        // would vanish from the user's program unnoticed.
        EXPECT_TRUE(!out.empty() || !p.host.messages.empty()) << s;
    }
}

TEST(Dispatcher, PassOneCompilesNothing) {
    test::LineProgram p({"NOP"});
    // Pass 1 is started by itself here instead of through compile(), so the line count is set by
    // hand.
    p.cx.line_count = 1;
    p.pass(1);
    EXPECT_TRUE(p.cx.asmlist.empty());
    EXPECT_TRUE(p.host.messages.empty());
}

// ---- end to end: PIC instruction statements and labels through kivoc and gpasm ----


TEST(DispatcherEndToEnd, InstructionProgramAssemblesForEveryDevice) {
    const char* const devices[] = {"16F84", "16F84A", "16F870", "16F871", "16F872", "16F873",
                                   "16F874", "16F876", "16F876A", "16F877", "16F877A"};
    // The DEVICE line is put in front of this text for each device. Several lines join statements
    // with colons, and the word after END is no valid statement, so it would cause trouble if it
    // were compiled.
    const std::string body =
        "DIM COUNT AS BYTE\r\n"
        "DIM FLAGS AS BYTE\r\n"
        "' PIC instructions written as statements\r\n"
        "START:\r\n"
        "    MOVLW 10 : MOVWF COUNT\r\n"
        "LOOP: DECFSZ COUNT,F\r\n"
        "    JUMP LOOP\r\n"
        "    BSF FLAGS,0 : BCF FLAGS,1\r\n"
        "    SETC : CLRZ : BZ START\r\n"
        "    MOVFW COUNT : ANDWF FLAGS,W : SKPNZ : NOP\r\n"
        "    BTFSC FLAGS,0 : SKIP\r\n"
        "    CLRWDT : SWAPF FLAGS,F : RET\r\n"
        "FAR: LGOTO START\r\n"
        "    STOP\r\n"
        "END\r\n"
        "NEVER_COMPILED\r\n";
    for (const char* device : devices) {
        test::TempDir dir{"kivo pic statements"};
        const std::string source = dir.write("prog.bas", std::string("DEVICE ") + device + "\r\n" + body);
        // The exit status and prog.hex show that the generated code also passes the assembler,
        // which the tests above do not try.
        const test::CapturedRun run = test::run_captured({KIVOC_PATH, source, "--install-dir", KIVO_INSTALL_DIR}, "");
        EXPECT_EQ(run.exit_status, 0) << device << ": " << run.text();
        EXPECT_TRUE(std::filesystem::exists(dir.file("prog.hex"))) << device;
        const std::string asm_text = test::read_file(dir.file("prog.asm"));
        // On devices of more than one code page the flag branch syncs the page bits before its skip.
        const bool paged = std::string(device).rfind("16F84", 0) != 0 && std::string(device) != "16F870" &&
                           std::string(device) != "16F871" && std::string(device) != "16F872";
        // P@S has to stand before Btfsc, because that instruction skips just the one after it.
        // Placed between the two, P@S would be skipped in place of the Goto. The prefix test above
        // covers both 16F84 and 16F84A.
        const std::string flag_branch = paged ? "\tBsf 3,0\r\n\tBcf 3,2\r\n\tP@S 3\r\n\tBtfsc 3,2\r\n\tGoto START\r\n"
                                              : "\tBsf 3,0\r\n\tBcf 3,2\r\n\tBtfsc 3,2\r\n\tGoto START\r\n";
        // Pieces of several lines also prove that the instructions follow one another directly,
        // with nothing put in between. They include the CRLF line ends that the assembler source
        // is written with.
        for (const char* line : {"START\tR@B\r\n", "LOOP\tR@B\r\n\tDecfsz COUNT,F\r\n\tGoto LOOP\r\n",
                                 flag_branch.c_str(),
                                 "\tMovf COUNT,W\r\n\tAndwf FLAGS,W\r\n\tBtfsc 3,2\r\n\tNop\r\n",
                                 "\tBtfsc FLAGS,0\r\n\tGoto $+1\r\n", "\tSwapf FLAGS,F\r\n\tReturn\r\n",
                                 "FAR\tR@B\r\n\tF@G START\r\n", "\tEND\r\n"}) {
            EXPECT_NE(asm_text.find(line), std::string::npos) << device << " lacks " << line;
        }
        // The word after END must leave no trace in the assembler source, not even as a remark.
        EXPECT_EQ(asm_text.find("NEVER"), std::string::npos) << device;
    }
}

}  // namespace
}  // namespace kivo
