// What the window tests share: the Qt application (offscreen), a scripted user
// (answers, file choices and modal dialogs given in advance, messages recorded),
// a launcher that records what it would start, and a main window on a fresh
// installation folder with its own settings file.
#pragma once

#include <QDialog>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ide/window/launcher.h"
#include "ide/window/main_window.h"
#include "ide/window/user_interface.h"
#include "tests/ide/sim_adapter.h"
#include "tests/ide/sim_clock.h"
#include "tests/support/temp_dir.h"

namespace kivo::test {

// The Qt application of the test program, made on first use.
void ensure_application();

class ScriptedUser : public UserInterface {
public:
    std::vector<std::string> messages;   // every message box text, in order
    std::vector<std::string> questions;  // every question text
    std::deque<Answer> answers;          // the next answers (no when none is left)
    std::deque<std::string> open_files;  // the next open-dialog choices ("" cancels; cancel when none)
    std::deque<std::string> save_files;
    std::vector<FileDialogRequest> file_requests;
    std::vector<QDialog*> modal_dialogs;          // dialogs shown modally
    std::function<int(QDialog&)> on_modal;        // what the user does in one (Rejected when not set)
    std::vector<int> exits;                        // exit_process calls

    void show_message(QWidget*, const QString& text) override { messages.push_back(text.toStdString()); }
    Answer ask(QWidget*, const QString&, const QString& text, bool) override {
        questions.push_back(text.toStdString());
        if (answers.empty()) return Answer::no;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    QString choose_open_file(QWidget*, const FileDialogRequest& r) override { return next(open_files, r); }
    QString choose_save_file(QWidget*, const FileDialogRequest& r) override { return next(save_files, r); }
    int run_modal(QDialog& dialog) override {
        modal_dialogs.push_back(&dialog);
        return on_modal ? on_modal(dialog) : QDialog::Rejected;
    }
    void exit_process(int code) override { exits.push_back(code); }

private:
    QString next(std::deque<std::string>& queue, const FileDialogRequest& r) {
        file_requests.push_back(r);
        if (queue.empty()) return {};
        const std::string s = queue.front();
        queue.pop_front();
        return QString::fromStdString(s);
    }
};

class RecordingLauncher : public ProgramLauncher {
public:
    struct Start {
        std::string program;
        std::vector<std::string> args;
    };
    std::vector<Start> starts;
    std::vector<std::string> documents;
    bool succeed = true;

    bool start(const std::string& program, const std::vector<std::string>& args) override {
        starts.push_back({program, args});
        return succeed;
    }
    void open_document(const std::string& path, std::function<void()> on_failure) override {
        documents.push_back(path);
        if (!succeed) on_failure();
    }
};

// An installation folder: INC with the 16F84 and 16F877 device files and,
// unless without_settings, an INC/Morvel.ini holding settings_text.
struct Installation {
    TempDir dir{"kivo window"};
    explicit Installation(const std::string& settings_text = "", bool without_settings = false);
    std::string settings_path() const { return dir.file("INC/Morvel.ini"); }
};

struct WindowBench {
    Installation install;
    ScriptedUser user;
    RecordingLauncher launcher;
    SimulatedClock clock;
    SimulatedAdapter adapter;
    std::vector<int> opened_ports;     // port items the programmer opened
    bool port_available = true;
    std::unique_ptr<MainWindow> window;

    explicit WindowBench(const std::string& settings_text = "", bool without_settings = false);
    // Writes a source file into the installation folder and opens it through File, Open.
    std::string open_source(const std::string& name, const std::string& text);
};

}  // namespace kivo::test
