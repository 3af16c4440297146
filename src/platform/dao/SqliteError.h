// Turns an SQLite failure into a CDaoException whose description a user can act on.
#pragma once

#include <QString>

struct sqlite3;

[[noreturn]] void ThrowSqliteError(sqlite3 *db, int resultCode);
// The description and DAO error code for an engine result and message.
QString DescribeSqliteError(int resultCode, const QString &message, long *errorCode);
