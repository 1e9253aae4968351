// The library's bank, far-jump, banked and conversion macros on the simulated
// chip: hand-written assembler that includes the generated library file, the
// way the compiled program does, run in gpsim.
#include <gtest/gtest.h>

#include "tests/support/assembly_context.h"
#include "tests/support/sim_harness.h"

namespace kivo::test {
namespace {

using Lines = std::vector<std::string>;

// Runs short assembler bodies against the library macros and compares registers afterwards. Each
// test fills AsmCase entries and hands them to run_case, which loads the device, appends the kStop
// loop and simulates for the given number of cycles. The expected values are then read by Equ
// name, by register name or, written "@n", by address. A body must therefore fall through to its
// end, jump to Stop@ or loop by itself.
struct AsmCase {
    const char* what;
    const char* device;
    Lines body;  // the program after the library's include line
    long cycles;
    std::vector<SimExpect> expect;
    const char* interrupt_label = nullptr;  // ON_INTERRUPT's handler, with CONTEXT's macros
};

// Bytes in every bank of the 16F877, named by Equ lines as declarations write them.
// Bn and Rn stand four bytes apart, so a word at Bn leaves Rn alone.
const Lines k877Bytes = {"B0 Equ 80", "B1 Equ 176", "B2 Equ 304", "B3 Equ 432",
                         "R0 Equ 84", "R1 Equ 180", "R2 Equ 308", "R3 Equ 436"};

// Takes the first list by value, so shared lists such as k877Bytes stay unchanged when a body is
// appended to them.
Lines with(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Parks the program in bank 0 on an endless jump until the cycle limit, so nothing after the body
// is executed.
const Lines kStop = {"Stop@ R@B", "\tF@G Stop@"};

// Each call has its own AssemblyContext, so macro requests do not carry over between cases. The
// setup callback runs only after the device has loaded. A failed load leaves just this function,
// and the caller's loop goes on with the next case.
void run_case(const AsmCase& c, void (*setup)(CompileContext&) = nullptr) {
    AssemblyContext a(c.device);
    CompileContext& cx = a.cx;
    if (c.interrupt_label) {
        cx.interrupts_used = true;
        cx.pass.interrupt_label = c.interrupt_label;
        cx.pass.request.need_consave = 1;
    }
    ASSERT_TRUE(a.load_device()) << c.what;
    if (setup) setup(cx);
    a.expect_run(with(c.body, kStop), c.cycles, c.expect, c.what);
}

TEST(LibraryMacrosSim, ValuesLandInTheirBanks) {
    // In the second case B2 goes 100 - 1 + 1 + 1 = 101. The "goto $-1" returns to the single word
    // before it, so Decfsz@F must end in the decfsz itself for the loop and its skip to work; R1
    // counts 3, 2, 1, 0. The carry is cleared before Rrf@F because it rotates into bit 7: 129
    // becomes 64.
    const AsmCase cases[] = {
        {"S@B through the banked stores and loads, 16F877", "16F877",
         with(k877Bytes, {"\tmovlw 11", "\tMov@wf B0", "\tmovlw 22", "\tMov@wf B1", "\tmovlw 33", "\tMov@wf B2",
                          "\tmovlw 44", "\tMov@wf B3", "\tMov@fw B1", "\tMov@wf R3", "\tMov@fw B3", "\tMov@wf R0",
                          "\tS@B B2", "\tmovlw 55", "\tmovwf B2", "\tR@B", "\tmovlw 66", "\tmovwf B0"}),
         1000,
         {{"B0", 66}, {"B1", 22}, {"B2", 55}, {"B3", 44}, {"R3", 22}, {"R0", 44}}},
        {"one-instruction macros in other banks, 16F877", "16F877",
         with(k877Bytes, {"\tMov@LF 200, B1", "\tMov@LF 100, B2", "\tmovlw 5", "\tAddwf@F B1", "\tmovlw 1",
                          "\tSubwf@F B2", "\tIncf@F B2", "\tIncf@F B2", "\tMov@LF 0x0F, B3", "\tSwapf@F B3",
                          "\tComf@W B3", "\tMov@wf R3", "\tClr@F R2", "\tBs@f R2,7", "\tBs@f R2,0", "\tBc@f R2,7",
                          "\tMov@LF 3, R1", "\tDecfsz@F R1", "\tgoto $-1", "\tclrc", "\tMov@LF 129, R0",
                          "\tRrf@F R0"}),
         2000,
         {{"B1", 205}, {"B2", 101}, {"B3", 0xF0}, {"R3", 0x0F}, {"R2", 1}, {"R1", 0}, {"R0", 64}}},
        {"bank macros on the one-bank 16F84: TRISB and PORTB", "16F84",
         {"V Equ 20", "\tmovlw 0xF0", "\tMov@wf TRISB", "\tmovlw 0x0A", "\tMov@wf PORTB", "\tMov@fw TRISB",
          "\tMov@wf V"},
         500,
         {{"TRISB", 0xF0}, {"PORTB", 0x0A}, {"V", 0xF0}}},
    };
    for (const AsmCase& c : cases) run_case(c);
}

TEST(LibraryMacrosSim, FarCallsAndGotosAcrossPages) {
    // Pages are 2048 words, so 0x800 starts page 1 and 0x1000 page 2. Far1 loads 88 after its last
    // macro because Mov@LF uses W; the value must then survive the return to reach R2. In the
    // second case 0x18 in PCLATH selects page 3, and F@C has to select page 0 again, which R2 = 0
    // confirms.
    const AsmCase cases[] = {
        {"F@C into page 1 and F@G back, 16F877", "16F877",
         with(k877Bytes, {"\tF@C Far1", "\tMov@wf R2", "\tF@C Near", "\tF@G Done", "Near R@B", "\tMov@LF 9, B3",
                          "\tR@B", "\treturn", "Done R@B", "\tF@C Near2", "\tF@G Over", "\torg 0x800",
                          "Far1 R@B", "\tMov@LF 77, B1", "\tR@B", "\tmovlw 88", "\treturn", "Over R@B", "\tMov@LF 3, R0",
                          "\tF@G Fin", "\torg 0x1000", "Near2 R@B", "\tMov@LF 12, R1", "\tR@B", "\treturn",
                          "Fin R@B"}),
         3000,
         {{"B1", 77}, {"R2", 88}, {"B3", 9}, {"R1", 12}, {"R0", 3}}},
        {"F@C backwards into page 0 after PCLATH points at page 3, 16F877", "16F877",
         with(k877Bytes, {"\tF@G Main", "Back R@B", "\tMov@LF 5, R3", "\tR@B", "\treturn", "Main R@B",
                          "\tmovlw 0x18", "\tmovwf PCLATH", "\tF@C Back", "\tmovfw PCLATH", "\tMov@wf R2",
                          "\tMov@LF 6, R1"}),
         500,
         {{"R3", 5}, {"R2", 0}, {"R1", 6}}},
        {"F@C and F@G on the one-page 16F84", "16F84",
         {"V Equ 20", "W2 Equ 21", "\tF@C Sub", "\tMov@wf V", "\tF@G Skip", "\tMov@LF 1, W2", "Sub R@B",
          "\tmovlw 42", "\treturn", "Skip R@B", "\tMov@LF 7, W2"},
         500,
         {{"V", 42}, {"W2", 7}}},
    };
    for (const AsmCase& c : cases) run_case(c);
}

TEST(LibraryMacrosSim, BitTestGotoInBankZeroAndOtherBanks) {
    // T@G takes the wanted bit value, the byte, the bit and the target, and falls through when the
    // bit differs. B1 = 8 has bit 3 set, so the test for 1 jumps (R0 = 2) and the test for 0 does
    // not (R1 = 3). Tests of STATUS,2 read the zero flag of the instruction just before, which is
    // why Decf@F stands last in the counting loop.
    const AsmCase cases[] = {
        {"T@G on bytes of bank 1 and bank 3, both polarities, 16F877", "16F877",
         with(k877Bytes,
              {"\tMov@LF 8, B1", "\tT@G 1,B1,3,Yes1", "\tMov@LF 1, R0", "\tF@G Next1", "Yes1 R@B", "\tMov@LF 2, R0",
               "Next1 R@B", "\tT@G 0,B1,3,No2", "\tMov@LF 3, R1", "\tF@G Next2", "No2 R@B", "\tMov@LF 4, R1",
               "Next2 R@B", "\tClr@F B3", "\tT@G 0,B3,5,Yes3", "\tMov@LF 5, R2", "\tF@G Next3", "Yes3 R@B",
               "\tMov@LF 6, R2", "Next3 R@B", "\tMov@LF 1, B2", "\tmovlw 1", "\tSubwf@W B2", "\tT@G 1,STATUS,2,Zero",
               "\tMov@LF 7, R3", "\tF@G Fin", "Zero R@B", "\tMov@LF 8, R3", "Fin R@B"}),
         2000,
         {{"R0", 2}, {"R1", 3}, {"R2", 6}, {"R3", 8}}},
        {"T@G counting loop on the 16F84", "16F84",
         {"N Equ 20", "K Equ 21", "\tMov@LF 5, N", "\tClr@F K", "Lp R@B", "\tIncf@F K", "\tDecf@F N",
          "\tT@G 0,STATUS,2,Lp"},
         500,
         {{"N", 0}, {"K", 5}}},
    };
    for (const AsmCase& c : cases) run_case(c);
}

TEST(LibraryMacrosSim, ConversionMacrosAcrossBanks) {
    // Sources come first and destinations last, and a word keeps its high byte at the next
    // address: 301 is 45 at B2 (304) and 1 at 305. R2 collects bits 4, 1, 2 and 7 from the four
    // kinds of bit store, 0x10 + 0x02 + 0x04 + 0x80 = 0x96. Clearing R2 and R3 first makes the
    // whole byte predictable.
    const AsmCase cases[] = {
        {"constants, bytes, words and bits between banks, 16F877", "16F877",
         with(k877Bytes,
              {"\tnum_word 301, B2", "\tnum_word 0, B0", "\tnum_byte 0, R0", "\tnum_byte 9, R1", "\tClr@F R2",
               "\tClr@F R3", "\tnum_bit 3, R2,4", "\tMov@LF 1, B3", "\tbyte_bit B3, R3,6", "\tbit_bit R3,6, R2,1",
               "\tword_bit B2, R2,2", "\tmovlw 1", "\twreg_bit R2,7", "\tbyte_word R1, B0", "\tword_word B2, R0",
               "\tbit_byte R2,4, B1"}),
         3000,
         {{"B2", 45}, {"@305", 1}, {"B0", 9}, {"@81", 0}, {"R0", 45}, {"@85", 1}, {"R1", 9}, {"R2", 0x96},
          {"R3", 0x40}, {"B1", 1}}},
    };
    for (const AsmCase& c : cases) run_case(c);
}

TEST(LibraryMacrosSim, ComputedJumpInPlaceAndMovedPastA256WordBoundary) {
    // A computed jump replaces only the low eight address bits and takes the rest from PCLATH, so
    // a table must not straddle a 256-word boundary. From 0x180 it fits in place and PCLATH is 1.
    // From 0x1FA three instructions precede s@o, so the four entries would run across 0x200; the
    // table has to start in the next block, and PCLATH becomes 2.
    for (const char* org : {"0x180", "0x1FA"}) {
        AsmCase c{"s@o table", "16F84",
                  {"V Equ 20", "\tF@C Look", "\tMov@wf V", "\tF@G Stop@", std::string("\torg ") + org,
                   "Look\tmovlw high Tab", "\tmovwf PCLATH", "\tmovlw 2", "\ts@o 4", "Tab\tretlw 10", "\tretlw 20",
                   "\tretlw 30", "\tretlw 40"},
                  500,
                  {{"V", 30}, {"PCLATH", std::stoi(org, nullptr, 16) < 0x1F0 ? 1 : 2}}};
        // The lambda must stay without captures, because run_case takes a plain function pointer.
        run_case(c, [](CompileContext& cx) { cx.pass.request.need_s_o = 1; });
    }
}

TEST(LibraryMacrosSim, InterruptHandlerSavesAndRestoresTheContext) {
    // Timer 0 interrupts the loop ten times while it runs in bank 1; the loop's W
    // and bank must survive every one of them.
    const AsmCase c{"interrupt vector, consave and conres, 16F877", "16F877",
                    with(k877Bytes,
                         {"	Clr@F B0", "	Clr@F R1", "	Mov@LF 0x88, OPTION_REG", "	movlw 0xA0", "	movwf INTCON",
                          "	S@B B1", "Lp	movlw 55", "	movwf R1", "	movf R1,w", "	movwf B1", "	incf R1,f",
                          "	goto Lp", "Isr	Consave", "	Incf@F B0", "	movlw 10", "	Xorwf@W B0", "	skpnz",
                          "	bcf INTCON,5", "	bcf INTCON,2", "	Conres"}),
                    20000,
                    {{"B0", 10}, {"B1", 55}},
                    "Isr"};
    run_case(c);
}

}  // namespace
}  // namespace kivo::test
