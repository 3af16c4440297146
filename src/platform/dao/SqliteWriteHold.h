// Holds a database's write lock (SQLite's RESERVED lock) through a connection of its own: other SQLite
// clients, which know nothing of the program's lock file, read on but commit nothing while it is held.
#pragma once

#include <QString>

struct sqlite3;

class SqliteWriteHold {
public:
    // Throws daoErrInUse when another client is writing to the database and does not finish soon.
    explicit SqliteWriteHold(const QString &path);
    ~SqliteWriteHold();
    SqliteWriteHold(const SqliteWriteHold &) = delete;
    SqliteWriteHold &operator=(const SqliteWriteHold &) = delete;

private:
    sqlite3 *m_db = nullptr;
};
