/*
 * Builds the two dialogs that edit the EPIC path and the external programmer's name, path and
 * command line held in the shared EnvironmentSettings. Each showing fills the boxes from the
 * settings, and OK copies the boxes back. Browse goes straight to both the settings and the
 * settings file, so a later Cancel does not undo it. Both dialogs keep references to the settings,
 * the settings path and the user interface, which must therefore outlive them.
 */
#include "ide/window/path_dialogs.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kivo {

namespace {

// Programs on Linux have no ending of their own: the chooser shows the
// executable files, or every file.
constexpr const char* kProgramFilter = "Executable files (*)|*|All Files (*)|*";

// Both filter entries match every name, so the pattern cannot pick out programs; executables_first
// asks the chooser for that.
FileDialogRequest program_request(const QString& title) {
    FileDialogRequest r{title, "/", "", kProgramFilter, ""};
    r.executables_first = true;
    return r;
}

QPushButton* add_button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

EpicPathDialog::EpicPathDialog(QWidget* parent, EnvironmentSettings& settings, const std::string& settings_path,
                               UserInterface& ui)
    : QDialog(parent, tool_dialog_flags()),
      settings_(settings),
      settings_path_(settings_path),
      ui_(ui),
      path_box_(new QLineEdit(this)) {
    setWindowTitle("Find Epic Directory");
    path_box_->setObjectName("path_box");
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Epic Directory Path", this), 0, 0, 1, 3);
    layout->addWidget(path_box_, 1, 0, 1, 3);
    QPushButton* ok = add_button(this, "ok", "OK");
    QPushButton* cancel = add_button(this, "cancel", "Cancel");
    QPushButton* browse = add_button(this, "epic_browse", "Browse");
    layout->addWidget(ok, 2, 0);
    layout->addWidget(cancel, 2, 1);
    layout->addWidget(browse, 2, 2);
    connect(ok, &QPushButton::clicked, this, [this] { accept_entries(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancel_entries(); });
    // this-> is needed: the local button pointer browse hides the method of the same name.
    connect(browse, &QPushButton::clicked, this, [this] { this->browse(); });
}

// Refilling at each showing drops text that was typed and then cancelled last time.
void EpicPathDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    fill_from_settings();
}

void EpicPathDialog::fill_from_settings() { path_box_->setText(QString::fromStdString(settings_.epic_path)); }

void EpicPathDialog::browse() {
    const QString chosen = ui_.choose_open_file(this, program_request("Find EPIC Directory"));
    // An empty result keeps the stored path; the box then shows that path again, over any typed
    // text, and it is rewritten to the file.
    if (!chosen.isEmpty()) settings_.epic_path = chosen.toStdString();
    path_box_->setText(QString::fromStdString(settings_.epic_path));
    write_setting(settings_path_, "Epic", "Pathname", settings_.epic_path);
}

void EpicPathDialog::accept_entries() {
    // Only the settings in memory change here, with the text as typed: an empty box clears the
    // path.
    settings_.epic_path = path_box_->text().toStdString();
    done(QDialog::Accepted);
}

void EpicPathDialog::cancel_entries() { done(QDialog::Rejected); }

ExternalProgrammerDialog::ExternalProgrammerDialog(QWidget* parent, EnvironmentSettings& settings,
                                                   const std::string& settings_path, UserInterface& ui)
    : QDialog(parent, tool_dialog_flags()),
      settings_(settings),
      settings_path_(settings_path),
      ui_(ui),
      name_box_(new QLineEdit(this)),
      path_box_(new QLineEdit(this)),
      command_line_box_(new QLineEdit(this)) {
    setWindowTitle("Programmer Options");
    name_box_->setObjectName("name_box");
    path_box_->setObjectName("path_box");
    command_line_box_->setObjectName("command_line_box");
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Programmer's Name", this), 0, 0, 1, 3);
    layout->addWidget(name_box_, 1, 0, 1, 3);
    layout->addWidget(new QLabel("Programmer's Directory Path", this), 2, 0, 1, 3);
    layout->addWidget(path_box_, 3, 0, 1, 3);
    layout->addWidget(new QLabel("Optional Command line Parameters", this), 4, 0, 1, 3);
    layout->addWidget(command_line_box_, 5, 0, 1, 3);
    QPushButton* browse = add_button(this, "browse", "Browse");
    QPushButton* cancel = add_button(this, "cancel", "Cancel");
    QPushButton* ok = add_button(this, "ok", "OK");
    layout->addWidget(browse, 6, 0);
    layout->addWidget(cancel, 6, 1);
    layout->addWidget(ok, 6, 2);
    connect(ok, &QPushButton::clicked, this, [this] { accept_entries(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancel_entries(); });
    connect(browse, &QPushButton::clicked, this, [this] { this->browse(); });
    // textChanged also fires for setText, so filling_ tells typing apart from fill_from_settings.
    connect(name_box_, &QLineEdit::textChanged, this, [this] {
        if (!filling_) write_typed_name();
    });
}

void ExternalProgrammerDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    fill_from_settings();
}

void ExternalProgrammerDialog::fill_from_settings() {
    // The path and command line boxes have no textChanged handler, so they are filled outside the
    // guard.
    path_box_->setText(QString::fromStdString(settings_.ext_path));
    // Filling the box is no change by the user: it writes nothing.
    filling_ = true;
    name_box_->setText(QString::fromStdString(settings_.ext_name));
    filling_ = false;
    command_line_box_->setText(QString::fromStdString(settings_.ext_cmd_line));
}

// Runs at each change of the box, so the file follows the typing, while settings_.ext_name waits
// for OK.
void ExternalProgrammerDialog::write_typed_name() {
    write_setting(settings_path_, "EXT_PROG", "Name", name_box_->text().toStdString());
}

void ExternalProgrammerDialog::browse() {
    const QString chosen = ui_.choose_open_file(this, program_request("Find Programmer Directory"));
    if (!chosen.isEmpty()) settings_.ext_path = chosen.toStdString();
    // Only the path box is refreshed, so a name or command line being typed survives Browse.
    path_box_->setText(QString::fromStdString(settings_.ext_path));
    write_setting(settings_path_, "EXT_PROG", "Ext_Path", settings_.ext_path);
}

void ExternalProgrammerDialog::accept_entries() {
    settings_.ext_name = name_box_->text().toStdString();
    // An empty name becomes kDefaultExtName; the path and the command line may stay empty.
    if (settings_.ext_name.empty()) settings_.ext_name = kDefaultExtName;
    settings_.ext_path = path_box_->text().toStdString();
    settings_.ext_cmd_line = command_line_box_->text().toStdString();
    done(QDialog::Accepted);
}

// Cancel discards the boxes but still fills an empty stored name, so the name is non-empty after
// either button.
void ExternalProgrammerDialog::cancel_entries() {
    if (settings_.ext_name.empty()) settings_.ext_name = kDefaultExtName;
    done(QDialog::Rejected);
}

void ExternalProgrammerDialog::fill_default_name() {
    if (settings_.ext_name.empty()) settings_.ext_name = kDefaultExtName;
}

// Closing by the window frame does not pass through cancel_entries, so the default name is filled
// here before the base class handles the close.
void ExternalProgrammerDialog::closeEvent(QCloseEvent* event) {
    fill_default_name();
    QDialog::closeEvent(event);
}

}  // namespace kivo
