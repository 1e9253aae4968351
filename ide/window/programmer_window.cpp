/*
 * Shows the device, port, oscillator and configuration bits, and runs the program, erase and blank
 * check sequences through programmer_. The caller hands over a device and image with set_program
 * before showing the window; showing it loads the image's configuration word into
 * programmer_config_, and clicks then edit that copy, which is what gets programmed. Sequences run
 * on the window's own thread and report back through the status, gauge and process_messages
 * methods. Since process_messages handles pending events, clicks can arrive in mid-sequence, so
 * the port, sequence and closing handlers check programmer_.running() first.
 */
#include "ide/window/programmer_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ide/window/programmer_config.h"
#include "ide/window/user_interface.h"

namespace kivo {

// One port_ member serves every item, so the last port is closed before the next is opened, and
// the pointer returned stays valid only while this opener exists. A failed open returns null with
// the error from port_.open.
ParallelPort* PpdevPortOpener::open(int port_item, std::string& error) {
    port_.close();
    if (!port_.open(lpt_port_number(port_item), error)) return nullptr;
    return &port_;
}

namespace {

QPushButton* button(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (hint) b->setToolTip(hint);
    return b;
}

QCheckBox* check_box(QWidget* parent, const char* name, const char* caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

}  // namespace

// programmer_ receives the window before its widgets exist, so its constructor must not call the
// status or gauge methods. No port is opened here; that waits for reset_lines or a click on a
// port.
ProgrammerWindow::ProgrammerWindow(QWidget* parent, Clock& clock, PortOpener opener)
    : QDialog(parent, tool_dialog_flags()),
      programmer_(clock, *this),
      opener_(std::move(opener)) {
    resize(339, 342);
    program_ = button(this, "program", "Program", "Begin Programming the PIC");
    program_->setDefault(true);
    erase_ = button(this, "erase", "Erase", "Erase the PIC");
    blank_check_ = button(this, "blank_check", "Check Blank", "Check if PIC is emply");
    cancel_ = button(this, "Cancel", "Close", nullptr);

    device_text_ = new QLabel(this);
    word_count_text_ = new QLabel(this);
    QFont bold = font();
    bold.setBold(true);
    device_text_->setFont(bold);
    word_count_text_->setFont(bold);

    auto* port_box = new QGroupBox("Output Port", this);
    auto* port_layout = new QGridLayout(port_box);
    port_group_ = new QButtonGroup(this);
    const char* ports[] = {"LPT 1", "LPT 2"};
    for (int i = 0; i < 2; ++i) {
        port_items_[i] = new QRadioButton(ports[i], port_box);
        // The button id is the port item handed to the opener: 0 for LPT 1, 1 for LPT 2.
        port_group_->addButton(port_items_[i], i);
        port_layout->addWidget(port_items_[i], 0, i);
    }
    port_items_[0]->setChecked(true);

    auto* osc_box = new QGroupBox("Oscillator Settings", this);
    auto* osc_layout = new QGridLayout(osc_box);
    osc_group_ = new QButtonGroup(this);
    const char* oscs[] = {"LP (Low Power Osc)", "XT (Crystal Osc)", "HS (High Speed Osc)", "RC (R/C Osc)"};
    for (int i = 0; i < 4; ++i) {
        osc_items_[i] = new QRadioButton(oscs[i], osc_box);
        // The ids 0 to 3 equal the values of configuration bits 1 and 0, so the captions must keep
        // their order.
        osc_group_->addButton(osc_items_[i], i);
        osc_layout->addWidget(osc_items_[i], i / 2, i % 2);
    }
    osc_items_[0]->setChecked(true);

    auto* special = new QGroupBox("Special", this);
    auto* special_layout = new QGridLayout(special);
    watchdog_box_ = check_box(special, "watchdog", "WDT (On/Off)");
    power_up_timer_box_ = check_box(special, "power_up_timer", "PowerUp Timer");
    brown_out_box_ = check_box(special, "brown_out", "BrownOut Reset");
    mclr_box_ = check_box(special, "mclr", "Master Clear Reset");
    low_voltage_box_ = check_box(special, "low_voltage", "Low Voltage Program");
    debugger_box_ = check_box(special, "debugger", "In Circuit Debugger");
    flash_write_box_ = check_box(special, "flash_write", "Flash Program Write");
    QCheckBox* boxes[] = {watchdog_box_,     power_up_timer_box_, brown_out_box_,  mclr_box_,
                          low_voltage_box_, debugger_box_,       flash_write_box_};
    for (int i = 0; i < 7; ++i) special_layout->addWidget(boxes[i], i / 2, i % 2);
    // The boxes without a handler only show the configuration word: a click changes nothing.
    for (QCheckBox* shown_only : {power_up_timer_box_, brown_out_box_, mclr_box_, flash_write_box_})
        shown_only->setAttribute(Qt::WA_TransparentForMouseEvents);

    confirm_message_ = new QLabel(this);
    confirm_message_->setAlignment(Qt::AlignCenter);
    confirm_message_->setWordWrap(true);  // a port error names the device and the reason
    QFont status_font = font();
    status_font.setPointSize(11);
    status_font.setBold(true);
    confirm_message_->setFont(status_font);
    confirm_message_->hide();
    gauge_ = new QProgressBar(this);
    gauge_->setMaximum(1024);
    gauge_->hide();

    auto* layout = new QVBoxLayout(this);
    auto* info = new QHBoxLayout;
    info->addWidget(new QLabel("Device", this));
    info->addWidget(device_text_);
    info->addStretch();
    info->addWidget(new QLabel("Prog Size", this));
    info->addWidget(word_count_text_);
    layout->addLayout(info);
    layout->addWidget(port_box);
    layout->addWidget(osc_box);
    layout->addWidget(special);
    layout->addWidget(confirm_message_);
    layout->addWidget(gauge_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {program_, erase_, blank_check_, cancel_}) buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(program_, &QPushButton::clicked, this, [this] { start_program(); });
    connect(erase_, &QPushButton::clicked, this, [this] { start_erase(); });
    connect(blank_check_, &QPushButton::clicked, this, [this] { start_blank_check(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    // idClicked and clicked fire for the user's clicks, not for setChecked, so device_setup can
    // set the controls without running these handlers.
    connect(osc_group_, &QButtonGroup::idClicked, this, [this](int) { oscillator_chosen(); });
    connect(port_group_, &QButtonGroup::idClicked, this, [this](int) { port_chosen(); });
    connect(watchdog_box_, &QCheckBox::clicked, this, [this] { watchdog_clicked(); });
    connect(low_voltage_box_, &QCheckBox::clicked, this, [this] { low_voltage_clicked(); });
    connect(debugger_box_, &QCheckBox::clicked, this, [this] { debugger_clicked(); });
}

// The labels and boxes keep their earlier contents until show_program runs.
void ProgrammerWindow::set_program(const DeviceProgrammingInfo& device, const ProgramImage& image) {
    device_ = device;
    image_ = image;
}

void ProgrammerWindow::open_port(int item) {
    std::string error;
    ParallelPort* port = opener_ ? opener_(item, error) : nullptr;
    // Covers a missing opener and an opener that gives no reason, so select_port gets a text with
    // each null port.
    if (!port && error.empty()) error = "No parallel port available";
    programmer_.select_port(port, error);
    // Set after a failed open too: reset_lines then does not retry this item, but a click on a
    // port does.
    opened_item_ = item;
}

void ProgrammerWindow::reset_lines() {
    const int item = port_items_[0]->isChecked() ? 0 : 1;
    // Reopens only when the chosen item is not the one last opened; the lines are reset either
    // way.
    if (opened_item_ != item) open_port(item);
    programmer_.reset_lines();
}

void ProgrammerWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    show_program();
}

// The order matters: device_setup reads programmer_config_, so the image's word is loaded first.
// Changes clicked in an earlier showing are lost.
void ProgrammerWindow::show_program() {
    confirm_message_->hide();
    process_messages();
    device_text_->setText(QString::fromStdString(device_.device_name));
    programmer_config_ = image_.config_word;
    word_count_text_->setText(QString::number(image_.words_used));
    device_setup();
    // Writes back the item device_setup has just checked, so the word stays as loaded.
    oscillator_chosen();
}

void ProgrammerWindow::device_setup() {
    QCheckBox* boxes[] = {watchdog_box_,     power_up_timer_box_, brown_out_box_,  mclr_box_,
                          low_voltage_box_, debugger_box_,       flash_write_box_};
    // An earlier device may have disabled some boxes, so all are enabled before this device's are
    // chosen.
    for (QCheckBox* b : boxes) b->setEnabled(true);
    // The current text goes in as the fallback, kept when the device's options fit neither label.
    osc_items_[3]->setText(QString::fromStdString(fourth_oscillator_label(device_, osc_items_[3]->text().toStdString())));
    const ConfigBoxes enabled = enabled_boxes(device_);
    const ConfigBoxes checked = checked_boxes(programmer_config_, device_);
    // boxes, on and ticked are matched by index and must keep one order.
    const bool on[] = {enabled.wdtset, enabled.pwrupt, enabled.brownout, enabled.mclr,
                       enabled.lvp,    enabled.dbug,   enabled.flash};
    const bool ticked[] = {checked.wdtset, checked.pwrupt, checked.brownout, checked.mclr,
                           checked.lvp,    checked.dbug,   checked.flash};
    for (int i = 0; i < 7; ++i) {
        if (!on[i]) boxes[i]->setEnabled(false);
        // A disabled box is still ticked or cleared, so it does not keep the previous device's
        // state.
        boxes[i]->setChecked(ticked[i]);
    }
    osc_items_[oscillator_item(programmer_config_)]->setChecked(true);
}

// checkedId is -1 when no item is checked, and with_oscillator then leaves the word alone.
void ProgrammerWindow::oscillator_chosen() { programmer_config_ = with_oscillator(programmer_config_, osc_group_->checkedId()); }
void ProgrammerWindow::watchdog_clicked() { programmer_config_ = with_watchdog(programmer_config_, watchdog_box_->isChecked()); }
void ProgrammerWindow::low_voltage_clicked() { programmer_config_ = with_low_voltage(programmer_config_, low_voltage_box_->isChecked()); }
void ProgrammerWindow::debugger_clicked() { programmer_config_ = with_debugger(programmer_config_, debugger_box_->isChecked()); }

// Ignored during a sequence, which would otherwise lose its port halfway.
void ProgrammerWindow::port_chosen() {
    if (programmer_.running()) return;
    open_port(port_group_->checkedId() == 0 ? 0 : 1);
    programmer_.reset_lines();
}

// Close is disabled as well; Escape and the window frame are caught by reject and closeEvent.
void ProgrammerWindow::set_buttons_enabled(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(program_), static_cast<QWidget*>(erase_),
                       static_cast<QWidget*>(blank_check_), static_cast<QWidget*>(cancel_)})
        w->setEnabled(enabled);
    for (QRadioButton* r : port_items_) r->setEnabled(enabled);
}

// sequence returns only when the work is done, so the buttons stay disabled throughout. The guard
// stops a second sequence begun from events handled during the first.
void ProgrammerWindow::run_sequence(const std::function<void()>& sequence) {
    if (programmer_.running()) return;
    set_buttons_enabled(false);
    sequence();
    set_buttons_enabled(true);
}

void ProgrammerWindow::start_program() {
    // Sends programmer_config_, with the user's clicks, beside the image, whose own config_word
    // those clicks leave unchanged.
    run_sequence([this] { programmer_.program_device(device_, image_, programmer_config_); });
}

void ProgrammerWindow::start_erase() {
    run_sequence([this] {
        if (programmer_.erase_device(device_) != SequenceResult::ok) return;
        set_status_text("Erased OK");
        show_status();
        process_messages();
    });
}

void ProgrammerWindow::start_blank_check() {
    run_sequence([this] { programmer_.blank_check(device_); });
}

void ProgrammerWindow::set_status_text(const std::string& text) { confirm_message_->setText(QString::fromStdString(text)); }
void ProgrammerWindow::show_status() { confirm_message_->show(); }
void ProgrammerWindow::set_gauge_maximum(int maximum) { gauge_->setMaximum(maximum); }
void ProgrammerWindow::set_gauge_position(int position) { gauge_->setValue(position); }
void ProgrammerWindow::set_gauge_visible(bool visible) { gauge_->setVisible(visible); }
void ProgrammerWindow::process_messages() { QCoreApplication::processEvents(); }

// While a sequence runs the window stays open: closing it would leave the
// device half programmed with the programming voltage on.
void ProgrammerWindow::closeEvent(QCloseEvent* event) {
    if (programmer_.running()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape and the Close button come here without a close event, so this needs its own check.
void ProgrammerWindow::reject() {
    if (!programmer_.running()) QDialog::reject();
}

}  // namespace kivo
