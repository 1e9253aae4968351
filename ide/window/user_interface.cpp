#include "ide/window/user_interface.h"

#include <cstdio>
#include <cstdlib>

#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <QMessageBox>

namespace kivo {

QString box_text(const QString& text) {
    QString t = text;
    t.replace("\r\n", "\n");
    return t;
}

QString qt_filter(const QString& pipe_filter) {
    const QStringList parts = pipe_filter.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // File names on Linux differ by case: each pattern in both cases.
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts))
            for (const QString& form : {p, p.toLower(), p.toUpper()})
                if (!patterns.contains(form)) patterns << form;
        // The description already shows the patterns; Qt reads the last
        // parenthesised group, so it gets them once more in its own form.
        filters << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return filters.join(";;");
}

void keep_above_listings(QWidget& dialog) { dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true); }

void QtUserInterface::show_message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), box_text(text), QMessageBox::Ok, parent);
    keep_above_listings(box);
    box.exec();
}

Answer QtUserInterface::ask(QWidget* parent, const QString& caption, const QString& text, bool with_cancel) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (with_cancel) buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Warning, caption, box_text(text), buttons, parent);
    keep_above_listings(box);
    const int r = box.exec();
    if (r == QMessageBox::Yes) return Answer::yes;
    if (r == QMessageBox::No) return Answer::no;
    return with_cancel ? Answer::cancel : Answer::no;
}

namespace {

// Shows folders and the files the user may run; every entry when disabled.
class ExecutableFilter : public QSortFilterProxyModel {
public:
    explicit ExecutableFilter(QObject* parent) : QSortFilterProxyModel(parent) {}
    void set_enabled(bool on) {
        enabled_ = on;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (!enabled_) return true;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files) return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }

private:
    bool enabled_ = true;
};

QString run_file_dialog(QWidget* parent, const FileDialogRequest& r, bool save) {
    QFileDialog dialog(parent, r.title, r.folder, qt_filter(r.filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFiles);
    dialog.setDefaultSuffix(r.default_suffix);
    if (!r.file_name.isEmpty() && !r.file_name.contains('*')) dialog.selectFile(r.file_name);
    ExecutableFilter* programs = nullptr;
    if (r.executables_first) {
        // Name patterns cannot tell a program from another file: a filter on
        // the dialog's own view does, while the first filter is chosen.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        programs = new ExecutableFilter(&dialog);
        dialog.setProxyModel(programs);
        const QString first = dialog.nameFilters().value(0);
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [programs, first](const QString& chosen) { programs->set_enabled(chosen == first); });
    }
    keep_above_listings(dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

}  // namespace

QString QtUserInterface::choose_open_file(QWidget* parent, const FileDialogRequest& request) {
    return run_file_dialog(parent, request, false);
}

QString QtUserInterface::choose_save_file(QWidget* parent, const FileDialogRequest& request) {
    return run_file_dialog(parent, request, true);
}

int QtUserInterface::run_modal(QDialog& dialog) {
    keep_above_listings(dialog);
    return dialog.exec();
}

void QtUserInterface::exit_process(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace kivo
