#include "platform/os/MailClient.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <mutex>

namespace {

const QString kHandOffName = QStringLiteral("xdg-email hand-off");

// Run as the application object goes, while the event loop that a process object's notifiers belong to
// still stands: left to the application's last teardown, a running one is killed there after that loop
// is gone. Ending xdg-email neither reports a failure nor ends the mail client it started.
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

QString FindMailClient() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

QStringList MailClientArguments(const MailMessage &message) {
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), message.subject};
    if (!message.body.isEmpty())
        arguments << QStringLiteral("--body") << message.body;
    if (!message.attachment.isEmpty())
        arguments << QStringLiteral("--attach") << message.attachment;
    // A mailto address, so that a recipient can never be read as an option.
    const QString recipient = message.recipient.trimmed();
    if (!recipient.isEmpty())
        arguments << QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(recipient, "@"));
    return arguments;
}

bool StartMailClient(const MailMessage &message, const std::function<void()> &failed) {
    const QString program = FindMailClient();
    if (program.isEmpty())
        return false;
    static std::once_flag endsWithTheApplication;
    std::call_once(endsWithTheApplication, [] { qAddPostRoutine(EndHandOffs); });
    // Owned by the application, so that it outlives the command; its output goes where ours goes and
    // it reads nothing, so no pipe of ours can hold the mail client up.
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
    process->start(program, MailClientArguments(message));
    if (process->waitForStarted())
        return true;
    delete process;
    return false;
}
