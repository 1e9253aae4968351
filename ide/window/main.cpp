// The window program: creates the windows once and runs the message loop until
// the main window ends the process. The installation folder is found from the
// program's own path, so it may be started from any folder; the process's
// arguments are not used.
#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <memory>
#include <string>

#include "ide/window/launcher.h"
#include "ide/window/main_window.h"
#include "ide/window/user_interface.h"
#include "platform/file_paths.h"
#include "platform/installation_folder.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(kivo::kApplicationTitle);
    try {
        const std::string own_path = kivo::executable_path();
        const std::string install_dir = kivo::installation_folder_of(own_path.empty() ? std::string(argv[0]) : own_path);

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
