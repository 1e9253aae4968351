#include "ide/window/launcher.h"

#include <QProcess>

#include <memory>

#include "platform/process.h"

namespace kivo {

bool SystemLauncher::start(const std::string& program, const std::vector<std::string>& args) {
    return start_detached(program, args);
}

void SystemLauncher::open_document(const std::string& path, std::function<void()> on_failure) {
    // xdg-open ends once it has handed the document on; its exit status says
    // whether that worked, so it is watched rather than started detached.
    auto* opener = new QProcess;
    opener->setProgram("xdg-open");
    opener->setArguments({QString::fromStdString(path)});
    opener->setStandardInputFile(QProcess::nullDevice());
    // A browser run by the opener may write for as long as it runs: its output
    // goes where the program's own goes rather than into memory.
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    auto failed = std::make_shared<std::function<void()>>(std::move(on_failure));
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, failed](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        if (*failed) (*failed)();
        opener->deleteLater();
    });
    QObject::connect(opener, &QProcess::finished, opener, [opener, failed](int code, QProcess::ExitStatus status) {
        if ((status != QProcess::NormalExit || code != 0) && *failed) (*failed)();
        opener->deleteLater();
    });
    opener->start();
}

}  // namespace kivo
