/*
 * Turns an engine result into a thrown CDaoException that carries wording for the user, a DAO
 * error code and the engine's own code and message. ThrowSqliteError is the way in: it deals with
 * a moved file first and otherwise lets DescribeSqliteError choose the wording. It reads the error
 * from the connection, so it must be called before another call on that connection replaces the
 * error.
 */
#include "platform/dao/SqliteError.h"

#include "platform/dao/CDaoException.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace {

// Returns the first group of the first match. An empty result means that no name was found, and
// DescribeSqliteError then tries its next case.
QString Captured(const QString &message, const char *pattern) {
    const QRegularExpressionMatch match = QRegularExpression(QLatin1String(pattern)).match(message);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString FieldOfConstraint(const QString &message) {
    // "UNIQUE constraint failed: Table.Field, Table.Other"
    QString fields = Captured(message, R"(constraint failed: (.*)$)");
    // "UNIQUE constraint failed: T.A, T.B" gives A and B, joined as A', 'B. The caller's message
    // puts the outer quotes around that, so the user reads 'A', 'B'.
    QStringList names;
    for (const QString &qualified : fields.split(QStringLiteral(", "), Qt::SkipEmptyParts))
        names << qualified.section(QLatin1Char('.'), -1);
    return names.join(QStringLiteral("', '"));
}

} // namespace

QString DescribeSqliteError(int resultCode, const QString &message, long *errorCode) {
    // The low eight bits of an extended code are its primary code: SQLITE_BUSY_SNAPSHOT, 517,
    // gives 5, SQLITE_BUSY. The switch below thus covers the extended variants as well.
    const int primary = resultCode & 0xff;
    *errorCode = daoErrEngine;
    // The full code is compared because the primary SQLITE_CONSTRAINT also stands for failed
    // checks and foreign keys. Those have no case in the switch and come out with the engine's own
    // message.
    if (resultCode == SQLITE_CONSTRAINT_UNIQUE || resultCode == SQLITE_CONSTRAINT_PRIMARYKEY) {
        *errorCode = daoErrDuplicateKey;
        return QStringLiteral("The record cannot be saved: the value of '%1' is already used by another "
                              "record, and this field's values must be unique.")
            .arg(FieldOfConstraint(message));
    }
    if (resultCode == SQLITE_CONSTRAINT_NOTNULL) {
        *errorCode = daoErrRequired;
        return QStringLiteral("The field '%1' cannot contain a Null value.").arg(FieldOfConstraint(message));
    }
    // A missing table or field has the same code as a plain syntax error, so only the message
    // tells them apart. Both tests must come before the switch, whose SQLITE_ERROR case would
    // answer with the general wording. "no such table: main.Stock" names Stock.
    if (const QString table = Captured(message, R"(no such table: (?:main\.)?(.*)$)"); !table.isEmpty()) {
        *errorCode = daoErrTableNotFound;
        return QStringLiteral("The table '%1' cannot be found. Make sure it exists and that its name is "
                              "spelled correctly.")
            .arg(table);
    }
    if (const QString column = Captured(message, R"(no such column: (.*)$)"); !column.isEmpty()) {
        *errorCode = daoErrSyntax;
        return QStringLiteral("The field '%1' cannot be found. Make sure it exists and that its name is "
                              "spelled correctly.")
            .arg(column);
    }
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        *errorCode = daoErrInUse;
        return QStringLiteral("The database is locked by another user's change. Try again in a moment.");
    case SQLITE_READONLY:
        *errorCode = daoErrReadOnly;
        return QStringLiteral("The database is read-only; it cannot be changed.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        *errorCode = daoErrCorrupt;
        return QStringLiteral("The database file is damaged. Restore it from a backup.");
    // This case and the next two keep daoErrEngine, set at the top.
    case SQLITE_FULL:
        return QStringLiteral("The disk is full. Free some space and try again.");
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return QStringLiteral("The database file cannot be read or written (%1).").arg(message);
    case SQLITE_ERROR:
        *errorCode = daoErrSyntax;
        return QStringLiteral("The SQL statement cannot be run: %1.").arg(message);
    default:
        return message;
    }
}

void ThrowDatabaseMoved(const QString &path) {
    throw CDaoException(QStringLiteral("The database file '%1' has been moved, renamed, replaced or deleted "
                                       "since it was opened, so nothing was written to it. The database "
                                       "must be opened again.")
                            .arg(path),
                        daoErrDatabaseMoved);
}

bool HasMoved(sqlite3 *db) {
    // When the file layer does not support this question the call does not return SQLITE_OK, and
    // the file counts as not moved.
    int moved = 0;
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved;
}

void ThrowSqliteError(sqlite3 *db, int resultCode) {
    // With a connection its extended code replaces the one passed in, as it tells more. Without
    // one, resultCode is all there is, and the message comes from the engine's general text for
    // it.
    const int extended = db ? sqlite3_extended_errcode(db) : resultCode;
    // The engine's own refusal to start a journal for a file whose name now leads elsewhere.
    if (db && extended == SQLITE_READONLY_DBMOVED)
        ThrowDatabaseMoved(QString::fromUtf8(sqlite3_db_filename(db, "main")));
    // The connection's look at the file while it writes stopped the statement. The engine rolled back a
    // writing statement's transaction itself; one a read stopped goes here, so that its journal leaves
    // the path before another program opening the file there can roll it into that file.
    if (db && extended == SQLITE_INTERRUPT && HasMoved(db)) {
        // Outside autocommit a transaction is still open. The rollback's own result is not looked
        // at, since the moved file is the error to report either way.
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        ThrowDatabaseMoved(QString::fromUtf8(sqlite3_db_filename(db, "main")));
    }
    // The text is copied into a QString, because the engine's buffer may change with the next call
    // on the connection.
    const QString message =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(resultCode));
    long errorCode = 0;
    const QString description = DescribeSqliteError(extended, message, &errorCode);
    CDaoException error(description, errorCode);
    error.SetEngineError(extended, message);
    throw error;
}
