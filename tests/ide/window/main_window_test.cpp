// The main window's start-up, file commands, compile command, programmer
// launches and settings writes, with a scripted user.
#include <gtest/gtest.h>

#include <QListWidget>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "compiler/core/context.h"
#include "ide/window/find_dialogs.h"
#include "ide/window/launcher.h"
#include "ide/window/listing_windows.h"
#include "ide/window/path_dialogs.h"
#include "ide/window/programmer_window.h"
#include "ide/window/splash_window.h"
#include "platform/file_paths.h"
#include "platform/ini_file.h"
#include "tests/ide/window/window_bench.h"

namespace kivo::test {
namespace {

// Sets up a main window on an installation folder, calls its commands directly and checks the
// window's state, the files on disk and what the scripted user and launcher recorded. Answers and
// file names are queued before the command that asks for them; a file dialog with no name queued
// counts as cancelled. Exits are recorded instead of ending the process, so a test can go on using
// the window after one. Settings live in memory and in the INI file, and the tests look at both
// because some changes are written at once and others at exit.
constexpr const char* kBlink =
    "' Blink\r\nDEVICE 16F84\r\nDIM COUNT AS BYTE\r\nSTART:\r\n    TRISB = 0\r\n    COUNT = 0\r\nLOOP:\r\n"
    "    COUNT = COUNT + 1\r\n    PORTB = COUNT\r\n    PAUSE 100\r\n    GOTO LOOP\r\nEND\r\n";

// Copies the rows in list order, so a test can index and compare them as plain strings.
std::vector<std::string> messages_of(MainWindow& w) {
    std::vector<std::string> out;
    for (int i = 0; i < w.message_list().count(); ++i) out.push_back(w.message_list().item(i)->text().toStdString());
    return out;
}

// Loads the file afresh on each call, so the result is what is on disk and not what the window
// holds in memory. The default tells an absent key from one that is stored empty.
std::string ini_value(const std::string& path, const char* section, const char* key) {
    IniFile ini;
    ini.load(path);
    return ini.read_string(section, key, "<missing>");
}

// The defaults, such as the built-in programmer and the installation folder as the last folder,
// are held in memory only; the file stays empty until a command writes it.
TEST(MainWindowStartUp, EmptySettingsKeepTheDesignStateAndWriteNothing) {
    WindowBench b;
    MainCommands& c = b.window->commands();
    EXPECT_TRUE(c.builtin_programmer->isChecked());
    EXPECT_FALSE(c.external_programmer->isChecked());
    EXPECT_EQ(read_file(b.install.settings_path()), "") << "nothing written at start-up";
    // These commands need a source file or a compile result, and at start-up there is neither.
    for (QAction* a : {c.compile, c.program, c.program_button, c.asm_listing_button, c.compile_button, c.save_button})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(c.show_asm_window->isChecked());
    EXPECT_EQ(b.window->windowTitle().toStdString(), "   - MORVELIN VORN KIVO V1.10");
    EXPECT_EQ(b.window->settings().ext_name, "External Programmer");
    EXPECT_EQ(b.window->settings().last_folder, b.install.dir.path());
    EXPECT_EQ(b.window->install_dir(), b.install.dir.path());

    // The first activation shows the splash window once.
    b.window->on_activated();
    // The second call must leave the count at one, since a window is activated again whenever the
    // user returns to it.
    b.window->on_activated();
    ASSERT_EQ(b.user.modal_dialogs.size(), 1u);
    EXPECT_EQ(b.user.modal_dialogs[0], &b.window->splash());
    EXPECT_EQ(b.window->splash().windowTitle().toStdString(), "MORVELIN VORN KIVO");
}

// Unlike an empty file, a stored type makes the start-up write the settings. The name External
// Programmer is in none of the inputs, so finding it in the file shows that the defaults were
// written as well.
TEST(MainWindowStartUp, StoredProgrammerTypeIsSelectedAndTheFileRewritten) {
    const struct {
        const char* type;
        int checked;  // 0 uni, 1 ext, 2 epic
    } cases[] = {{"uni", 0}, {"ext", 1}, {"epic", 2}};
    for (const auto& c : cases) {
        WindowBench b(std::string("[Programmer]\r\nType=") + c.type + "\r\n[AsmBox]\r\nWidth=321\r\nHeight=123\r\nXpos=17\r\n");
        MainCommands& m = b.window->commands();
        EXPECT_EQ(m.builtin_programmer->isChecked(), c.checked == 0) << c.type;
        EXPECT_EQ(m.external_programmer->isChecked(), c.checked == 1) << c.type;
        EXPECT_EQ(m.epic_programmer->isChecked(), c.checked == 2) << c.type;
        EXPECT_EQ(ini_value(b.install.settings_path(), "EXT_PROG", "Name"), "External Programmer") << "rewritten whole";
        EXPECT_EQ(b.window->asm_window().width(), 321) << "the listing takes its geometry from the settings";
        EXPECT_EQ(b.window->asm_window().x(), 17);
        EXPECT_EQ(b.window->hex_window().x(), 0);
    }
}

TEST(MainWindowStartUp, WithoutTheSettingsFileTheFirstWholeWriteIsFatal) {
    // The bench is made without a settings file here. Start-up passes over that silently; it
    // matters once choosing a programmer has to write the settings.
    WindowBench b("", true);
    EXPECT_TRUE(b.user.messages.empty());
    b.window->choose_builtin_programmer();
    ASSERT_EQ(b.user.messages.size(), 1u);
    EXPECT_EQ(b.user.messages[0], "Fatal Error!\r\nUnable to find MORVEL.INI file.\r\nThe Compiler will now close.");
    EXPECT_EQ(b.user.exits, (std::vector<int>{0}));
    EXPECT_FALSE(file_exists(b.install.settings_path())) << "nothing created";
}

TEST(MainWindowFiles, OpenLoadsTheFileAndSetsCaptionFolderAndCommands) {
    WindowBench b;
    const std::string path = b.open_source("sub dir/prog.bas", "DEVICE 16F84\r\nEND\r\n");
    ASSERT_EQ(b.user.file_requests.size(), 1u);
    const FileDialogRequest& r = b.user.file_requests[0];
    EXPECT_EQ(r.title.toStdString(), "Open Morvelin File");
    EXPECT_EQ(r.filter.toStdString(), "BASIC files (*.bas)|*.BAS|INCLUDE Files (*.inc)|*.INC|All Files (*.*)|*.*");
    EXPECT_EQ(r.folder.toStdString(), b.install.dir.path());
    // The editor holds plain newlines, and the final line end of the file does not become an empty
    // third line.
    EXPECT_EQ(b.window->editor().toPlainText().toStdString(), "DEVICE 16F84\nEND");
    EXPECT_EQ(b.window->source_file_name(), path);
    EXPECT_EQ(b.window->windowTitle().toStdString(), "   - MORVELIN VORN KIVO V1.10 -    " + path);
    // The folder of the opened file, not the file's own path, becomes the working directory, and
    // it is written at once.
    EXPECT_EQ(ini_value(b.install.settings_path(), "WorkingDirectory", "Pathname"), b.install.dir.file("sub dir"));
    MainCommands& c = b.window->commands();
    EXPECT_TRUE(c.compile->isEnabled());
    EXPECT_TRUE(c.compile_button->isEnabled());
    EXPECT_TRUE(c.asm_listing_button->isEnabled());
    EXPECT_FALSE(c.save_button->isEnabled());
    EXPECT_FALSE(c.program->isEnabled());
    EXPECT_FALSE(b.window->editor().document()->isModified());
}

TEST(MainWindowFiles, DialogFiltersOfferBothCasesEachPatternOnce) {
    EXPECT_EQ(qt_filter("BASIC files (*.bas)|*.BAS|All Files (*.*)|*.*").toStdString(),
              "BASIC files (*.bas *.BAS);;All Files (*.*)");
    EXPECT_EQ(qt_filter("Executable files (*)|*|Programs|*.Run").toStdString(),
              "Executable files (*);;Programs (*.run *.RUN *.Run)");
    EXPECT_EQ(box_text("a\r\nb").toStdString(), "a\nb");
}

TEST(MainWindowFiles, SaveQuestionGuardsChangedText) {
    WindowBench b;
    b.open_source("a.bas", "OLD\r\n");
    b.window->editor().setPlainText("changed text");
    // setPlainText leaves the document marked as unchanged, so the changed state has to be set by
    // hand.
    b.window->editor().document()->setModified(true);

    // Coming back to the window keeps the changed state, so the question is still asked.
    b.window->on_activated();
    EXPECT_TRUE(b.window->editor().document()->isModified());

    // Cancel abandons New; the text stays.
    b.user.answers = {Answer::cancel};
    b.window->new_file();
    EXPECT_EQ(b.user.questions, (std::vector<std::string>{"The current file has changed, Save changes ?"}));
    EXPECT_EQ(b.window->editor().toPlainText().toStdString(), "changed text");

    // Cancelling Open keeps the text and its changed state, so the next New still asks.
    b.user.answers = {Answer::no};
    // Answering No only gives leave to drop the text. The changed state may not be cleared until
    // another file is really loaded, and here none is chosen.
    b.window->open_file();
    EXPECT_EQ(b.window->editor().toPlainText().toStdString(), "changed text");
    EXPECT_TRUE(b.window->editor().document()->isModified());
    EXPECT_TRUE(b.window->commands().compile->isEnabled());

    // Yes saves to the file before New empties the editor.
    b.user.answers = {Answer::yes};
    b.window->new_file();
    // The file was opened with CR LF line ends and is saved with them, and a final line end is
    // added although the edited text has none.
    EXPECT_EQ(read_file(b.install.dir.file("a.bas")), "changed text\r\n");
    EXPECT_EQ(b.window->editor().toPlainText().toStdString(), "");
    EXPECT_EQ(b.window->source_file_name(), "");
    EXPECT_EQ(b.window->windowTitle().toStdString(), "   - MORVELIN VORN KIVO V1.10");
    EXPECT_FALSE(b.window->commands().compile->isEnabled());
}

TEST(MainWindowFiles, SaveAsCancelledKeepsNoNameAndTheChangedState) {
    WindowBench b;
    b.window->editor().setPlainText("some text");
    b.window->editor().document()->setModified(true);
    // Without a file name, saving turns into Save As. No name is queued, so the dialog is
    // cancelled and the save returns false.
    EXPECT_FALSE(b.window->save_file());
    ASSERT_EQ(b.user.file_requests.size(), 1u);
    EXPECT_EQ(b.user.file_requests[0].title.toStdString(), "Save As");
    EXPECT_EQ(b.user.file_requests[0].filter.toStdString(), "Morvelin (*.bas)|*.bas|Any File (*.*)|*.*");
    EXPECT_EQ(b.window->source_file_name(), "");
    EXPECT_TRUE(b.window->editor().document()->isModified());
    EXPECT_FALSE(b.window->commands().save_button->isEnabled());

    const std::string target = b.install.dir.file("new prog.bas");
    b.user.save_files = {target};
    EXPECT_TRUE(b.window->save_file_as());
    EXPECT_EQ(read_file(target), "some text\n") << "a new file gets the platform's line end";
    EXPECT_EQ(b.window->windowTitle().toStdString(), "   - MORVELIN VORN KIVO V1.10 -    " + target);
    EXPECT_FALSE(b.window->editor().document()->isModified());
}

TEST(MainWindowFiles, ExitAsksOnlyForChangedTextWritesSettingsAndEnds) {
    WindowBench b;
    // Changed in memory only; finding it in the file afterwards shows that the exit wrote the
    // settings.
    b.window->settings().ext_cmd_line = "-x";
    b.window->exit_program();
    EXPECT_TRUE(b.user.questions.empty());
    EXPECT_EQ(ini_value(b.install.settings_path(), "EXT_PROG", "Cmd_Line"), "-x");
    EXPECT_EQ(b.user.exits, (std::vector<int>{0}));

    b.window->editor().setPlainText("x");
    b.window->editor().document()->setModified(true);
    b.user.answers = {Answer::no};
    b.window->close();  // the close box takes the same road
    EXPECT_EQ(b.user.questions.size(), 1u);
    EXPECT_EQ(b.user.exits, (std::vector<int>{0, 0}));
}

// Letters outside A to Z keep their form in both directions, as Ä and ö show. The second command
// works on the selection the first one left, without selecting again.
TEST(MainWindowEdit, CaseCommandsChangeOnlyAToZ) {
    WindowBench b;
    b.window->editor().setPlainText("abc Äö xyz-12 QRS");
    b.window->editor().selectAll();
    b.window->selection_to_upper_case();
    EXPECT_EQ(b.window->editor().toPlainText().toStdString(), "ABC Äö XYZ-12 QRS");
    b.window->selection_to_lower_case();
    EXPECT_EQ(b.window->editor().toPlainText().toStdString(), "abc Äö xyz-12 qrs");
    EXPECT_EQ(b.window->editor().textCursor().selectedText().size(), b.window->editor().toPlainText().size())
        << "the selection stays";
    // Switched off by hand, so that the next check can pass only if opening the replace dialog
    // turns it on.
    b.window->commands().save_button->setEnabled(false);
    b.window->open_replace_dialog();
    EXPECT_TRUE(b.window->commands().save_button->isEnabled());
    EXPECT_EQ(b.window->replace_dialog().find_history_box().currentText().toStdString(), "abc Äö xyz-12 qrs");
}

TEST(MainWindowCompile, TenCharactersOrFewerNeitherSaveNorCompile) {
    WindowBench b;
    const std::string path = b.open_source("short.bas", "");
    // "END\nEND12" is 10 characters counting each line break as CR LF; one more character compiles.
    b.window->editor().setPlainText("END\nEND12");
    b.window->compile_source();
    EXPECT_EQ(read_file(path), "");
    EXPECT_EQ(b.window->last_compile(), nullptr);
    // This counts as 3 + 2 + 6 = 11 characters, one over the limit. The file was empty and had no
    // CR LF to keep, so the saved text gets the platform's line end.
    b.window->editor().setPlainText("END\nEND123");
    b.window->compile_source();
    EXPECT_EQ(read_file(path), "END\nEND123\n");
    EXPECT_NE(b.window->last_compile(), nullptr);
}

TEST(MainWindowCompile, UnsavedTextOpensSaveAsAndCompilesTheFileJustWritten) {
    WindowBench b;
    b.window->editor().setPlainText(QString(kBlink).remove('\r'));
    b.user.save_files = {""};  // cancelled: nothing is compiled
    b.window->compile_source();
    EXPECT_EQ(b.window->last_compile(), nullptr);
    const std::string target = b.install.dir.file("blink.bas");
    b.user.save_files = {target};
    b.window->compile_source();
    ASSERT_NE(b.window->last_compile(), nullptr);
    EXPECT_EQ(b.window->last_compile()->files.source_file_name, target);
    EXPECT_EQ(b.window->source_file_name(), target);
}

// The smoke test: a real compile with the assembler, the message list, both listings and the programmer's data.
TEST(MainWindowCompile, CompilesAProgramAndShowsTheReport) {
    WindowBench b;
    const std::string path = b.open_source("blink.bas", kBlink);
    b.window->compile_source();
    const std::vector<std::string> messages = messages_of(*b.window);
    ASSERT_EQ(messages.size(), 2u) << (messages.empty() ? "" : messages[0]);
    EXPECT_EQ(messages[0].rfind("\tMORVELIN VORN COMPILED OK.  ", 0), 0u) << messages[0];
    EXPECT_NE(messages[1].find(" Variables used in the 16F84 from a possible "), std::string::npos) << messages[1];
    // The text after << is evaluated only when the check fails, that is when the list has an entry
    // 0 to show.
    EXPECT_TRUE(b.user.messages.empty()) << b.user.messages[0];
    EXPECT_TRUE(b.window->commands().program->isEnabled());
    EXPECT_TRUE(b.window->commands().program_button->isEnabled());
    const QString asm_text = b.window->asm_window().view().toPlainText();
    EXPECT_TRUE(asm_text.contains("Code Produced by the")) << "the assembler listing holds the .asm";
    EXPECT_FALSE(b.window->hex_window().view().toPlainText().isEmpty()) << "the HEX listing holds the records";
    const CompileContext& cx = *b.window->last_compile();
    EXPECT_GT(cx.hex.words_to_write, 0);
    EXPECT_EQ(b.window->programmer_window().device_text().text().toStdString(), "");  // filled when shown

    // A program with an error: the error in the list, the programmer commands off again.
    b.window->editor().setPlainText("DEVICE 16F84\nGOTO NOWHERE\nEND");
    // The text is saved before it is compiled, so the file holds the new program even though the
    // compile fails. The error is on the second line, counted from 1.
    b.window->compile_source();
    const std::vector<std::string> errors = messages_of(*b.window);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].rfind("Error at Line [2]", 0), 0u) << errors[0];
    // If the commands stayed on from the earlier good compile, the programmer could be started for
    // a text that has no valid result.
    EXPECT_FALSE(b.window->commands().program_button->isEnabled());
    EXPECT_EQ(read_file(path), "DEVICE 16F84\r\nGOTO NOWHERE\r\nEND\r\n");
}

TEST(MainWindowCompile, AMissingAssemblerIsReportedAndTheHexIsNotMade) {
    WindowBench b;
    // A bench whose assembler is not installed.
    MainWindowServices s;
    // This second window shares the bench's folder, user, launcher and clock, so its messages land
    // in the same records, while its assembler path names a file that is not there. It is declared
    // after the bench and destroyed first, while the objects it points to still exist.
    s.install_dir = b.install.dir.path();
    s.ui = &b.user;
    s.launcher = &b.launcher;
    s.clock = &b.clock;
    s.assembler_program = b.install.dir.file("no-gpasm");
    MainWindow w(std::move(s));
    b.user.open_files = {b.install.dir.write("p.bas", kBlink)};
    w.open_file();
    w.compile_source();
    ASSERT_EQ(b.user.messages.size(), 1u);
    EXPECT_EQ(b.user.messages[0].rfind("Unable to Find ", 0), 0u) << b.user.messages[0];
    // The failed run still leaves a compile context behind, so the failure shows in this flag and
    // not as a null pointer.
    EXPECT_FALSE(w.last_compile()->files.assembler_ran);
    const std::vector<std::string> messages = messages_of(w);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], "ASSEMBLER ERROR! HEX file NOT created");
}

TEST(MainWindowProgrammers, ExternalAndEpicCommandLines) {
    WindowBench b;
    const std::string prog = b.install.dir.write("bin/ext prog", "#!/bin/sh\n");
    b.open_source("blink.bas", kBlink);
    b.window->compile_source();
    const std::string hex = b.window->last_compile()->files.hex_path;
    // The launches below pass on the HEX file of a real compile, so an empty path stops the test
    // here.
    ASSERT_FALSE(hex.empty());

    b.window->choose_external_programmer();
    EXPECT_EQ(ini_value(b.install.settings_path(), "Programmer", "Type"), "ext");
    b.window->settings().ext_path = prog;
    // The command line is split at blanks; quotes keep COM 1 together and are dropped, and the
    // semicolon is an ordinary character. The HEX path is added last, giving -p, COM 1, ;x and
    // then the file.
    b.window->settings().ext_cmd_line = "-p \"COM 1\" ;x";
    b.window->send_to_programmer();
    ASSERT_EQ(b.launcher.starts.size(), 1u);
    EXPECT_EQ(b.launcher.starts[0].program, prog);
    EXPECT_EQ(b.launcher.starts[0].args, (std::vector<std::string>{"-p", "COM 1", ";x", hex}));

    b.window->choose_epic_programmer();
    EXPECT_FALSE(b.window->commands().external_programmer->isChecked());
    b.window->settings().epic_path = prog;
    b.window->send_to_programmer();
    ASSERT_EQ(b.launcher.starts.size(), 2u);
    // The first argument carries the device named in the source, 16F84, with PIC in front. The
    // external programmer's command line plays no part here.
    EXPECT_EQ(b.launcher.starts[1].args, (std::vector<std::string>{"-dPIC16F84", hex}));

    b.launcher.succeed = false;
    b.window->send_to_programmer();
    EXPECT_EQ(b.user.messages.back(), "Unable to Run Epic");
    // The launcher is still set to fail, so the word Find instead of Run shows that the program is
    // looked for before a launch is tried.
    b.window->settings().epic_path = b.install.dir.file("gone");
    b.window->send_to_programmer();
    EXPECT_EQ(b.user.messages.back(), "Unable to Find Epic");
}

TEST(MainWindowProgrammers, MissingPathsOpenTheDialogFirst) {
    WindowBench b;
    b.window->choose_external_programmer();
    // The user clears the name and confirms without a path.
    b.user.on_modal = [](QDialog& d) {
        auto* ext = dynamic_cast<ExternalProgrammerDialog*>(&d);
        if (!ext) return static_cast<int>(QDialog::Rejected);
        ext->fill_from_settings();
        // An empty name falls back to the default one, which then appears in the message.
        ext->name_box().setText("");
        ext->accept_entries();
        return ext->result();
    };
    b.window->send_to_programmer();
    ASSERT_EQ(b.user.modal_dialogs.size(), 1u);
    EXPECT_EQ(b.user.messages, (std::vector<std::string>{"Unable to Run External Programmer"}));
    EXPECT_TRUE(b.launcher.starts.empty());

    b.window->choose_epic_programmer();
    // With no callback set, the dialog is recorded but nothing is entered, so the path stays
    // empty.
    b.user.on_modal = nullptr;
    b.window->send_to_programmer();
    EXPECT_EQ(b.user.modal_dialogs.back(), static_cast<QDialog*>(&b.window->epic_dialog()));
    EXPECT_EQ(b.user.messages.back(), "Unable to Run Epic");
}

TEST(MainWindowProgrammers, HelpPageOfTheInstallationFolder) {
    WindowBench b;
    b.window->open_syntax_help();
    EXPECT_EQ(b.user.messages, (std::vector<std::string>{
                                   "Unable to Find MV_VORN KIVO.HTM\r\nMake sure it's in the INC directory"}));
    // The file has a lower-case name while the message spells it in capitals; the path handed to
    // the launcher is the one on disk.
    const std::string help = b.install.dir.write("INC/mv_vorn kivo.htm", "<html></html>");
    b.window->open_syntax_help();
    EXPECT_EQ(b.launcher.documents, (std::vector<std::string>{help}));
    EXPECT_EQ(b.user.messages.size(), 1u);
    b.launcher.succeed = false;  // no browser: the opener fails
    b.window->open_syntax_help();
    EXPECT_EQ(b.user.messages.back(), "Unable to Run MV_VORN KIVO.HTM\r\nMake sure it's in the INC directory");
}

// The desktop's opener for real: a missing xdg-open, and one that fails (as it
// does without a browser), are both reported; one that works is not.
TEST(MainWindowProgrammers, TheSystemOpenerReportsAFailedOpen) {
    ensure_application();
    // Copied into a string before PATH is changed, because the pointer from getenv may not stay
    // valid after setenv.
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Runs one opener script, or none for a null pointer, and returns how many failures were
    // reported. PATH is cut down to the temporary folder, so the machine's own xdg-open cannot be
    // found; the scripts still run because they name /bin/sh in full.
    auto failures_of = [](const char* script) {
        TempDir dir{"kivo opener"};
        if (script) {
            const std::string opener = dir.write("xdg-open", script);
            // Without the right to execute, the script could not be started and a present opener
            // would look like a missing one.
            std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        }
        setenv("PATH", dir.path().c_str(), 1);
        // The opener ends by itself within moments; its end is seen from the
        // event loop. The count outlives this call: a late report cannot
        // reach a finished frame.
        auto failures = std::make_shared<int>(0);
        SystemLauncher launcher;
        launcher.open_document("/no/such/page.htm", [failures] { ++*failures; });
        // The loop below ends at the first failure or after 600 ms. The working opener takes the
        // full time, since only waiting can show that no report comes.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 600 && *failures == 0) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return *failures;
    };
    EXPECT_EQ(failures_of(nullptr), 1) << "no xdg-open";
    EXPECT_EQ(failures_of("#!/bin/sh\nexit 3\n"), 1) << "no browser";
    EXPECT_EQ(failures_of("#!/bin/sh\nexit 0\n"), 0);
    // PATH belongs to the whole process, so later tests need the old value back.
    setenv("PATH", old_path.c_str(), 1);
}

TEST(MainWindowDialogs, PathDialogsWriteTheirKeys) {
    WindowBench b;
    const std::string ini = b.install.settings_path();
    EpicPathDialog& epic = b.window->epic_dialog();
    b.user.open_files = {"/opt/epic/epic.exe"};
    epic.fill_from_settings();
    epic.browse();
    EXPECT_EQ(b.user.file_requests.back().title.toStdString(), "Find EPIC Directory");
    EXPECT_EQ(epic.path_box().text().toStdString(), "/opt/epic/epic.exe");
    EXPECT_EQ(ini_value(ini, "Epic", "Pathname"), "/opt/epic/epic.exe") << "written at once";
    epic.cancel_entries();
    EXPECT_EQ(b.window->settings().epic_path, "/opt/epic/epic.exe") << "Cancel after Browse keeps the path";

    ExternalProgrammerDialog& ext = b.window->ext_dialog();
    ext.fill_from_settings();
    EXPECT_EQ(ini_value(ini, "EXT_PROG", "Name"), "<missing>") << "filling the boxes writes nothing";
    // Text set in the box reaches the file at once, before any confirmation. After Cancel the
    // settings in memory have the old name again.
    ext.name_box().setText("Typed");
    EXPECT_EQ(ini_value(ini, "EXT_PROG", "Name"), "Typed");
    ext.cancel_entries();
    EXPECT_EQ(b.window->settings().ext_name, "External Programmer");
    ext.fill_from_settings();
    ext.name_box().setText("");
    ext.path_box().setText("/usr/bin/p");
    ext.command_line_box().setText("-a");
    ext.accept_entries();
    EXPECT_EQ(b.window->settings().ext_name, "External Programmer");
    EXPECT_EQ(b.window->settings().ext_path, "/usr/bin/p");
    EXPECT_EQ(b.window->settings().ext_cmd_line, "-a");
}

TEST(MainWindowListings, ToggleAndCloseBoxUncheckAndGeometryReachesTheFile) {
    WindowBench b;
    MainCommands& c = b.window->commands();
    b.window->toggle_asm_listing();
    EXPECT_TRUE(c.show_asm_window->isChecked());
    EXPECT_TRUE(b.window->asm_window().isVisible());
    // Closing hides the listing without destroying it, so the window can still be asked for its
    // state, and the menu mark follows.
    b.window->asm_window().close();
    EXPECT_FALSE(c.show_asm_window->isChecked());
    EXPECT_FALSE(b.window->asm_window().isVisible());
    b.window->toggle_hex_listing();
    // The new size goes into the settings in memory straight away; the file gets it at exit.
    b.window->hex_window().resize(250, 120);
    EXPECT_EQ(b.window->settings().hex_box_width, 250);
    b.window->exit_program();
    EXPECT_EQ(ini_value(b.install.settings_path(), "HexBox", "Width"), "250");
    EXPECT_EQ(ini_value(b.install.settings_path(), "HexBox", "Height"), "120");
}

// On a first start the listings open clear of the menu bar and the tool bar,
// and apart from each other; a stored position is kept.
TEST(MainWindowListings, FirstStartOpensThemClearOfTheMenus) {
    for (const bool stored : {false, true}) {
        WindowBench b(stored ? "[AsmBox]\r\nXpos=30\r\nYpos=20\r\n" : "");
        b.window->resize(780, 560);
        b.window->move(0, 0);
        b.window->show();
        // The window must be shown and its events handled before anything is measured, because the
        // bars have no final place and size until then.
        QApplication::processEvents();
        b.window->toggle_asm_listing();
        b.window->toggle_hex_listing();
        QApplication::processEvents();
        ListingWindow& asm_window = b.window->asm_window();
        ListingWindow& hex_window = b.window->hex_window();
        if (stored) {
            EXPECT_EQ(asm_window.pos(), QPoint(30, 20));
            continue;
        }
        const QWidget* bar = b.window->findChild<QToolBar*>("tool_bar");
        ASSERT_NE(bar, nullptr);
        // Takes the lower of the two bottom edges in screen coordinates, so the order in which the
        // bars are stacked does not matter.
        const int menus_bottom = std::max(b.window->menuBar()->mapToGlobal(QPoint(0, b.window->menuBar()->height())).y(),
                                          bar->mapToGlobal(QPoint(0, bar->height())).y());
        // The frame geometry includes the title bar, so that has to be clear of the bars too.
        for (ListingWindow* w : {&asm_window, &hex_window}) EXPECT_GE(w->frameGeometry().top(), menus_bottom);
        EXPECT_NE(asm_window.pos(), hex_window.pos()) << "one does not hide the other";
        EXPECT_EQ(b.window->settings().asm_box_xpos, asm_window.x()) << "the place is kept for the next start";
    }
}

// The HEX listing opens at its first record, however many records it holds.
TEST(MainWindowListings, HexListingShowsItsFirstRecord) {
    WindowBench b;
    b.window->toggle_hex_listing();
    // The first record is ":10000000" with 0 added, the ":100000000" of the last check. So many
    // lines overflow the view, and appending that followed the end would move the scroll bar away
    // from 0.
    for (int i = 0; i < 300; ++i) b.window->append_hex_listing(":10000000" + std::to_string(i));
    QApplication::processEvents();
    QPlainTextEdit& view = b.window->hex_window().view();
    EXPECT_EQ(view.document()->blockCount(), 300);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    EXPECT_EQ(view.document()->firstBlock().text().toStdString(), ":100000000");
}

// The file size limit of the process, lowered for one test: writes past it
// fail (EFBIG) as they do on a full disk.
struct FileSizeLimit {
    rlimit old{};
    explicit FileSizeLimit(rlim_t bytes) {
        // By default the signal for passing the limit ends the process; once it is ignored, the
        // write fails with an error instead. It stays ignored afterwards, as the destructor puts
        // back only the limit.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit low = old;
        // Only the soft limit is lowered. A process without special rights may raise it again up
        // to the hard limit, and the destructor relies on that.
        low.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &low);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
};

// A settings file that cannot be written is said once, and a write that
// fails half-way (a full disk) leaves the old file whole.
TEST(MainWindowSettings, AFailedWriteIsSaidOnceAndKeepsTheOldFile) {
    std::string big = "[Other]\r\n";
    // 400 lines of 25 to 27 bytes and the section line of 9 make 10699 bytes, well over the 4096
    // allowed below, so a whole write fails part way.
    for (int i = 0; i < 400; ++i) big += "Key" + std::to_string(i) + "=some value to keep\r\n";
    WindowBench b(big);
    const std::string before = read_file(b.install.settings_path());
    {
        // The block ends before the checks, because the limit holds for whatever file the process
        // writes, test reports included.
        FileSizeLimit full(4096);
        b.window->choose_epic_programmer();
        b.window->choose_builtin_programmer();
        b.window->exit_program();
    }
    EXPECT_EQ(b.user.messages, (std::vector<std::string>{"Unable to Save " + b.install.settings_path() +
                                                         "\r\nMake sure it's not Write Protected"}));
    EXPECT_EQ(read_file(b.install.settings_path()), before) << "nothing of the old file is lost";
    // A half-written file must not be left behind beside the settings.
    EXPECT_FALSE(std::filesystem::exists(b.install.settings_path() + ".new"));
    b.window->exit_program();
    // The last choice made while writing failed was the built-in programmer. It was kept in
    // memory, so this exit writes uni, and the keys of the Other section survive the rewrite.
    EXPECT_EQ(ini_value(b.install.settings_path(), "Programmer", "Type"), "uni") << "written once the disk has room";
    EXPECT_EQ(ini_value(b.install.settings_path(), "Other", "Key399"), "some value to keep");
}

}  // namespace
}  // namespace kivo::test
