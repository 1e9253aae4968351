/*
 * Runs the modeless find and replace dialogs over one editor. open_dialog() has to come first: it
 * records the editor, the option word and the selection range, and the searches return at once
 * without an editor. A search or replacement then goes through start_search(), which turns the
 * controls into an option word and a start position before kivo::find_text() looks for a match.
 * Between searches the place is kept in the editor's own selection, so a search continues from
 * wherever the user has moved the caret. ReplaceDialog reuses these steps and hooks in through the
 * virtual update_buttons() and add_to_histories().
 */
#include "ide/window/find_dialogs.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTextBlock>
#include <QVBoxLayout>

namespace kivo {

namespace {

QRadioButton* radio(QWidget* parent, const char* name, const char* caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    return r;
}

QCheckBox* check(QWidget* parent, const char* name, const char* caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QComboBox* history_box(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    // Enter would otherwise add the typed text by itself. Entries come in through on_opened() and
    // add_at_top(), which look for a duplicate first.
    c->setInsertPolicy(QComboBox::NoInsert);
    // No completion of the typed text: what is searched and written is exactly
    // what was typed, and the first Enter reaches the dialog's OK button. The
    // history stays the box's drop-down list.
    c->setCompleter(nullptr);
    c->setMinimumContentsLength(24);  // room for a line of source text
    return c;
}

// A pair of radio buttons in a group box of their own, so that each pair is one choice.
QGroupBox* pair_group(QWidget* parent, const char* title, QRadioButton*& first, const char* first_name,
                      const char* first_caption, QRadioButton*& second, const char* second_name,
                      const char* second_caption) {
    auto* g = new QGroupBox(title, parent);
    auto* l = new QVBoxLayout(g);
    first = radio(g, first_name, first_caption);
    second = radio(g, second_name, second_caption);
    l->addWidget(first);
    l->addWidget(second);
    // The first button is the default (Forward, Global, From cursor), so one of the pair is
    // checked from the start.
    first->setChecked(true);
    return g;
}

}  // namespace

FindDialog::FindDialog(QWidget* parent, UserInterface& ui) : FindDialog(parent, ui, false) {}

// with_replace changes the title and leaves OK unconnected, so that ReplaceDialog can give the
// button its own action without a find running as well.
FindDialog::FindDialog(QWidget* parent, UserInterface& ui, bool with_replace)
    : QDialog(parent, search_dialog_flags()), ui_(ui) {
    setWindowTitle(with_replace ? "Find and replace text..." : "Find text...");
    setModal(false);
    // Rows 1 and 4 of the grid stay empty here; ReplaceDialog puts its replacement text and the
    // Replace All button there.
    auto* layout = new QGridLayout(this);
    find_history_ = history_box(this, "find_history_box");
    auto* find_label = new QLabel("&Text to find", this);
    find_label->setBuddy(find_history_);
    layout->addWidget(find_label, 0, 0);
    layout->addWidget(find_history_, 0, 1);

    auto* options = new QGroupBox("Options", this);
    options_group_ = options;
    auto* ol = new QVBoxLayout(options);
    use_case_ = check(options, "case_sensitive_box", "&Case sensitive");
    whole_word_ = check(options, "whole_words_box", "&Whole words");
    regex_ = check(options, "regex_box", "&Regular expressions");
    ol->addWidget(use_case_);
    ol->addWidget(whole_word_);
    ol->addWidget(regex_);
    layout->addWidget(options, 2, 0);
    layout->addWidget(pair_group(this, "Direction", fwd_, "forward_button", "Forwar&d", back_, "backward_button", "&Back"), 2, 1);
    layout->addWidget(pair_group(this, "Scope", global_, "global_scope_button", "Global", selected_, "selected_scope_button", "Selected text"), 3, 0);
    layout->addWidget(pair_group(this, "Origin", cursor_origin_, "from_cursor_button", "From cursor", entire_origin_, "entire_scope_button", "Entire scope"), 3, 1);

    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("ok_button");
    ok_->setDefault(true);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("cancel_button");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons, 5, 0, 1, 2);

    // The call is virtual, so in a ReplaceDialog typing updates Replace All too. No text is set
    // during construction, when that button does not exist yet.
    connect(find_history_, &QComboBox::editTextChanged, this, [this] { update_buttons(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { close(); });
    if (!with_replace) connect(ok_, &QPushButton::clicked, this, [this] { find_next(); });
}

// The editor is not owned. Without a selection both range ends are the caret position, for example
// 40 and 40, and such an empty range contains no match.
void FindDialog::open_dialog(const QString& text, int option_word, QPlainTextEdit* editor) {
    opening_text_ = text;
    option_word_ = option_word;
    editor_ = editor;
    const QTextCursor c = editor->textCursor();
    range_start_ = c.selectionStart();
    range_end_ = c.selectionEnd();
    // Makes the next start_search() take its position from the Scope and Origin buttons instead of
    // the caret.
    first_search_ = true;
    if (isVisible()) on_opened();  // already open: show() alone would not run the opening steps
    show();
    raise();
    activateWindow();  // the keys typed next go to the text box, not to the editor
}

void FindDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    on_opened();
}

// Runs once per opening, from showEvent() or directly when the dialog is already visible. With an
// empty opening text the box keeps what it held. Scope and Origin are not touched, so the user's
// last choice stays.
void FindDialog::on_opened() {
    if (!opening_text_.isEmpty()) {
        if (find_history_->findText(opening_text_, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
            find_history_->addItem(opening_text_);
        find_history_->setCurrentIndex(find_history_->findText(opening_text_, Qt::MatchFixedString | Qt::MatchCaseSensitive));
        find_history_->setEditText(opening_text_);
    }
    use_case_->setChecked(option_word_ & kFindCaseSensitive);
    whole_word_->setChecked(option_word_ & kFindWholeWords);
    regex_->setChecked(option_word_ & kFindRegularExpression);
    (option_word_ & kFindBackwards ? back_ : fwd_)->setChecked(true);
    // Called explicitly because editTextChanged is not emitted when the text stays the same.
    update_buttons();
    find_history_->setFocus();
    find_history_->lineEdit()->selectAll();
}


// A disabled default button also keeps Enter from starting a search for nothing.
void FindDialog::update_buttons() { ok_->setEnabled(!find_text().isEmpty()); }

void FindDialog::keyPressEvent(QKeyEvent* event) {
    // Escape takes the same way out as the Cancel button.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Scope and Origin have no bit in the word: start_search() and the range checks read those buttons
// directly. Callers add kFindFromCaret themselves.
int FindDialog::options_from_controls() const {
    int o = 0;
    if (use_case_->isChecked()) o |= kFindCaseSensitive;
    if (regex_->isChecked()) o |= kFindRegularExpression;
    if (whole_word_->isChecked()) o |= kFindWholeWords;
    if (back_->isChecked()) o |= kFindBackwards;
    return o;
}

// Compares the whole text with case, so "Foo" and "foo" are separate entries. A text already in
// the list keeps its place, and an empty one is not stored.
void FindDialog::add_at_top(QComboBox& history, const QString& text) {
    if (text.isEmpty() || history.findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0) return;
    history.insertItem(0, text);
    history.setCurrentIndex(0);
}

void FindDialog::add_to_histories() {
    const QString text = find_text();
    add_at_top(*find_history_, text);
    // When the text was already listed, no entry is selected above; this leaves the box showing
    // the searched text in either case.
    find_history_->setEditText(text);
}

// The end is exclusive and only the start of a match is tested: with a range of 10 to 20, a match
// at 19 counts and one at 20 does not.
bool FindDialog::starts_in_selection_range(int start) const { return start >= range_start_ && start < range_end_; }

// The anchor goes to start and the caret to the end, so selectionStart() later gives the start of
// the match. A length of 0 just places the caret.
void FindDialog::select(int start, int length) {
    QTextCursor c = editor_->textCursor();
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    editor_->setTextCursor(c);
}

void FindDialog::start_search() {
    option_word_ = options_from_controls();
    const bool backwards = option_word_ & kFindBackwards;
    // Entire scope begins at the end of the range the search leaves from: for 10 to 20 that is 10
    // going forwards and 20 going backwards. Global does not look at Origin.
    if (first_search_) {
        if (global_->isChecked())
            position_ = 0;
        else if (entire_origin_->isChecked())
            position_ = backwards ? range_end_ : range_start_;
        else
            position_ = range_start_;
        select(position_, 0);
    } else {
        position_ = editor_->textCursor().selectionStart();
    }
    first_search_ = false;
    // On the first search the caret was just put at the position: no selection is left to step past.
    const QTextCursor current = editor_->textCursor();

    // The occurrence just found is not found again: step past it. With regular
    // expressions the selection counts when the expression matches it exactly.
    const QString text = find_text();
    // selectedText() has U+2029 where plain has a newline. Both are one character, so the length
    // still fits plain, and the regular expression is tested on plain.
    const QString selected = current.selectedText();
    const QString plain = editor_->toPlainText();
    bool same;
    if (option_word_ & kFindRegularExpression)
        same = !selected.isEmpty() &&
               is_match_at(plain, text, current.selectionStart(), static_cast<int>(selected.size()), option_word_);
    else if (option_word_ & kFindCaseSensitive)
        same = selected == text;
    else
        same = selected.toLower() == text.toLower();
    // With "ab" selected at 5, the search goes on from 6 forwards or from 4 backwards. The
    // selection is not empty here, so one step forwards stays inside the document.
    if (same && !text.isEmpty()) position_ += backwards ? -1 : 1;
    // A step back from a match at 0 gives -1, which is no valid cursor position.
    if (position_ < 0) position_ = 0;
    select(position_, 0);
    // Happens before the search, so texts that are not found enter the history too.
    add_to_histories();
}

void FindDialog::find_next() {
    if (!editor_) return;
    start_search();
    const QString text = find_text();
    // The namespace is written out because the member find_text() hides the function of that name.
    const auto m = kivo::find_text(editor_->toPlainText(), text, position_, option_word_ | kFindFromCaret);
    // The first match decides: if it starts outside the selected range, the text is reported as
    // not found.
    const bool counts = m && (!selected_->isChecked() || starts_in_selection_range(m->start));
    if (counts) {
        select(m->start, (option_word_ & kFindRegularExpression) ? m->length : static_cast<int>(text.size()));
        position_ = m->start;
    } else {
        ui_.show_message(this, QString("\"%1\" not found").arg(text));
    }
}

ReplaceDialog::ReplaceDialog(QWidget* parent, UserInterface& ui) : FindDialog(parent, ui, true) {
    // The cast relies on the base constructor having installed a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(layout());
    repl_history_ = history_box(this, "replace_history_box");
    grid->addWidget(new QLabel("Replace with", this), 1, 0);
    grid->addWidget(repl_history_, 1, 1);
    prompt_ = check(this, "prompt_box", "&Prompt on Replace");
    options_group_->layout()->addWidget(prompt_);
    replace_all_ = new QPushButton("Replace All", this);
    replace_all_->setObjectName("replace_all_button");
    grid->addWidget(replace_all_, 4, 1);
    connect(ok_, &QPushButton::clicked, this, [this] { replace_next(); });
    connect(replace_all_, &QPushButton::clicked, this, [this] { replace_all(); });
}

void ReplaceDialog::update_buttons() {
    // The base goes first, since Replace All copies the state it gives to OK.
    FindDialog::update_buttons();
    replace_all_->setEnabled(ok_->isEnabled());
}

void ReplaceDialog::add_to_histories() {
    FindDialog::add_to_histories();
    const QString repl = replace_text();
    add_at_top(*repl_history_, repl);
    // An empty replacement is not stored but stays in the box; it deletes the match.
    repl_history_->setEditText(repl);
}

Answer ReplaceDialog::ask_replace(const QString& replacement) {
    // Both texts go into one arg() call, so a "%2" inside the searched text is shown as typed and
    // not filled in.
    return ui_.ask(this, "Confirm", QString("Replace this instance of \"%1\" with \"%2\" ?").arg(find_text(), replacement),
                   true);
}

// Makes at most one replacement. Cancel leaves the dialog open with the match selected; the other
// outcomes close it.
void ReplaceDialog::replace_next() {
    if (!editor_) return;
    start_search();
    const QString text = find_text();
    const auto m = kivo::find_text(editor_->toPlainText(), text, position_, option_word_ | kFindFromCaret);
    if (!m) {
        ui_.show_message(this, QString("\"%1\" not found").arg(text));
        close();
        return;
    }
    select(m->start, m->length);
    const QString replacement = actual_replacement(replace_text(), *m, option_word_);
    if (prompt_->isChecked()) {
        const Answer a = ask_replace(replacement);
        if (a == Answer::cancel) return;
        if (a == Answer::no) {
            close();
            return;
        }
    }
    // insertText() replaces the selection, which is the match selected above.
    editor_->textCursor().insertText(replacement);
    close();
}

void ReplaceDialog::replace_all() {
    if (!editor_) return;
    start_search();
    const QString text = find_text();
    const bool prompting = prompt_->isChecked();
    const bool backwards = option_word_ & kFindBackwards;
    prompt_->setEnabled(false);
    // One edit block: a single undo takes back every replacement.
    QTextCursor edit(editor_->document());
    // The loop is left only by break, so that endEditBlock() and the enabling of the prompt box
    // are always reached.
    edit.beginEditBlock();
    int position = position_;
    for (;;) {
        // The text is read again on each pass because a replacement shifts the positions behind
        // it.
        const auto m = kivo::find_text(editor_->toPlainText(), text, position, option_word_ | kFindFromCaret);
        if (!m) break;
        if (selected_->isChecked() && !starts_in_selection_range(m->start)) break;
        select(m->start, m->length);
        // Holds when the match is refused. After a replacement it becomes the end of the new text:
        // "a" at 4 replaced by "aa" continues at 6, so inserted text is not searched again.
        int next_end = m->start + m->length;
        const QString replacement = actual_replacement(replace_text(), *m, option_word_);
        Answer a = Answer::yes;
        if (prompting) a = ask_replace(replacement);
        if (a == Answer::cancel) break;
        if (a == Answer::yes) {
            edit.setPosition(m->start);
            edit.setPosition(m->start + m->length, QTextCursor::KeepAnchor);
            edit.insertText(replacement);
            // The range follows the text: with an end of 30, a match of 3 replaced by 5 characters
            // moves it to 32.
            if (selected_->isChecked()) range_end_ += static_cast<int>(replacement.size()) - m->length;
            next_end = m->start + static_cast<int>(replacement.size());
            select(m->start, static_cast<int>(replacement.size()));
        }
        if (backwards) {
            // Text before the match has not moved, so its start needs no correction for the
            // replacement's length.
            position = m->start - 1;
            if (position < 0) break;
        } else {
            // After an empty match one character more, so that the search always moves on.
            position = next_end + (m->length == 0 ? 1 : 0);
        }
    }
    edit.endEditBlock();
    prompt_->setEnabled(true);
    const QTextCursor c = editor_->textCursor();
    editor_->setTextCursor(c);
}

}  // namespace kivo
