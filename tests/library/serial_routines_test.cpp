// The serial routine blocks: their exact text with the 16F84's register
// addresses (INDF 0, STATUS 3, FSR 4, GEN 12, GENH 13, GEN2 14, GEN2H 15,
// GEN3 16, GEN3H 17, PP0 20, PP0H 21, PP1 22, PP1H 23, PP3 26, PP3H 27,
// PP4 28, PP5 30, PP5H 31, PP7 34, PP7H 35, GPR 36), with the bit time and
// pass counts that follow from the crystal and the baud rate.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "compiler/library/library_run.h"
#include "compiler/library/routine_blocks.h"
#include "tests/library/library_fixture.h"

namespace kivo {
namespace {

using Writer = void (*)(LibraryRun&);

// The block's lines joined with '\n' after each.
std::string block(Writer write, const std::function<void(CompileContext&)>& setup = {}) {
    test::LibraryContext lib(test::k16F84);
    // Set before the setup runs, so that a case can still turn the watchdog off.
    lib.cx.pass.watchdog_on = true;
    if (setup) setup(lib.cx);
    const std::vector<std::string> lines = lib.written_by(write);
    // A block that is written correctly but also reports a message to the host fails here, in
    // whichever test called the helper.
    EXPECT_TRUE(lib.host.messages.empty());
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

auto crystal(int xtal, int baud = 9600) {
    // Captured by value, because the returned function is called after the parameters of crystal()
    // are gone.
    return [=](CompileContext& cx) {
        cx.pass.declare_settings.xtal = xtal;
        cx.pass.declare_settings.serial_baud = baud;
    };
}

// ---- fixed pins ----

TEST(SerialRoutines, Rsin2) {
    // The default time-out is 1000 ms, loaded as 3 * 256 + 232. A waiting pass takes 20 cycles, so
    // about 50 of them make a millisecond at 4 MHz. Adding 255 counts down by one, with a clear
    // carry as the borrow, and "bnc i@nt" leaves once 21 borrows too. "goto $-17" reaches the
    // watchdog line only because bnc counts as two instructions.
    const std::string expected =
        "RSIN_PORT=PORTB\nRSIN_PIN=1\nRSIN_MODE=0\nrsin2 \tmovlw 232\n\tmovwf 20\n\tmovlw 3\n\tmovwf 21\n\tclrf 22\n"
        "\tbsf 3,5\n\tbsf PORTB,1\n\tbcf 3,5\n\tclrwdt\n\tbtfss PORTB,1\n\tgoto rsin@st\n\tmovlw 255\n\taddwf 22,f\n"
        "\tskpc\n\taddwf 20,f\n\tskpc\n\taddwf 21,f\n\tbnc i@nt\n\tincf 22,w\n\tmovlw 50\n\tskpnz\n\tmovwf 22\n"
        "\tclrwdt\n\tgoto $+1\n\tgoto $-17\n";
    EXPECT_EQ(block(write_block_rsin2), expected);
    // Inverted, another pin, a time-out of 300 ms, 20 MHz, watchdog off.
    EXPECT_EQ(block(write_block_rsin2,
                    [](CompileContext& cx) {
                        // The mode turns btfss into btfsc, so the jump to rsin@st is taken on a
                        // high level and not on a low one.
                        cx.pass.declare_settings.rsin_mode = 1;
                        cx.pass.declare_settings.rsin_port = "PORTA";
                        cx.pass.declare_settings.rsin_bit = 4;
                        // 300 is 1 * 256 + 44, giving the two literals 1 and 44.
                        cx.pass.declare_settings.rsin_timeout = 300;
                        // Cycles are five times shorter than at 4 MHz, so the reload value rises
                        // from 50 to 250 to keep the same millisecond.
                        cx.pass.declare_settings.xtal = 20;
                        cx.pass.watchdog_on = false;
                    }),
              "RSIN_PORT=PORTA\nRSIN_PIN=4\nRSIN_MODE=1\nrsin2 \tmovlw 44\n\tmovwf 20\n\tmovlw 1\n\tmovwf 21\n"
              "\tclrf 22\n\tbsf 3,5\n\tbsf PORTA,4\n\tbcf 3,5\n\tnop\n\tbtfsc PORTA,4\n\tgoto rsin@st\n\tmovlw 255\n"
              "\taddwf 22,f\n\tskpc\n\taddwf 20,f\n\tskpc\n\taddwf 21,f\n\tbnc i@nt\n\tincf 22,w\n\tmovlw 250\n"
              "\tskpnz\n\tmovwf 22\n\tnop\n\tgoto $+1\n\tgoto $-17\n");
}

TEST(SerialRoutines, RsinBothLevels) {
    // The sense is opposite to rsin2 because the jump here keeps waiting, where the one in rsin2
    // goes to the receiver. The block ends without a jump: once the start level is seen, control
    // runs on into the code behind it.
    EXPECT_EQ(block(write_block_rsin),
              "rsin \tbsf 3,5\n\tbsf PORTB,1\n\tbcf 3,5\n\tclrwdt\n\tbtfsc PORTB,1\n\tgoto $-2\n");
    EXPECT_EQ(block(write_block_rsin, [](CompileContext& cx) { cx.pass.declare_settings.rsin_mode = 1; }),
              "rsin \tbsf 3,5\n\tbsf PORTB,1\n\tbcf 3,5\n\tclrwdt\n\tbtfss PORTB,1\n\tgoto $-2\n");
}

TEST(SerialRoutines, RsinStartPerRate) {
    // A quarter of B = 1000000 / baud - 52 / xtal: high byte B >> 10, low (B >> 2) & 255.
    const struct {
        // With whole-number division, 4 MHz and 9600 baud give 104 - 13 = 91, and 91 / 4 = 22. 300
        // baud gives 3333 - 13 = 3320, a quarter of which is 830 = 3 * 256 + 62; this is the row
        // that needs the high byte.
        int xtal, baud;
        const char* high;
        const char* low;
    } cases[] = {{4, 9600, "0", "22"}, {20, 2400, "0", "103"}, {4, 300, "3", "62"}, {20, 9600, "0", "25"}};
    // The bits enter at the top of 22 through the carry and move right, so after eight passes the
    // first bit received is bit 0.
    for (const auto& c : cases) {
        EXPECT_EQ(block(write_block_rsin_st, crystal(c.xtal, c.baud)),
                  std::string("rsin@st \tmovlw ") + c.high + "\n\tmovwf 21\n\tmovlw " + c.low +
                      "\n\tcall dlus@w \n\tmovlw 8\n\tmovwf 23\n\tcall sr@dly\n\tclrc\n\tbtfsc PORTB,1\n\tsetc\n"
                      "\trrf 22,f\n\tclrwdt\n\tgoto $+1\n\tdecfsz 23,f\n\tgoto $-8\n\tcall Sr@dly\n\tmovfw 22\n"
                      "\tgoto i@nt\n")
            << c.xtal << " MHz " << c.baud;
    }
    // With rsin2 in the program the receiver reports success in the carry.
    const std::string with_timeout =
        block(write_block_rsin_st, [](CompileContext& cx) { cx.pass.request.need_rsin2 = 1; });
    // rsin2 gives up with the carry clear, so a set carry marks a received byte. The setc can
    // stand before "movfw 22" because neither that move nor the exit code changes the carry.
    EXPECT_NE(with_timeout.find("\tcall Sr@dly\n\tsetc\n\tmovfw 22\n"), std::string::npos);
    // Inverted levels test the other way round.
    EXPECT_NE(block(write_block_rsin_st, [](CompileContext& cx) { cx.pass.declare_settings.rsin_mode = 1; })
                  .find("\tclrc\n\tbtfss PORTB,1\n\tsetc\n"),
              std::string::npos);
}

// ---- SERIN ----

TEST(SerialRoutines, SerinFlowEntries) {
    // Bit 6 of register 31 selects the level that tells the sender to go: b@lo when clear, b@hi
    // when set.
    const std::string body =
        "\tmovwf 4\n\tmovfw 15\n\tbtfss 31,6\n\tcall b@lo\n\tbtfsc 31,6\n\tcall b@hi\n";
    // The receiver points FSR at the data pin, so the flow pin's address and mask are loaded again
    // before the pin is inverted back. The xorwf changes only the zero flag, so the carry set by
    // srin@t gets through to the caller, and the byte is fetched last because W held the mask.
    const std::string back = "\tmovfw 14\n\tmovwf 4\n\tmovfw 15\n\txorwf 0,f\n";
    EXPECT_EQ(block(write_block_srin_f), "srin@f \tmovfw 14\n" + body + "\tcall serin\n" + back + "\tmovfw 22\n\treturn\n");
    EXPECT_EQ(block(write_block_srin_ft), "srin@ft\tmovfw 14\n" + body + "\tcall srin@t\n" + back + "\tmovfw PP1\n\treturn\n");
}

// The count of passes is 12.5 per MHz, so 10 MHz gives 125. Register 22 starts at 1, which makes
// the first poll count as a whole period: a time-out of 0 still polls once, then borrows through
// 20 and 21 and leaves with the carry clear.
TEST(SerialRoutines, SerinTimeoutPassesPerCrystal) {
    const struct {
        int xtal, passes;
    } cases[] = {{4, 50}, {8, 100}, {10, 125}, {12, 150}, {16, 200}, {20, 250}};
    for (const auto& c : cases) {
        EXPECT_EQ(block(write_block_srin_t, crystal(c.xtal)),
                  "srin@t \tmovfw 16\n\tmovwf 20\n\tmovfw 17\n\tmovwf 21\n\tmovlw 1\n\tmovwf 22\n\tclrwdt\n"
                  "\tcall srin@b\n\tskpc\n\tgoto srin@s\n\tdecfsz 22,f\n\tgoto $-5\n\tmovlw 255\n\taddwf 20,f\n"
                  "\tskpc\n\taddwf 21,f\n\tskpc\n\tgoto i@nt\n\tmovlw " + std::to_string(c.passes) +
                      "\n\tmovwf 22\n\tgoto $-14\n")
            << c.xtal;
    }
}

TEST(SerialRoutines, SerinAndReceiver) {
    // A set carry from srin@b means the line is idle and the loop goes on. On a start bit the code
    // falls out of the loop and into srin@s, which must therefore come next.
    EXPECT_EQ(block(write_block_serin), "serin\n\tclrwdt\n\tcall srin@b\n\tskpnc\n\tgoto $-3\n");
    EXPECT_EQ(block(write_block_serin, [](CompileContext& cx) { cx.pass.watchdog_on = false; }),
              "serin\n\tnop\n\tcall srin@b\n\tskpnc\n\tgoto $-3\n");
    // Bit 5 of register 31 marks a frame whose eighth bit is not data: bit 7 of the byte is then
    // cleared. Neither incf nor clrf touches the carry, so the sampled level survives until the
    // rrf.
    const std::string head =
        "srin@s \tcall srin@sd\n\tclrf 28\n\tmovlw 8\n\tmovwf 23\n\tcall srin@d\n\tcall srin@b\n\tskpnc\n"
        "\tincf 28,f\n\tbtfss 31,5\n\tclrf 28\n\trrf 22,f\n\tdecfsz 23,f\n\tgoto $-8\n\tbtfsc 31,5\n\tbcf 22,7\n"
        "\tcall srin@d\n";
    // In srin@b, "addlw 255" turns a non-zero W into a set carry and zero into a clear one. Bit 6
    // of register 31 inverts the level before that.
    const std::string tail =
        "\tmovfw 22\n\treturn\nsrin@b \tmovfw 12\n\tmovwf 4\n\tmovfw 13\n\tbsf 4,7\n\tiorwf 0,f\n\tbcf 4,7\n"
        "\tandwf 0,w\n\tbtfsc 31,6\n\txorwf 13,w\n\taddlw 255\n\treturn\n";
    EXPECT_EQ(block(write_block_srin_s), head + tail);
    // Only with the time-out form in the program does the receiver set the carry, to set a
    // received byte apart from an expired wait.
    EXPECT_EQ(block(write_block_srin_s, [](CompileContext& cx) { cx.pass.request.need_srin_t = 1; }),
              head + "\tsetc\n" + tail);
}

TEST(SerialRoutines, BitDelayCorrectionPerCrystal) {
    // C = 20 - (xtal / 2 + 124) / xtal as a 16-bit two's complement.
    const struct {
        // For 4 MHz, 20 - 126 / 4 = 20 - 31 = -11, which is 255 and 245 as two bytes. For 10 MHz,
        // 129 / 10 truncates to 12, leaving 8.
        int xtal;
        const char* high;
        const char* low;
    } cases[] = {{4, "255", "245"}, {8, "0", "4"}, {10, "0", "8"}, {12, "0", "10"}, {16, "0", "12"}, {20, "0", "14"}};
    const std::string fin = "so@fin\n\tbsf 4,7\n\tiorwf 0,f\n\tgoto i@nt\n";
    for (const auto& c : cases) {
        // The top three bits of 31 are mode flags, so "andlw 31" strips them before the sum. With
        // a bit time of 84 at 4 MHz, 84 + 245 leaves 73 and a carry, and that carry brings the
        // high byte from 255 back to 0.
        const std::string delay = std::string("srin@d movfw 31\n\tandlw 31\n\taddlw ") + c.high +
                                  "\n\tmovwf 21\n\tmovfw 30\n\taddlw " + c.low + "\n\tskpnc\n\tincf 21,f\n";
        // With SERIN: the quarter-bit entry and the shift by two.
        EXPECT_EQ(block(write_block_srin_sd,
                        [&](CompileContext& cx) {
                            // block() accepts a single setup, so the crystal's setup is applied
                            // inside this one. The request then brings in srin@sd, which marks bit
                            // 6 of register 36 and falls into srin@d; the mark selects the shift
                            // by two and is cleared on the way.
                            crystal(c.xtal)(cx);
                            cx.pass.request.need_srin_s = 1;
                        }),
                  "srin@sd bsf 36,6\n" + delay +
                      "\tbtfss 36,6\n\tgoto dlus@w\n\tbcf 36,6\n\tmovwf 20\n\tmovlw 2\n\tcall r@sh\n\tgoto dlus@w\n" + fin)
            << c.xtal;
        // SEROUT alone: no quarter bit, the same cycles to dlus@w.
        EXPECT_EQ(block(write_block_srin_sd, crystal(c.xtal)), delay + "\tnop\n\tgoto dlus@w\n" + fin) << c.xtal;
    }
}

// ---- SEROUT ----

TEST(SerialRoutines, SeroutFlowEntries) {
    // The countdown is the one of srin@t, fed from 34:35, with the same 250 passes at 20 MHz. W
    // holds the byte on entry and has to be stored in 26 before it is used for anything else.
    EXPECT_EQ(block(write_block_sro_t, crystal(20)),
              "sro@t \tmovwf 26\n\tmovfw 34\n\tmovwf 20\n\tmovfw 35\n\tmovwf 21\n\tmovlw 1\n\tmovwf 22\n\tclrwdt\n"
              "\tcall sro@gf\n\tskpc\n\tgoto sro@x\n\tdecfsz 22,f\n\tgoto $-5\n\tmovlw 255\n\taddwf 20,f\n\tskpc\n"
              "\taddwf 21,f\n\tskpc\n\tgoto i@nt\n\tmovlw 250\n\tmovwf 22\n\tgoto $-14\n");
    EXPECT_EQ(block(write_block_sro_f),
              "sro@f \tmovwf 26\n\tcall sro@gf\n\tskpnc\n\tgoto $-2\n\tcall sro@x\n\tgoto i@nt\n");
    // A single line, because the block runs on into sro@x.
    EXPECT_EQ(block(write_block_serout), "serout \tmovwf 26\n");
    // The same level-to-carry conversion as in srin@b, applied to the flow pin in 14 and 15: a
    // clear carry means go.
    EXPECT_EQ(block(write_block_sro_gf),
              "sro@gf \tmovfw 14\n\tmovwf 4\n\tmovfw 15\n\tbsf 4,7\n\tiorwf 0,f\n\tbcf 4,7\n\tandwf 0,w\n"
              "\tbtfsc 31,6\n\txorwf 15,w\n\taddlw 255\n\treturn\n");
}

TEST(SerialRoutines, SeroutSender) {
    // The clrc makes the start bit the first of the eight passes, so the loop sends it and data
    // bits 0 to 6, and the last rrf leaves bit 7 in the carry. Register 36 has counted the ones,
    // and with bit 5 of 31 set its lowest bit replaces bit 7 as even parity: 65 has two ones, so 0
    // is sent.
    const std::string head =
        "sro@x \tmovfw 12\n\tmovwf 4\n\tclrf 36\n\tmovlw 8\n\tmovwf 27\n\tclrc\n\tskpnc\n\tincf 36,f\n"
        "\tcall sro@b\n\trrf 26,f\n\tdecfsz 27,f\n\tgoto $-5\n\tnop\n\tbtfsc 31,5\n\trrf 36,w\n\tcall sro@b\n";
    // The set carry sends the stop bit, and the pause from 16:17 follows it.
    const std::string pace = "\tsetc\n\tcall sro@b\n\tmovfw 17\n\tmovwf 23\n\tmovfw 16\n\tcall dly@w\n";
    // With bit 7 of 31 set, the port level stays fixed and the direction register carries the bit;
    // otherwise the pin is driven both ways. Either path ends with a jump to srin@d, so its return
    // leads back to the sender after one bit time.
    const std::string bit =
        "sro@b \tbcf 4,7\n\tbtfss 31,7\n\tgoto $+13\n\tmovfw 0\n\tiorwf 13,w\n\tbtfss 31,6\n\txorwf 13,w\n"
        "\tmovwf 0\n\tbsf 4,7\n\tmovfw 0\n\tiorwf 13,w\n\tskpc\n\txorwf 13,w\n\tmovwf 0\n\tgoto srin@d\n"
        "\tmovfw 0\n\tiorwf 13,w\n\tskpc\n\txorwf 13,w\n\tbtfsc 31,6\n\txorwf 13,w\n\tmovwf 0\n\tbsf 4,7\n"
        "\tcomf 13,w\n\tandwf 0,f\n\tgoto srin@d\n";
    // "clrwdt" and "nop" together last as long as the "goto $+1" expected below with the watchdog
    // off, so the bit timing is the same.
    EXPECT_EQ(block(write_block_sro_x), head + "\tclrwdt\n\tnop\n" + pace + "\tgoto i@nt\n" + bit);
    EXPECT_EQ(block(write_block_sro_x,
                    [](CompileContext& cx) {
                        cx.pass.watchdog_on = false;
                        cx.pass.request.need_sro_t = 1;
                    }),
              head + "\tgoto $+1\n" + pace + "\tsetc\n\tgoto i@nt\n" + bit);
}

// The catalogue: every SEROUT requests serout and sro@x; SEROUT alone gets
// the delay block without the quarter-bit entry and no r@sh.
TEST(SerialRoutines, CatalogueOrder) {
    test::LibraryContext lib(test::k16F84);
    lib.cx.pass.request.need_serout = 1;
    const std::vector<std::string> text = lib.text();
    // Gives the size of the text when the line is absent, so "less than size" below means present
    // and "equal to size" means absent.
    const auto at = [&](const std::string& line) {
        return std::find(text.begin(), text.end(), line) - text.begin();
    };
    // Adjacency matters because serout has no jump of its own.
    EXPECT_EQ(at("sro@x \tmovfw 12"), at("serout \tmovwf 26") + 1);
    EXPECT_LT(at("srin@d movfw 31"), static_cast<long>(text.size()));
    EXPECT_EQ(at("srin@sd bsf 36,6"), static_cast<long>(text.size()));
    // Searched by prefix, so the label is found whatever instruction shares its line.
    EXPECT_EQ(std::find_if(text.begin(), text.end(), [](const std::string& l) { return l.rfind("r@sh", 0) == 0; }),
              text.end());

    test::LibraryContext both(test::k16F84);
    both.cx.pass.request.need_serin = 1;
    both.cx.pass.request.need_srin_t = 1;
    const std::vector<std::string> t2 = both.text();
    const auto at2 = [&](const std::string& line) { return std::find(t2.begin(), t2.end(), line) - t2.begin(); };
    // srin@t ends with its jump back, so the "serin" label after it is not run into.
    EXPECT_EQ(at2("serin"), at2("\tgoto $-14") + 1);
    // Five lines are the label and the four instructions of the wait loop; srin@s has to follow
    // directly because the loop falls into it.
    EXPECT_EQ(at2("srin@s \tcall srin@sd"), at2("serin") + 5);
    EXPECT_LT(at2("srin@sd bsf 36,6"), static_cast<long>(t2.size()));
}

}  // namespace
}  // namespace kivo
