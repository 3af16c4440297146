/*
 * Opens a private connection and starts a write transaction with nothing in it; the destructor
 * rolls it back, which frees the lock, and closes the connection.
 */
#include "platform/dao/SqliteWriteHold.h"

#include "platform/dao/CDaoException.h"

#include <QFile>

#include <sqlite3.h>

namespace {
// As long as the program's own connections wait for a writer to finish.
constexpr int kWriterWaitMs = 3000;
} // namespace

SqliteWriteHold::SqliteWriteHold(const QString &path) {
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_busy_timeout(m_db, kWriterWaitMs);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return;
    // The message belongs to the handle, so it is copied before the close. The handle is closed
    // here because no destructor runs when the constructor throws.
    const QString reason = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    throw CDaoException(
        QStringLiteral("The database '%1' is being changed by another program: %2.").arg(path, reason),
        daoErrInUse);
}

SqliteWriteHold::~SqliteWriteHold() {
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}
