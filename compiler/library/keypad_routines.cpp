// The keypad routine of the library file: inkey scans a 4 by 4 key matrix on
// one port once (rows on bits 0-3 driven low one at a time, columns on bits
// 4-7 read, open columns high through pull-ups) and returns the code
// 4 * row + column of the first pressed key, or 16 when none is pressed.
// Scan@row drives one row pattern and tests the four columns.
#include <string>

#include "compiler/library/routine_blocks.h"

namespace kivo {

void write_block_inkey(LibraryRun& run) {
    const std::string status = std::to_string(run.reg.status);
    const std::string pp7 = std::to_string(run.reg.pp7);
    const std::string& port = run.cx.pass.declare_settings.keypad_port;
    run.line("inkey\tbsf " + status + ",5");
    run.line("\tmovlw 11110000b");
    run.line("\tmovwf " + port);  // in bank 1: the port's TRIS register
    if (port == "PORTB") run.line("\tbcf Option_Reg,7");
    run.line("\tbcf STATUS,5");
    run.line("\tclrf " + pp7);
    static const char* const kRows[] = {"00001110b", "00001101b", "00001011b", "00000111b"};
    static const char* const kToResult[] = {"\tgoto $+11", "\tgoto $+7", "\tgoto $+3"};
    for (int row = 0; row < 4; ++row) {
        run.line(std::string("\tmovlw ") + kRows[row]);
        run.line("\tcall Scan@row");
        if (row < 3) {
            run.line("\tskpnc");
            run.line(kToResult[row]);
        }
    }
    run.line("\tmovfw " + pp7);
    run.line("\tgoto i@nt");

    run.line("Scan@row");
    run.line(run.watchdog_line());
    run.line("\tsetc");
    run.line("\tmovwf " + port);
    for (int column = 4; column < 8; ++column) {
        run.line("\tbtfss " + port + "," + std::to_string(column));
        run.line("\treturn");
        run.line("\tincf " + pp7 + ",f");
    }
    run.line("\tclrc");
    run.line("\treturn");
}

}  // namespace kivo
