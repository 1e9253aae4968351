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
    QLineEdit& dir_editbox() { return *dir_editbox_; }

    void FormActivate();
    void epic_browseClick();
    void okClick();
    void cancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    EnvironmentSettings& settings_;
    const std::string& settings_path_;
    UserInterface& ui_;
    QLineEdit* dir_editbox_;
};

class ExternalProgrammerDialog : public QDialog {
public:
    ExternalProgrammerDialog(QWidget* parent, EnvironmentSettings& settings, const std::string& settings_path,
                             UserInterface& ui);
    QLineEdit& name_editbox() { return *name_editbox_; }
    QLineEdit& path_editbox() { return *path_editbox_; }
    QLineEdit& cmd_editbox() { return *cmd_editbox_; }

    void FormActivate();
    void browseClick();
    void name_editboxChange();
    void okClick();
    void cancelClick();
    void FormClose();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    EnvironmentSettings& settings_;
    const std::string& settings_path_;
    UserInterface& ui_;
    QLineEdit* name_editbox_;
    QLineEdit* path_editbox_;
    QLineEdit* cmd_editbox_;
    bool filling_ = false;  // FormActivate is filling the boxes
};

}  // namespace kivo
