// Exact text of the sound routine blocks (sine, FREQOUT, DTMFOUT, SOUND,
// RANDOM) on the 16F84: GEN 12, GENH 13, GEN2 14, GEN2H 15, GEN4 18, GEN4H 19,
// PP0 20 .. PP7H 35; INDF 0, PCL 2, FSR 4, PCLATH 10. The crystal sets the
// FREQOUT passes per millisecond and step scaling, and the SOUND pass filler.
#include <gtest/gtest.h>

#include "tests/library/library_fixture.h"

namespace kivo::test {
namespace {

using Lines = std::vector<std::string>;

// Joins the expected parts in order; an empty part adds nothing, which lets a case leave out an
// optional piece.
Lines concat(std::initializer_list<Lines> parts) {
    Lines out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The `n` lines from `first` on (fewer when the text ends first).
Lines lines_from(const Lines& text, const std::string& first, std::size_t n) {
    Lines s = section(text, first, "");
    // Only ever shortens. An unconditional resize would pad a short text with empty lines and blur
    // the failure output.
    if (s.size() > n) s.resize(n);
    return s;
}

// The table covers a quarter wave, and the code folds the other three onto it. An angle of 96 has
// bit 6 set and becomes 128 - 96 = 32; 160 loses bit 7, also gives 32, and its result is negated.
// The index runs from 0 to 64 inclusive, so there are 65 entries. Since si@g clears PCLATH before
// adding to PCL, the table has to lie within the first 256 program words.
const Lines kSine = {
    "sin\tmovwf 20", "\tandlw 127", "\tbtfsc 20,6", "\tsublw 128", "\tcall si@g", "\tbtfsc 20,7", "\tsublw 0",
    "\treturn", "si@g clrf 10", "\taddwf 2,f",
    "\tdt 0,3,6,9,12,16,19,22,25,28,31", "\tdt 34,37,40,43,46,49,51,54,57,60",
    "\tdt 63,65,68,71,73,76,78,81,83,85", "\tdt 88,90,92,94,96,98,100,102,104",
    "\tdt 106,107,109,111,112,113,115,116,117", "\tdt 118,120,121,122,122,123,124,125",
    "\tdt 125,126,126,126,127,127,127,127",
};

// Takes one 256th off each 16-bit step by subtracting the high byte from the low one. A step of
// 1024 is 4:0; 0 - 4 leaves 252 with a borrow, giving 3:252 = 1020.
const Lines kStepCorrection = {
    "fr@outc movfw 25", "\tsubwf 24,f", "\tskpc", "\tdecf 25,f",
    "\tmovfw 35", "\tsubwf 34,f", "\tskpc", "\tdecf 35,f",
};

// From the duration to the end, with K passes per millisecond.
Lines freqout_tail(const std::string& k, const std::string& watchdog) {
    // The duration is negated so that 22:23 can count up to zero. Each pass adds the two steps to
    // their phases, looks up both sines and adds their average to 28, whose carry is the pin
    // level. The zero flag from "decf 29,w" is tested twice, so nothing that alters it may stand
    // between the reload of K and "incf 22,f".
    return {
        "\tcomf 14,w", "\tmovwf 22", "\tcomf 15,w", "\tmovwf 23", "\tincf 22,f", "\tskpnz", "\tincf 23,f",
        "\tmovlw " + k, "\tmovwf 29", "\tclrf 30", "\tclrf 31", "\tclrf 32", "\tclrf 33", "\tclrf 28",
        "\tmovfw 12", "\tmovwf 4", "\tcomf 13,w", "\tbsf 4,7", "\tandwf 0,f", "\tbcf 4,7",
        "fr@lp\t" + watchdog, "\tgoto $+1", "\tgoto $+1", "\tgoto $+1",
        "\tmovfw 24", "\taddwf 30,f", "\tskpnc", "\tincf 31,f", "\tmovfw 25", "\taddwf 31,f",
        "\tmovfw 34", "\taddwf 32,f", "\tskpnc", "\tincf 33,f", "\tmovfw 35", "\taddwf 33,f",
        "\tmovfw 31", "\tcall sin", "\taddlw 128", "\tmovwf 21",
        "\tmovfw 33", "\tcall sin", "\taddlw 128", "\taddwf 21,f",
        "\trrf 21,w", "\taddwf 28,f",
        "\tmovfw 0", "\tiorwf 13,w", "\tskpc", "\txorwf 13,w", "\tmovwf 0",
        "\tdecf 29,w", "\tskpnz", "\tmovlw " + k, "\tmovwf 29",
        "\tskpnz", "\tincf 22,f", "\tskpnz", "\tincfsz 23,f",
        "\tgoto fr@lp", "\tgoto i@nt",
    };
}

// Shifts the pair left twice and adds the original, kept in W and register 20. For 300 = 1:44,
// four times is 4:176, and adding 44 and 1 gives 5:220 = 1500. There is one clrc for both shifts,
// so the first must not push a bit out: the step has to stay below 32768.
Lines times_five(const std::string& l, const std::string& h) {
    return {"\tmovfw " + h, "\tmovwf 20", "\tmovfw " + l, "\tclrc", "\trlf " + l + ",f", "\trlf " + h + ",f",
            "\trlf " + l + ",f", "\trlf " + h + ",f", "\taddwf " + l + ",f", "\tskpnc", "\tincf " + h + ",f",
            "\tmovfw 20", "\taddwf " + h + ",f"};
}

TEST(SoundRoutines, CosLineFallsIntoTheSineBlock) {
    LibraryContext lib(k16F84);
    lib.cx.pass.request.need_cos = 1;
    const Lines text = lib.text();
    // A full turn is 256, so adding 64 moves the angle on by a quarter and the sine code can do
    // the rest. The cos line has no jump and depends on the sine block standing directly behind
    // it.
    const Lines expected = concat({{"cos\taddlw 64"}, kSine});
    EXPECT_EQ(lines_from(text, "cos\taddlw 64", expected.size()), expected);
}

TEST(SoundRoutines, FreqoutBlockByCrystal) {
    struct Case {
        int xtal;
        bool one_tone;
        bool watchdog;
        // Each pass takes longer on a slower crystal, so the phase step grows to match: five times
        // at 4 MHz and twice at 10 MHz, measured against 20 MHz.
        Lines scaling;
        // The passes come to 3.25 per MHz: 13 at 4 MHz, 65 at 20 MHz, and 32 at 10 MHz, where 32.5
        // is cut.
        std::string k;
    };
    const Case cases[] = {
        {20, false, false, {}, "65"},
        {20, true, true, {}, "65"},
        {4, true, false, concat({times_five("24", "25"), times_five("34", "35")}), "13"},
        {10, false, false, {"\tclrc", "\trlf 24,f", "\trlf 25,f", "\trlf 34,f", "\trlf 35,f"}, "32"},
        {8, false, false, {}, "26"},
        {12, false, false, {}, "39"},
        {16, false, false, {}, "52"},
    };
    for (const Case& c : cases) {
        LibraryContext lib(k16F84);
        lib.cx.pass.declare_settings.xtal = c.xtal;
        lib.cx.pass.watchdog_on = c.watchdog;
        lib.cx.pass.request.need_fr_out = 1;
        lib.cx.pass.request.need_fr_out1 = c.one_tone ? 1 : 0;
        // The single-tone entry zeroes the second step, and "goto $+2" passes over "movwf 24" to
        // fr@outc. So fr@out takes the low byte of the first step in W, while fr@out1 needs it in
        // register 24 already.
        const Lines head = c.one_tone ? Lines{"fr@out1 clrf 34", "\tclrf 35", "\tgoto $+2"} : Lines{};
        const Lines expected = concat({head, {"fr@out movwf 24"}, kStepCorrection, c.scaling,
                                       freqout_tail(c.k, c.watchdog ? "clrwdt" : "nop")});
        const Lines text = lib.text();
        EXPECT_EQ(lines_from(text, expected.front(), expected.size()), expected) << c.xtal << " MHz";
        if (!c.one_tone) {
            // The extra entry must not appear unless it is requested.
            EXPECT_TRUE(section(text, "fr@out1 clrf 34", "").empty());
        }
        // The block calls sin, so the sine block is written in front of it.
        EXPECT_FALSE(section(text, "sin\tmovwf 20", expected.front()).empty());
    }
}

TEST(SoundRoutines, DtmfoutBlockAndWhatItBringsIn) {
    LibraryContext lib(k16F84);
    lib.cx.pass.request.need_dtmf_o = 1;
    lib.cx.pass.request.need_s_o = 1;
    // The byte from dtmf@l carries two indexes, one in each half, and swapf brings up the second.
    // Each incf moves from the high byte of a step to its low byte. The last byte fetched stays in
    // W because fr@out stores it in 24 itself. The pause from 18:19 is reached by a jump, so dly@w
    // returns straight to the caller.
    const Lines expected = {
        "dtmf@o movwf 20", "\tcall dtmf@l", "\tmovwf 20",
        "\tcall dtmf@r", "\tmovwf 35", "\tincf 20,f", "\tcall dtmf@r", "\tmovwf 34",
        "\tswapf 20,f", "\tcall dtmf@r", "\tmovwf 25", "\tincf 20,f", "\tcall dtmf@r", "\tcall fr@out",
        "\tmovfw 19", "\tmovwf 23", "\tmovfw 18", "\tgoto dly@w",
        "dtmf@l\tmovlw high dtf@tbl", "\tmovwf 10", "\tmovfw 20", "\tandlw 15", "\ts@o 16", "dtf@tbl",
        "\tdt 166,128,160,192,130,162,194,132", "\tdt 164,196,134,198,224,226,228,230",
        "dtmf@r\tmovlw high dtf@rtb", "\tmovwf 10", "\tmovfw 20", "\tandlw 15", "\ts@o 16", "dtf@rtb",
        "\tdt 2,185,3,2,3,84,3,173,4,185,5,56,5,197,6,97",
    };
    const Lines text = lib.text();
    EXPECT_EQ(lines_from(text, "dtmf@o movwf 20", expected.size()), expected);
    // The callee fr@out must already stand between the sine block and this one, though only
    // DTMFOUT was requested.
    const Lines before = section(text, "sin\tmovwf 20", "dtmf@o movwf 20");
    ASSERT_FALSE(before.empty());
    EXPECT_NE(std::find(before.begin(), before.end(), "fr@out movwf 24"), before.end());
    // The delay routines and the exit are called forwards, so they are looked for behind the
    // block, by label prefix alone.
    const Lines after = section(text, "dtmf@o movwf 20", "");
    for (const char* label : {"dly@w", "dl@us", "i@nt"})
        EXPECT_NE(std::find_if(after.begin(), after.end(),
                               [&](const std::string& l) { return l.rfind(label, 0) == 0; }),
                  after.end())
            << label;
}

TEST(SoundRoutines, NoiseBlockByCrystalThenRandom) {
    // Register 24 counts up from 22 with bit 7 set until it wraps, which is half a period: a tone
    // of 100 starts at 228 and flips the pin after 28 passes. Register 25 divides the passes by
    // 240 for the duration in 23.
    const Lines entry = {
        "noise \tmovwf 23", "\tmovfw 12", "\tmovwf 4", "\tcomf 13,w", "\tbsf 4,7", "\tandwf 0,f", "\tbcf 4,7",
        "\ttstf 23", "\tbz i@nt", "\tmovlw 240", "\tmovwf 25",
        "n@lp \tmovfw 22", "\tiorlw 128", "\tmovwf 24",
        "n@lp1 \tmovlw 240", "\tdecf 25,f", "\tskpnz", "\tmovwf 25", "\tskpnz", "\tdecf 23,f", "\tskpnz", "\treturn",
    };
    // dl@us is given its time through W and 21, and 20:21 hold the random state, so the pair is
    // parked in 26:27 around the call.
    auto delay = [](const std::string& d) {
        return Lines{"\tmovfw 20", "\tmovwf 26", "\tmovfw 21", "\tmovwf 27", "\tmovlw " + d, "\tcall dl@us",
                     "\tmovfw 26", "\tmovwf 20", "\tmovfw 27", "\tmovwf 21"};
    };
    auto tail = [](const std::string& watchdog) {
        // W ends as the mask to flip with. Tones below 128 take the pin mask, from 128 up it
        // depends on random bit 0, and a tone of 0 clears it for silence. rndm is called on each
        // pass, also for plain tones.
        return Lines{"\tcall rndm", "\tclrw", "\tbtfsc 20,0", "\tmovfw 13", "\tbtfss 22,7", "\tmovfw 13",
                     "\ttstf 22", "\tskpnz", "\tclrw",
                     "\tincfsz 24,f", "\tgoto $+3", "\txorwf 0,f", "\tgoto n@lp", "\tgoto $+1", watchdog,
                     "\tgoto n@lp1"};
    };
    // A zero state would stay zero for ever, so it is first raised to 1; the shift then returns 2.
    // Bits 4, 2 and 1 of register 20 are folded into bit 7 of 21, and "rlf 21,w" is there only to
    // bring that bit into the carry for the rotation.
    const Lines random = {
        "rndm \tmovfw 21", "\tiorwf 20,w", "\tskpnz", "\tincf 20,f", "\tmovlw 128", "\tbtfsc 20,4", "\txorwf 21,f",
        "\tbtfsc 20,2", "\txorwf 21,f", "\tbtfsc 20,1", "\txorwf 21,f", "\trlf 21,w", "\trlf 20,f", "\trlf 21,f",
        "\tmovfw 20", "\tgoto i@nt",
    };
    struct Case {
        int xtal;
        bool watchdog;
        // Fills up the pass so that its length stays similar between crystals: the delay grows
        // from 22 at 8 MHz to 39 at 20 MHz as the instructions themselves get faster.
        Lines equaliser;
        bool needs_dl_us;
    };
    const Case cases[] = {
        {4, false, {"\tgoto $+1"}, false},
        {3, true, {"\tgoto $+1"}, false},
        {6, false, {}, false},
        {8, false, delay("22"), true},
        {10, false, delay("28"), true},
        {20, true, delay("39"), true},
    };
    for (const Case& c : cases) {
        LibraryContext lib(k16F84);
        lib.cx.pass.declare_settings.xtal = c.xtal;
        lib.cx.pass.watchdog_on = c.watchdog;
        lib.cx.pass.request.need_noise = 1;
        // Requested as well so that the RANDOM text follows directly and can be compared in the
        // same stretch of lines.
        lib.cx.pass.request.need_rndm = 1;
        const Lines expected =
            concat({entry, c.equaliser, tail(c.watchdog ? "\tclrwdt" : "\tnop"), random});
        const Lines text = lib.text();
        EXPECT_EQ(lines_from(text, entry.front(), expected.size()), expected) << c.xtal << " MHz";
        // Read after lib.text(), because it is the writing of the block that raises this request.
        EXPECT_EQ(lib.cx.pass.request.need_dl_us != 0, c.needs_dl_us) << c.xtal << " MHz";
    }
}

}  // namespace
}  // namespace kivo::test
