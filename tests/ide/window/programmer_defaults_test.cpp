// What the programmer window starts from and says: the erased configuration
// word for a program without one, and the devices it cannot program.
#include <gtest/gtest.h>

#include "compiler/core/context.h"
#include "ide/window/programmer_window.h"
#include "tests/ide/programmer_bench.h"
#include "tests/ide/window/window_bench.h"

namespace kivo::test {
namespace {

// Compiles the source in the main window, then shows the programmer window and programs.
struct ProgrammedFromSource {
    // The starting values are ones the erased word cannot produce: no configuration word is -1,
    // and the three flags start opposite to what 0x3FFF shows. If the dialog callback never runs,
    // the expectations fail instead of passing by chance.
    int shown_config = -1;
    bool rc_selected = false, watchdog_checked = false, power_up_timer_checked = true;
    std::string status;
    int chip_config = -1;
};

// The chip is attached and on_modal is set before send_to_programmer(), which runs the callback in
// place of a user at the dialog. The callback fills r by reference, so r may be read only after
// that call.
ProgrammedFromSource program_source(const std::string& source) {
    WindowBench b;
    const PicModel model = pic16f84_model();
    SimulatedPic pic(model, b.clock);
    b.adapter.device = &pic;
    b.open_source("prog.bas", source);
    b.window->compile_source();
    ProgrammedFromSource r;
    b.user.on_modal = [&](QDialog& d) {
        auto* w = dynamic_cast<ProgrammerWindow*>(&d);
        if (!w) return static_cast<int>(QDialog::Rejected);
        w->show_program();
        r.shown_config = w->programmer_config();
        r.rc_selected = w->osc_item(3).isChecked();
        r.watchdog_checked = w->watchdog_box().isChecked();
        r.power_up_timer_checked = w->power_up_timer_box().isChecked();
        w->start_program();
        r.status = w->confirm_message().text().toStdString();
        return static_cast<int>(QDialog::Rejected);
    };
    b.window->send_to_programmer();
    // Taken from the simulated chip and not from the window, so it shows what was really written.
    r.chip_config = pic.config_word();
    return r;
}

TEST(ProgrammerWindowDefaults, AProgramWithoutConfigIsProgrammedWithTheErasedWord) {
    const ProgrammedFromSource none =
        program_source("DEVICE 16F84\r\nLOOP:\r\n    PORTB = 1\r\n    GOTO LOOP\r\nEND\r\n");
    // With all fourteen bits set, the low two bits 11 select item 3, the watchdog box is checked,
    // and the power-up timer box is clear because that bit is active low.
    EXPECT_EQ(none.shown_config, 0x3FFF);
    EXPECT_TRUE(none.rc_selected);
    EXPECT_TRUE(none.watchdog_checked);
    EXPECT_FALSE(none.power_up_timer_checked);
    EXPECT_EQ(none.status, "Programmed and Verified OK");
    EXPECT_EQ(none.chip_config, 0x3FFF) << "no code protection, no LP oscillator";

    const ProgrammedFromSource given =
        program_source("DEVICE 16F84\r\nCONFIG XT_OSC, WDT_OFF\r\nLOOP:\r\n    PORTB = 1\r\n    GOTO LOOP\r\nEND\r\n");
    // From 0x3FFF, XT puts 01 in the low two bits, giving 0x3FFD, and WDT_OFF clears 0x0004,
    // giving 0x3FF9.
    EXPECT_EQ(given.shown_config, 0x3FF9);
    EXPECT_EQ(given.status, "Programmed and Verified OK");
    EXPECT_EQ(given.chip_config, 0x3FF9);
}

TEST(ProgrammerWindowDefaults, ALatchProgrammedDeviceIsNeitherProgrammedNorErased) {
    ensure_application();
    SimulatedClock clock;
    SimulatedAdapter adapter;
    const PicModel model = pic16f877_model();
    SimulatedPic pic(model, clock);
    adapter.device = &pic;
    ProgrammerWindow window(nullptr, clock, [&](int, std::string&) -> ParallelPort* { return &adapter; });
    // Only the name differs from the helper's data, while the chip on the adapter stays a 16F877
    // model that records any access.
    DeviceProgrammingInfo info = f877_programming_info();
    info.device_name = "16F877A";
    ProgramImage image;
    image.program_image[0] = 0x2800;
    image.words_to_write = 1;
    window.set_program(info, image);
    window.reset_lines();
    window.show_program();

    window.start_program();
    EXPECT_EQ(window.confirm_message().text().toStdString(), "16F877A NOT supported: nothing written");
    // Cleared so that the same text after the erase cannot be left over from the programming
    // attempt.
    window.confirm_message().clear();
    window.start_erase();
    EXPECT_EQ(window.confirm_message().text().toStdString(), "16F877A NOT supported: nothing written");
    EXPECT_EQ(pic.programming_mode_entries, 0);
    EXPECT_TRUE(pic.cycles.empty());
}

}  // namespace
}  // namespace kivo::test
