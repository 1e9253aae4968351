// Exact text of the hardware PWM, software PWM and pulse output blocks, with
// the registers as their 16F84 RAM addresses (GEN 12, PP0 20, PP0H 21, PP1 22,
// PP1H 23, PP2 24, PP2H 25, PP3 26, PP3H 27, PP4H 29; INDF 0, STATUS 3, FSR 4),
// and the crystal constants of h@pwm.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/library/library_fixture.h"

namespace kivo::test {
namespace {

// Only the five arguments vary with the crystal; the relative jumps are fixed counts of
// instructions. "goto $+13" passes over the channel 1 code to "movwf CCPR2L", and "goto $-12"
// leads from channel 2 back to "bcf 3,5", so both channels share the timer start and the exit. A
// line added between a jump and its target changes the offset. The closing "\treturn" belongs to
// the list, and callers drop it because section() stops before its end line.
std::vector<std::string> hpwm_text(int k1, int h1, int k2, int m2, int h2) {
    const std::string s1 = std::to_string(k1), sh1 = std::to_string(h1);
    const std::string s2 = std::to_string(k2), sm2 = std::to_string(m2), sh2 = std::to_string(h2);
    return {
        "h@pwm\tmovwf 29", "\tmovlw low " + s1, "\tmovwf 20", "\tmovlw " + sh1, "\tmovwf 21", "\tcall d@vd",
        "\tskpnz", "\tbcf T2CON,T2CKPS0", "\tskpz", "\tbsf\tT2CON,T2CKPS0", "\taddlw 252", "\tskpc",
        "\tbcf\tT2CON,T2CKPS1", "\tskpnc", "\tbsf\tT2CON,T2CKPS1",
        "\tmovlw low " + s2, "\tmovwf 20", "\tmovlw low " + sm2, "\tmovwf 21", "\tmovlw " + sh2, "\tmovwf 24",
        "\tclrf 25", "\tbtfsc T2CON,T2CKPS0", "\tcall hpw@2s", "\tbtfsc T2CON,T2CKPS1", "\tcall hpw@2s",
        "\tcall d@vd2", "\tdecf 20,w", "\tbsf 3,5", "\tmovwf PR2", "\tbcf\t3,5",
        "\tmovfw 20", "\tmovwf 22", "\tmovfw 21", "\tmovwf 23", "\tmovfw 12", "\tmovwf 26", "\tmovwf 27",
        "\tincfsz 12,w", "\tclrf 27", "\tcall m@py", "\tmovfw 25",
        "\tdecfsz 29,f", "\tgoto $+13",
        "\tmovwf CCPR1L", "\tmovlw 12", "\tmovwf CCP1CON", "\tbtfsc 24,7", "\tbsf CCP1CON,5", "\tbtfsc 24,6",
        "\tbsf CCP1CON,4", "\tbsf 3,5", "\tbcf PORTC,2", "\tbcf 3,5", "\tbsf T2CON,TMR2ON", "\tgoto i@nt",
        "\tmovwf CCPR2L", "\tmovlw 12", "\tmovwf CCP2CON", "\tbtfsc 24,7", "\tbsf CCP2CON,5", "\tbtfsc 24,6",
        "\tbsf CCP2CON,4", "\tbsf 3,5", "\tbcf PORTC,1", "\tgoto $-12",
        "hpw@2s call hpw@2l", "hpw@2l clrc", "\trrf 24,f", "\trrf 21,f", "\trrf 20,f", "\treturn",
    };
}

TEST(PwmRoutines, HardwarePwmByCrystal) {
    struct Case {
        int xtal, k1, h1, k2, m2, h2;
    };
    // Traced for 4 MHz: 4000000 / 1024 gives k1 = 3906, and 3906 / 256 gives h1 = 15. 4000000 / 4
    // gives k2 = 1000000, whose upper bytes come from 1000000 / 256 = 3906 and 1000000 / 65536 =
    // 15. The divisions truncate, so 10 MHz has 9765 and not 9765.6.
    for (const Case& c : {Case{4, 3906, 15, 1000000, 3906, 15}, Case{10, 9765, 38, 2500000, 9765, 38},
                          Case{20, 19531, 76, 5000000, 19531, 76}}) {
        LibraryContext lib(k16F84);
        lib.cx.pass.declare_settings.xtal = c.xtal;
        lib.cx.device.info.ccp_modules = 2;  // as on a 16F877
        lib.cx.pass.request.need_h_pwm = 1;
        const auto want = hpwm_text(c.k1, c.h1, c.k2, c.m2, c.h2);
        EXPECT_EQ(section(lib.text(), "h@pwm\tmovwf 29", "\treturn"),
                  std::vector<std::string>(want.begin(), want.end() - 1))
            << c.xtal;
    }
}

// One module (16F870 to 16F872): channel 1's code alone, no channel test and
// no name of the second module, which that device's header lacks.
TEST(PwmRoutines, HardwarePwmWithOneModule) {
    LibraryContext lib(k16F84);
    lib.cx.device.info.ccp_modules = 1;
    lib.cx.pass.request.need_h_pwm = 1;
    // The crystal is not set in this test, so the context's own default has to yield the 4 MHz
    // constants.
    std::vector<std::string> want = hpwm_text(3906, 15, 1000000, 3906, 15);
    want.erase(want.end() - 1);
    const auto test = std::find(want.begin(), want.end(), "\tdecfsz 29,f");
    ASSERT_NE(test, want.end());
    // The channel test and the jump behind it go as a pair; leaving the jump would send channel 1
    // past its own code.
    want.erase(test, test + 2);
    const auto second = std::find(want.begin(), want.end(), "\tmovwf CCPR2L");
    ASSERT_NE(second, want.end());
    // The + 1 takes the jump back out together with the channel 2 code. These were the only
    // relative jumps in the block, so no other offset changes.
    want.erase(second, std::find(second, want.end(), "\tgoto $-12") + 1);
    EXPECT_EQ(section(lib.text(), "h@pwm\tmovwf 29", "\treturn"), want);
}

TEST(PwmRoutines, SoftwarePwmAndPulseOutByWatchdog) {
    for (bool watchdog : {false, true}) {
        LibraryContext lib(k16F84);
        lib.cx.pass.watchdog_on = watchdog;
        lib.cx.pass.request.need_pwm = 1;
        lib.cx.pass.request.need_p_out = 1;
        // Both forms are one instruction of one cycle, so the jump offsets and the loop timing
        // hold with the watchdog on or off.
        const std::string wd = watchdog ? "\tclrwdt" : "\tnop";
        // Register 23 accumulates the duty from 22, and the carry of each addition becomes the pin
        // level: a duty of 128 sets the pin on every second pass. Register 24 counts 256 passes
        // before 20:21 moves up, and the loop ends when 21 wraps to zero.
        const std::vector<std::string> pwm = {
            "pwm \tmovwf 12", "\tmovfw 20", "\tiorwf 21,w", "\tbz i@nt", "\tcall n@gt", "\tclrf 23", "\tclrf 24",
            "\tcomf 12,w", "\tbsf 4,7", "\tandwf 0,f", "\tbcf 4,7",
            wd, "\tgoto $+1", "\tmovfw 22", "\taddwf 23,f", "\tmovf 0,w", "\tiorwf 12,w", "\tskpc", "\txorwf 12,w",
            "\tmovwf 0", "\tincf 24,f", "\tskpnz", "\tincf 20,f", "\tskpnz", "\tincfsz 21,f", "\tgoto $-14",
            "\tmovfw 12", "\tbsf 4,7", "\tiorwf 0,f",
        };
        // W keeps the pin mask through the whole loop, which is why the last line can invert the
        // pin back without reloading it. A pass takes 10 cycles whether or not register 20 wraps,
        // so 10 microseconds at 4 MHz.
        const std::vector<std::string> p_out = {
            "p@out \tmovwf 12", "\txorlw 255", "\tbsf 4,7", "\tandwf 0,f", "\tmovfw 20", "\tiorwf 21,w",
            "\tbz i@nt", "\tcall n@gt", "\tbcf 4,7", "\tmovfw 12", "\txorwf 0,f",
            "\tgoto $+1", wd, "\tgoto $+1", "\tincf 20,f", "\tskpnz", "\tincfsz 21,f", "\tgoto $-6",
            "\txorwf 0,f",
        };
        const auto text = lib.text();
        EXPECT_EQ(section(text, "pwm \tmovwf 12", "\tgoto i@nt"), pwm) << watchdog;
        EXPECT_EQ(section(text, "p@out \tmovwf 12", "\tgoto i@nt"), p_out) << watchdog;
        // The three blocks stand together in the file: HPWM (absent here), PWM, PULSOUT.
        const auto at = [&](const std::string& l) { return std::find(text.begin(), text.end(), l) - text.begin(); };
        // The + 1 stands for the "\tgoto i@nt" that ends the PWM block and that section() leaves
        // out.
        EXPECT_EQ(at("p@out \tmovwf 12"), at("pwm \tmovwf 12") + static_cast<long>(pwm.size()) + 1);
    }
}

}  // namespace
}  // namespace kivo::test
