// The message boxes, questions, file dialogs, modal showings and the process
// end that the windows ask for. The program uses QtUserInterface; the tests
// give a scripted one, so that no dialog waits for a person.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QDialog;
class QWidget;

namespace kivo {

enum class Answer { yes, no, cancel };

struct FileDialogRequest {
    QString title;
    QString folder;         // initial folder
    QString file_name;      // initial name ("*.bas")
    QString filter;         // Qt filter text
    QString default_suffix; // "bas"
    bool executables_first = false;  // the first filter shows only executable files
};

class UserInterface {
public:
    virtual ~UserInterface() = default;
    // A plain message box with an OK button.
    virtual void show_message(QWidget* parent, const QString& text) = 0;
    // A question with Yes and No (and Cancel when with_cancel), an exclamation icon.
    virtual Answer ask(QWidget* parent, const QString& caption, const QString& text, bool with_cancel) = 0;
    // The chosen file's full path, empty when the user cancelled.
    virtual QString choose_open_file(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString choose_save_file(QWidget* parent, const FileDialogRequest& request) = 0;
    // Shows a dialog modally and returns its result (QDialog::Accepted or Rejected).
    virtual int run_modal(QDialog& dialog) = 0;
    // Ends the process at once with this exit code (never returns in the program).
    virtual void exit_process(int code) = 0;
};

class QtUserInterface : public UserInterface {
public:
    void show_message(QWidget* parent, const QString& text) override;
    Answer ask(QWidget* parent, const QString& caption, const QString& text, bool with_cancel) override;
    QString choose_open_file(QWidget* parent, const FileDialogRequest& request) override;
    QString choose_save_file(QWidget* parent, const FileDialogRequest& request) override;
    int run_modal(QDialog& dialog) override;
    void exit_process(int code) override;
};

// Every dialog the program shows comes up above the always-on-top listing windows.
void keep_above_listings(QWidget& dialog);

// The window flags of the small tool dialogs (path settings, About): above
// the listings, a close button and no minimise or maximise button.
Qt::WindowFlags tool_dialog_flags();
// The find dialogs': the same, as a dialog of its own, so that while one is
// active its Alt keys tick its own boxes instead of opening the main window's menus.
Qt::WindowFlags search_dialog_flags();

// Message texts carry CR LF line breaks ("\r\n"); a box shows plain ones.
QString box_text(const QString& text);

// "BASIC files (*.bas)|*.BAS|All Files (*.*)|*.*" as a Qt filter list.
QString qt_filter(const QString& pipe_filter);

}  // namespace kivo
