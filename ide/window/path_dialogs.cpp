#include "ide/window/path_dialogs.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kivo {

namespace {

// Programs on Linux have no .exe ending: the chooser offers every file as well.
constexpr const char* kExecutableFilter = "executable files (*.exe)|*.exe|All Files (*)|*";

FileDialogRequest program_request(const QString& title) {
    return {title, "/", "*.exe", kExecutableFilter, "exe"};
}

QPushButton* add_button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

EpicPathDialog::EpicPathDialog(QWidget* parent, EnvironmentSettings& settings, const std::string& settings_path,
                               UserInterface& ui)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      settings_(settings),
      settings_path_(settings_path),
      ui_(ui),
      dir_editbox_(new QLineEdit(this)) {
    setWindowTitle("Find Epic Directory");
    dir_editbox_->setObjectName("dir_editbox");
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Epic Directory Path", this), 0, 0, 1, 3);
    layout->addWidget(dir_editbox_, 1, 0, 1, 3);
    QPushButton* ok = add_button(this, "ok", "OK");
    QPushButton* cancel = add_button(this, "cancel", "Cancel");
    QPushButton* browse = add_button(this, "epic_browse", "Browse");
    layout->addWidget(ok, 2, 0);
    layout->addWidget(cancel, 2, 1);
    layout->addWidget(browse, 2, 2);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelClick(); });
    connect(browse, &QPushButton::clicked, this, [this] { epic_browseClick(); });
}

void EpicPathDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void EpicPathDialog::FormActivate() { dir_editbox_->setText(QString::fromStdString(settings_.epic_path)); }

void EpicPathDialog::epic_browseClick() {
    const QString chosen = ui_.choose_open_file(this, program_request("Find EPIC Directory"));
    if (!chosen.isEmpty()) settings_.epic_path = chosen.toStdString();
    dir_editbox_->setText(QString::fromStdString(settings_.epic_path));
    write_setting(settings_path_, "Epic", "Pathname", settings_.epic_path);
}

void EpicPathDialog::okClick() {
    settings_.epic_path = dir_editbox_->text().toStdString();
    done(QDialog::Accepted);
}

void EpicPathDialog::cancelClick() { done(QDialog::Rejected); }

ExternalProgrammerDialog::ExternalProgrammerDialog(QWidget* parent, EnvironmentSettings& settings,
                                                   const std::string& settings_path, UserInterface& ui)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      settings_(settings),
      settings_path_(settings_path),
      ui_(ui),
      name_editbox_(new QLineEdit(this)),
      path_editbox_(new QLineEdit(this)),
      cmd_editbox_(new QLineEdit(this)) {
    setWindowTitle("Programmer Options");
    name_editbox_->setObjectName("name_editbox");
    path_editbox_->setObjectName("path_editbox");
    cmd_editbox_->setObjectName("cmd_editbox");
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Programmer's Name", this), 0, 0, 1, 3);
    layout->addWidget(name_editbox_, 1, 0, 1, 3);
    layout->addWidget(new QLabel("Programmer's Directory Path", this), 2, 0, 1, 3);
    layout->addWidget(path_editbox_, 3, 0, 1, 3);
    layout->addWidget(new QLabel("Optional Command line Parameters", this), 4, 0, 1, 3);
    layout->addWidget(cmd_editbox_, 5, 0, 1, 3);
    QPushButton* browse = add_button(this, "browse", "Browse");
    QPushButton* cancel = add_button(this, "cancel", "Cancel");
    QPushButton* ok = add_button(this, "ok", "OK");
    layout->addWidget(browse, 6, 0);
    layout->addWidget(cancel, 6, 1);
    layout->addWidget(ok, 6, 2);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelClick(); });
    connect(browse, &QPushButton::clicked, this, [this] { browseClick(); });
    connect(name_editbox_, &QLineEdit::textChanged, this, [this] {
        if (!filling_) name_editboxChange();
    });
}

void ExternalProgrammerDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void ExternalProgrammerDialog::FormActivate() {
    path_editbox_->setText(QString::fromStdString(settings_.ext_path));
    // Filling the box is no change by the user: it writes nothing.
    filling_ = true;
    name_editbox_->setText(QString::fromStdString(settings_.ext_name));
    filling_ = false;
    cmd_editbox_->setText(QString::fromStdString(settings_.ext_cmd_line));
}

void ExternalProgrammerDialog::name_editboxChange() {
    write_setting(settings_path_, "EXT_PROG", "Name", name_editbox_->text().toStdString());
}

void ExternalProgrammerDialog::browseClick() {
    const QString chosen = ui_.choose_open_file(this, program_request("Find Programmer Directory"));
    if (!chosen.isEmpty()) settings_.ext_path = chosen.toStdString();
    path_editbox_->setText(QString::fromStdString(settings_.ext_path));
    write_setting(settings_path_, "EXT_PROG", "Ext_Path", settings_.ext_path);
}

void ExternalProgrammerDialog::okClick() {
    settings_.ext_name = name_editbox_->text().toStdString();
    if (settings_.ext_name.empty()) settings_.ext_name = kDefaultExtName;
    settings_.ext_path = path_editbox_->text().toStdString();
    settings_.ext_cmd_line = cmd_editbox_->text().toStdString();
    done(QDialog::Accepted);
}

void ExternalProgrammerDialog::cancelClick() {
    if (settings_.ext_name.empty()) settings_.ext_name = kDefaultExtName;
    done(QDialog::Rejected);
}

void ExternalProgrammerDialog::FormClose() {
    if (settings_.ext_name.empty()) settings_.ext_name = kDefaultExtName;
}

void ExternalProgrammerDialog::closeEvent(QCloseEvent* event) {
    FormClose();
    QDialog::closeEvent(event);
}

}  // namespace kivo
