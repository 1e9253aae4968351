/*
 * Joins an editor for BASIC source to a compiler, an assembler run and three ways of programming a
 * device. A compile saves the text, then runs with this window as its host: messages, the
 * assembler call and the listings come back through the methods at the end. The finished context
 * feeds the programmer window and is kept, so that an outside programmer can be given its HEX
 * path. The enabled state of the actions in commands_ follows loading, typing and compiling. The
 * constructor's order matters: menus, then settings, then the other windows, then the empty
 * document, since the later steps use what the earlier ones set up.
 */
#include "ide/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLocale>
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QSplitter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QToolBar>

#include "compiler/core/compile_driver.h"
#include "compiler/whole_compiler.h"
#include "ide/window/command_lines.h"
#include "ide/window/editor_options.h"
#include "ide/window/find_dialogs.h"
#include "ide/window/highlighters.h"
#include "ide/window/launcher.h"
#include "ide/window/listing_windows.h"
#include "ide/window/path_dialogs.h"
#include "ide/window/source_editor.h"
#include "ide/window/source_printer.h"
#include "ide/window/splash_window.h"
#include "ide/window/text_file.h"
#include "platform/assembler_run.h"
#include "platform/file_paths.h"
#include "platform/line_buffer.h"
#include "platform/process.h"
#include "platform/style_store.h"

namespace kivo {

namespace {

constexpr const char* kSaveQuestion = "The current file has changed, Save changes ?";
// Shown by write_settings_file, which ends the process when the settings file is missing instead
// of creating a new one.
constexpr const char* kFatalSettings = "Fatal Error!\r\nUnable to find MORVEL.INI file.\r\nThe Compiler will now close.";
constexpr const char* kHelpFile = "MV_VORN KIVO.HTM";
// The desktops' calculators, the first one found on PATH is started.
constexpr const char* kCalculators[] = {"gnome-calculator", "kcalc", "mate-calc", "galculator",
                                        "qalculate-gtk",    "qalculate-qt", "xcalc"};

// Reads the bytes as UTF-8, as QString::fromStdString does. Listing files of unknown encoding
// therefore do not go through here; load_asm_listing decodes them as Latin-1.
QString q(const std::string& s) { return QString::fromStdString(s); }

// The families are tried in the order given, so the later names serve desktops that lack the first
// one.
QFont font_of(std::initializer_list<QString> families, int points, bool bold = false) {
    QFont f;
    f.setFamilies(QStringList(families));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// The device's programming values as the programmer reads them.
DeviceProgrammingInfo programming_info_of(const CompileContext& cx) {
    // Copies the values out of the context, so the programmer window does not depend on how long
    // the compile's context lives.
    const DeviceInfo& d = cx.device.info;
    DeviceProgrammingInfo p;
    p.device_name = cx.device.name;
    p.program_size = d.program_size;
    p.eeprom_size = d.eeprom_size;
    // An address of zero or below counts as not given: the field then keeps the value
    // DeviceProgrammingInfo starts with.
    if (d.config_address > 0) p.config_address = d.config_address;
    p.end_programming = d.end_programming;
    p.overprogram_count = d.overprogram_count;
    p.program_delay_ms = d.program_delay_ms;
    p.erase_delay_ms = d.erase_delay_ms;
    p.osc_option_a = d.osc_option_a;
    p.osc_option_b = d.osc_option_b;
    p.wdt_mask = d.wdt_mask;
    p.pwrt_mask = d.pwrt_mask;
    p.mclr_mask = d.mclr_mask;
    p.boden_mask = d.boden_mask;
    p.lvp_mask = d.lvp_mask;
    p.wrt_mask = d.wrt_mask;
    p.debug_mask = d.debug_mask;
    return p;
}

// Both tables may differ in length between the compiler and the programmer, so each loop stops at
// the shorter one. Entries beyond that keep what a new ProgramImage holds.
ProgramImage program_image_of(const CompileContext& cx) {
    ProgramImage image;
    for (std::size_t i = 0; i < image.program_image.size() && i < cx.hex.program_image.size(); ++i)
        image.program_image[i] = cx.hex.program_image[i];
    image.words_used = cx.hex.words_used;
    image.words_to_write = cx.hex.words_to_write;
    image.config_word = cx.hex.config_word;
    // Only the low byte of an entry is kept, for example 0x141 becomes 0x41. The mask comes before
    // the cast to make the narrowing explicit.
    for (std::size_t i = 0; i < image.edata_table.size() && i < cx.edata_table.size(); ++i)
        image.edata_table[i] = static_cast<std::uint8_t>(cx.edata_table[i] & 0xFF);
    image.edata_count = static_cast<int>(cx.edata_count);
    return image;
}

// Message lines may carry CR characters, which would otherwise become part of the list item's
// text.
QString without_carriage_returns(const std::string& text) {
    QString s = q(text);
    s.remove('\r');
    return s;
}

}  // namespace

// ui_ is bound through services_ after the argument has been moved into it, so services_ has to be
// declared before ui_ in the class: members are initialised in declaration order. The ui pointer
// must not be null, and the objects behind the service pointers must outlive this window.
MainWindow::MainWindow(MainWindowServices services)
    : services_(std::move(services)),
      ui_(*services_.ui),
      editor_(new SourceEditor(this)),
      message_list_(new QListWidget(this)) {
    resize(778, 529);
    setFont(font_of({"MS Sans Serif", "DejaVu Sans"}, 8));

    editor_->setObjectName("editor");
    QFont editor_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system's fixed font stays in the list as the fallback, so columns still line up where
    // the first family is not installed.
    editor_font.setFamilies({"Courier New", editor_font.family()});
    editor_font.setPointSize(10);
    editor_->setFont(editor_font);
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette pal = editor_->palette();
    // Selected text white on dark blue (colour value 6824960 = 0x682400, blue 0x68 green 0x24).
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Highlight, QColor(0x00, 0x24, 0x68));
        pal.setColor(g, QPalette::HighlightedText, Qt::white);
    }
    editor_->setPalette(pal);
    // The filter sees key presses before the editor does; eventFilter uses them to enable
    // commands.
    editor_->installEventFilter(this);
    // The cast is valid because the constructor created this object as a SourceEditor; the member
    // is used elsewhere through the plain editor's interface.
    static_cast<SourceEditor*>(editor_)->on_file_dropped = [this](const QString& path) { open_dropped_file(path); };
    highlighter_ = new BasicHighlighter(editor_->document());

    message_list_->setObjectName("message_list");
    // Without focus the list cannot take the keyboard away from the editor when a message is
    // clicked.
    message_list_->setFocusPolicy(Qt::NoFocus);
    message_list_->setFont(font_of({"Arial", "Liberation Sans", "DejaVu Sans"}, 9, true));
    QPalette lp = message_list_->palette();
    lp.setColor(QPalette::Text, QColor(0, 0, 0x80));
    message_list_->setPalette(lp);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName("editor_split");
    split->addWidget(editor_);
    split->addWidget(message_list_);
    // The editor alone has a stretch factor, so added window height goes to it and the message
    // list keeps its size. The starting sizes, 470 and 59, add up to the window's height of 529.
    split->setStretchFactor(0, 1);
    split->setSizes({470, 59});
    setCentralWidget(split);

    // Has to come before the steps below: they check, enable and disable actions that are created
    // here.
    build_menus();

    // The installation folder, the settings read before the other windows take
    // their geometry from them, the commands disabled until a file is open, the
    // stored programmer choice, an empty editor and the stored highlighting styles.
    install_dir_ = services_.install_dir;
    // The path must be known before read_settings_file and before the dialogs are built, as both
    // receive it. The installation folder is put in as the last folder first, so it stands unless
    // the settings replace it.
    settings_path_ = settings_file_path(install_dir_);
    settings_.last_folder = install_dir_;
    source_file_name_.clear();
    read_settings_file();
    build_other_windows();
    commands_.compile->setEnabled(false);
    commands_.program->setEnabled(false);
    commands_.show_asm_window->setChecked(false);
    commands_.show_hex_window->setChecked(false);
    // These calls also write the settings file, so a missing file is noticed here, during
    // start-up. A type that matches none of the three leaves the check mark set by
    // build_options_menu.
    if (settings_.programmer_type == "uni")
        choose_builtin_programmer();
    else if (settings_.programmer_type == "ext")
        choose_external_programmer();
    else if (settings_.programmer_type == "epic")
        choose_epic_programmer();
    // Needs the action pointers from build_menus. The document is still unmodified, so no save
    // question appears.
    new_file();
    // The current styles are passed in as a copy and put to use only if the load succeeds;
    // otherwise the highlighter keeps its built-in ones.
    std::vector<HighlightStyle> styles = highlighter_->styles();
    if (load_styles(services_.style_store_key, styles)) highlighter_->set_styles(styles);

    // Connected last, so nothing done above enables a command through it. From here on, loading or
    // clearing text fires it as typing does, which is why new_file and after_open set the button
    // states after they have changed the text.
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        commands_.compile->setEnabled(true);
        commands_.compile_button->setEnabled(true);
        commands_.save_button->setEnabled(true);
    });
}

MainWindow::~MainWindow() = default;

// Ties an action to a member function. The lambda drops the checked flag that triggered() carries,
// so handlers take no arguments. An empty key sequence leaves the action without a shortcut.
template <class Handler>
QAction* MainWindow::add_menu_item(QMenu* menu, const QString& caption, const QKeySequence& keys, Handler handler) {
    QAction* a = menu->addAction(caption);
    if (!keys.isEmpty()) a->setShortcut(keys);
    connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return a;
}

// The order of the calls is the order of the menus in the bar. editor_ must already exist, since
// the edit menu and the pop-up attach to it.
void MainWindow::build_menus() {
    build_file_menu();
    build_edit_menu();
    build_compile_menu();
    build_options_menu();
    build_help_menu();
    build_tool_bar();
    build_editor_popup();
}

void MainWindow::build_file_menu() {
    MainCommands& c = commands_;
    QMenu* file = menuBar()->addMenu("&File");
    c.new_file = add_menu_item(file, "&New", QKeySequence("Ctrl+N"), &MainWindow::new_file);
    c.open_file = add_menu_item(file, "&Open", QKeySequence("Ctrl+O"), &MainWindow::open_file);
    c.save_file = add_menu_item(file, "&Save", QKeySequence("Ctrl+S"), &MainWindow::save_file);
    c.save_file_as = add_menu_item(file, "Save &As...", QKeySequence("Shift+Ctrl+A"), &MainWindow::save_file_as);
    file->addSeparator();
    c.print = add_menu_item(file, "&Print", QKeySequence("Ctrl+P"), &MainWindow::print_source);
    c.print_setup = add_menu_item(file, "Prin&t Setup...", QKeySequence("Ctrl+T"), &MainWindow::print_setup);
    c.editor_options = add_menu_item(file, "Editor Options", {}, &MainWindow::edit_editor_options);
    file->addSeparator();
    c.exit = add_menu_item(file, "E&xit", {}, &MainWindow::exit_program);
}

void MainWindow::build_edit_menu() {
    MainCommands& c = commands_;
    QMenu* edit = menuBar()->addMenu("&Edit");
    // These items connect straight to the editor's slots and bypass the window. The narrow
    // shortcut context makes the keys act while the focus is in a widget that holds the action, so
    // Ctrl+C or Ctrl+Z pressed in another window's field is not taken over.
    auto editor_item = [this, edit](const QString& caption, const QKeySequence& keys, void (QPlainTextEdit::*slot)()) {
        QAction* a = edit->addAction(caption);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, editor_, slot);
        return a;
    };
    c.redo = editor_item("Redo", QKeySequence("Shift+Ctrl+Z"), &QPlainTextEdit::redo);
    c.undo = editor_item("Undo", QKeySequence("Ctrl+Z"), &QPlainTextEdit::undo);
    c.cut = editor_item("Cut", QKeySequence("Ctrl+X"), &QPlainTextEdit::cut);
    c.copy = editor_item("&Copy", QKeySequence("Ctrl+C"), &QPlainTextEdit::copy);
    c.paste = editor_item("&Paste", QKeySequence("Ctrl+V"), &QPlainTextEdit::paste);
    c.select_all = editor_item("Select All", QKeySequence("Ctrl+A"), &QPlainTextEdit::selectAll);
    c.find = add_menu_item(edit, "&Find...", QKeySequence("Ctrl+F"), &MainWindow::open_find_dialog);
    c.replace = add_menu_item(edit, "&Replace...", QKeySequence("Ctrl+R"), &MainWindow::open_replace_dialog);
    c.to_upper_case = add_menu_item(edit, "To UpperCase", QKeySequence("Ctrl+F5"), &MainWindow::selection_to_upper_case);
    c.to_lower_case =
        add_menu_item(edit, "To LowerCase", QKeySequence("Shift+Ctrl+F5"), &MainWindow::selection_to_lower_case);
    // The editor handles its own clipboard and undo keys; the menu items serve the mouse.
    for (QAction* a : {c.redo, c.undo, c.cut, c.copy, c.paste, c.select_all}) editor_->addAction(a);
}

void MainWindow::build_compile_menu() {
    MainCommands& c = commands_;
    QMenu* compile = menuBar()->addMenu("&Compile");
    c.compile = add_menu_item(compile, "&Compile Basic", QKeySequence("F9"), &MainWindow::compile_source);
    c.program = add_menu_item(compile, "&Pic Programmer", QKeySequence("F10"), &MainWindow::send_to_programmer);
}

void MainWindow::build_options_menu() {
    MainCommands& c = commands_;
    QMenu* options = menuBar()->addMenu("&Options");
    QMenu* prog = options->addMenu("Programmer Options");
    c.builtin_programmer = add_menu_item(prog, "Universal Programmer", {}, &MainWindow::choose_builtin_programmer);
    c.external_programmer = add_menu_item(prog, "External Programmer", {}, &MainWindow::choose_external_programmer);
    c.epic_programmer = add_menu_item(prog, "Epic Programmer", {}, &MainWindow::choose_epic_programmer);
    // A checkable action flips its own mark on a click before the handler runs. select_programmer
    // then sets the three marks again, so clicking the chosen item does not leave it unchecked.
    for (QAction* a : {c.builtin_programmer, c.external_programmer, c.epic_programmer}) a->setCheckable(true);
    // The default for settings that name no known programmer.
    c.builtin_programmer->setChecked(true);
    c.epic_details = add_menu_item(options, "Change Epic Details", QKeySequence("Ctrl+E"), &MainWindow::edit_epic_path);
    c.external_details = add_menu_item(options, "Change External Programmer Details", QKeySequence("Ctrl+Q"),
                                       &MainWindow::edit_external_programmer);
    c.show_asm_window = add_menu_item(options, "Show ASM Window", QKeySequence("Ctrl+W"), &MainWindow::toggle_asm_listing);
    c.show_hex_window = add_menu_item(options, "Show HEX Window", QKeySequence("Ctrl+H"), &MainWindow::toggle_hex_listing);
    c.show_asm_window->setCheckable(true);
    c.show_hex_window->setCheckable(true);
    c.calculator = add_menu_item(options, "Calculator", QKeySequence("F2"), &MainWindow::start_calculator);
    c.calculator->setToolTip("Open the desktop's calculator");
}

void MainWindow::build_help_menu() {
    MainCommands& c = commands_;
    QMenu* help = menuBar()->addMenu("&Help");
    c.syntax_help = add_menu_item(help, "&Syntax", QKeySequence("F1"), &MainWindow::open_syntax_help);
    c.about = add_menu_item(help, "&About...", {}, &MainWindow::show_about);
}

void MainWindow::build_tool_bar() {
    MainCommands& c = commands_;
    QToolBar* bar = addToolBar("Tool bar");
    bar->setObjectName("tool_bar");
    // The buttons are actions of their own, separate from the menu items with the same effect.
    // Code that enables or disables compiling or programming therefore has to switch both, as
    // set_programmer_enabled does.
    auto tool = [this, bar](const QString& caption, const QString& hint, auto handler) {
        QAction* a = bar->addAction(caption);
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    c.new_button = tool("New", "New File", [this] { new_file(); });
    c.open_button = tool("Open", "Open File", [this] { open_file(); });
    c.save_button = tool("Save", "Save File", [this] { save_file(); });
    c.print_button = tool("Print", "Print", [this] { print_source(); });
    bar->addSeparator();
    c.cut_button = tool("Cut", "Cut", [this] { editor_->cut(); });
    c.copy_button = tool("Copy", "Copy", [this] { editor_->copy(); });
    c.paste_button = tool("Paste", "Paste", [this] { editor_->paste(); });
    c.find_button = tool("Find", "Find", [this] { open_find_dialog(); });
    bar->addSeparator();
    c.compile_button = tool("Compile", "Compile Basic", [this] { compile_source(); });
    c.program_button = tool("Program", "Send code to Programmer", [this] { send_to_programmer(); });
    c.asm_listing_button = tool("ASM", "Show/Hide the Assembler listing", [this] { toggle_asm_listing(); });
}

// The editor's own pop-up menu, in place of the editor's standard one; its
// items are never disabled.
void MainWindow::build_editor_popup() {
    // The editor is the parent, so the menu is deleted along with it.
    editor_popup_ = new QMenu(editor_);
    auto popup = [this](const QString& caption, auto handler) {
        connect(editor_popup_->addAction(caption), &QAction::triggered, this, handler);
    };
    popup("&Cut", [this] { editor_->cut(); });
    popup("&Copy", [this] { editor_->copy(); });
    popup("&Paste", [this] { editor_->paste(); });
    popup("&Find", [this] { open_find_dialog(); });
    popup("&Replace", [this] { open_replace_dialog(); });
    popup("Compile", [this] { compile_source(); });
    popup("Program", [this] { send_to_programmer(); });
    // With this policy Qt emits customContextMenuRequested instead of opening the editor's
    // standard menu.
    editor_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { editor_popup_->popup(editor_->mapToGlobal(at)); });
}

// Runs after the settings are read, because the listing windows take their stored size and
// position as constructor arguments. This window is the parent of the others, so Qt deletes them
// with it. The clock is dereferenced here and must not be null.
void MainWindow::build_other_windows() {
    Clock* clock = services_.clock;
    programmer_window_ = new ProgrammerWindow(this, *clock, services_.port_opener);
    asm_window_ = new AsmListingWindow(this, {settings_.asm_box_width, settings_.asm_box_height,
                                              settings_.asm_box_xpos, settings_.asm_box_ypos});
    hex_window_ = new HexListingWindow(this, {settings_.hex_box_width, settings_.hex_box_height,
                                              settings_.hex_box_xpos, settings_.hex_box_ypos});
    epic_dialog_ = new EpicPathDialog(this, settings_, settings_path_, ui_);
    replace_dialog_ = new ReplaceDialog(this, ui_);
    ext_dialog_ = new ExternalProgrammerDialog(this, settings_, settings_path_, ui_);
    find_dialog_ = new FindDialog(this, ui_);
    splash_ = new SplashWindow(this);
    // A listing can be closed from its own window without passing through the toggle methods;
    // these callbacks keep the menu's check marks in step with what is visible.
    asm_window_->on_closed = [this] { commands_.show_asm_window->setChecked(false); };
    hex_window_->on_closed = [this] { commands_.show_hex_window->setChecked(false); };
}

// ---- captions, activation, the save question ----

void MainWindow::set_caption_with_file() {
    setWindowTitle(q("   - MORVELIN VORN KIVO " + version_text_ + " -    " + source_file_name_));
}

void MainWindow::set_caption_without_file() { setWindowTitle(q("   - MORVELIN VORN KIVO " + version_text_)); }

bool MainWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // The base class finishes the activation first, because on_activated may run the splash
        // modally and return only when that is closed. The result is kept so that Qt still gets
        // the base class's answer.
        const bool handled = QMainWindow::event(e);
        on_activated();
        return handled;
    }
    return QMainWindow::event(e);
}

void MainWindow::on_activated() {
    set_caption_with_file();
    if (!splash_shown_) {
        splash_shown_ = true;  // before showing: closing the splash activates this window again
        ui_.run_modal(*splash_);
    }
}

// Returns true when the caller may go on and drop or replace the text: it was unmodified, it was
// saved, or the answer was no. Cancel gives false, and so does a yes whose save failed or was
// cancelled in the Save As dialog. Callers must stop on false, or the user's text is lost.
bool MainWindow::ask_to_save(bool with_cancel) {
    if (!editor_->document()->isModified()) return true;
    const Answer a = ui_.ask(this, "Morvelin", kSaveQuestion, with_cancel);
    if (a == Answer::cancel) return false;
    if (a == Answer::yes) return save_file();  // a save that did not happen keeps the text
    return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    // Keys that produce no text, such as the arrows or Shift alone, leave the commands as they
    // are.
    if (watched == editor_ && e->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(e)->text().isEmpty()) {
        // A character typed into the editor makes the text worth compiling and saving.
        commands_.compile->setEnabled(true);
        commands_.compile_button->setEnabled(true);
        commands_.asm_listing_button->setEnabled(true);
        commands_.save_button->setEnabled(true);
    }
    // The event is passed on, so the key still reaches the editor.
    return QMainWindow::eventFilter(watched, e);
}

// ---- file commands ----

void MainWindow::new_file() {
    // On a refusal nothing has been touched yet: text, file name and buttons stay as they were.
    if (!ask_to_save(true)) return;
    if (!editor_->document()->isEmpty()) {
        editor_->clear();
        message_list_->clear();
        // The pointer is tested because the listing window is created later than the editor, in
        // build_other_windows.
        if (asm_window_) asm_window_->view().clear();
    }
    // Needed outside the branch above as well: text typed and then deleted leaves an empty
    // document that still counts as modified.
    editor_->document()->setModified(false);
    // An empty name marks a document without a file, which makes save_file ask for one. The three
    // fields after it reset the format: UTF-8, the platform's line end, and a line end after the
    // last line.
    source_file_name_.clear();
    latin1_file_ = false;
    line_end_ = kPlatformLineEnd;
    ends_with_line_end_ = true;
    set_caption_without_file();
    // Comes after clear(), whose textChanged signal enables the compile and save actions.
    for (QAction* a : {commands_.compile, commands_.program, commands_.program_button, commands_.asm_listing_button,
                       commands_.compile_button, commands_.save_button})
        a->setEnabled(false);
}

void MainWindow::open_file() {
    if (!ask_to_save(true)) return;
    const FileDialogRequest request{"Open Morvelin File", q(settings_.last_folder), "*.bas",
                                    "BASIC files (*.bas)|*.BAS|INCLUDE Files (*.inc)|*.INC|All Files (*.*)|*.*",
                                    "BAS"};
    const QString chosen = ui_.choose_open_file(this, request);
    // A failed load returns before after_open, so the settings are not written and the buttons
    // stay as they were.
    if (!chosen.isEmpty() && !load_file(chosen.toStdString())) return;
    after_open();
}

void MainWindow::open_dropped_file(const QString& path) {
    // A dropped file replaces the text just as an opened one does, so it goes through the same
    // save question first.
    if (!ask_to_save(true)) return;
    if (!load_file(path.toStdString())) return;
    after_open();
}

// The file is read before anything is changed, so a failure leaves the current document whole. On
// success the line end, the final line end and the encoding are remembered, and write_editor_to
// uses them to write the file back in the form it had.
bool MainWindow::load_file(const std::string& name) {
    const std::optional<std::string> bytes_read = read_whole_file(name);
    if (!bytes_read) {
        ui_.show_message(this, q("Cannot open file \"" + name + "\""));
        return false;
    }
    // Taken from the raw bytes, since the replacements below remove the difference between the
    // kinds of line end.
    line_end_ = line_end_of(*bytes_read);
    QByteArray bytes = QByteArray::fromStdString(*bytes_read);
    // The pair has to be replaced before the single CR, or each CR LF would turn into two line
    // breaks. Bytes "a\r\nb\r" become "a\nb\n".
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    // The editor holds the lines; a line end after the last line is not a line of its own.
    // An empty file has no last line to keep as it was: it is written as a new one.
    ends_with_line_end_ = bytes.isEmpty() || bytes.endsWith('\n');
    // For "x\ny\n" the flag is true and the editor gets "x\ny", two lines without an empty third.
    // For "x\ny" the flag is false, and saving adds nothing after y.
    if (ends_with_line_end_) bytes.chop(1);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // decode() does its work when its result is converted to a QString, so hasError() is
    // meaningful only after this line.
    QString text = utf8.decode(bytes);
    latin1_file_ = utf8.hasError();
    // A lone byte 0xE9, for example, is not valid UTF-8, so the whole file is read again as
    // Latin-1. There each byte stands for one character, and saving writes the same bytes back.
    if (latin1_file_) text = QString::fromLatin1(bytes);
    editor_->clear();
    message_list_->clear();
    asm_window_->view().clear();
    editor_->setPlainText(text);
    // Has to follow setPlainText and precede the next ask_to_save, so that a freshly loaded file
    // raises no save question.
    editor_->document()->setModified(false);
    // Stored as an absolute path, so later saves and compiles do not depend on the process's
    // current folder.
    source_file_name_ = absolute_path(name);
    set_caption_with_file();
    // The file dialog leaves the process's folder alone: the folder is the chosen file's.
    settings_.last_folder = folder_of(source_file_name_);
    return true;
}

void MainWindow::after_open() {
    // Stores the folder that load_file has just put into last_folder.
    write_settings_file();
    commands_.compile->setEnabled(true);
    commands_.compile_button->setEnabled(true);
    commands_.asm_listing_button->setEnabled(true);
    // Programming stays off for a newly loaded source until a compile host call to
    // set_programmer_enabled turns it on.
    commands_.program->setEnabled(false);
    commands_.program_button->setEnabled(false);
    // Loading the text has enabled this button through textChanged; it is turned off again because
    // the text matches the file.
    commands_.save_button->setEnabled(false);
}

// Rebuilds the file's bytes from the editor's lines, using the encoding and line ends recorded by
// load_file or new_file. It reports a failed write itself and returns false, so callers show no
// message of their own. It changes neither the file name nor the modified flag; that is left to
// the callers.
bool MainWindow::write_editor_to(const std::string& path) {
    std::string bytes;
    // Splitting an empty text gives one empty line, so a new, empty document is written as a
    // single line end. With CR LF line ends, the text "a\nb" becomes "a\r\nb\r\n", or "a\r\nb" if
    // the file had no final line end.
    const QStringList lines = editor_->toPlainText().split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        bytes += latin1_file_ ? lines[i].toLatin1().toStdString() : lines[i].toUtf8().toStdString();
        // The last line ends as it did in the file (a new file's with a line end).
        if (i + 1 < lines.size() || ends_with_line_end_) bytes += line_end_;
    }
    if (!write_whole_file(path, bytes)) {
        ui_.show_message(this, q("Cannot create file \"" + path + "\""));
        return false;
    }
    return true;
}

// The result tells whether the text reached the disk. ask_to_save and compile_source rely on it:
// the first to avoid discarding text, the second to avoid compiling an older file.
bool MainWindow::save_file() {
    bool saved;
    if (!source_file_name_.empty()) {
        saved = write_editor_to(source_file_name_);
        if (saved) editor_->document()->setModified(false);
    } else {
        saved = save_file_as();
    }
    commands_.save_button->setEnabled(false);
    return saved;
}

bool MainWindow::save_file_as() {
    const std::string folder = source_file_name_.empty() ? settings_.last_folder : folder_of(source_file_name_);
    const FileDialogRequest request{"Save As", q(folder), q(file_name_of(source_file_name_)),
                                    "Morvelin (*.bas)|*.bas|Any File (*.*)|*.*", "bas"};
    const QString chosen = ui_.choose_save_file(this, request);
    bool saved = false;
    if (!chosen.isEmpty()) {
        // The new name is adopted only after the write succeeds. A failed or cancelled save keeps
        // the old name, so the next plain save still goes to the old file.
        const std::string name = absolute_path(chosen.toStdString());
        saved = write_editor_to(name);
        if (saved) {
            source_file_name_ = name;
            set_caption_with_file();
            editor_->document()->setModified(false);
        }
    }
    commands_.save_button->setEnabled(false);
    return saved;
}

void MainWindow::exit_program() {
    // The question has no Cancel choice here, but a yes whose save fails or is cancelled still
    // returns false and keeps the program running.
    if (!ask_to_save(false)) return;
    write_settings_file();
    ui_.exit_process(0);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    e->ignore();  // the process ends in exit_program, or the window stays
    exit_program();
}

void MainWindow::print_source() {
    QPrinter printer;
    const std::string name = source_file_name_.empty() ? std::string("Untitled") : file_name_of(source_file_name_);
    printer.setDocName(q(name));
    QPrintDialog dialog(&printer, this);
    // The dialog sets its choices directly on the printer object, which print_source_text then
    // uses.
    if (ui_.run_modal(dialog) != QDialog::Accepted) return;
    const PrintHeading heading{q(name), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)};
    print_source_text(printer, editor_->toPlainText(), heading, editor_->font());
}

void MainWindow::print_setup() {
    QPrinter printer;
    QPageSetupDialog dialog(&printer, this);
    ui_.run_modal(dialog);
}

void MainWindow::edit_editor_options() {
    EditorOptionsDialog dialog(this, highlighter_->styles());
    if (ui_.run_modal(dialog) != QDialog::Accepted) return;
    // The highlighter changes only after the dialog is accepted. The styles are then saved under
    // the key the constructor loads them from.
    highlighter_->set_styles(dialog.styles());
    save_styles(services_.style_store_key, highlighter_->styles());
}

// ---- edit commands ----

void MainWindow::change_selection_case(bool upper) {
    // Converts the letters a to z or A to Z and leaves other characters alone, accented ones
    // included. One character stays one character, so the selection can be restored from the
    // text's length.
    QTextCursor c = editor_->textCursor();
    if (!c.hasSelection()) return;
    QString text = c.selectedText();
    for (QChar& ch : text) {
        const char16_t u = ch.unicode();
        // For 'b', 98 - 97 + 65 gives 66, which is 'B'.
        if (upper && u >= 'a' && u <= 'z') ch = QChar(u - 'a' + 'A');
        if (!upper && u >= 'A' && u <= 'Z') ch = QChar(u - 'A' + 'a');
    }
    // Read before insertText, which replaces the selection and leaves the cursor behind the new
    // text with nothing selected.
    const int start = c.selectionStart();
    c.insertText(text);
    // Puts the anchor at the start and moves only the position to the end, so the same stretch is
    // selected again and the command can be repeated.
    c.setPosition(start);
    c.setPosition(start + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
    editor_->setTextCursor(c);
}

void MainWindow::selection_to_upper_case() { change_selection_case(true); }
void MainWindow::selection_to_lower_case() { change_selection_case(false); }

// The current selection is handed over as the text to start with; it is empty when nothing is
// selected.
void MainWindow::open_find_dialog() { find_dialog_->open_dialog(editor_->textCursor().selectedText(), 0, editor_); }

void MainWindow::open_replace_dialog() {
    replace_dialog_->open_dialog(editor_->textCursor().selectedText(), 0, editor_);
    commands_.save_button->setEnabled(true);
}

void MainWindow::show_about() { ui_.run_modal(*splash_); }

// ---- compile and assembler ----

void MainWindow::compile_source() {
    // The text's length as it is saved, with CR LF line breaks.
    const QString text = editor_->toPlainText();
    // toPlainText counts a line break as one character, so one more is added for each. "HIGH 1"
    // and "END" on two lines give 10 + 1 = 11 and are compiled; "END" alone gives 3, and the
    // command returns without a message.
    const qsizetype length = text.size() + text.count('\n');
    if (length <= 10) return;
    // Without a saved file there is nothing to compile: an old file of that name would be compiled instead.
    if (!save_file() || source_file_name_.empty()) return;

    // This window is passed as the compile's host, so the run calls back into the host methods
    // below. The context is allocated on its own because it outlives this method in last_compile_.
    auto cx = std::make_unique<CompileContext>(*this, whole_compiler());
    cx->files.source_file_name = source_file_name_;
    cx->files.install_dir = install_dir_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    run_compile(*cx);
    QApplication::restoreOverrideCursor();
    // Uses the context, so it must come before the move below, which leaves cx empty.
    hand_results_to_programmer(*cx);
    // Replaces the result of the previous compile. The outside programmers take the HEX path and
    // the device name from here.
    last_compile_ = std::move(cx);
}

void MainWindow::hand_results_to_programmer(const CompileContext& cx) {
    programmer_window_->set_program(programming_info_of(cx), program_image_of(cx));
}

bool MainWindow::run_gpasm(const std::string& asm_path) {
    // The namespace has to be spelled out: inside the class, the member run_assembler hides the
    // free function of the same name.
    const AssemblerRun run = kivo::run_assembler(asm_path, install_dir_, services_.assembler_program);
    if (!run.ran) ui_.show_message(this, q(run.message_box));
    return run.ran;
}

// ---- programmers ----

void MainWindow::send_to_programmer() {
    // select_programmer leaves one of the three marks set, so one of these branches runs.
    if (commands_.builtin_programmer->isChecked()) {
        programmer_window_->setWindowTitle("Universal Pic Programmer");
        programmer_window_->reset_lines();
        ui_.run_modal(*programmer_window_);
    }
    if (commands_.external_programmer->isChecked()) {
        // With no path set, the dialog gets a chance to supply one; the second test finds out
        // whether it is still empty. The Epic branch works the same way.
        if (settings_.ext_path.empty()) edit_external_programmer();
        if (settings_.ext_path.empty()) {
            ui_.show_message(this, q("Unable to Run " + settings_.ext_name));
        } else {
            show();
            start_external_programmer();
        }
    }
    if (commands_.epic_programmer->isChecked()) {
        if (settings_.epic_path.empty()) edit_epic_path();
        if (settings_.epic_path.empty()) {
            ui_.show_message(this, "Unable to Run Epic");
        } else {
            show();
            start_epic_programmer();
        }
    }
}

void MainWindow::select_programmer(QAction* chosen, const char* type) {
    // Marks the chosen action and unmarks the other two. setChecked does not emit triggered(), so
    // the handlers are not called again from here.
    for (QAction* a : {commands_.builtin_programmer, commands_.external_programmer, commands_.epic_programmer}) a->setChecked(a == chosen);
    settings_.programmer_type = type;
    write_settings_file();
}

void MainWindow::choose_builtin_programmer() { select_programmer(commands_.builtin_programmer, "uni"); }
void MainWindow::choose_external_programmer() { select_programmer(commands_.external_programmer, "ext"); }
void MainWindow::choose_epic_programmer() { select_programmer(commands_.epic_programmer, "epic"); }

void MainWindow::start_external_programmer() {
    // Empty when nothing has been compiled since the program started.
    const std::string hex = last_compile_ ? last_compile_->files.hex_path : std::string();
    // Checked before the start so that a wrong path and a program that fails to start give
    // different messages.
    if (!file_exists(settings_.ext_path)) {
        ui_.show_message(this, q("Unable to Find " + settings_.ext_name));
        return;
    }
    if (!services_.launcher->start(settings_.ext_path, external_programmer_arguments(settings_.ext_cmd_line, hex)))
        ui_.show_message(this, q("Unable to Run " + settings_.ext_name));
}

void MainWindow::start_epic_programmer() {
    const std::string hex = last_compile_ ? last_compile_->files.hex_path : std::string();
    // Taken from the same compile as the HEX path, so the device and the program belong together.
    const std::string device = last_compile_ ? last_compile_->device.name : std::string();
    if (!file_exists(settings_.epic_path)) {
        ui_.show_message(this, "Unable to Find Epic");
        return;
    }
    if (!services_.launcher->start(settings_.epic_path, epic_arguments(device, hex)))
        ui_.show_message(this, "Unable to Run Epic");
}

// ---- help, calculator, listings ----

void MainWindow::open_syntax_help() {
    // The lookup ignores case, as the installed file may be spelled differently from the constant
    // on a case-sensitive file system.
    const auto help = find_file_ignoring_case(install_dir_, std::string("INC/") + kHelpFile);
    if (!help) {
        ui_.show_message(this, q(std::string("Unable to Find ") + kHelpFile + "\r\nMake sure it's in the INC directory"));
        return;
    }
    // The callback may run after this method has returned. QPointer turns null when the window is
    // destroyed, so a late failure report is dropped instead of using a dead object.
    QPointer<MainWindow> self(this);
    services_.launcher->open_document(*help, [self] {
        if (self)
            self->ui_.show_message(self, q(std::string("Unable to Run ") + kHelpFile +
                                           "\r\nMake sure it's in the INC directory"));
    });
}

void MainWindow::start_calculator() {
    for (const char* name : kCalculators) {
        const std::optional<std::string> calculator = find_program_on_path(name);
        if (!calculator) continue;
        // The first calculator found settles the matter: if it does not start, the message is
        // shown and the rest of the list is not tried.
        if (!services_.launcher->start(*calculator, {})) ui_.show_message(this, "Unable to Run CALC.EXE");
        return;
    }
    ui_.show_message(this, "Unable to Find CALC.EXE");
}

// Where a listing without a stored position opens: the editor's area on the
// screen, clear of the menu bar and the tool bar.
QRect MainWindow::listing_area() const {
    // The central widget is the splitter, so the area covers the message list as well as the
    // editor.
    const QWidget* area = centralWidget();
    return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
}

// The menu item toggles its check mark before the handler runs, so the window's
// visibility says which way to go.
void MainWindow::toggle_asm_listing() {
    if (asm_window_->isVisible()) {
        // Set explicitly in both branches because this method is also reached from the tool bar
        // button, which does not flip the menu item's mark.
        commands_.show_asm_window->setChecked(false);
        asm_window_->hide();
    } else {
        commands_.show_asm_window->setChecked(true);
        // Placed before it is shown, so the window does not appear in one spot and then jump to
        // another.
        asm_window_->place_in(listing_area(), ListingWindow::Corner::top_right);
        asm_window_->show();
    }
}

void MainWindow::toggle_hex_listing() {
    if (hex_window_->isVisible()) {
        commands_.show_hex_window->setChecked(false);
        hex_window_->hide();
    } else {
        commands_.show_hex_window->setChecked(true);
        // Uses the corner below the assembler listing's, so the two listings start apart.
        hex_window_->place_in(listing_area(), ListingWindow::Corner::bottom_right);
        hex_window_->show();
    }
}

// ---- settings ----

void MainWindow::read_settings_file() { read_settings(settings_path_, settings_); }

// Called after each change to the settings made here: a programmer choice, an opened file, a
// closed path dialog and the exit. A missing file ends the process; a file that cannot be written
// only gives a message.
void MainWindow::write_settings_file() {
    if (!file_exists(settings_path_)) {
        ui_.show_message(this, kFatalSettings);
        ui_.exit_process(0);
        // exit_process is a call through the interface; should it return, nothing is written to
        // the missing file.
        return;
    }
    // A settings file that cannot be written is reported once: each later
    // write would fail the same way.
    if (write_settings(settings_path_, settings_) || settings_write_reported_) return;
    settings_write_reported_ = true;
    ui_.show_message(this, q("Unable to Save " + settings_path_ + "\r\nMake sure it's not Write Protected"));
}

void MainWindow::edit_epic_path() {
    // The settings are written however the dialog was closed.
    ui_.run_modal(*epic_dialog_);
    write_settings_file();
}

void MainWindow::edit_external_programmer() {
    ui_.run_modal(*ext_dialog_);
    write_settings_file();
}

// ---- compile host ----

void MainWindow::clear_messages() { message_list_->clear(); }

// Scrolls to the new line, so the latest message is in view when there are more than the list can
// show.
void MainWindow::append_message(const std::string& line) {
    message_list_->addItem(without_carriage_returns(line));
    message_list_->scrollToBottom();
}

void MainWindow::show_message_box(const std::string& text) { ui_.show_message(this, q(text)); }

// Part of the host interface; the second argument is not used, and the result tells the compiler
// whether the assembler ran.
bool MainWindow::run_assembler(const std::string& asm_path, const std::string&) { return run_gpasm(asm_path); }

void MainWindow::clear_asm_listing() { asm_window_->view().clear(); }

void MainWindow::load_asm_listing(const std::string& asm_path) {
    LineBuffer file;
    // Cleared before the load, so a file that cannot be read leaves an empty view and not the
    // listing of an earlier compile.
    asm_window_->view().clear();
    if (!file.load_from_file(asm_path)) return;
    QStringList lines;
    // Latin-1 accepts any byte, so no line is refused or altered by decoding. The length is passed
    // so that a zero byte does not cut the line short.
    for (const std::string& l : file.lines) lines << QString::fromLatin1(l.data(), static_cast<qsizetype>(l.size()));
    asm_window_->view().setPlainText(lines.join('\n'));
}

void MainWindow::clear_hex_listing() { hex_window_->view().clear(); }

// Each record goes at the end while the view stays where it is: the listing
// opens at its first record.
void MainWindow::append_hex_listing(const std::string& line) {
    // Works through a cursor of its own on the document, not the view's cursor, which is what
    // keeps the view from scrolling.
    QTextDocument* document = hex_window_->view().document();
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    // The first record goes into the block that an empty document already has; later ones open a
    // new block, so the listing has no blank line at the top.
    if (!document->isEmpty()) end.insertBlock();
    end.insertText(q(line));
}

// Switches the menu item and the tool bar button together. new_file and after_open turn both off
// again when the source is replaced.
void MainWindow::set_programmer_enabled(bool enabled) {
    commands_.program->setEnabled(enabled);
    commands_.program_button->setEnabled(enabled);
}

}  // namespace kivo
