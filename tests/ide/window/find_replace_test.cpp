// The find and replace dialogs on an editor: where searches start, which
// matches count, history, Replace and Replace All with scope, prompts and undo.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include <memory>

#include "ide/window/find_dialogs.h"
#include "ide/window/text_search.h"
#include "tests/ide/window/window_bench.h"

namespace kivo::test {
namespace {

// Runs the search functions and the find and replace dialogs on an editor with a known text, then
// compares the selection, the text and the recorded messages and questions with what is expected.
// A dialog test selects text if it needs to, opens the dialog on the editor, sets its boxes and
// calls the command; answers are queued before the command that asks. The application object is
// made first because Qt widgets cannot exist without one. The user is declared ahead of the
// dialogs that are given it, and so outlives them.
struct FindBench {
    ScriptedUser user;
    std::unique_ptr<QPlainTextEdit> editor;
    std::unique_ptr<FindDialog> find;
    std::unique_ptr<ReplaceDialog> replace;

    explicit FindBench(const QString& text) {
        ensure_application();
        editor = std::make_unique<QPlainTextEdit>();
        editor->setPlainText(text);
        find = std::make_unique<FindDialog>(nullptr, user);
        replace = std::make_unique<ReplaceDialog>(nullptr, user);
    }
    // Anchors at start and leaves the caret at end, so 3 and 9 put the caret at 9. Equal values
    // give a bare caret with no selection.
    void select(int start, int end) {
        QTextCursor c = editor->textCursor();
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        editor->setTextCursor(c);
    }
    int sel_start() const { return editor->textCursor().selectionStart(); }
    int sel_end() const { return editor->textCursor().selectionEnd(); }
    std::string text() const { return editor->toPlainText().toStdString(); }
};

TEST(TextSearch, MatchingByOptions) {
    const QString text = "Count count COUNTER x1 x22";
    // The words start at 0, 6, 12, 20 and 23. Forwards, a match may start at the given position or
    // later, so from 1 the one at 0 is passed over and 6 is found. Backwards, the match found ends
    // at the position: 6 + 5 = 11 and 0 + 5 = 5. Whole words from 7 finds nothing because COUNTER
    // merely begins with the text.
    const struct {
        const char* find;
        int from;
        int options;
        int start;   // -1: none
        int length;
    } cases[] = {
        {"count", 0, 0, 0, 5},
        {"count", 1, 0, 6, 5},
        {"count", 0, kFindCaseSensitive, 6, 5},
        {"count", 7, 0, 12, 5},
        {"count", 7, kFindWholeWords, -1, 0},
        {"count", 11, kFindBackwards, 6, 5},
        {"count", 5, kFindBackwards, 0, 5},
        {"x\\d+", 0, kFindRegularExpression, 20, 2},
        {"x\\d+", 21, kFindRegularExpression, 23, 3},
        {"x(", 0, kFindRegularExpression, -1, 0},  // invalid expression: no match
        {"x(", 0, 0, -1, 0},
        {"", 0, 0, -1, 0},
    };
    for (const auto& c : cases) {
        const auto m = find_text(text, c.find, c.from, c.options);
        SCOPED_TRACE(std::string(c.find) + " from " + std::to_string(c.from));
        if (c.start < 0) {
            EXPECT_FALSE(m.has_value());
            continue;
        }
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->start, c.start);
        EXPECT_EQ(m->length, c.length);
    }
    // Group 1 is ab and group 2 is 12, so the replacement swaps them and its doubled backslash
    // becomes a single one. Without the regular expression option the same escape is kept as
    // literal text.
    const auto m = find_text("ab=12", "(\\w+)=(\\d+)", 0, kFindRegularExpression);
    ASSERT_TRUE(m);
    EXPECT_EQ(actual_replacement("\\2=\\1 \\\\", *m, kFindRegularExpression).toStdString(), "12=ab \\");
    EXPECT_EQ(actual_replacement("\\2", *m, 0).toStdString(), "\\2");
}

// The matches are at 4, 10 and 16. Each further search goes on from the text just found, and
// running past 16 gives a message instead of wrapping round to 4.
TEST(FindDialog, DefaultScopeStartsAtTheTopAndFindNextMovesOn) {
    FindBench b("x = a\ny = a\nz = a");
    b.select(8, 8);  // caret after the second "a"'s line start
    b.find->open_dialog("", 0, b.editor.get());
    b.find->find_history_box().setEditText("a");
    b.find->find_next();
    EXPECT_EQ(b.sel_start(), 4) << "Global scope: from the beginning, not the caret";
    b.find->find_next();
    EXPECT_EQ(b.sel_start(), 10);
    b.find->find_next();
    EXPECT_EQ(b.sel_start(), 16);
    b.find->find_next();
    EXPECT_EQ(b.user.messages, (std::vector<std::string>{"\"a\" not found"}));

    // Backwards: the failed search left the caret behind the last match.
    b.find->backward_button().setChecked(true);
    b.find->find_next();
    EXPECT_EQ(b.sel_start(), 16);
    // The search has to leave the match at 16 that is now selected, or it would find the same one
    // again.
    b.find->find_next();
    EXPECT_EQ(b.sel_start(), 10);
}

// A search starting behind the selection would go straight to 3 and skip the text the user had
// selected.
TEST(FindDialog, TheSelectedTextAtOpeningIsFoundFirst) {
    FindBench b("ab ab");
    b.select(0, 2);
    b.find->open_dialog(b.editor->textCursor().selectedText(), 0, b.editor.get());
    b.find->find_next();
    EXPECT_EQ(b.sel_start(), 0) << "the occurrence at the start of the text counts";
    b.find->find_next();
    EXPECT_EQ(b.sel_start(), 3);
}

// The matches are 2, 3 and 4 characters long, while the pattern itself has 4. The selection must
// therefore use the length of the match and not that of the search text.
TEST(FindDialog, RegularExpressionFindNextFindsTheFollowingMatch) {
    FindBench b("v1 v22 v333");
    b.find->open_dialog("", kFindRegularExpression, b.editor.get());
    EXPECT_TRUE(b.find->regex_box().isChecked());
    b.find->find_history_box().setEditText("v\\d+");
    b.find->find_next();
    EXPECT_EQ(b.sel_start(), 0);
    EXPECT_EQ(b.sel_end(), 2) << "the match's own length is selected";
    b.find->find_next();
    EXPECT_EQ(b.sel_start(), 3);
    EXPECT_EQ(b.sel_end(), 6);
}

TEST(FindDialog, SelectedScopeCountsOnlyMatchesStartingInsideTheSelection) {
    FindBench b("ab ab ab");
    b.select(0, 3);  // "ab " : a match at 3 starts exactly at the end
    b.find->open_dialog("", 0, b.editor.get());
    // The scope is chosen while the selection made above is still in the editor; the first find
    // replaces that selection with its match.
    b.find->selected_scope_button().setChecked(true);
    b.find->find_history_box().setEditText("ab");
    b.find->find_next();
    EXPECT_EQ(b.sel_start(), 0);
    b.find->find_next();
    EXPECT_EQ(b.user.messages, (std::vector<std::string>{"\"ab\" not found"}));
}

TEST(FindDialog, HistoryAndOpeningOptions) {
    FindBench b("one two three");
    b.find->open_dialog("", kFindCaseSensitive | kFindBackwards, b.editor.get());
    EXPECT_EQ(b.find->find_history_box().count(), 0) << "no selection adds nothing";
    EXPECT_TRUE(b.find->case_sensitive_box().isChecked());
    EXPECT_TRUE(b.find->backward_button().isChecked());
    EXPECT_FALSE(b.find->ok_button().isEnabled());
    b.find->find_history_box().setEditText("two");
    EXPECT_TRUE(b.find->ok_button().isEnabled());
    b.find->forward_button().setChecked(true);
    b.find->find_next();
    b.find->find_history_box().setEditText("one");
    b.find->find_next();
    // Searching for two again neither adds a second entry nor moves the first: the list grows from
    // two to one, two and then stays in that order.
    b.find->find_history_box().setEditText("two");
    b.find->find_next();
    b.find->open_dialog("three", 0, b.editor.get());
    ASSERT_EQ(b.find->find_history_box().count(), 3);
    EXPECT_EQ(b.find->find_history_box().itemText(0).toStdString(), "one") << "search texts at the top, each once";
    EXPECT_EQ(b.find->find_history_box().itemText(1).toStdString(), "two");
    EXPECT_EQ(b.find->find_history_box().itemText(2).toStdString(), "three") << "the opening text at the end";
    EXPECT_FALSE(b.find->case_sensitive_box().isChecked()) << "option word 0 clears the boxes";
    EXPECT_TRUE(b.find->forward_button().isChecked());
}

TEST(ReplaceDialog, SingleReplaceWithPrompt) {
    // Each answer after a fresh opening: Cancel keeps the dialog open, No closes it, Yes replaces.
    const struct {
        Answer answer;
        const char* expected;
        bool open_after;
    } cases[] = {{Answer::cancel, "cat cat", true}, {Answer::no, "cat cat", false}, {Answer::yes, "dog cat", false}};
    for (const auto& c : cases) {
        FindBench b("cat cat");
        b.replace->open_dialog("cat", 0, b.editor.get());
        b.replace->replace_history_box().setEditText("dog");
        b.replace->prompt_box().setChecked(true);
        b.user.answers = {c.answer};
        b.replace->replace_next();
        EXPECT_EQ(b.user.questions, (std::vector<std::string>{"Replace this instance of \"cat\" with \"dog\" ?"}));
        EXPECT_EQ(b.text(), c.expected);
        EXPECT_EQ(b.replace->isVisible(), c.open_after);
    }
    // With no match there is a message instead of a replacement, and the dialog closes as it does
    // after No.
    FindBench b("cat");
    b.replace->open_dialog("dog", 0, b.editor.get());
    b.replace->replace_next();
    EXPECT_EQ(b.user.messages, (std::vector<std::string>{"\"dog\" not found"}));
    EXPECT_FALSE(b.replace->isVisible());
}

TEST(ReplaceDialog, ReplaceAllCases) {
    // Two selection rows show why the end must move. With ab to abcd in 0 to 5, the first
    // replacement pushes the second match from 3 to 5, which a fixed end of 5 would shut out. With
    // ab removed in 3 to 9, two removals bring the last ab from 9 to 5, and a fixed end of 9 would
    // take it too. The pattern x* matches empty text at 0, 1, 2 and 3, which gives four dashes.
    const struct {
        const char* text;
        const char* find;
        const char* repl;
        int options;
        int sel_start, sel_end;  // -1: global scope
        const char* expected;
        bool entire_origin = false;
    } cases[] = {
        {"a b a b a", "a", "x", 0, -1, -1, "x b x b x"},
        {"a b a b a", "a", "aa", 0, -1, -1, "aa b aa b aa"},   // the replacement holds the find text
        {"a b a b a", "a", "aa", kFindBackwards, 0, 9, "aa b aa b aa", true},  // from the selection's end
        {"Aa aA", "a", "-", kFindCaseSensitive, -1, -1, "A- -A"},
        {"cat catalog cat", "cat", "dog", kFindWholeWords, -1, -1, "dog catalog dog"},
        {"k=1 j=22", "(\\w)=(\\d+)", "\\2:\\1", kFindRegularExpression, -1, -1, "1:k 22:j"},
        {"abc", "x*", "-", kFindRegularExpression, -1, -1, "-a-b-c-"},  // empty matches end
        // Selected text: the match at the selection's first character is replaced,
        // and the end moves with the replacements.
        {"ab ab ab ab", "ab", "abcd", 0, 0, 5, "abcd abcd ab ab"},
        {"ab ab ab ab", "ab", "", 0, 3, 9, "ab   ab"},
    };
    for (const auto& c : cases) {
        FindBench b(c.text);
        // The selection must exist before the dialog opens. In rows without one the caret stays at
        // 0, where setPlainText puts it, so starting from the cursor still covers the whole text.
        if (c.sel_start >= 0) b.select(c.sel_start, c.sel_end);
        b.replace->open_dialog("", c.options, b.editor.get());
        if (c.sel_start >= 0) b.replace->selected_scope_button().setChecked(true);
        b.replace->entire_scope_button().setChecked(c.entire_origin);
        b.replace->from_cursor_button().setChecked(!c.entire_origin);
        b.replace->find_history_box().setEditText(c.find);
        b.replace->replace_history_box().setEditText(c.repl);
        b.replace->replace_all();
        EXPECT_EQ(b.text(), c.expected) << c.text << " / " << c.find;
        EXPECT_TRUE(b.replace->prompt_box().isEnabled());
        // One undo takes everything back.
        b.editor->undo();
        // If the replacements were separate undo steps, a row with several of them would fail
        // here, since only the last would be taken back.
        EXPECT_EQ(b.text(), c.text) << "undo of " << c.find;
    }
}

// The answers meet the matches at 0, 2, 4 and 6 in turn: replace, skip, replace, stop. Unlike in a
// single replace, No goes on to the next match.
TEST(ReplaceDialog, ReplaceAllWithPromptSkipsAndStops) {
    FindBench b("x x x x");
    b.replace->open_dialog("x", 0, b.editor.get());
    b.replace->replace_history_box().setEditText("y");
    b.replace->prompt_box().setChecked(true);
    b.user.answers = {Answer::yes, Answer::no, Answer::yes, Answer::cancel};
    b.replace->replace_all();
    EXPECT_EQ(b.text(), "y x y x");
    EXPECT_EQ(b.user.questions.size(), 4u);
}

}  // namespace
}  // namespace kivo::test
