// Exact lines of the array element stores: every index kind (in W, BYTE,
// WORD, BIT) with every value kind (NUMBER, BYTE, WORD, BIT), and the IRP
// lines around the store for an array above address 255.
#include <gtest/gtest.h>

#include <functional>

#include "compiler/codegen/array_stores.h"
#include "tests/codegen/codegen_fixture.h"

namespace kivo::test {
namespace {

struct StoreCase {
    const char* generator;
    std::function<void(CompileContext&, const std::string&)> call;  // with the array's name
    const char* address;  // lines before "Movwf FSR"
    const char* value;    // lines after it (and after the IRP line)
};

const std::vector<StoreCase>& store_cases() {
    static const std::vector<StoreCase> cases = {
        {"w_byte", [](CompileContext& cx, const std::string& a) { gen_array_store_w_byte(cx, a, "VY"); },
         "Addlw TAB", "Mov@fw VY;Movwf INDF"},
        {"byte_num", [](CompileContext& cx, const std::string& a) { gen_array_store_byte_num(cx, a, "VX", "7"); },
         "Mov@fw VX;Addlw TAB", "Movlw 7;Movwf INDF"},
        {"word_num", [](CompileContext& cx, const std::string& a) { gen_array_store_word_num(cx, a, "W0", "300"); },
         "Mov@fw W0;Addlw TAB", "Movlw 300;Movwf INDF"},
        {"bit_num", [](CompileContext& cx, const std::string& a) { gen_array_store_bit_num(cx, a, "FLAGS", 3, "0"); },
         "Movlw TAB;Btf@sc FLAGS,3;Addlw 1", "Movlw 0;Movwf INDF"},
        {"byte_byte", [](CompileContext& cx, const std::string& a) { gen_array_store_byte_byte(cx, a, "VX", "VY"); },
         "Mov@fw VX;Addlw TAB", "Mov@fw VY;Movwf INDF"},
        {"word_byte", [](CompileContext& cx, const std::string& a) { gen_array_store_word_byte(cx, a, "W0", "VY"); },
         "Mov@fw W0;Addlw TAB", "Mov@fw VY;Movwf INDF"},
        {"bit_byte",
         [](CompileContext& cx, const std::string& a) { gen_array_store_bit_byte(cx, a, "FLAGS", 0, "VY"); },
         "Movlw TAB;Btf@sc FLAGS,0;Addlw 1", "Mov@fw VY;Movwf INDF"},
        {"byte_word", [](CompileContext& cx, const std::string& a) { gen_array_store_byte_word(cx, a, "VX", "W1"); },
         "Mov@fw VX;Addlw TAB", "Mov@fw W1;Movwf INDF"},
        {"word_word", [](CompileContext& cx, const std::string& a) { gen_array_store_word_word(cx, a, "W0", "W1"); },
         "Mov@fw W0;Addlw TAB", "Mov@fw W1;Movwf INDF"},
        {"bit_word",
         [](CompileContext& cx, const std::string& a) { gen_array_store_bit_word(cx, a, "FLAGS", 7, "W1"); },
         "Movlw TAB;Btf@sc FLAGS,7;Addlw 1", "Mov@fw W1;Movwf INDF"},
        {"byte_bit",
         [](CompileContext& cx, const std::string& a) { gen_array_store_byte_bit(cx, a, "VX", "FLAGS", 2); },
         "Mov@fw VX;Addlw TAB", "Clrf INDF;Btf@sc FLAGS,2;Incf INDF,F"},
        {"word_bit",
         [](CompileContext& cx, const std::string& a) { gen_array_store_word_bit(cx, a, "W0", "FLAGS", 5); },
         "Mov@fw W0;Addlw TAB", "Clrf INDF;Btf@sc FLAGS,5;Incf INDF,F"},
        {"bit_bit",
         [](CompileContext& cx, const std::string& a) { gen_array_store_bit_bit(cx, a, "FLAGS", 1, "FLAGS", 6); },
         "Movlw TAB;Btf@sc FLAGS,1;Addlw 1", "Clrf INDF;Btf@sc FLAGS,6;Incf INDF,F"},
    };
    return cases;
}

std::vector<std::string> expected(const StoreCase& c, bool upper_half) {
    std::vector<std::string> want = tab_lines(c.address);
    want.push_back("\tMovwf FSR");
    if (upper_half) want.push_back("\tBsf STATUS,IRP");
    for (const std::string& l : tab_lines(c.value)) want.push_back(l);
    if (upper_half) want.push_back("\tBcf STATUS,IRP");
    return want;
}

// TAB at 40 needs no IRP; the same array at 288 gets IRP set after FSR is loaded
// and cleared as the last line. 255 is still the lower half, 256 the upper.
TEST(ArrayStores, EveryGeneratorInBothHalvesOfRam) {
    for (const auto& [address, upper_half] : {std::pair{40, false}, {255, false}, {256, true}, {288, true}}) {
        for (const StoreCase& c : store_cases()) {
            CodegenFixture f;
            f.add("TAB", BYTE_ARRAY, address);
            c.call(f.cx, "TAB");
            EXPECT_EQ(f.take(), expected(c, upper_half)) << c.generator << " at " << address;
        }
    }
}

// The kind-selected entry writes the same lines as the named generators and
// refuses kinds without a generator.
TEST(ArrayStores, GeneratorChosenByKinds) {
    CodegenFixture f;
    f.add("TAB", BYTE_ARRAY, 40);
    EXPECT_TRUE(gen_array_store(f.cx, "TAB", BIT, "FLAGS", 1, BIT, "FLAGS", 6));
    EXPECT_EQ(f.take(), expected(store_cases().back(), false));
    EXPECT_TRUE(gen_array_store(f.cx, "TAB", WREG, "", 0, BYTE, "VY", 0));
    EXPECT_EQ(f.take(), expected(store_cases().front(), false));
    EXPECT_FALSE(gen_array_store(f.cx, "TAB", NUMBER, "3", 0, BYTE, "VY", 0));
    EXPECT_FALSE(gen_array_store(f.cx, "TAB", BYTE, "VX", 0, WREG, "W", 0));
    EXPECT_TRUE(f.take().empty());
}

// Nothing is written outside pass 2.
TEST(ArrayStores, SilentInPassOne) {
    CodegenFixture f;
    f.add("TAB", BYTE_ARRAY, 288);
    f.cx.pass_number = 1;
    gen_array_store_byte_num(f.cx, "TAB", "VX", "7");
    EXPECT_TRUE(f.take().empty());
}

}  // namespace
}  // namespace kivo::test
