#include "platform/dao/CDaoWorkspace.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/DatabaseFile.h"
#include "platform/dao/DatabaseLock.h"
#include "platform/dao/DesignFaultSeam.h"
#include "platform/dao/SqliteWriteHold.h"

#include <QFile>
#include <QFileInfo>

namespace {

// VACUUM INTO copy, an empty file made for it; nothing is left of the copy when it fails.
void CopyInto(DaoConnection &source, const QString &copy) {
    try {
        SqliteStatement vacuum = source.Prepare(QStringLiteral("VACUUM INTO ?1"));
        vacuum.BindText(1, copy);
        vacuum.Run();
    } catch (...) {
        DatabaseFile::RemoveCompactionCopy(copy);
        throw;
    }
}

void RefuseDamaged(const DaoConnection &source) {
    const QString damage = source.DamageFound();
    if (!damage.isEmpty())
        throw CDaoException(
            QStringLiteral("The database file '%1' is damaged, so it was not compacted. Copy its data "
                           "out or restore it from a backup. The check found:\n%2")
                .arg(source.Path(), damage),
            daoErrCorrupt);
}

} // namespace

void CDaoWorkspace::CompactDatabase(const QString &source, const QString &destination, const QString &, int,
                                    const QString &connect) {
    if (QFileInfo::exists(destination))
        throw CDaoException(
            QStringLiteral("The database '%1' already exists; the compacted copy needs a new name.")
                .arg(destination),
            daoErrAlreadyExists);
    // Held exclusively and read only: nobody changes the source while it is copied, and neither do we.
    DaoConnection connection(source, true, true, DaoConnection::Tuning::Copy);
    connection.CheckPassword(connect);
    const QString copy = DatabaseFile::CreateCompactionCopy(source, destination);
    CopyInto(connection, copy);
    try {
        DatabaseFile::MoveIntoPlace(copy, destination);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
}

void CDaoWorkspace::ReplaceDatabase(const QString &compacted, const QString &original) {
    // Only a complete database of ours may take the original's place: opening it checks that.
    { const DaoConnection check(compacted, true, true); }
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

void CDaoWorkspace::CompactInPlace(const QString &path, const QString &connect) {
    // Opened for writing although only read: a file or folder that cannot be written is not replaced.
    DaoConnection source(path, true, false, DaoConnection::Tuning::Copy);
    source.CheckPassword(connect);
    DatabaseFile::RemoveStaleCompactionCopies(path);
    RefuseDamaged(source);
    // Other SQLite clients do not know the lock file: they commit nothing while the write lock is held,
    // and the change counter tells whether one committed all the same (or before the hold began).
    const SqliteWriteHold hold(path);
    const DataStamp before = source.Stamp();
    DatabaseFile::RemoveLeftoverJournal(path);
    const QString copy = DatabaseFile::CreateCompactionCopy(path, path);
    CopyInto(source, copy);
    try {
        DesignFaultSeam::Reach(QStringLiteral("rename compacted copy"));
        if (!(source.Stamp() == before))
            throw CDaoException(
                QStringLiteral("The database '%1' was changed by another program while it was compacted, "
                               "so it was left as it was.")
                    .arg(path),
                daoErrInUse);
        DatabaseFile::RenameOver(copy, path);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
}
