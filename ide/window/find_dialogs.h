// The modeless find dialog and find-and-replace dialog of the source editor.
// They decide where a search starts, whether a match counts, what is selected
// and replaced, and keep the history of the texts used.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

#include "ide/window/text_search.h"
#include "ide/window/user_interface.h"

namespace kivo {

class FindDialog : public QDialog {
public:
    FindDialog(QWidget* parent, UserInterface& ui);

    // Opens the dialog (modeless) for editor with the text to find and the option word.
    void open_dialog(const QString& text, int option_word, QPlainTextEdit* editor);

    void on_opened();
    void find_next();

    QComboBox& find_history_box() { return *find_history_; }
    QCheckBox& case_sensitive_box() { return *use_case_; }
    QCheckBox& whole_words_box() { return *whole_word_; }
    QCheckBox& regex_box() { return *regex_; }
    QRadioButton& forward_button() { return *fwd_; }
    QRadioButton& backward_button() { return *back_; }
    QRadioButton& global_scope_button() { return *global_; }
    QRadioButton& selected_scope_button() { return *selected_; }
    QRadioButton& from_cursor_button() { return *cursor_origin_; }
    QRadioButton& entire_scope_button() { return *entire_origin_; }
    QPushButton& ok_button() { return *ok_; }

protected:
    FindDialog(QWidget* parent, UserInterface& ui, bool with_replace);
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The common start of Find, Replace and Replace All: the option word and
    // the position, with the caret put there and the histories updated.
    void start_search();
    int options_from_controls() const;
    bool starts_in_selection_range(int start) const;
    void select(int start, int length);
    QString find_text() const { return find_history_->currentText(); }
    virtual void add_to_histories();
    static void add_at_top(QComboBox& history, const QString& text);
    virtual void update_buttons();

    UserInterface& ui_;
    QPlainTextEdit* editor_ = nullptr;
    QString opening_text_;
    int option_word_ = 0;
    int range_start_ = 0, range_end_ = 0;  // the selection range at opening
    int position_ = 0;
    bool first_search_ = true;

    QComboBox* find_history_;
    QCheckBox *use_case_, *whole_word_, *regex_;
    QRadioButton *fwd_, *back_, *global_, *selected_, *cursor_origin_, *entire_origin_;
    QPushButton *ok_, *cancel_;
    QWidget* options_group_;
};

class ReplaceDialog : public FindDialog {
public:
    ReplaceDialog(QWidget* parent, UserInterface& ui);

    void replace_next();
    void replace_all();

    QComboBox& replace_history_box() { return *repl_history_; }
    QCheckBox& prompt_box() { return *prompt_; }
    QPushButton& replace_all_button() { return *replace_all_; }

protected:
    void add_to_histories() override;
    void update_buttons() override;

private:
    QComboBox* repl_history_;
    QCheckBox* prompt_;
    QPushButton* replace_all_;

    QString replace_text() const { return repl_history_->currentText(); }
    Answer ask_replace(const QString& replacement);
};

}  // namespace kivo
