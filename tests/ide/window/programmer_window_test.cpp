// The programmer window with the simulated adapter and device: the
// configuration word controls, the port choice, and the sequences with their
// status texts, also as the main window's programmer command runs them.
#include <gtest/gtest.h>

#include "compiler/core/context.h"
#include "ide/window/programmer_config.h"
#include "ide/window/programmer_window.h"
#include "tests/ide/programmer_bench.h"
#include "tests/ide/window/window_bench.h"

namespace kivo::test {
namespace {

// A mask of -1 means the device has no such bit: its box is disabled and reads as unchecked, as
// the tests below expect for mclr and, in one case, for the debugger. The other masks are one
// configuration bit each, and osc_option_a = 3 gives the fourth oscillator item its RC label.
DeviceProgrammingInfo f877_with_masks() {
    DeviceProgrammingInfo d = f877_programming_info();
    d.osc_option_a = 3;
    d.osc_option_b = -1;
    d.wdt_mask = 0x0004;
    d.pwrt_mask = 0x0008;
    d.boden_mask = 0x0040;
    d.lvp_mask = 0x0080;
    d.wrt_mask = 0x0200;
    d.debug_mask = 0x0800;
    d.mclr_mask = -1;
    return d;
}

// Member order matters: the chip and the window use the clock, and the window reaches the adapter
// through its opener, so the window is declared last and destroyed first. The opener captures
// this, so a bench has to stay where it was constructed.
struct WindowOnBench {
    SimulatedClock clock;
    SimulatedAdapter adapter;
    std::unique_ptr<SimulatedPic> pic;
    std::vector<int> opened;
    bool available = true;
    std::unique_ptr<ProgrammerWindow> window;

    explicit WindowOnBench(const PicModel* model) {
        ensure_application();
        // Without a model the adapter has no device, which is enough for tests of the controls and
        // the port choice.
        if (model) {
            pic = std::make_unique<SimulatedPic>(*model, clock);
            adapter.device = pic.get();
        }
        window = std::make_unique<ProgrammerWindow>(nullptr, clock, [this](int item, std::string& error) -> ParallelPort* {
            // Recorded before the availability check, so a failed attempt counts too and a test
            // can tell whether a port was asked for again.
            opened.push_back(item);
            if (!available) {
                error = "Unable to open /dev/parport" + std::to_string(item) + ": No such file or directory";
                return nullptr;
            }
            return &adapter;
        });
    }
    std::string status() const { return window->confirm_message().text().toStdString(); }
};

TEST(ProgrammerConfig, BoxesFromTheConfigurationWord) {
    const DeviceProgrammingInfo d = f877_with_masks();
    // The power-up timer and debugger bits are active low, the others active high, and mclr stays
    // false because its mask is -1. For 0x3F71 the low bits 01 give item 1, the clear 0x0004 and
    // 0x0080 uncheck watchdog and LVP, the clear 0x0008 checks the power-up timer, the set 0x0040
    // and 0x0200 check brown-out and flash, and the set 0x0800 leaves the debugger unchecked.
    const struct {
        int cw;
        ConfigBoxes checked;  // wdt pwrt bor mclr lvp dbug flash
        int osc;
    } cases[] = {
        {0x3FFF, {true, false, true, false, true, false, true}, 3},
        {0x3F71, {false, true, true, false, false, false, true}, 1},   // XT, watchdog off, power-up timer on, LVP off
        {0x3732, {false, true, false, false, false, true, true}, 2},   // HS, debugger on, brown-out clear
        {0x0000, {false, true, false, false, false, true, false}, 0},
    };
    for (const auto& c : cases) {
        const ConfigBoxes b = checked_boxes(c.cw, d);
        SCOPED_TRACE(c.cw);
        EXPECT_EQ(b.wdtset, c.checked.wdtset);
        EXPECT_EQ(b.pwrupt, c.checked.pwrupt);
        EXPECT_EQ(b.brownout, c.checked.brownout);
        EXPECT_EQ(b.mclr, c.checked.mclr);
        EXPECT_EQ(b.lvp, c.checked.lvp);
        EXPECT_EQ(b.dbug, c.checked.dbug);
        EXPECT_EQ(b.flash, c.checked.flash);
        EXPECT_EQ(oscillator_item(c.cw), c.osc);
    }
    EXPECT_FALSE(enabled_boxes(d).mclr);
    EXPECT_TRUE(enabled_boxes(d).dbug);
    // The item number replaces the low two bits, so item 0 turns 0x3FFF into 0x3FFC. An item of -1
    // leaves the word as it is.
    EXPECT_EQ(with_oscillator(0x3FFF, 0), 0x3FFC);
    EXPECT_EQ(with_oscillator(0x3FFC, -1), 0x3FFC);
    EXPECT_EQ(with_watchdog(0x3FFB, true), 0x3FFF);
    EXPECT_EQ(with_low_voltage(0x3FFF, false), 0x3F7F);
    // Turning the debugger on clears 0x0800 and turning it off sets it, the reverse of the
    // watchdog and low-voltage calls above.
    EXPECT_EQ(with_debugger(0x3FFF, true), 0x37FF);
    EXPECT_EQ(with_debugger(0x37FF, false), 0x3FFF);
    // The label follows the two option fields: 2 in osc_option_b gives EC, 3 in osc_option_a gives
    // RC, and a default-constructed info falls back to the text passed in.
    DeviceProgrammingInfo ec;
    ec.osc_option_a = -1;
    ec.osc_option_b = 2;
    EXPECT_EQ(fourth_oscillator_label(ec, "x"), "EC (External Osc)");
    EXPECT_EQ(fourth_oscillator_label(d, "x"), "RC (R/C Osc)");
    EXPECT_EQ(fourth_oscillator_label(DeviceProgrammingInfo{}, "last"), "last");
}

TEST(ProgrammerWindow, ShowingKeepsTheWordAndControlsChangeTheirBits) {
    WindowOnBench b(nullptr);
    ProgramImage image;
    image.config_word = 0x3733;  // RC, debugger on, brown-out off
    image.words_used = 42;
    DeviceProgrammingInfo d = f877_with_masks();
    b.window->set_program(d, image);
    b.window->brown_out_box().setChecked(true);  // left from an earlier showing
    b.window->show_program();
    // Filling the boxes must not feed back into the word: 0x3733 survives although the brown-out
    // box changes from checked to clear.
    EXPECT_EQ(b.window->programmer_config(), 0x3733);
    EXPECT_EQ(b.window->device_text().text().toStdString(), "16F877");
    EXPECT_EQ(b.window->word_count_text().text().toStdString(), "42");
    EXPECT_TRUE(b.window->osc_item(3).isChecked());
    EXPECT_EQ(b.window->osc_item(3).text().toStdString(), "RC (R/C Osc)");
    EXPECT_TRUE(b.window->debugger_box().isChecked());
    EXPECT_FALSE(b.window->brown_out_box().isChecked());
    EXPECT_FALSE(b.window->mclr_box().isEnabled());
    EXPECT_FALSE(b.window->confirm_message().isVisible());

    // In Qt, setChecked() does not emit clicked(), so each handler is called by hand after its
    // control is set. The changes build on one another: setting 0x0800 turns 0x3733 into 0x3F33,
    // setting 0x0004 gives 0x3F37, and oscillator item 0 clears the low two bits to give 0x3F34.
    b.window->debugger_box().setChecked(false);
    b.window->debugger_clicked();
    EXPECT_EQ(b.window->programmer_config(), 0x3F33);
    b.window->watchdog_box().setChecked(true);
    b.window->watchdog_clicked();
    EXPECT_EQ(b.window->programmer_config(), 0x3F37);
    b.window->osc_item(0).setChecked(true);
    b.window->oscillator_chosen();
    EXPECT_EQ(b.window->programmer_config(), 0x3F34);

    // The image still holds 0x3733, whose clear 0x0800 checked the box before. With a mask of -1
    // that bit no longer counts, so the box ends up disabled and unchecked.
    d.debug_mask = -1;
    b.window->set_program(d, image);
    b.window->show_program();
    EXPECT_FALSE(b.window->debugger_box().isEnabled());
    EXPECT_FALSE(b.window->debugger_box().isChecked());
}

TEST(ProgrammerWindow, SequencesOnTheSimulatedDevice) {
    const PicModel model = pic16f84_model();
    WindowOnBench b(&model);
    ProgramImage image;
    // Each word differs from its neighbours, so a word written to the wrong address shows up in
    // the comparison below.
    for (int i = 0; i < 10; ++i) image.program_image[i] = static_cast<std::uint16_t>(0x3000 + i);
    image.words_to_write = 10;
    image.edata_table[0] = 0x5A;
    image.config_word = 0x3FF1;
    b.window->set_program(f84_programming_info(), image);
    b.window->reset_lines();
    EXPECT_EQ(b.opened, (std::vector<int>{0}));
    b.window->show_program();

    // The order carries the test: the chip has to read blank before programming, not blank after
    // it, and blank again after the erase, so each status depends on what the previous sequence
    // did to the chip.
    b.window->start_blank_check();
    EXPECT_EQ(b.status(), "PIC is EMPTY");
    b.window->start_program();
    EXPECT_EQ(b.status(), "Programmed and Verified OK");
    EXPECT_FALSE(b.window->gauge().isVisible());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(b.pic->program[i], 0x3000 + i);
    EXPECT_EQ(b.pic->eeprom[0], 0x5A);
    EXPECT_EQ(b.pic->config_word(), 0x3FF1);
    b.window->start_blank_check();
    EXPECT_EQ(b.status(), "CODE Memory NOT blank");
    b.window->start_erase();
    EXPECT_EQ(b.status(), "Erased OK");
    b.window->start_blank_check();
    EXPECT_EQ(b.status(), "PIC is EMPTY");

    // Address 3 lies inside the ten words written. The same image was programmed without error
    // above, so the failure comes from this one cell.
    b.pic->bad_program_address = 3;
    b.window->start_program();
    EXPECT_EQ(b.status(), "Error! in CODE Memory");
}

// A port that fails while programming: the window's status line shows the
// port's error, not "Programmed and Verified OK", and the buttons work again.
TEST(ProgrammerWindow, AFailedPortAccessIsShown) {
    const PicModel model = pic16f84_model();
    WindowOnBench b(&model);
    ProgramImage image;
    image.words_to_write = 10;
    b.window->set_program(f84_programming_info(), image);
    b.window->reset_lines();
    // isVisible() is true only when the window itself is shown, so the message check below needs
    // this call.
    b.window->show();
    // Counted from the writes reset_lines() has already made, so the failure falls inside the
    // programming sequence and not before it.
    b.adapter.failing_write = b.adapter.write_count + 5000;
    b.window->start_program();
    EXPECT_EQ(b.status(), "Write of the data register failed on /dev/parport0: No such device");
    EXPECT_TRUE(b.window->confirm_message().isVisible());
    EXPECT_FALSE(b.window->gauge().isVisible());
    EXPECT_TRUE(b.window->findChild<QPushButton*>("program")->isEnabled());
    b.window->start_erase();
    EXPECT_EQ(b.status(), "Write of the data register failed on /dev/parport0: No such device") << "not \"Erased OK\"";
}

TEST(ProgrammerWindow, PortChoiceAndAMissingPort) {
    WindowOnBench b(nullptr);
    b.available = false;
    b.window->reset_lines();
    b.window->start_program();
    EXPECT_EQ(b.status(), "Unable to open /dev/parport0: No such file or directory");
    // The window was never shown here, so isVisible() would be false in any case. isVisibleTo()
    // asks whether the message would appear once its window does.
    EXPECT_TRUE(b.window->confirm_message().isVisibleTo(b.window.get()));
    b.window->start_erase();
    EXPECT_EQ(b.status(), "Unable to open /dev/parport0: No such file or directory") << "no \"Erased OK\" without a port";

    b.available = true;
    b.window->port_item(1).setChecked(true);
    b.window->port_chosen();
    // The opener ran once for item 0 and once for item 1. Programming and erasing without a port
    // reported the first error and did not try to open it again.
    EXPECT_EQ(b.opened, (std::vector<int>{0, 1}));
    EXPECT_EQ(b.adapter.outputs, 0) << "lines reset on the new port";
    EXPECT_GT(b.adapter.write_count, 0);
    b.window->reset_lines();
    EXPECT_EQ(b.opened.size(), 2u) << "the open port is kept";
}

TEST(ProgrammerWindow, TheMainWindowProgramsTheCompiledProgram) {
    WindowBench b;
    const PicModel model = pic16f84_model();
    SimulatedPic pic(model, b.clock);
    b.adapter.device = &pic;
    b.open_source("blink.bas",
                  "DEVICE 16F84\r\nDIM C AS BYTE\r\nLOOP:\r\n    C = C + 1\r\n    PORTB = C\r\n    GOTO LOOP\r\nEND\r\n");
    b.window->compile_source();
    ASSERT_TRUE(b.window->commands().program_button->isEnabled());
    // This refers to the window's last compile result, so nothing may be compiled again before the
    // comparisons at the end.
    const CompileContext& cx = *b.window->last_compile();
    std::string status;
    b.user.on_modal = [&](QDialog& d) {
        auto* w = dynamic_cast<ProgrammerWindow*>(&d);
        if (!w) return static_cast<int>(QDialog::Rejected);
        w->show_program();
        w->start_program();
        status = w->confirm_message().text().toStdString();
        return static_cast<int>(QDialog::Rejected);
    };
    b.window->send_to_programmer();
    // The status is filled in only by the dialog callback, so exactly one dialog must have been
    // opened before its text means anything.
    ASSERT_EQ(b.user.modal_dialogs.size(), 1u);
    EXPECT_EQ(b.window->programmer_window().windowTitle().toStdString(), "Universal Pic Programmer");
    EXPECT_EQ(b.window->programmer_window().device_text().text().toStdString(), "16F84");
    // The window shows words_used, while the loop below compares words_to_write entries, the range
    // handed over for writing. The two counts are separate fields.
    EXPECT_EQ(b.window->programmer_window().word_count_text().text().toStdString(), std::to_string(cx.hex.words_used));
    EXPECT_EQ(status, "Programmed and Verified OK");
    for (int i = 0; i < cx.hex.words_to_write; ++i) EXPECT_EQ(pic.program[i], cx.hex.program_image[i]) << i;
    EXPECT_EQ(pic.config_word(), cx.hex.config_word);
}

}  // namespace
}  // namespace kivo::test
