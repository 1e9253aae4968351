/*
 * Builds the surroundings in which tests run the main window: a temporary install folder with
 * device files and settings, and the bench's own user, launcher, clock and adapter. The
 * WindowBench constructor makes sure the application object exists, passes these parts to
 * MainWindow as services and then creates the window. After that, open_source() writes a source
 * file and has the window open it.
 */
#include "tests/ide/window/window_bench.h"

#include <QApplication>

#include <filesystem>

namespace kivo::test {

void ensure_application() {
    if (QApplication::instance() != nullptr) return;
    // QApplication keeps a reference to argc and uses argv for its whole life, so both are static.
    static int argc = 1;
    static char name[] = "test_window";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit, input devices that key events created would
    // otherwise be deleted after the lists that hold them.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

Installation::Installation(const std::string& settings_text, bool without_settings) {
    std::filesystem::create_directories(dir.file("INC"));
    for (const char* device : {"P16F84.inf", "P16F84.lmv", "P16F877.inf", "P16F877.lmv"})
        std::filesystem::copy_file(std::string(KIVO_SOURCE_DIR) + "/inc/" + device, dir.file(std::string("INC/") + device));
    // Without settings the file is absent, which differs from an empty file.
    if (!without_settings) dir.write("INC/Morvel.ini", settings_text);
}

WindowBench::WindowBench(const std::string& settings_text, bool without_settings)
    : install(settings_text, without_settings) {
    ensure_application();
    MainWindowServices s;
    s.install_dir = install.dir.path();
    s.ui = &user;
    s.launcher = &launcher;
    s.clock = &clock;
    s.port_opener = [this](int item, std::string& error) -> ParallelPort* {
        opened_ports.push_back(item);
        if (!port_available) {
            error = "Unable to open /dev/parport" + std::to_string(item) + ": No such file or directory";
            return nullptr;
        }
        return &adapter;
    };
    s.style_store_key = "kivo-window-test-styles";
    window = std::make_unique<MainWindow>(std::move(s));
}

std::string WindowBench::open_source(const std::string& name, const std::string& text) {
    const std::string path = install.dir.write(name, text);
    // The path must be queued before open_file() asks the user for one.
    user.open_files.push_back(path);
    window->open_file();
    return path;
}

}  // namespace kivo::test
