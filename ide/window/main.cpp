// The window program: creates the windows once and runs the message loop until
// the main window ends the process. The installation folder is the current
// folder at start-up; the process's arguments are not used.
#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "ide/window/launcher.h"
#include "ide/window/main_window.h"
#include "ide/window/user_interface.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(kivo::kApplicationTitle);
    try {

        std::error_code ec;
        const std::string install_dir = std::filesystem::current_path(ec).string();

        kivo::QtUserInterface ui;
        kivo::SystemLauncher launcher;
        kivo::SystemClock clock;
        auto ports = std::make_shared<kivo::PpdevPortOpener>();
        kivo::MainWindowServices services;
        services.install_dir = install_dir;
        services.ui = &ui;
        services.launcher = &launcher;
        services.clock = &clock;
        services.port_opener = [ports](int item, std::string& error) { return ports->open(item, error); };

        kivo::MainWindow window(services);
        window.showMaximized();
        app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, kivo::kApplicationTitle, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, kivo::kApplicationTitle, "Unknown error");
    }
    return 0;
}
