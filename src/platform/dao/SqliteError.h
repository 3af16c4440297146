// Turns an SQLite failure into a CDaoException whose description a user can act on.
#pragma once

#include <QString>

struct sqlite3;

[[noreturn]] void ThrowSqliteError(sqlite3 *db, int resultCode);
// The file at path is no longer the one the connection opened: it was moved, renamed, replaced or
// deleted meanwhile.
[[noreturn]] void ThrowDatabaseMoved(const QString &path);
// Whether the path of db's main file no longer names the file it has open (one stat).
bool HasMoved(sqlite3 *db);
// The description and DAO error code for an engine result and message.
QString DescribeSqliteError(int resultCode, const QString &message, long *errorCode);
