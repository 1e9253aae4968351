// The built-in programmer's window: the device and program size of the last
// compile, the output port, the configuration word's controls, and the
// Program, Erase and Check Blank sequences with a status line and a gauge.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <string>

#include "ide/programmer/clock.h"
#include "ide/programmer/pic_programmer.h"
#include "ide/programmer/programming_data.h"
#include "platform/parport.h"

namespace kivo {

// Opens the port of a port item (0 "LPT 1", 1 "LPT 2"): the port, or nullptr
// with the reason in error. The port stays owned by the opener.
using PortOpener = std::function<ParallelPort*(int port_item, std::string& error)>;

// The opener of the program: the ppdev device of the item, kept open until the
// next item is opened.
class PpdevPortOpener {
public:
    ParallelPort* open(int port_item, std::string& error);

private:
    PpdevPort port_;
};

class ProgrammerWindow : public QDialog, public ProgrammerDisplay {
public:
    ProgrammerWindow(QWidget* parent, Clock& clock, PortOpener opener);

    // The results of the last compile that the window shows and programs.
    void set_program(const DeviceProgrammingInfo& device, const ProgramImage& image);

    // Before the window is shown: the chosen port opened (when not yet) and its lines idle.
    void reset_lines();

    // Handlers.
    void show_program();
    void device_setup();
    void oscillator_chosen();
    void watchdog_clicked();
    void low_voltage_clicked();
    void debugger_clicked();
    void port_chosen();
    void start_program();
    void start_erase();
    void start_blank_check();

    int programmer_config() const { return programmer_config_; }
    PicProgrammer& programmer() { return programmer_; }

    // Controls, for the main window and the tests.
    QLabel& device_text() { return *device_text_; }
    QLabel& word_count_text() { return *word_count_text_; }
    QLabel& confirm_message() { return *confirm_message_; }
    QProgressBar& gauge() { return *gauge_; }
    QRadioButton& port_item(int i) { return *port_items_[i]; }
    QRadioButton& osc_item(int i) { return *osc_items_[i]; }
    QCheckBox& watchdog_box() { return *watchdog_box_; }
    QCheckBox& power_up_timer_box() { return *power_up_timer_box_; }
    QCheckBox& brown_out_box() { return *brown_out_box_; }
    QCheckBox& mclr_box() { return *mclr_box_; }
    QCheckBox& low_voltage_box() { return *low_voltage_box_; }
    QCheckBox& debugger_box() { return *debugger_box_; }
    QCheckBox& flash_write_box() { return *flash_write_box_; }

    // ProgrammerDisplay
    void set_status_text(const std::string& text) override;
    void show_status() override;
    void set_gauge_maximum(int maximum) override;
    void set_gauge_position(int position) override;
    void set_gauge_visible(bool visible) override;
    void process_messages() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    PicProgrammer programmer_;
    PortOpener opener_;
    int opened_item_ = -1;  // the port item whose port is selected, -1 before the first
    DeviceProgrammingInfo device_;
    ProgramImage image_;
    int programmer_config_ = 0x3FFF;

    QPushButton *program_, *erase_, *blank_check_, *cancel_;
    QLabel *device_text_, *word_count_text_, *confirm_message_;
    QProgressBar* gauge_;
    QButtonGroup *port_group_, *osc_group_;
    QRadioButton* port_items_[2];
    QRadioButton* osc_items_[4];
    QCheckBox *watchdog_box_, *power_up_timer_box_, *brown_out_box_, *mclr_box_, *low_voltage_box_, *debugger_box_, *flash_write_box_;

    void open_port(int item);
    void set_buttons_enabled(bool enabled);
    // Runs one sequence with the buttons disabled.
    void run_sequence(const std::function<void()>& sequence);
};

}  // namespace kivo
