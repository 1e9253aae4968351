// Which lines of the program's own assembler text set the ID words.
#include "compiler/core/id_words.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(IdWords, IdlocsOrAnOrgToAnIdAddress) {
    struct Case {
        const char* line;
        bool sets;
    } cases[] = {
        {" __idlocs 0x1234", true},
        {"\t__IDLOCS H'1234'", true},
        {"\t; __idlocs 0x1234", false},
        {" org 0x2000", true},
        {"\tORG 2003h", true},
        {"\torg h'2001'", true},
        {"\torg 8192", true},  // the file's radix is decimal
        {"\torg .8194", true},
        {"\torg d'8195'", true},
        {"ids\torg 0x2000", true},  // after a label in column 1
        {"\torg 0x2000 ; the ID words", true},
        {"\torg 2000", false},  // decimal 2000, inside program memory
        {"\torg 0x2004", false},
        {"\torg 0x1FFF", false},
        {"\torg 0x2000+1", false},  // an expression is not read
        {"\tgoto org", false},
        {"\tdw 0x2000", false},
    };
    for (const auto& c : cases) EXPECT_EQ(line_sets_id_words(c.line), c.sets) << c.line;
}

}  // namespace
}  // namespace kivo
