#include "platform/dao/CDaoWorkspace.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/DatabaseFile.h"
#include "platform/dao/DatabaseLock.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

void CDaoWorkspace::CompactDatabase(const QString &source, const QString &destination, const QString &, int,
                                    const QString &connect) {
    if (QFileInfo::exists(destination))
        throw CDaoException(
            QStringLiteral("The database '%1' already exists; the compacted copy needs a new name.")
                .arg(destination),
            daoErrAlreadyExists);
    // Held exclusively and read only: nobody changes the source while it is copied, and neither do we.
    DaoConnection connection(source, true, true);
    connection.CheckPassword(connect);
    const QString partial = QStringLiteral("%1.%2.compacting").arg(destination).arg(::getpid());
    QFile::remove(partial);
    try {
        SqliteStatement vacuum = connection.Prepare(QStringLiteral("VACUUM INTO ?1"));
        vacuum.BindText(1, partial);
        vacuum.Run();
        DatabaseFile::MoveIntoPlace(partial, destination);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}

void CDaoWorkspace::ReplaceDatabase(const QString &compacted, const QString &original) {
    // Only a complete database of ours may take the original's place.
    DaoConnection{compacted, true, true};
    DatabaseLock lock;
    switch (lock.Acquire(original, true)) {
    case DatabaseLock::Result::Locked:
        break;
    case DatabaseLock::Result::NoLockFile:
        throw CDaoException(
            QStringLiteral("The database '%1' cannot be replaced: its folder is read-only.").arg(original),
            daoErrReadOnly);
    default:
        throw CDaoException(
            QStringLiteral("The database '%1' is in use by another user, so it cannot be replaced "
                           "by its compacted copy.")
                .arg(original),
            daoErrInUse);
    }
    DatabaseFile::RenameOver(compacted, original);
}
