#include "platform/dao/CDaoWorkspace.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/DatabaseFile.h"
#include "platform/dao/DatabaseLock.h"
#include "platform/dao/DesignFaultSeam.h"
#include "platform/dao/PageCheck.h"
#include "platform/dao/RowidTally.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/SqliteWriteHold.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <optional>

namespace {

// How often a wait for another program's exclusive hold looks again.
constexpr int kHoldPollMs = 50;

// The file a compaction writes: removed, with the journal the engine may have made beside it, unless
// it was dismissed on taking its place.
class CompactionCopy {
public:
    CompactionCopy(const QString &source, const QString &destination)
        : m_path(DatabaseFile::CreateCompactionCopy(source, destination)) {}
    ~CompactionCopy() {
        if (!m_dismissed)
            DatabaseFile::RemoveCompactionCopy(m_path);
    }
    CompactionCopy(const CompactionCopy &) = delete;
    CompactionCopy &operator=(const CompactionCopy &) = delete;

    const QString &Path() const { return m_path; }
    void Dismiss() { m_dismissed = true; }

private:
    QString m_path;
    bool m_dismissed = false;
};

// VACUUM INTO copy, an empty file made for it.
void CopyInto(DaoConnection &source, const CompactionCopy &copy) {
    SqliteStatement vacuum = source.Prepare(QStringLiteral("VACUUM INTO ?1"));
    vacuum.BindText(1, copy.Path());
    vacuum.Run();
}

// Throws when damage was found: a damaged database is never compacted, whatever else failed.
void RefuseDamaged(const QString &path, const QString &damage) {
    if (!damage.isEmpty())
        throw CDaoException(
            QStringLiteral("The database file '%1' is damaged, so it was not compacted. Copy its data "
                           "out or restore it from a backup. The check found:\n%2")
                .arg(path, damage),
            daoErrCorrupt);
}

// The write lock, with no leftover journal beside the file; when either cannot be had, a damaged file
// is still told as damaged.
void HoldStill(const DaoConnection &source, std::optional<SqliteWriteHold> &hold) {
    try {
        hold.emplace(source.Path());
        DatabaseFile::RemoveLeftoverJournal(source.Path());
    } catch (...) {
        RefuseDamaged(source.Path(), source.DamageFound());
        throw;
    }
}

// The compacted copy, made while check reads the same file; its findings come before any failure of
// the copy's own.
void MakeCopy(DaoConnection &source, PageCheck &check, std::optional<CompactionCopy> &copy) {
    try {
        copy.emplace(source.Path(), source.Path());
        CopyInto(source, *copy);
    } catch (...) {
        RefuseDamaged(source.Path(), check.Damage());
        throw;
    }
}

// The copy attached to the connection that wrote it, for the time of one read.
class AttachedCopy {
public:
    AttachedCopy(const DaoConnection &connection, const CompactionCopy &copy) : m_connection(connection) {
        SqliteStatement attach =
            connection.Prepare(QStringLiteral("ATTACH ?1 AS %1").arg(QLatin1String(kSchema)));
        attach.BindText(1, copy.Path());
        attach.Run();
        // It is read once, as the source was: the engine's default cache would only add to the memory.
        connection.Exec(QStringLiteral("PRAGMA %1.cache_size = -64").arg(QLatin1String(kSchema)));
    }
    ~AttachedCopy() {
        try {
            m_connection.Exec(QStringLiteral("DETACH %1").arg(QLatin1String(kSchema)));
        } catch (const CDaoException &) {
            // Left attached, the copy is let go when the connection closes as the compaction ends.
        }
    }
    AttachedCopy(const AttachedCopy &) = delete;
    AttachedCopy &operator=(const AttachedCopy &) = delete;

    static constexpr const char *kSchema = "compacted";

private:
    const DaoConnection &m_connection;
};

// Throws unless the copy holds every table's rows under the rowids the source gave them: the stock
// ledger and the grids find order lines and records by rowid.
void RefuseRenumbered(const DaoConnection &source, const CompactionCopy &copy, const RowidTally &kept) {
    DesignFaultSeam::Reach(QStringLiteral("check compacted copy"));
    QStringList changed;
    {
        const AttachedCopy attached(source, copy);
        changed =
            RowidTally::Read(source.Handle(), QLatin1String(AttachedCopy::kSchema)).TablesDifferingFrom(kept);
    }
    if (!changed.isEmpty())
        throw CDaoException(
            QStringLiteral("The database '%1' was not compacted: the compacted copy did not keep the record "
                           "numbers of the table(s) %2, by which the program finds records and order lines. "
                           "The original database was kept as it was and is opened.")
                .arg(source.Path(), changed.join(QStringLiteral(", "))),
            daoErrRowidsChanged);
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
    CompactionCopy copy(source, destination);
    CopyInto(connection, copy);
    DatabaseFile::MoveIntoPlace(copy.Path(), destination);
    copy.Dismiss();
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
    // Other SQLite clients do not know the lock file: they commit nothing while the write lock is held,
    // and the change counter tells whether one committed all the same (or before the hold began).
    std::optional<SqliteWriteHold> hold;
    HoldStill(source, hold);
    const DataStamp before = source.Stamp();
    // The file stands still from here: its pages are checked on a thread of their own while the copy
    // is made, and the copy takes the file's place only when they are sound.
    PageCheck check(path);
    std::optional<CompactionCopy> copy;
    MakeCopy(source, check, copy);
    RefuseDamaged(path, check.Damage());
    RefuseRenumbered(source, *copy, check.Rowids());
    DesignFaultSeam::Reach(QStringLiteral("rename compacted copy"));
    if (!(source.Stamp() == before))
        throw CDaoException(
            QStringLiteral("The database '%1' was changed by another program while it was compacted, "
                           "so it was left as it was.")
                .arg(path),
            daoErrInUse);
    DatabaseFile::RenameOver(copy->Path(), path);
    copy->Dismiss();
}

bool CDaoWorkspace::WaitWhileHeldExclusively(const QString &path, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        {
            DatabaseLock probe;
            if (probe.Acquire(path, false) != DatabaseLock::Result::HeldExclusively)
                return true;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kHoldPollMs);
    }
}
