// The two programmer path dialogs: "Find Epic Directory" (EPIC's program path)
// and "Programmer Options" (the external programmer's name, path and command
// line). Browse and typing a name write their key to the settings file at once.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "ide/window/settings.h"
#include "ide/window/user_interface.h"

namespace kivo {

class EpicPathDialog : public QDialog {
public:
    EpicPathDialog(QWidget* parent, EnvironmentSettings& settings, const std::string& settings_path,
                   UserInterface& ui);
    QLineEdit& path_box() { return *path_box_; }

    void fill_from_settings();
    void browse();
    void accept_entries();
    void cancel_entries();

protected:
    void showEvent(QShowEvent* event) override;

private:
    EnvironmentSettings& settings_;
    const std::string& settings_path_;
    UserInterface& ui_;
    QLineEdit* path_box_;
};

class ExternalProgrammerDialog : public QDialog {
public:
    ExternalProgrammerDialog(QWidget* parent, EnvironmentSettings& settings, const std::string& settings_path,
                             UserInterface& ui);
    QLineEdit& name_box() { return *name_box_; }
    QLineEdit& path_box() { return *path_box_; }
    QLineEdit& command_line_box() { return *command_line_box_; }

    void fill_from_settings();
    void browse();
    void write_typed_name();
    void accept_entries();
    void cancel_entries();
    void fill_default_name();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    EnvironmentSettings& settings_;
    const std::string& settings_path_;
    UserInterface& ui_;
    QLineEdit* name_box_;
    QLineEdit* path_box_;
    QLineEdit* command_line_box_;
    bool filling_ = false;  // fill_from_settings is filling the boxes
};

}  // namespace kivo
