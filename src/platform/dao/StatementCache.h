// The prepared statements a connection has finished with, kept to be handed out again for the same
// text: preparing is most of what opening a recordset or booking one stock change costs. A statement
// is kept reset and unbound, so it holds no lock. One the schema changed under is prepared again by
// the engine when it next runs; until then it describes its columns as they were (see
// SqliteStatement::Describe).
#pragma once

#include "platform/dao/SqliteStatement.h"

#include <QByteArray>
#include <QString>

#include <list>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

class StatementCache : public std::enable_shared_from_this<StatementCache> {
public:
    static constexpr size_t kCapacity = 64;

    explicit StatementCache(sqlite3 *db) : m_db(db) {}
    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // A kept statement for the text, else one prepared now; either comes back here when its owner is done.
    SqliteStatement Prepare(const QString &sql);
    void GiveBack(sqlite3_stmt *statement);
    // Before the connection closes: every statement is finalized, and every one given back after.
    void Close();
    size_t KeptCount() const { return m_kept.size(); }

private:
    struct Kept {
        QByteArray sql;
        sqlite3_stmt *statement;
    };

    sqlite3 *m_db;
    bool m_closed = false;
    // Most recently given back first.
    std::list<Kept> m_kept;
};
