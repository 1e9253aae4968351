#include "ide/window/user_interface.h"

#include <cstdio>
#include <cstdlib>

#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>

namespace kivo {

namespace {

// Room a title bar takes besides its text: the frame and the close button.
constexpr int kTitleButtonsWidth = 80;

}  // namespace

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
            for (const QString& form : {p.toLower(), p.toUpper(), p})
                if (!patterns.contains(form)) patterns << form;
        // Qt reads the patterns from the description's parenthesised group:
        // the description's own group is replaced by the whole list, so that
        // each pattern is shown once.
        QString description = parts[i].trimmed();
        const qsizetype open = description.lastIndexOf(" (");
        if (description.endsWith(')') && open > 0) description.truncate(open);
        filters << description + " (" + patterns.join(' ') + ")";
    }
    return filters.join(";;");
}

Qt::WindowFlags tool_dialog_flags() {
    return Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
           Qt::WindowCloseButtonHint;
}

Qt::WindowFlags search_dialog_flags() {
    return Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
           Qt::WindowCloseButtonHint;
}

void keep_above_listings(QWidget& dialog) { dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true); }

namespace {

// A box with a short text is narrow, and the window manager cuts its title
// ("M...10"): the box is made wide enough for the whole title and its buttons.
void fit_title(QMessageBox& box) {
    const QString title = box.windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : box.windowTitle();
    const int wanted = box.fontMetrics().horizontalAdvance(title) * 3 / 2 + kTitleButtonsWidth;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

}  // namespace

void QtUserInterface::show_message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), box_text(text), QMessageBox::Ok, parent);
    keep_above_listings(box);
    fit_title(box);
    box.exec();
}

Answer QtUserInterface::ask(QWidget* parent, const QString& caption, const QString& text, bool with_cancel) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (with_cancel) buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Warning, caption, box_text(text), buttons, parent);
    keep_above_listings(box);
    fit_title(box);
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
