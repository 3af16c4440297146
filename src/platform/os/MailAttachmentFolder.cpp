#include "platform/os/MailAttachmentFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

bool MakePrivateFolder(const QString &path) {
    return QDir().mkpath(path) && QFile::setPermissions(path, kOwnerOnly);
}

// A link is removed itself, never what it points to.
bool RemoveEntry(const QFileInfo &entry) {
    if (entry.isDir() && !entry.isSymLink())
        return QDir(entry.filePath()).removeRecursively();
    return QFile::remove(entry.filePath());
}

} // namespace

QString MailAttachmentFolder::Path() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/mail");
}

QString MailAttachmentFolder::NewSendFolder() {
    if (!MakePrivateFolder(Path()))
        return QString();
    QTemporaryDir folder(Path() + QStringLiteral("/XXXXXX"));
    if (!folder.isValid())
        return QString();
    folder.setAutoRemove(false);
    return folder.path();
}

void MailAttachmentFolder::RemoveExpired(const QDateTime &now) {
    const QDateTime expired = now.addSecs(-kKeptForSecs);
    const QFileInfoList entries =
        QDir(Path()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.lastModified() < expired && !RemoveEntry(entry))
            qWarning("An old mail attachment could not be removed: %s", qUtf8Printable(entry.filePath()));
    }
}
