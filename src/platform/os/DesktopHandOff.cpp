#include "platform/os/DesktopHandOff.h"

#include <QCoreApplication>
#include <QProcess>

#include <mutex>

namespace {

const QString kHandOffName = QStringLiteral("desktop hand-off");

// Run as the application object goes, while the event loop that a process object's notifiers belong to
// still stands: left to the application's last teardown, a running one is killed there after that loop
// is gone. Ending the helper neither reports a failure nor ends the program it started.
void EndHandOffs() {
    for (QProcess *process :
         QCoreApplication::instance()->findChildren<QProcess *>(kHandOffName, Qt::FindDirectChildrenOnly)) {
        process->disconnect();
        process->kill();
        process->waitForFinished();
        delete process;
    }
}

} // namespace

bool StartDesktopHandOff(const QString &program, const QStringList &arguments,
                         const std::function<void()> &failed) {
    static std::once_flag endsWithTheApplication;
    std::call_once(endsWithTheApplication, [] { qAddPostRoutine(EndHandOffs); });
    // Owned by the application, so that it outlives the command; its output goes where ours goes and
    // it reads nothing, so no pipe of ours can hold the helper up.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setObjectName(kHandOffName);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || exitCode != 0)
                             failed();
                     });
    process->start(program, arguments);
    if (process->waitForStarted())
        return true;
    delete process;
    return false;
}
