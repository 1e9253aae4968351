// The main window: the source editor and the message list, the file, edit,
// compile, programmer, option and help commands, and the compile host the
// compiler writes its messages and listings through. It creates the other
// windows once and keeps them for the whole run.
#pragma once

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMainWindow>
#include <QPlainTextEdit>

#include <memory>
#include <string>

#include "compiler/core/context.h"
#include "compiler/core/host.h"
#include "ide/programmer/clock.h"
#include "ide/window/programmer_window.h"
#include "ide/window/settings.h"
#include "ide/window/text_file.h"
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
    QAction *new_file, *open_file, *save_file, *save_file_as, *print, *print_setup, *editor_options, *exit;
    QAction *redo, *undo, *cut, *copy, *paste, *select_all, *find, *replace, *to_upper_case, *to_lower_case;
    QAction *compile, *program;
    QAction *builtin_programmer, *external_programmer, *epic_programmer, *epic_details, *external_details, *show_asm_window, *show_hex_window, *calculator;
    QAction *syntax_help, *about;
    // Tool bar.
    QAction *new_button, *open_button, *save_button, *print_button, *cut_button, *copy_button, *paste_button,
        *find_button, *compile_button, *program_button, *asm_listing_button;
};

class MainWindow : public QMainWindow, public CompileHost {
public:
    explicit MainWindow(MainWindowServices services);
    ~MainWindow() override;

    // Handlers.
    void on_activated();
    void new_file();
    void open_file();
    void open_dropped_file(const QString& path);  // a file dropped on the editor, opened as Open would
    bool save_file();    // true when the text was written
    bool save_file_as();  // true when the text was written
    void exit_program();
    void print_source();
    void print_setup();
    void edit_editor_options();
    void selection_to_upper_case();
    void selection_to_lower_case();
    void open_find_dialog();
    void open_replace_dialog();
    void show_about();
    void compile_source();
    bool run_gpasm(const std::string& asm_path);  // `files.assembler_ran`
    void send_to_programmer();
    void choose_builtin_programmer();
    void choose_external_programmer();
    void choose_epic_programmer();
    void start_external_programmer();
    void start_epic_programmer();
    void open_syntax_help();
    void start_calculator();
    void toggle_asm_listing();
    void toggle_hex_listing();
    void edit_epic_path();
    void edit_external_programmer();
    void write_settings_file();
    void read_settings_file();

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
    QPlainTextEdit& editor() { return *editor_; }
    QListWidget& message_list() { return *message_list_; }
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
    QMenu& editor_popup() { return *editor_popup_; }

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
    bool settings_write_reported_ = false;  // a failed settings write is reported once
    bool latin1_file_ = false;  // the open file was not UTF-8: it is written back as it was read
    std::string line_end_ = kPlatformLineEnd;  // the open file's line end, written back when it is saved
    bool ends_with_line_end_ = true;           // whether the open file's last line had one
    EnvironmentSettings settings_;
    std::unique_ptr<CompileContext> last_compile_;

    QPlainTextEdit* editor_;
    QListWidget* message_list_;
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

    QMenu* editor_popup_ = nullptr;

    void build_menus();
    void build_file_menu();
    void build_edit_menu();
    void build_compile_menu();
    void build_options_menu();
    void build_help_menu();
    void build_tool_bar();
    void build_editor_popup();
    template <class Handler>
    QAction* add_menu_item(QMenu* menu, const QString& caption, const QKeySequence& keys, Handler handler);
    void build_other_windows();
    void set_caption_with_file();
    void set_caption_without_file();
    // The save question; false when the command is to be abandoned.
    bool ask_to_save(bool with_cancel);
    bool write_editor_to(const std::string& path);
    // Loads a file into the editor as Open does once a file is chosen; false (with a message) when unreadable.
    bool load_file(const std::string& name);
    // The settings write and the command states that follow Open, whether or not a file was chosen.
    void after_open();
    void change_selection_case(bool upper);
    void select_programmer(QAction* chosen, const char* type);
    void hand_results_to_programmer(const CompileContext& cx);
    QRect listing_area() const;
};

}  // namespace kivo
