// The editor as a person uses it: tab columns, auto indent, the pop-up menu,
// dropped files, line ends kept on save, the listing windows' view and size,
// focus and case in the find dialogs, printing, the splash window, the help
// page and the calculator, and every dialog coming up above the listings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>

#include "ide/window/editor_options.h"
#include "ide/window/find_dialogs.h"
#include "ide/window/listing_windows.h"
#include "ide/window/path_dialogs.h"
#include "ide/window/source_editor.h"
#include "ide/window/source_printer.h"
#include "ide/window/splash_window.h"
#include "ide/window/text_search.h"
#include "platform/file_paths.h"
#include "platform/ini_file.h"
#include "platform/installation_folder.h"
#include "platform/process.h"
#include "tests/ide/window/window_bench.h"
#include "tests/support/run_capture.h"

namespace kivo::test {
namespace {

// Sends only the key press, straight to the widget and handled before the call returns. No release
// follows.
void press(QWidget& w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(&w, &down);
}

// Key code 0 leaves only the text to act on, so characters go in as typed and set off no key
// handling of their own.
void type(QWidget& w, const QString& text) {
    for (const QChar c : text) press(w, 0, QString(c));
}

// The column (1-based) where the character at index of the editor's first line is laid out.
int laid_out_column(QPlainTextEdit& editor, int index) {
    // A fixed-width font is forced so that the width of one blank measures every column.
    QFont fixed("DejaVu Sans Mono");
    fixed.setStyleHint(QFont::TypeWriter);
    editor.setFont(fixed);
    // The widget has to be shown and its events handled before the first block has a layout to
    // ask.
    editor.show();
    QApplication::processEvents();
    const QTextBlock block = editor.document()->firstBlock();
    const QTextLine line = block.layout()->lineAt(0);
    const qreal char_width = QFontMetricsF(editor.font()).horizontalAdvance(' ');
    // Measuring from character 0 takes out the left offset, 0.5 rounds to the nearest column and
    // the last 1 makes it 1-based. A character four widths in is at column 5.
    return static_cast<int>((line.cursorToX(index) - line.cursorToX(0)) / char_width + 0.5) + 1;
}

// The next stop is always past the given column: from 5 it is 9, not 5. The first half checks the
// arithmetic, the second that the editors really lay out their text that way.
TEST(Editing, TabsStopAtTheEditorsAndTheListingsColumns) {
    EXPECT_EQ(next_tab_column(source_tab_columns(), 1), 5);
    EXPECT_EQ(next_tab_column(source_tab_columns(), 5), 9);
    EXPECT_EQ(next_tab_column(source_tab_columns(), 60), 61);
    EXPECT_EQ(next_tab_column(source_tab_columns(), 61), 69) << "every 8 after the last column";
    EXPECT_EQ(next_tab_column(source_tab_columns(), 70), 77);
    EXPECT_EQ(next_tab_column(listing_tab_columns(), 1), 8);
    EXPECT_EQ(next_tab_column(listing_tab_columns(), 24), 32);
    EXPECT_EQ(next_tab_column(listing_tab_columns(), 32), 36) << "every 4 after the last column";

    ensure_application();
    SourceEditor source(nullptr);
    source.setPlainText("a\tb\tc");
    // Index 2 is the b and index 4 the c, each the first character after a tab.
    EXPECT_EQ(laid_out_column(source, 2), 5);
    EXPECT_EQ(laid_out_column(source, 4), 9);
    SourceEditor listing(nullptr, listing_tab_columns());
    listing.setPlainText("lab\tmovlw\t5");
    EXPECT_EQ(laid_out_column(listing, 4), 8);
    // movlw fills columns 8 to 12, so the tab after it starts at 13 and leads to the stop at 14.
    EXPECT_EQ(laid_out_column(listing, 10), 14);
}

// The indent is copied character by character, here a tab and two blanks, and not turned into
// blanks of the same width.
TEST(Editing, EnterStartsTheNewLineUnderTheFirstCharacterAbove) {
    ensure_application();
    SourceEditor editor(nullptr);
    editor.setPlainText("IF A = 1 THEN\n\t  B = 2");
    editor.moveCursor(QTextCursor::End);
    press(editor, Qt::Key_Return, "\r");
    type(editor, "C = 3");
    EXPECT_EQ(editor.toPlainText().toStdString(), "IF A = 1 THEN\n\t  B = 2\n\t  C = 3");
    // Back to the end of the first line, which has no indent, to try the keypad's Enter. Block 1
    // is then the new empty line.
    editor.moveCursor(QTextCursor::Start);
    editor.moveCursor(QTextCursor::EndOfLine);
    press(editor, Qt::Key_Enter, "\r", Qt::KeypadModifier);
    EXPECT_EQ(editor.document()->findBlockByNumber(1).text().toStdString(), "") << "an unindented line gives none";
}

// Comparing whole lists also checks the order, and fails on an added item as much as on a missing
// one.
TEST(Editing, PopupMenuHoldsExactlyItsSevenItems) {
    WindowBench b;
    QStringList captions;
    for (QAction* a : b.window->editor_popup().actions()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"&Cut", "&Copy", "&Paste", "&Find", "&Replace", "Compile", "Program"}));
    EXPECT_EQ(b.window->editor().contextMenuPolicy(), Qt::CustomContextMenu) << "no standard menu beside it";
}

// Plays a drop as Qt delivers it: a drag enter, which has to be accepted, and then the drop, both
// to the viewport. A failed ASSERT leaves only this helper, not the test that called it.
void drop_file(QPlainTextEdit& editor, const std::string& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted()) << "the editor takes the file";
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &drop);
}

TEST(Editing, DroppedFileOpensAfterTheSaveQuestion) {
    WindowBench b;
    const std::string path = b.install.dir.write("dropped.bas", "DEVICE 16F84\nEND\n");
    b.window->editor().setPlainText("changed");
    // Marked as changed by hand, so that there is something to ask about.
    b.window->editor().document()->setModified(true);
    b.user.answers = {Answer::cancel};
    drop_file(b.window->editor(), path);
    EXPECT_EQ(b.user.questions.size(), 1u);
    EXPECT_EQ(b.window->editor().toPlainText().toStdString(), "changed") << "Cancel keeps the text";

    // After Cancel the document still counts as changed, so the second drop asks again. No then
    // gives up the text and loads the file.
    b.user.answers = {Answer::no};
    drop_file(b.window->editor(), path);
    EXPECT_EQ(b.window->editor().toPlainText().toStdString(), "DEVICE 16F84\nEND");
    EXPECT_EQ(b.window->source_file_name(), path);
    EXPECT_TRUE(b.window->commands().compile->isEnabled());
    // Read back from the settings file, so the folder has to be on disk by now and not just in
    // memory.
    IniFile ini;
    ini.load(b.install.settings_path());
    EXPECT_EQ(ini.read_string("WorkingDirectory", "Pathname", ""), b.install.dir.path()) << "written as after Open";
}

// All four files show the same text in the editor, so neither the kind of line end nor a missing
// last one can be told from the text. Both have to be remembered from loading for the bytes to
// come back the same.
TEST(Editing, SavingKeepsTheLineEndsTheFileHad) {
    const struct {
        const char* name;
        const char* bytes;
    } cases[] = {{"lf.bas", "A = 1\nB = 2\n"},
                 {"crlf.bas", "A = 1\r\nB = 2\r\n"},
                 {"cr.bas", "A = 1\rB = 2\r"},
                 {"no_last_end.bas", "A = 1\r\nB = 2"}};
    for (const auto& c : cases) {
        // A new bench for each file, so no line end carries over from the case before.
        WindowBench b;
        const std::string path = b.open_source(c.name, c.bytes);
        EXPECT_EQ(b.window->editor().toPlainText().toStdString(), "A = 1\nB = 2") << c.name;
        EXPECT_TRUE(b.window->save_file());
        EXPECT_EQ(read_file(path), c.bytes) << c.name;
    }
}

TEST(ListingWindows, AssemblerListingIsTheEditorsViewReadOnly) {
    WindowBench b;
    // The cast gives null if the listing is some other kind of text view.
    auto* view = dynamic_cast<SourceEditor*>(&b.window->asm_window().view());
    ASSERT_NE(view, nullptr) << "gutter and right margin come with the source editor's view";
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_GT(view->gutter_width(), 0);
    view->setPlainText("\tmovlw\t5");
    // A leading tab goes to column 8 here, where the source editor's columns would give 5.
    EXPECT_EQ(laid_out_column(*view, 1), 8);
}

// Stored sizes and positions: each missing or 0 dimension takes its default
// alone, and whatever is stored stays within the screen.
TEST(ListingWindows, StoredGeometryWithinTheScreen) {
    struct Case {
        const char* box;
        QRect expected;  // -1: the screen's width or height
    };
    // The second and third cases have one dimension at 0: only that one takes its default, and the
    // other keeps its stored value. The last two hold values near the limits of int, which must be
    // brought back onto the screen without overflowing.
    const Case cases[] = {
        {"Width=300\r\nHeight=200\r\nXpos=40\r\n", {40, 0, 300, 200}},
        {"Width=0\r\nHeight=300\r\n", {0, 0, ListingWindow::kDefaultWidth, 300}},
        {"Width=250\r\nHeight=0\r\n", {0, 0, 250, ListingWindow::kDefaultHeight}},
        {"Width=2147483647\r\nHeight=2147483647\r\n", {0, 0, -1, -1}},
        {"Width=200\r\nHeight=100\r\nXpos=2147483647\r\nYpos=-2147483647\r\n", {-1, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        WindowBench b(std::string("[HexBox]\r\n") + c.box);
        const QRect screen = QGuiApplication::primaryScreen()->availableVirtualGeometry();
        const ListingWindow& w = b.window->hex_window();
        EXPECT_EQ(w.width(), c.expected.width() < 0 ? screen.width() : c.expected.width()) << c.box;
        EXPECT_EQ(w.height(), c.expected.height() < 0 ? screen.height() : c.expected.height()) << c.box;
        // QRect::right() is the last column inside the rectangle, hence the 1. On a screen 1920
        // wide starting at 0, a window 200 wide ends up at x = 1720.
        EXPECT_EQ(w.x(), c.expected.x() < 0 ? screen.right() + 1 - w.width() : c.expected.x()) << c.box;
        EXPECT_EQ(w.y(), c.expected.y()) << c.box;
        EXPECT_TRUE(screen.contains(w.geometry())) << c.box;
        // Only HexBox has stored values, so the assembler window has to keep its defaults.
        EXPECT_EQ(b.window->asm_window().size(),
                  QSize(ListingWindow::kDefaultWidth, ListingWindow::kDefaultHeight)) << "no stored size";
    }
}

// The right margin stands where column 80 ends as the text is laid out, in
// the editor and in the listing, whatever the font's fractional advance.
TEST(ListingWindows, RightMarginAtColumnEighty) {
    WindowBench b;
    for (SourceEditor* view : {static_cast<SourceEditor*>(&b.window->editor()),
                               dynamic_cast<SourceEditor*>(&b.window->asm_window().view())}) {
        ASSERT_NE(view, nullptr);
        QFont fixed("DejaVu Sans Mono");
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setPointSize(10);
        // Set on the view itself, so the margin has to follow a font changed after the window was
        // built.
        view->setFont(fixed);
        // A line of 100 characters laid out as the view lays out its text.
        QTextLayout layout(QString(100, 'x'), view->font());
        // The expected place comes from a layout of its own, not from the view. Multiplying a
        // rounded width would drift: at 8.4 pixels a character, column 80 ends at 672, but a width
        // rounded to 8 gives 640.
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        EXPECT_NEAR(view->right_margin_offset(), line.cursorToX(80) - line.cursorToX(0), 0.5);
    }
}

// The first line and its line end take 8 characters, so GOTO starts at 8 and two at 13. The last
// search fails because "one" stands in the middle of its line.
TEST(FindDialogs, RegularExpressionAnchorsMatchAtEachLine) {
    const QString text = "REM one\nGOTO two\nEND";
    const auto start = kivo::find_text(text, "^GOTO", 0, kFindRegularExpression);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->start, 8);
    const auto end = kivo::find_text(text, "two$", 0, kFindRegularExpression);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->start, 13);
    EXPECT_FALSE(kivo::find_text(text, "^one", 0, kFindRegularExpression));
}

TEST(FindDialogs, OpenWithTheFocusInTheTextBox) {
    WindowBench b;
    b.window->show();
    // Focus is only reported inside the active window, so the main window is activated first.
    b.window->activateWindow();
    b.window->editor().setPlainText("TOTAL = 1");
    b.window->editor().selectAll();
    b.window->editor().setFocus();
    for (FindDialog* d : {static_cast<FindDialog*>(&b.window->find_dialog()),
                          static_cast<FindDialog*>(&b.window->replace_dialog())}) {
        // Each dialog is opened through the window's own method, since setting the focus is part
        // of opening it.
        if (d == &b.window->find_dialog())
            b.window->open_find_dialog();
        else
            b.window->open_replace_dialog();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), d);
        QWidget* focus = QApplication::focusWidget();
        // An editable combo box and its line edit share the focus, so either one counts as the
        // text box.
        EXPECT_TRUE(focus == d->find_history_box().lineEdit() || focus == &d->find_history_box());
        d->close();
    }
}

// The first Enter searches, or replaces, at once, and what is searched and
// written is exactly what was typed, however the history starts.
TEST(FindDialogs, TheFirstEnterUsesTheTypedTextUncompleted) {
    WindowBench b;
    b.window->show();
    b.window->activateWindow();
    QPlainTextEdit& editor = b.window->editor();
    FindDialog& find = b.window->find_dialog();
    ReplaceDialog& replace = b.window->replace_dialog();
    // Both entries begin with the letter typed later, so a combo box that completes its text would
    // turn T into TOTAL and X into Xyz.
    find.find_history_box().addItem("TOTAL");
    replace.replace_history_box().addItem("Xyz");

    editor.setPlainText("T one\nTOTAL two\nT three");
    editor.moveCursor(QTextCursor::Start);
    b.window->open_find_dialog();
    QApplication::processEvents();
    // Typed into whatever has the focus, as a person would, so this also fails if the dialog opens
    // with the focus elsewhere.
    type(*QApplication::focusWidget(), "T");
    EXPECT_EQ(find.find_history_box().currentText().toStdString(), "T") << "not completed to TOTAL";
    press(*QApplication::focusWidget(), Qt::Key_Return, "\r");
    EXPECT_EQ(editor.textCursor().selectedText().toStdString(), "T") << "the first Enter found it";
    EXPECT_EQ(editor.textCursor().selectionStart(), 0);
    find.close();

    // Replace: the first Enter replaces the found text and closes the dialog.
    editor.moveCursor(QTextCursor::Start);
    b.window->open_replace_dialog();
    QApplication::processEvents();
    type(*QApplication::focusWidget(), "one");
    QLineEdit& with = *replace.replace_history_box().lineEdit();
    with.setFocus();
    // Selecting everything first makes the typed text replace what the box holds.
    with.selectAll();
    type(with, "X");
    EXPECT_EQ(replace.replace_history_box().currentText().toStdString(), "X") << "not completed to Xyz";
    press(with, Qt::Key_Return, "\r");
    // Only the "one" in the first line has changed.
    EXPECT_EQ(editor.toPlainText().toStdString(), "T X\nTOTAL two\nT three");
    EXPECT_FALSE(replace.isVisible());

    // Replace All writes the typed text wherever the typed text is found.
    editor.moveCursor(QTextCursor::Start);
    b.window->open_replace_dialog();
    QApplication::processEvents();
    QLineEdit& what = *replace.find_history_box().lineEdit();
    what.setFocus();
    what.selectAll();
    // The blank at the end counts. "T " occurs at the start of the first and third lines but not
    // in TOTAL, so two places change and each loses its blank.
    type(what, "T ");
    with.setFocus();
    with.selectAll();
    type(with, "X");
    replace.replace_all_button().click();
    EXPECT_EQ(editor.toPlainText().toStdString(), "XX\nTOTAL two\nXthree");
    replace.close();
}

// Alt+C ticks the find dialog's "Case sensitive" box while the dialog is
// active, rather than going to the main window's Compile menu.
TEST(FindDialogs, AltCTicksCaseSensitive) {
    WindowBench b;
    b.window->show();
    b.window->open_find_dialog();
    QApplication::processEvents();
    FindDialog& find = b.window->find_dialog();
    // An ASSERT, because the key below goes to the focus widget and would prove nothing in another
    // window.
    ASSERT_EQ(QApplication::activeWindow(), &find);
    EXPECT_FALSE(find.case_sensitive_box().isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    QTest::qWait(250);  // a mnemonic's click comes after the button has been shown pressed
    EXPECT_TRUE(find.case_sensitive_box().isChecked());
    EXPECT_TRUE(QApplication::activeWindow() == &find) << "no menu opened";
    find.close();
}

// The editor holds the same word in both cases, and the history gets TOTAL from opening the
// dialog. If the box fell back to that entry, the search could not select the second word.
TEST(FindDialogs, TypedTextKeepsItsCase) {
    ensure_application();
    ScriptedUser user;
    QPlainTextEdit editor;
    editor.setPlainText("TOTAL total");
    FindDialog find(nullptr, user);
    QTextCursor c = editor.textCursor();
    // Selects the first word, characters 0 to 5, so the search has to go on to the one at 6.
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    editor.setTextCursor(c);
    find.open_dialog("TOTAL", 0, &editor);
    find.case_sensitive_box().setChecked(true);
    QLineEdit& box = *find.find_history_box().lineEdit();
    box.selectAll();
    type(box, "total");
    // Leaving the box is a moment when a combo box may swap the typed text for an entry differing
    // only in case, so the event is sent by hand.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&find.find_history_box(), &out);
    press(box, Qt::Key_Return, "\r");  // Enter is the dialog's OK: it searches
    EXPECT_EQ(find.find_history_box().currentText().toStdString(), "total");
    EXPECT_EQ(editor.textCursor().selectionStart(), 6) << "the typed text is what is searched";
    EXPECT_TRUE(user.messages.empty());
    QStringList items;
    // The newest text comes first.
    for (int i = 0; i < find.find_history_box().count(); ++i) items << find.find_history_box().itemText(i);
    EXPECT_EQ(items, (QStringList{"total", "TOTAL"})) << "each text once, its case kept";
}

TEST(EditorOptions, DialogShowsEveryColumn) {
    ensure_application();
    EditorOptionsDialog dialog(nullptr, {{"Reserved Words", "#000080", true, false},
                                         {"Comments", "#008000", false, true},
                                         {"Strings and Characters", "#800000", false, false}});
    dialog.show();
    QApplication::processEvents();
    auto* table = dialog.findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    // Takes the left edge of column 3 plus the width its heading asks for, not the width it has,
    // so a squeezed heading fails as well.
    const int italic_right = table->columnViewportPosition(3) + table->horizontalHeader()->sectionSizeHint(3);
    EXPECT_LE(italic_right, table->viewport()->width()) << "the Italic column is in view";
}

TEST(Printing, PagesCarryLineNumbersFileNameDateAndPageNumbers) {
    // The PDF can only be checked as text, so without this tool the test is skipped rather than
    // failed.
    const auto pdftotext = find_program_on_path("pdftotext");
    if (!pdftotext) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ensure_application();
    TempDir dir{"kivo print"};
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.file("out.pdf")));
    QString text;
    for (int i = 1; i <= 80; ++i) text += QString("LINE%1 = %1\n").arg(i);
    text += "REM" + QString(150, 'x') + "WRAPPED\n";
    for (int i = 1; i <= 40; ++i) text += QString("word%1 ").arg(i);
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10);
    const int pages = print_source_text(printer, text, {"blink.bas", "19/12/2026"}, font);
    EXPECT_GE(pages, 2);
    // The -layout option keeps each line number on the same row as its text, and the final "-"
    // sends the result to standard output.
    const CapturedRun run = run_captured({*pdftotext, "-layout", dir.file("out.pdf"), "-"}, dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::string& out = run.out;
    EXPECT_NE(out.find("blink.bas"), std::string::npos);
    EXPECT_NE(out.find("19/12/2026"), std::string::npos);
    EXPECT_NE(out.find("Page 1"), std::string::npos);
    EXPECT_NE(out.find("Page 2"), std::string::npos);
    auto has_line = [&out](const std::string& pattern) {
        return std::regex_search(out, std::regex("(^|\\n) *" + pattern, std::regex::ECMAScript | std::regex::multiline));
    };
    EXPECT_TRUE(has_line("7 +LINE7 = 7")) << "line numbers before the lines";
    EXPECT_TRUE(has_line("81 +REMxxx"));
    EXPECT_NE(out.find("WRAPPED"), std::string::npos) << "the long line goes on, not cut off";
    // An x stands directly before WRAPPED, so the break fell inside the run of x and not in front
    // of the last word.
    EXPECT_EQ(out.find("xWRAPPED"), out.find("WRAPPED") - 1);
    // The 150 x never appear in one piece, which shows that the line was really broken.
    EXPECT_EQ(out.find(std::string(150, 'x')), std::string::npos) << "wrapped onto a line of its own";
    for (int i = 1; i <= 40; ++i) {
        const std::string word = "word" + std::to_string(i);
        // Each word needs a blank or a line end on both sides. A word cut by a wrap would not
        // match, and word1 is not found inside word10.
        EXPECT_TRUE(std::regex_search(out, std::regex("(^|[ \\n])" + word + "( |\\n|$)"))) << word << " is not split";
    }
}

TEST(Splash, PictureBesideTheTextInItsFixedClientArea) {
    ensure_application();
    SplashWindow splash(nullptr);
    splash.show();
    QApplication::processEvents();
    EXPECT_EQ(splash.size(), QSize(456, 397));
    auto* picture = splash.findChild<QLabel*>("picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    QLabel* subtitle = nullptr;
    // The subtitle is found by how its text begins, the picture by its object name. Changing
    // either in the splash window breaks this test.
    for (QLabel* l : splash.findChildren<QLabel*>())
        if (l->text().startsWith("BASIC compiler")) subtitle = l;
    ASSERT_NE(subtitle, nullptr);
    EXPECT_LT(picture->geometry().right(), subtitle->geometry().left()) << "the picture stands beside the text";
    // The drawing is a dark chip body on white, not an empty picture.
    const QImage image = picture->pixmap().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    // Lightness runs from 0 to 255, so below 80 is clearly dark.
    EXPECT_LT(image.pixelColor(image.width() / 2, image.height() / 2).lightness(), 80);
}

TEST(HelpAndCalculator, TheShippedHelpPageIsFound) {
    // The first call is made while the bench's installation has no page: nothing may be opened
    // then. The second call comes after the page is copied in.
    WindowBench b;
    b.window->open_syntax_help();
    EXPECT_EQ(b.launcher.documents.size(), 0u);
    // The installation the program runs from ships the page.
    const std::string shipped = std::string(KIVO_SOURCE_DIR) + "/inc/MV_VORN KIVO.HTM";
    ASSERT_TRUE(file_exists(shipped));
    // The page comes from inc in the source tree and goes to INC in the test installation.
    // copy_file throws if the target folder is missing or the file is already there.
    std::filesystem::copy_file(shipped, b.install.dir.file("INC/MV_VORN KIVO.HTM"));
    b.window->open_syntax_help();
    ASSERT_EQ(b.launcher.documents.size(), 1u);
    EXPECT_EQ(b.launcher.documents[0], b.install.dir.file("INC/MV_VORN KIVO.HTM"));
    const std::string page = read_file(shipped);
    // Looks for main topics in the shipped page, so an empty or cut-off file does not pass.
    for (const char* part : {"Declarations", "Numbers and operators", "Devices", "16F877A", "SEROUT", "LOOKDOWNL"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
}

// PATH set for one test and put back afterwards.
struct PathSetting {
    std::string old;
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned. A PATH that was not set comes back as an empty one.
    explicit PathSetting(const std::string& value) : old(std::getenv("PATH") ? std::getenv("PATH") : "") {
        setenv("PATH", value.c_str(), 1);
    }
    // Runs on every way out of the scope, also when an ASSERT returns early.
    ~PathSetting() { setenv("PATH", old.c_str(), 1); }
};

TEST(HelpAndCalculator, TheDesktopsCalculatorIsStartedWhereOneIsInstalled) {
    WindowBench b;
    TempDir bin{"kivo bin"};
    {
        // PATH now holds only the empty test folder, so a calculator installed on the machine
        // cannot be found.
        PathSetting path(bin.path());
        b.window->start_calculator();
        EXPECT_EQ(b.user.messages, (std::vector<std::string>{"Unable to Find CALC.EXE"}));
        const std::string calc = bin.write("galculator", "#!/bin/sh\n");
        // The file has to be executable to count as a program.
        std::filesystem::permissions(calc, std::filesystem::perms::owner_all);
        b.window->start_calculator();
        ASSERT_EQ(b.launcher.starts.size(), 1u);
        EXPECT_EQ(b.launcher.starts[0].program, calc);
        // From here the launcher reports failure. The calculator is still found, so the message
        // has to be the one about running it.
        b.launcher.succeed = false;
        b.window->start_calculator();
    }
    EXPECT_EQ(b.user.messages.back(), "Unable to Run CALC.EXE");
}

// Programs have no common suffix here, so both filters accept every file and executables_first is
// what sets the programs apart. A default suffix would alter the chosen name.
TEST(PathDialogs, ProgramChooserOffersExecutablesAndAllFiles) {
    WindowBench b;
    b.window->epic_dialog().browse();
    b.window->ext_dialog().browse();
    ASSERT_EQ(b.user.file_requests.size(), 2u);
    for (const FileDialogRequest& r : b.user.file_requests) {
        EXPECT_EQ(r.filter.toStdString(), "Executable files (*)|*|All Files (*)|*");
        EXPECT_TRUE(r.executables_first);
        EXPECT_EQ(r.filter.indexOf(".exe"), -1);
        EXPECT_TRUE(r.default_suffix.isEmpty());
    }
}

// Runs one QtUserInterface call; the dialog it shows is looked at and closed from the event loop.
Qt::WindowFlags flags_of_dialog(const std::function<void(QtUserInterface&)>& show) {
    ensure_application();
    QtUserInterface ui;
    Qt::WindowFlags seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            seen = w->windowFlags();
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        }
    });
    poll.start(10);
    show(ui);
    return seen;
}

TEST(Dialogs, EveryDialogComesUpAboveTheListings) {
    EXPECT_TRUE(flags_of_dialog([](QtUserInterface& ui) { ui.show_message(nullptr, "text"); }) &
                Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags_of_dialog([](QtUserInterface& ui) { ui.ask(nullptr, "Morvelin", "text", true); }) &
                Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags_of_dialog([](QtUserInterface& ui) {
                    ui.choose_open_file(nullptr, {"Open", "/", "*.bas", "All Files (*.*)|*.*", "bas"});
                }) &
                Qt::WindowStaysOnTopHint);
    // A plain QDialog does not have this flag by itself, so run_modal has to add it.
    QDialog plain;
    EXPECT_TRUE(flags_of_dialog([&plain](QtUserInterface& ui) { ui.run_modal(plain); }) & Qt::WindowStaysOnTopHint);
}

// A box with a short text is still wide enough for its whole title, and the
// small tool dialogs ask for a close button only.
TEST(Dialogs, BoxesFitTheirTitleAndToolDialogsHaveOnlyAClose) {
    ensure_application();
    const QString old_name = QCoreApplication::applicationName();
    // The title comes from the application's name, so a long one is set to make the title wider
    // than the short message.
    QCoreApplication::setApplicationName("MORVELIN VORN KIVO V1.10");
    QtUserInterface ui;
    int width = 0, title = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            width = box->width();
            title = box->fontMetrics().horizontalAdvance(QGuiApplication::applicationDisplayName());
            box->reject();
        }
    });
    poll.start(10);
    ui.show_message(nullptr, "\"zzz\" not found");
    // Put back before the checks, since the name is shared by all tests in the process.
    QCoreApplication::setApplicationName(old_name);
    // Stays 0 if the timer never met a message box.
    EXPECT_GT(title, 0);
    EXPECT_GE(width, title + 80) << "room for the title beside the close button";

    // First the flag sets themselves, then the real windows, whose constructors might not pass
    // them on.
    for (Qt::WindowFlags flags : {tool_dialog_flags(), search_dialog_flags()}) {
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        // Without this hint Qt adds the usual title bar buttons to those asked for.
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "no buttons but the ones asked for";
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    }
    WindowBench b;
    for (QWidget* d : std::initializer_list<QWidget*>{&b.window->find_dialog(), &b.window->replace_dialog(),
                                                      &b.window->epic_dialog(), &b.window->ext_dialog(),
                                                      &b.window->splash()}) {
        const Qt::WindowFlags flags = d->windowFlags();
        EXPECT_TRUE((flags & Qt::CustomizeWindowHint) && (flags & Qt::WindowCloseButtonHint) &&
                    !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)))
            << d->windowTitle().toStdString();
    }
}

// The folder that holds inc is looked for beside the program and one level up. For other/bin/kivo
// neither other/bin nor other has one, so the program's own folder is the answer.
TEST(Installation, FolderIsFoundFromTheProgramsOwnPath) {
    TempDir dir{"kivo install"};
    std::filesystem::create_directories(dir.file("inc"));
    std::filesystem::create_directories(dir.file("build"));
    std::filesystem::create_directories(dir.file("other/bin"));
    EXPECT_EQ(installation_folder_of(dir.file("build/kivo")), dir.path()) << "the build tree's checkout";
    EXPECT_EQ(installation_folder_of(dir.file("kivo")), dir.path()) << "the program beside INC";
    EXPECT_EQ(installation_folder_of(dir.file("other/bin/kivo")), dir.file("other/bin"));
}

}  // namespace
}  // namespace kivo::test
