#include "ide/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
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
#include "ide/window/splash_window.h"
#include "platform/assembler_run.h"
#include "platform/file_paths.h"
#include "platform/line_buffer.h"
#include "platform/style_store.h"

namespace kivo {

namespace {

constexpr const char* kSaveQuestion = "The current file has changed, Save changes ?";
constexpr const char* kFatalSettings = "Fatal Error!\r\nUnable to find MORVEL.INI file.\r\nThe Compiler will now close.";
constexpr const char* kHelpFile = "MV_VORN KIVO.HTM";

QString q(const std::string& s) { return QString::fromStdString(s); }

QFont font_of(std::initializer_list<QString> families, int points, bool bold = false) {
    QFont f;
    f.setFamilies(QStringList(families));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// The device's programming values as the programmer reads them.
DeviceProgrammingInfo programming_info_of(const CompileContext& cx) {
    const DeviceInfo& d = cx.device_info;
    DeviceProgrammingInfo p;
    p.device_name = cx.device_name;
    p.program_size = d.program_size;
    p.eeprom_size = d.eeprom_size;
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

ProgramImage program_image_of(const CompileContext& cx) {
    ProgramImage image;
    for (std::size_t i = 0; i < image.program_image.size() && i < cx.program_image.size(); ++i)
        image.program_image[i] = cx.program_image[i];
    image.words_used = cx.words_used;
    image.words_to_write = cx.words_to_write;
    image.config_word = cx.config_word;
    for (std::size_t i = 0; i < image.edata_table.size() && i < cx.edata_table.size(); ++i)
        image.edata_table[i] = static_cast<std::uint8_t>(cx.edata_table[i] & 0xFF);
    image.edata_count = static_cast<int>(cx.edata_count);
    return image;
}

QString without_carriage_returns(const std::string& text) {
    QString s = q(text);
    s.remove('\r');
    return s;
}

}  // namespace

MainWindow::MainWindow(MainWindowServices services)
    : services_(std::move(services)),
      ui_(*services_.ui),
      memo1_(new SourceEditor(this)),
      lsterror_(new QListWidget(this)) {
    resize(778, 529);
    setFont(font_of({"MS Sans Serif", "DejaVu Sans"}, 8));

    memo1_->setObjectName("Memo1");
    QFont editor_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    editor_font.setFamilies({"Courier New", editor_font.family()});
    editor_font.setPointSize(10);
    memo1_->setFont(editor_font);
    memo1_->setTabStopDistance(8 * QFontMetricsF(editor_font).horizontalAdvance(' '));
    memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette pal = memo1_->palette();
    // Selected text white on dark blue (colour value 6824960 = 0x682400, blue 0x68 green 0x24).
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Highlight, QColor(0x00, 0x24, 0x68));
        pal.setColor(g, QPalette::HighlightedText, Qt::white);
    }
    memo1_->setPalette(pal);
    memo1_->setContextMenuPolicy(Qt::ActionsContextMenu);
    memo1_->installEventFilter(this);
    highlighter_ = new BasicHighlighter(memo1_->document());

    lsterror_->setObjectName("lsterror");
    lsterror_->setFocusPolicy(Qt::NoFocus);
    lsterror_->setFont(font_of({"Arial", "Liberation Sans", "DejaVu Sans"}, 9, true));
    QPalette lp = lsterror_->palette();
    lp.setColor(QPalette::Text, QColor(0, 0, 0x80));
    lsterror_->setPalette(lp);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName("err_split");
    split->addWidget(memo1_);
    split->addWidget(lsterror_);
    split->setStretchFactor(0, 1);
    split->setSizes({470, 59});
    setCentralWidget(split);

    build_menus();

    // FormCreate.
    install_dir_ = services_.install_dir;
    settings_path_ = settings_file_path(install_dir_);
    settings_.last_folder = install_dir_;
    source_file_name_.clear();
    read_iniClick();
    build_other_windows();
    commands_.compile_option->setEnabled(false);
    commands_.PicProg1->setEnabled(false);
    commands_.showasm->setChecked(false);
    commands_.showhex->setChecked(false);
    if (settings_.programmer_type == "uni")
        uniprogClick();
    else if (settings_.programmer_type == "ext")
        icprogClick();
    else if (settings_.programmer_type == "epic")
        epicprogClick();
    New1Click();
    std::vector<HighlightStyle> styles = highlighter_->styles();
    if (load_styles(services_.style_store_key, styles)) highlighter_->set_styles(styles);

    connect(memo1_, &QPlainTextEdit::textChanged, this, [this] {
        commands_.compile_option->setEnabled(true);
        commands_.CompileButton->setEnabled(true);
        commands_.ToolButton4->setEnabled(true);
    });
}

MainWindow::~MainWindow() = default;

void MainWindow::build_menus() {
    MainCommands& c = commands_;
    auto item = [this](QMenu* menu, const QString& caption, const QKeySequence& keys, void (MainWindow::*handler)()) {
        QAction* a = menu->addAction(caption);
        if (!keys.isEmpty()) a->setShortcut(keys);
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    auto bool_item = [this](QMenu* menu, const QString& caption, const QKeySequence& keys, bool (MainWindow::*handler)()) {
        QAction* a = menu->addAction(caption);
        if (!keys.isEmpty()) a->setShortcut(keys);
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };

    QMenu* file = menuBar()->addMenu("&File");
    c.New1 = item(file, "&New", QKeySequence("Ctrl+N"), &MainWindow::New1Click);
    c.Open1 = item(file, "&Open", QKeySequence("Ctrl+O"), &MainWindow::Open1Click);
    c.Save1 = bool_item(file, "&Save", QKeySequence("Ctrl+S"), &MainWindow::Save1Click);
    c.SaveAs1 = bool_item(file, "Save &As...", QKeySequence("Shift+Ctrl+A"), &MainWindow::SaveAs1Click);
    file->addSeparator();
    c.Print1 = item(file, "&Print", QKeySequence("Ctrl+P"), &MainWindow::Print1Click);
    c.PrintSetup1 = item(file, "Prin&t Setup...", QKeySequence("Ctrl+T"), &MainWindow::PrintSetup1Click);
    c.EditorOptions1 = item(file, "Editor Options", {}, &MainWindow::EditorOptions1Click);
    file->addSeparator();
    c.Exit1 = item(file, "E&xit", {}, &MainWindow::Exit1Click);

    QMenu* edit = menuBar()->addMenu("&Edit");
    auto editor_item = [this, edit](const QString& caption, const QKeySequence& keys, void (QPlainTextEdit::*slot)()) {
        QAction* a = edit->addAction(caption);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, memo1_, slot);
        return a;
    };
    c.Redo1 = editor_item("Redo", QKeySequence("Shift+Ctrl+Z"), &QPlainTextEdit::redo);
    c.Undo1 = editor_item("Undo", QKeySequence("Ctrl+Z"), &QPlainTextEdit::undo);
    c.Cut1 = editor_item("Cut", QKeySequence("Ctrl+X"), &QPlainTextEdit::cut);
    c.Copy1 = editor_item("&Copy", QKeySequence("Ctrl+C"), &QPlainTextEdit::copy);
    c.Paste1 = editor_item("&Paste", QKeySequence("Ctrl+V"), &QPlainTextEdit::paste);
    c.SelectAll1 = editor_item("Select All", QKeySequence("Ctrl+A"), &QPlainTextEdit::selectAll);
    c.Find1 = item(edit, "&Find...", QKeySequence("Ctrl+F"), &MainWindow::Find1Click);
    c.Replace1 = item(edit, "&Replace...", QKeySequence("Ctrl+R"), &MainWindow::Replace1Click);
    c.ToUpper1 = item(edit, "To UpperCase", QKeySequence("Ctrl+F5"), &MainWindow::ToUpper1Click);
    c.ToLowerCase1 = item(edit, "To LowerCase", QKeySequence("Shift+Ctrl+F5"), &MainWindow::ToLowerCase1Click);
    // The editor handles its own clipboard and undo keys; the menu items serve the mouse.
    for (QAction* a : {c.Redo1, c.Undo1, c.Cut1, c.Copy1, c.Paste1, c.SelectAll1}) memo1_->addAction(a);

    QMenu* compile = menuBar()->addMenu("&Compile");
    c.compile_option = item(compile, "&Compile Basic", QKeySequence("F9"), &MainWindow::compile_optionClick);
    c.PicProg1 = item(compile, "&Pic Programmer", QKeySequence("F10"), &MainWindow::ProgButtonClick);

    QMenu* options = menuBar()->addMenu("&Options");
    QMenu* prog = options->addMenu("Programmer Options");
    c.uniprog = item(prog, "Universal Programmer", {}, &MainWindow::uniprogClick);
    c.icprog = item(prog, "External Programmer", {}, &MainWindow::icprogClick);
    c.epicprog = item(prog, "Epic Programmer", {}, &MainWindow::epicprogClick);
    for (QAction* a : {c.uniprog, c.icprog, c.epicprog}) a->setCheckable(true);
    c.uniprog->setChecked(true);
    c.change_epicpath = item(options, "Change Epic Details", QKeySequence("Ctrl+E"), &MainWindow::change_epicpathClick);
    c.ext_prog_details =
        item(options, "Change External Programmer Details", QKeySequence("Ctrl+Q"), &MainWindow::ext_prog_detailsClick);
    c.showasm = item(options, "Show ASM Window", QKeySequence("Ctrl+W"), &MainWindow::showasmClick);
    c.showhex = item(options, "Show HEX Window", QKeySequence("Ctrl+H"), &MainWindow::showhexClick);
    c.showasm->setCheckable(true);
    c.showhex->setCheckable(true);
    c.Calculator = item(options, "Calculator", QKeySequence("F2"), &MainWindow::CalculatorClick);
    c.Calculator->setToolTip("Open Windows Calculator");

    QMenu* help = menuBar()->addMenu("&Help");
    c.Syntax1 = item(help, "&Syntax", QKeySequence("F1"), &MainWindow::Syntax1Click);
    c.About1 = item(help, "&About...", {}, &MainWindow::About1Click);

    QToolBar* bar = addToolBar("ToolBar1");
    bar->setObjectName("ToolBar1");
    auto tool = [this, bar](const QString& caption, const QString& hint, auto handler) {
        QAction* a = bar->addAction(caption);
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    c.ToolButton2 = tool("New", "New File", [this] { New1Click(); });
    c.ToolButton3 = tool("Open", "Open File", [this] { Open1Click(); });
    c.ToolButton4 = tool("Save", "Save File", [this] { Save1Click(); });
    c.ToolButton6 = tool("Print", "Print", [this] { Print1Click(); });
    bar->addSeparator();
    c.ToolButton7 = tool("Cut", "Cut", [this] { memo1_->cut(); });
    c.ToolButton9 = tool("Copy", "Copy", [this] { memo1_->copy(); });
    c.PasteButton = tool("Paste", "Paste", [this] { memo1_->paste(); });
    c.ToolButton12 = tool("Find", "Find", [this] { Find1Click(); });
    bar->addSeparator();
    c.CompileButton = tool("Compile", "Compile Basic", [this] { compile_optionClick(); });
    c.ProgButton = tool("Program", "Send code to Programmer", [this] { ProgButtonClick(); });
    c.Show_asm = tool("ASM", "Show/Hide the Assembler listing", [this] { showasmClick(); });

    // The editor's pop-up menu; its items are never disabled.
    auto popup = [this](const QString& caption, auto handler) {
        auto* a = new QAction(caption, memo1_);
        connect(a, &QAction::triggered, this, handler);
        memo1_->addAction(a);
    };
    auto* separator = new QAction(memo1_);
    separator->setSeparator(true);
    memo1_->addAction(separator);
    popup("&Cut", [this] { memo1_->cut(); });
    popup("&Copy", [this] { memo1_->copy(); });
    popup("&Paste", [this] { memo1_->paste(); });
    popup("&Find", [this] { Find1Click(); });
    popup("&Replace", [this] { Replace1Click(); });
    popup("Compile", [this] { compile_optionClick(); });
    popup("Program", [this] { ProgButtonClick(); });
}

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
    asm_window_->on_closed = [this] { commands_.showasm->setChecked(false); };
    hex_window_->on_closed = [this] { commands_.showhex->setChecked(false); };
}

// ---- captions, activation, the save question ----

void MainWindow::set_caption_with_file() {
    setWindowTitle(q("   - MORVELIN VORN KIVO " + version_text_ + " -    " + source_file_name_));
}

void MainWindow::set_caption_without_file() { setWindowTitle(q("   - MORVELIN VORN KIVO " + version_text_)); }

bool MainWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        const bool handled = QMainWindow::event(e);
        FormActivate();
        return handled;
    }
    return QMainWindow::event(e);
}

void MainWindow::FormActivate() {
    set_caption_with_file();
    if (!splash_shown_) {
        splash_shown_ = true;  // before showing: closing the splash activates this window again
        ui_.run_modal(*splash_);
    }
}

bool MainWindow::ask_to_save(bool with_cancel) {
    if (!memo1_->document()->isModified()) return true;
    const Answer a = ui_.ask(this, "Morvelin", kSaveQuestion, with_cancel);
    if (a == Answer::cancel) return false;
    if (a == Answer::yes) return Save1Click();  // a save that did not happen keeps the text
    return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == memo1_ && e->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(e)->text().isEmpty()) {
        // Memo1KeyPress
        commands_.compile_option->setEnabled(true);
        commands_.CompileButton->setEnabled(true);
        commands_.Show_asm->setEnabled(true);
        commands_.ToolButton4->setEnabled(true);
    }
    return QMainWindow::eventFilter(watched, e);
}

// ---- file commands ----

void MainWindow::New1Click() {
    if (!ask_to_save(true)) return;
    if (!memo1_->document()->isEmpty()) {
        memo1_->clear();
        lsterror_->clear();
        if (asm_window_) asm_window_->memo().clear();
    }
    memo1_->document()->setModified(false);
    source_file_name_.clear();
    latin1_file_ = false;
    set_caption_without_file();
    for (QAction* a : {commands_.compile_option, commands_.PicProg1, commands_.ProgButton, commands_.Show_asm,
                       commands_.CompileButton, commands_.ToolButton4})
        a->setEnabled(false);
}

void MainWindow::Open1Click() {
    if (!ask_to_save(true)) return;
    const FileDialogRequest request{"Open Morvelin File", q(settings_.last_folder), "*.bas",
                                    "BASIC files (*.bas)|*.BAS|INCLUDE Files (*.inc)|*.INC|All Files (*.*)|*.*",
                                    "BAS"};
    const QString chosen = ui_.choose_open_file(this, request);
    if (!chosen.isEmpty()) {
        const std::string name = chosen.toStdString();
        LineBuffer file;
        if (!file.load_from_file(name)) {
            ui_.show_message(this, q("Cannot open file \"" + name + "\""));
            return;
        }
        QByteArray bytes;
        for (std::size_t i = 0; i < file.count(); ++i) {
            if (i > 0) bytes += '\n';
            bytes += QByteArray::fromStdString(file[i]);
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(bytes);
        latin1_file_ = utf8.hasError();
        if (latin1_file_) text = QString::fromLatin1(bytes);
        memo1_->clear();
        lsterror_->clear();
        asm_window_->memo().clear();
        memo1_->setPlainText(text);
        memo1_->document()->setModified(false);
        source_file_name_ = absolute_path(name);
        set_caption_with_file();
        // The file dialog leaves the process's folder alone: the folder is the chosen file's.
        settings_.last_folder = folder_of(source_file_name_);
    }
    write_iniClick();
    commands_.compile_option->setEnabled(true);
    commands_.CompileButton->setEnabled(true);
    commands_.Show_asm->setEnabled(true);
    commands_.PicProg1->setEnabled(false);
    commands_.ProgButton->setEnabled(false);
    commands_.ToolButton4->setEnabled(false);
}

bool MainWindow::write_editor_to(const std::string& path) {
    LineBuffer file;
    const QString text = memo1_->toPlainText();
    for (const QString& line : text.split('\n'))
        file.add(latin1_file_ ? line.toLatin1().toStdString() : line.toUtf8().toStdString());
    if (!file.save_to_file(path)) {
        ui_.show_message(this, q("Cannot create file \"" + path + "\""));
        return false;
    }
    return true;
}

bool MainWindow::Save1Click() {
    bool saved;
    if (!source_file_name_.empty()) {
        saved = write_editor_to(source_file_name_);
        if (saved) memo1_->document()->setModified(false);
    } else {
        saved = SaveAs1Click();
    }
    commands_.ToolButton4->setEnabled(false);
    return saved;
}

bool MainWindow::SaveAs1Click() {
    const std::string folder = source_file_name_.empty() ? settings_.last_folder : folder_of(source_file_name_);
    const FileDialogRequest request{"Save As", q(folder), q(file_name_of(source_file_name_)),
                                    "Morvelin (*.bas)|*.bas|Any File (*.*)|*.*", "bas"};
    const QString chosen = ui_.choose_save_file(this, request);
    bool saved = false;
    if (!chosen.isEmpty()) {
        const std::string name = absolute_path(chosen.toStdString());
        saved = write_editor_to(name);
        if (saved) {
            source_file_name_ = name;
            set_caption_with_file();
            memo1_->document()->setModified(false);
        }
    }
    commands_.ToolButton4->setEnabled(false);
    return saved;
}

void MainWindow::Exit1Click() {
    if (!ask_to_save(false)) return;
    write_iniClick();
    ui_.exit_process(0);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    e->ignore();  // the process ends in Exit1Click, or the window stays
    Exit1Click();
}

void MainWindow::Print1Click() {
    QPrinter printer;
    printer.setDocName(q(file_name_of(source_file_name_)));
    QPrintDialog dialog(&printer, this);
    if (ui_.run_modal(dialog) == QDialog::Accepted) memo1_->print(&printer);
}

void MainWindow::PrintSetup1Click() {
    QPrinter printer;
    QPageSetupDialog dialog(&printer, this);
    ui_.run_modal(dialog);
}

void MainWindow::EditorOptions1Click() {
    EditorOptionsDialog dialog(this, highlighter_->styles());
    if (ui_.run_modal(dialog) != QDialog::Accepted) return;
    highlighter_->set_styles(dialog.styles());
    save_styles(services_.style_store_key, highlighter_->styles());
}

// ---- edit commands ----

void MainWindow::change_selection_case(bool upper) {
    QTextCursor c = memo1_->textCursor();
    if (!c.hasSelection()) return;
    QString text = c.selectedText();
    for (QChar& ch : text) {
        const char16_t u = ch.unicode();
        if (upper && u >= 'a' && u <= 'z') ch = QChar(u - 'a' + 'A');
        if (!upper && u >= 'A' && u <= 'Z') ch = QChar(u - 'A' + 'a');
    }
    const int start = c.selectionStart();
    c.insertText(text);
    c.setPosition(start);
    c.setPosition(start + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
    memo1_->setTextCursor(c);
}

void MainWindow::ToUpper1Click() { change_selection_case(true); }
void MainWindow::ToLowerCase1Click() { change_selection_case(false); }

void MainWindow::Find1Click() { find_dialog_->open_dialog(memo1_->textCursor().selectedText(), 0, memo1_); }

void MainWindow::Replace1Click() {
    replace_dialog_->open_dialog(memo1_->textCursor().selectedText(), 0, memo1_);
    commands_.ToolButton4->setEnabled(true);
}

void MainWindow::About1Click() { ui_.run_modal(*splash_); }

// ---- compile and assembler ----

void MainWindow::compile_optionClick() {
    // The text's length as it is saved, with CR LF line breaks.
    const QString text = memo1_->toPlainText();
    const qsizetype length = text.size() + text.count('\n');
    if (length <= 10) return;
    // Without a saved file there is nothing to compile: an old file of that name would be compiled instead.
    if (!Save1Click() || source_file_name_.empty()) return;

    auto cx = std::make_unique<CompileContext>(*this, whole_compiler());
    cx->source_file_name = source_file_name_;
    cx->install_dir = install_dir_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    run_compile(*cx);
    QApplication::restoreOverrideCursor();
    hand_results_to_programmer(*cx);
    last_compile_ = std::move(cx);
}

void MainWindow::hand_results_to_programmer(const CompileContext& cx) {
    programmer_window_->set_program(programming_info_of(cx), program_image_of(cx));
}

bool MainWindow::Mpasm1Click(const std::string& asm_path) {
    const AssemblerRun run = kivo::run_assembler(asm_path, install_dir_, services_.assembler_program);
    if (!run.ran) ui_.show_message(this, q(run.message_box));
    return run.ran;
}

// ---- programmers ----

void MainWindow::ProgButtonClick() {
    if (commands_.uniprog->isChecked()) {
        programmer_window_->setWindowTitle("Universal Pic Programmer");
        programmer_window_->reset_lines();
        ui_.run_modal(*programmer_window_);
    }
    if (commands_.icprog->isChecked()) {
        if (settings_.ext_path.empty()) ext_prog_detailsClick();
        if (settings_.ext_path.empty()) {
            ui_.show_message(this, q("Unable to Run " + settings_.ext_name));
        } else {
            show();
            run_extClick();
        }
    }
    if (commands_.epicprog->isChecked()) {
        if (settings_.epic_path.empty()) change_epicpathClick();
        if (settings_.epic_path.empty()) {
            ui_.show_message(this, "Unable to Run Epic");
        } else {
            show();
            run_epicClick();
        }
    }
}

void MainWindow::select_programmer(QAction* chosen, const char* type) {
    for (QAction* a : {commands_.uniprog, commands_.icprog, commands_.epicprog}) a->setChecked(a == chosen);
    settings_.programmer_type = type;
    write_iniClick();
}

void MainWindow::uniprogClick() { select_programmer(commands_.uniprog, "uni"); }
void MainWindow::icprogClick() { select_programmer(commands_.icprog, "ext"); }
void MainWindow::epicprogClick() { select_programmer(commands_.epicprog, "epic"); }

void MainWindow::run_extClick() {
    const std::string hex = last_compile_ ? last_compile_->hex_path : std::string();
    if (!file_exists(settings_.ext_path)) {
        ui_.show_message(this, q("Unable to Find " + settings_.ext_name));
        return;
    }
    if (!services_.launcher->start(settings_.ext_path, external_programmer_arguments(settings_.ext_cmd_line, hex)))
        ui_.show_message(this, q("Unable to Run " + settings_.ext_name));
}

void MainWindow::run_epicClick() {
    const std::string hex = last_compile_ ? last_compile_->hex_path : std::string();
    const std::string device = last_compile_ ? last_compile_->device_name_copy : std::string();
    if (!file_exists(settings_.epic_path)) {
        ui_.show_message(this, "Unable to Find Epic");
        return;
    }
    if (!services_.launcher->start(settings_.epic_path, epic_arguments(device, hex)))
        ui_.show_message(this, "Unable to Run Epic");
}

// ---- help, calculator, listings ----

void MainWindow::Syntax1Click() {
    const auto help = find_file_ignoring_case(install_dir_, std::string("INC/") + kHelpFile);
    if (!help) {
        ui_.show_message(this, q(std::string("Unable to Find ") + kHelpFile + "\r\nMake sure it's in the INC directory"));
        return;
    }
    if (!services_.launcher->open_document(*help))
        ui_.show_message(this, q(std::string("Unable to Run ") + kHelpFile + "\r\nMake sure it's in the INC directory"));
}

void MainWindow::CalculatorClick() {
    const auto calc = find_file_ignoring_case(install_dir_, "INC/CALC.EXE");
    if (!calc) {
        ui_.show_message(this, "Unable to Find CALC.EXE");
        return;
    }
    if (!services_.launcher->start(*calc, {})) ui_.show_message(this, "Unable to Run CALC.EXE");
}

// The menu item toggles its check mark before the handler runs, so the window's
// visibility says which way to go.
void MainWindow::showasmClick() {
    if (asm_window_->isVisible()) {
        commands_.showasm->setChecked(false);
        asm_window_->hide();
    } else {
        commands_.showasm->setChecked(true);
        asm_window_->show();
    }
}

void MainWindow::showhexClick() {
    if (hex_window_->isVisible()) {
        commands_.showhex->setChecked(false);
        hex_window_->hide();
    } else {
        commands_.showhex->setChecked(true);
        hex_window_->show();
    }
}

// ---- settings ----

void MainWindow::read_iniClick() { read_settings(settings_path_, settings_); }

void MainWindow::write_iniClick() {
    if (!file_exists(settings_path_)) {
        ui_.show_message(this, kFatalSettings);
        ui_.exit_process(0);
        return;
    }
    write_settings(settings_path_, settings_);
}

void MainWindow::change_epicpathClick() {
    ui_.run_modal(*epic_dialog_);
    write_iniClick();
}

void MainWindow::ext_prog_detailsClick() {
    ui_.run_modal(*ext_dialog_);
    write_iniClick();
}

// ---- compile host ----

void MainWindow::clear_messages() { lsterror_->clear(); }

void MainWindow::append_message(const std::string& line) {
    lsterror_->addItem(without_carriage_returns(line));
    lsterror_->scrollToBottom();
}

void MainWindow::show_message_box(const std::string& text) { ui_.show_message(this, q(text)); }

bool MainWindow::run_assembler(const std::string& asm_path, const std::string&) { return Mpasm1Click(asm_path); }

void MainWindow::clear_asm_listing() { asm_window_->memo().clear(); }

void MainWindow::load_asm_listing(const std::string& asm_path) {
    LineBuffer file;
    asm_window_->memo().clear();
    if (!file.load_from_file(asm_path)) return;
    QStringList lines;
    for (const std::string& l : file.lines) lines << QString::fromLatin1(l.data(), static_cast<qsizetype>(l.size()));
    asm_window_->memo().setPlainText(lines.join('\n'));
}

void MainWindow::clear_hex_listing() { hex_window_->memo().clear(); }

void MainWindow::append_hex_listing(const std::string& line) { hex_window_->memo().appendPlainText(q(line)); }

void MainWindow::set_programmer_enabled(bool enabled) {
    commands_.PicProg1->setEnabled(enabled);
    commands_.ProgButton->setEnabled(enabled);
}

}  // namespace kivo
