/*
 * Builds an argument list for xdg-email from a message and starts the program with it. Empty
 * optional parts are left out, options and all.
 */
#include "platform/os/MailClient.h"

#include "platform/os/DesktopHandOff.h"

#include <QStandardPaths>
#include <QUrl>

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
    // Escaping turns "?" into %3F and "," into %2C, so the text stays one recipient; "@" is kept
    // readable.
    if (!recipient.isEmpty())
        arguments << QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(recipient, "@"));
    return arguments;
}

bool StartMailClient(const MailMessage &message, const std::function<void()> &failed) {
    const QString program = FindMailClient();
    // The arguments are built and the hand-off started only once the program has been found.
    return !program.isEmpty() && StartDesktopHandOff(program, MailClientArguments(message), failed);
}
