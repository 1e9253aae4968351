// The keypad block: inkey and Scan@row with the default port (PORTB, with the
// pull-up line), another port (no pull-up line) and the watchdog line. The
// 16F84's STATUS is 3 and PP7 34.
#include <gtest/gtest.h>

#include "compiler/library/library_run.h"
#include "compiler/library/routine_blocks.h"
#include "tests/library/library_fixture.h"

namespace kivo {
namespace {

using Lines = std::vector<std::string>;

// Runs the keypad block writer on a 16F84 context and compares its whole output, line by line,
// with a list built for the same port and watchdog setting. The settings must be in place before
// written_by, which prepares the run, calls the writer and hands back its lines.
Lines keypad(const std::string& port, bool watchdog) {
    test::LibraryContext lib(test::k16F84);
    lib.cx.pass.declare_settings.keypad_port = port;
    lib.cx.pass.watchdog_on = watchdog;
    return lib.written_by(write_block_inkey);
}

Lines expected_block(const std::string& port, bool pullups, const char* wait) {
    Lines l = {"inkey\tbsf 3,5", "\tmovlw 11110000b", "\tmovwf " + port};
    // Option_Reg lies in bank 1, so this line has to fall between bsf 3,5 and bcf STATUS,5.
    if (pullups) l.push_back("\tbcf Option_Reg,7");
    for (const char* s : {"\tbcf STATUS,5", "\tclrf 34", "\tmovlw 00001110b", "\tcall Scan@row", "\tskpnc",
                          "\tgoto $+11", "\tmovlw 00001101b", "\tcall Scan@row", "\tskpnc", "\tgoto $+7",
                          "\tmovlw 00001011b", "\tcall Scan@row", "\tskpnc", "\tgoto $+3", "\tmovlw 00000111b",
                          "\tcall Scan@row", "\tmovfw 34", "\tgoto i@nt", "Scan@row", wait, "\tsetc"})
        l.push_back(s);
    l.push_back("\tmovwf " + port);
    // A low column pin returns with carry still set, which sends the caller to movfw 34; a high
    // pin adds 1 to the count in 34. A key in the second row on bit 5 thus gives 4 + 1 = 5.
    for (int column = 4; column < 8; ++column) {
        l.push_back("\tbtfss " + port + "," + std::to_string(column));
        l.push_back("\treturn");
        l.push_back("\tincf 34,f");
    }
    l.push_back("\tclrc");
    l.push_back("\treturn");
    return l;
}

TEST(KeypadRoutine, BlockByPortAndWatchdog) {
    struct Case {
        const char* port;
        bool watchdog;
        bool pullups;
    };
    // The port name is matched by exact case, so PortB gets no pull-up line.
    for (const Case& c : {Case{"PORTB", true, true}, Case{"PORTD", true, false}, Case{"PORTB", false, true},
                          Case{"PortB", true, false}}) {
        EXPECT_EQ(keypad(c.port, c.watchdog), expected_block(c.port, c.pullups, c.watchdog ? "\tclrwdt" : "\tnop"))
            << c.port << " " << c.watchdog;
    }
}

}  // namespace
}  // namespace kivo
