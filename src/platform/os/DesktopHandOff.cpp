#include "platform/os/DesktopHandOff.h"

#include <QCoreApplication>
#include <QProcess>

#include <mutex>
#include <vector>

namespace {

const QString kHandOffName = QStringLiteral("desktop hand-off");

// Run as the application object goes, while the process objects still stand: one that is destroyed kills
// its program, and xdg-email may still be handing a message over, or run the mail client that reads the
// attachment later. They are kept, never destroyed, and the helpers run on after the program.
void LetHandOffsGo() {
    static auto *const kept = new std::vector<QProcess *>;
    for (QProcess *process :
         QCoreApplication::instance()->findChildren<QProcess *>(kHandOffName, Qt::FindDirectChildrenOnly)) {
        process->disconnect();
        process->setParent(nullptr);
        kept->push_back(process);
    }
}

} // namespace

bool StartDesktopHandOff(const QString &program, const QStringList &arguments,
                         const std::function<void()> &failed) {
    static std::once_flag endsWithTheApplication;
    std::call_once(endsWithTheApplication, [] { qAddPostRoutine(LetHandOffsGo); });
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
