// Exact lines of the FOR step generators, one table row per generator form.
#include "compiler/codegen/for_step.h"

#include <gtest/gtest.h>

#include "tests/codegen/codegen_fixture.h"

namespace kivo {
namespace {

using Gen = void (*)(CompileContext&, const std::string&, const std::string&, const std::string&);

// tab_lines, except that an item beginning with '|' is a label line in column 1.
std::vector<std::string> expected(const std::string& text) {
    // tab_lines puts a tab in front of each item, so a marked item arrives here as a tab, the '|'
    // and then the label text.
    std::vector<std::string> out = test::tab_lines(text);
    for (auto& line : out) {
        // Dropping two characters removes the tab and the marker together: "|N@Lab2 R@B" ends as
        // "N@Lab2 R@B". The size test keeps line[1] inside the string.
        if (line.size() > 1 && line[1] == '|') line = line.substr(2);
    }
    return out;
}

struct StepCase {
    const char* what;
    Gen gen;
    const char* var;
    // Operands travel as text: a declared name, or the decimal digits of a constant for the _num
    // generators.
    const char* step;
    // Code pages given to the device before the call. In the rows that step by 1, one page allows
    // Incfsz with a plain Goto; more pages need Incf and a T@G on STATUS,2.
    int pages;
    // Empty when the generator must write nothing, as for a byte variable with step 300, which no
    // byte can hold.
    const char* lines;
    // How far the label counter must move. It can exceed the labels written: counting a word down
    // by 1 takes two numbers and prints neither.
    int labels_taken;
};

// The loop goes on only while the variable has not wrapped. After an addition the jump to fr@lab2
// is taken with carry (STATUS,0) clear; after a subtraction with carry set, which on a PIC means
// no borrow. A word constant is split: 1000 is 3 * 256 + 232, so 232 is added to W0 and 3 plus the
// carry to W0H. When that high step byte itself overflows, the code leaves through an N@Lab label.
const StepCase kCases[] = {
    // counting up
    {"up byte byte", gen_for_step_up_byte_byte, "VX", "VY", 1, "Mov@fw VY;Addwf@F VX;T@G 0,STATUS,0,fr@lab2", 0},
    {"up byte 1, one page", gen_for_step_up_byte_num, "VX", "1", 1, "Incfsz@F VX;Goto fr@lab2", 0},
    {"up byte 1, more pages", gen_for_step_up_byte_num, "VX", "1", 4, "Incf@F VX;T@G 0,STATUS,2,fr@lab2", 0},
    {"up byte 3", gen_for_step_up_byte_num, "VX", "3", 1, "Movlw 3;Addwf@F VX;T@G 0,STATUS,0,fr@lab2", 0},
    {"up byte 0 (no Clrw)", gen_for_step_up_byte_num, "VX", "0", 1, "Movlw 0;Addwf@F VX;T@G 0,STATUS,0,fr@lab2", 0},
    {"up byte 255", gen_for_step_up_byte_num, "VX", "255", 4, "Movlw 255;Addwf@F VX;T@G 0,STATUS,0,fr@lab2", 0},
    {"up byte 300: nothing", gen_for_step_up_byte_num, "VX", "300", 1, "", 0},
    {"up byte word", gen_for_step_up_byte_word, "VX", "W0", 1,
     "Mov@fw W0;Addwf@F VX;Mov@fw W0H;T@G 0,STATUS,2,N@Lab2;T@G 0,STATUS,0,fr@lab2;|N@Lab2 R@B", 1},
    {"up word byte", gen_for_step_up_word_byte, "W0", "VX", 1,
     "Mov@fw VX;Addwf@F W0;T@G 0,STATUS,0,fr@lab2;Incf@F W0H;T@G 0,STATUS,2,fr@lab2", 0},
    {"up word 1, one page", gen_for_step_up_word_num, "W0", "1", 1,
     "Incf@F W0;S@B W0H;Skpnz;Incfsz W0H;Goto fr@lab2", 1},
    {"up word 1, more pages", gen_for_step_up_word_num, "W0", "1", 2,
     "Incf@F W0;S@B W0H;Skpnz;Incf W0H;T@G 0,STATUS,2,fr@lab2", 1},
    {"up word 10, one page", gen_for_step_up_word_num, "W0", "10", 1,
     "Movlw 10;Addwf@F W0;T@G 0,STATUS,0,fr@lab2;Incfsz@F W0H;Goto fr@lab2", 1},
    {"up word 0, more pages", gen_for_step_up_word_num, "W0", "0", 4,
     "Clrw;Addwf@F W0;T@G 0,STATUS,0,fr@lab2;Incf@F W0H;T@G 0,STATUS,2,fr@lab2", 1},
    {"up word 1000", gen_for_step_up_word_num, "W0", "1000", 1,
     "S@B W0H;Movlw 232;Addwf@F W0;Movlw 3;Skpnc;Addlw 1;T@G 1,STATUS,0,N@Lab2;Addwf@F W0H;"
     "T@G 0,STATUS,0,fr@lab2;|N@Lab2 R@B", 1},
    {"up word word", gen_for_step_up_word_word, "W0", "W1", 1,
     "Mov@fw W1;Addwf@F W0;Mov@fw W1H;Skpnc;Addlw 1;T@G 1,STATUS,0,N@Lab2;Addwf@F W0H;T@G 0,STATUS,0,fr@lab2;"
     "|N@Lab2 R@B", 1},
    // counting down
    {"down byte byte", gen_for_step_down_byte_byte, "VX", "VY", 1, "Mov@fw VY;Subwf@F VX;T@G 1,STATUS,0,fr@lab2", 0},
    {"down byte 2", gen_for_step_down_byte_num, "VX", "2", 1, "Movlw 2;Subwf@F VX;T@G 1,STATUS,0,fr@lab2", 0},
    {"down byte 0", gen_for_step_down_byte_num, "VX", "0", 1, "Clrw;Subwf@F VX;T@G 1,STATUS,0,fr@lab2", 0},
    {"down byte 300: nothing", gen_for_step_down_byte_num, "VX", "300", 1, "", 0},
    {"down byte word", gen_for_step_down_byte_word, "VX", "W0", 1,
     "Mov@fw W0;Subwf@F VX;Mov@fw W0H;T@G 0,STATUS,2,N@Lab2;T@G 1,STATUS,0,fr@lab2;|N@Lab2 R@B", 1},
    {"down word byte", gen_for_step_down_word_byte, "W0", "VX", 1,
     "Mov@fw VX;Subwf@F W0;Movlw 1;Skpc;Subwf@F W0H;T@G 1,STATUS,0,fr@lab2", 0},
    {"down word 1 (two numbers taken)", gen_for_step_down_word_num, "W0", "1", 1,
     "Movlw 1;Subwf@F W0;Skpc;Subwf@F W0H;T@G 1,STATUS,0,fr@lab2", 2},
    {"down word 256", gen_for_step_down_word_num, "W0", "256", 1,
     "Movlw 0;Subwf@F W0;Movlw 1;T@G 1,STATUS,0,N@Lab2;Addlw 1;T@G 1,STATUS,0,N@Lab3;|N@Lab2 R@B;Subwf@F W0H;"
     "T@G 1,STATUS,0,fr@lab2;|N@Lab3 R@B", 2},
    {"down word word (bare last label)", gen_for_step_down_word_word, "W0", "W1", 1,
     "Mov@fw W1;Subwf@F W0;Mov@fw W1H;T@G 1,STATUS,0,N@Lab2;Addlw 1;T@G 1,STATUS,0,N@Lab3;|N@Lab2 R@B;"
     "Subwf@F W0H;T@G 1,STATUS,0,fr@lab2;|N@Lab3", 2},
};

// A new fixture per row restarts the label counter and the output, so rows do not depend on their
// order.
TEST(ForStep, EveryGeneratorForm) {
    for (const StepCase& c : kCases) {
        test::CodegenFixture f;
        f.cx.device.info.code_pages = c.pages;
        c.gen(f.cx, c.var, c.step, "fr@lab2");
        EXPECT_EQ(f.take(), expected(c.lines)) << c.what;
        // The counter starts at 1 and the first number taken is 2, which is why the expected
        // labels begin at N@Lab2.
        EXPECT_EQ(f.cx.pass.labels.step_counter, 1 + c.labels_taken) << c.what;
    }
}

// The first flag selects the direction: true subtracts, false adds. The result tells whether a
// generator existed for the pair of kinds.
TEST(ForStep, ChoosesByDirectionAndKinds) {
    test::CodegenFixture f;
    EXPECT_TRUE(gen_for_step(f.cx, true, WORD, "W0", BYTE, "VX", "fr@lab2"));
    EXPECT_EQ(f.take(), expected("Mov@fw VX;Subwf@F W0;Movlw 1;Skpc;Subwf@F W0H;T@G 1,STATUS,0,fr@lab2"));
    EXPECT_TRUE(gen_for_step(f.cx, false, BYTE, "VX", NUMBER, "1", "fr@lab2"));
    EXPECT_EQ(f.take(), expected("Incfsz@F VX;Goto fr@lab2"));
    // No step code for other kinds.
    EXPECT_FALSE(gen_for_step(f.cx, false, BIT, "VX", NUMBER, "1", "fr@lab2"));
    EXPECT_FALSE(gen_for_step(f.cx, false, BYTE, "VX", BYTE_ARRAY, "ARR", "fr@lab2"));
    // One check serves both refused calls, since take() had already removed the lines of the
    // accepted ones.
    EXPECT_TRUE(f.take().empty());
}

}  // namespace
}  // namespace kivo
