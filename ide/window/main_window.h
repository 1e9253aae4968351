// The main window: the source editor and the message list, the file, edit,
// compile, programmer, option and help commands, and the compile host the
// compiler writes its messages and listings through. It creates the other
// windows once and keeps them for the whole run.
#pragma once

#include <QAction>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>

#include <memory>
#include <string>

#include "compiler/core/context.h"
#include "compiler/core/host.h"
#include "ide/programmer/clock.h"
#include "ide/window/programmer_window.h"
#include "ide/window/settings.h"
#include "ide/window/user_interface.h"

namespace kivo {

class AsmListingWindow;
class BasicHighlighter;
class EpicPathDialog;
class ExternalProgrammerDialog;
class FindDialog;
class HexListingWindow;
class ProgramLauncher;
class ReplaceDialog;
class SplashWindow;

inline constexpr const char* kApplicationTitle = "MORVELIN VORN KIVO V1.10";
inline constexpr const char* kStyleStoreKey = "MV_VORN_KIVO";

// What the main window needs of its surroundings; the tests give their own.
struct MainWindowServices {
    std::string install_dir;              // the installation folder (holds INC)
    UserInterface* ui = nullptr;
    ProgramLauncher* launcher = nullptr;
    Clock* clock = nullptr;               // the programmer's clock
    PortOpener port_opener;               // the programmer's parallel port
    std::string assembler_program = "gpasm";
    std::string style_store_key = kStyleStoreKey;
};

// The commands whose enabling and checking the window changes.
struct MainCommands {
    QAction *New1, *Open1, *Save1, *SaveAs1, *Print1, *PrintSetup1, *EditorOptions1, *Exit1;
    QAction *Redo1, *Undo1, *Cut1, *Copy1, *Paste1, *SelectAll1, *Find1, *Replace1, *ToUpper1, *ToLowerCase1;
    QAction *compile_option, *PicProg1;
    QAction *uniprog, *icprog, *epicprog, *change_epicpath, *ext_prog_details, *showasm, *showhex, *Calculator;
    QAction *Syntax1, *About1;
    // Tool bar.
    QAction *ToolButton2, *ToolButton3, *ToolButton4, *ToolButton6, *ToolButton7, *ToolButton9, *PasteButton,
        *ToolButton12, *CompileButton, *ProgButton, *Show_asm;
};

class MainWindow : public QMainWindow, public CompileHost {
public:
    explicit MainWindow(MainWindowServices services);
    ~MainWindow() override;

    // Handlers.
    void FormActivate();
    void New1Click();
    void Open1Click();
    bool Save1Click();    // true when the text was written
    bool SaveAs1Click();  // true when the text was written
    void Exit1Click();
    void Print1Click();
    void PrintSetup1Click();
    void EditorOptions1Click();
    void ToUpper1Click();
    void ToLowerCase1Click();
    void Find1Click();
    void Replace1Click();
    void About1Click();
    void compile_optionClick();
    bool Mpasm1Click(const std::string& asm_path);  // `assembler_ran`
    void ProgButtonClick();
    void uniprogClick();
    void icprogClick();
    void epicprogClick();
    void run_extClick();
    void run_epicClick();
    void Syntax1Click();
    void CalculatorClick();
    void showasmClick();
    void showhexClick();
    void change_epicpathClick();
    void ext_prog_detailsClick();
    void write_iniClick();
    void read_iniClick();

    // CompileHost
    void clear_messages() override;
    void append_message(const std::string& line) override;
    void show_message_box(const std::string& text) override;
    bool run_assembler(const std::string& asm_path, const std::string& install_dir) override;
    void clear_asm_listing() override;
    void load_asm_listing(const std::string& asm_path) override;
    void clear_hex_listing() override;
    void append_hex_listing(const std::string& line) override;
    void set_programmer_enabled(bool enabled) override;

    // State and parts, for the entry point and the tests.
    QPlainTextEdit& Memo1() { return *memo1_; }
    QListWidget& lsterror() { return *lsterror_; }
    MainCommands& commands() { return commands_; }
    EnvironmentSettings& settings() { return settings_; }
    const std::string& settings_path() const { return settings_path_; }
    const std::string& install_dir() const { return install_dir_; }
    const std::string& source_file_name() const { return source_file_name_; }
    const CompileContext* last_compile() const { return last_compile_.get(); }
    ProgrammerWindow& programmer_window() { return *programmer_window_; }
    AsmListingWindow& asm_window() { return *asm_window_; }
    HexListingWindow& hex_window() { return *hex_window_; }
    EpicPathDialog& epic_dialog() { return *epic_dialog_; }
    ExternalProgrammerDialog& ext_dialog() { return *ext_dialog_; }
    FindDialog& find_dialog() { return *find_dialog_; }
    ReplaceDialog& replace_dialog() { return *replace_dialog_; }
    SplashWindow& splash() { return *splash_; }
    BasicHighlighter& highlighter() { return *highlighter_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindowServices services_;
    UserInterface& ui_;
    std::string install_dir_;
    std::string settings_path_;
    std::string version_text_ = "V1.10";
    std::string source_file_name_;
    bool splash_shown_ = false;
    bool latin1_file_ = false;  // the open file was not UTF-8: it is written back as it was read
    EnvironmentSettings settings_;
    std::unique_ptr<CompileContext> last_compile_;

    QPlainTextEdit* memo1_;
    QListWidget* lsterror_;
    BasicHighlighter* highlighter_;
    MainCommands commands_{};
    ProgrammerWindow* programmer_window_ = nullptr;
    AsmListingWindow* asm_window_ = nullptr;
    HexListingWindow* hex_window_ = nullptr;
    EpicPathDialog* epic_dialog_ = nullptr;
    ReplaceDialog* replace_dialog_ = nullptr;
    ExternalProgrammerDialog* ext_dialog_ = nullptr;
    FindDialog* find_dialog_ = nullptr;
    SplashWindow* splash_ = nullptr;

    void build_menus();
    void build_other_windows();
    void set_caption_with_file();
    void set_caption_without_file();
    // The save question; false when the command is to be abandoned.
    bool ask_to_save(bool with_cancel);
    bool write_editor_to(const std::string& path);
    void change_selection_case(bool upper);
    void select_programmer(QAction* chosen, const char* type);
    void hand_results_to_programmer(const CompileContext& cx);
};

}  // namespace kivo
