/*
 * Passes statements between their users and the kept list: Prepare takes one out, GiveBack puts it
 * at the front, and Close finalizes what is left there.
 */
#include "platform/dao/StatementCache.h"

#include <sqlite3.h>

StatementCache::~StatementCache() {
    Close();
}

SqliteStatement StatementCache::Prepare(const QString &sql) {
    const QByteArray text = sql.toUtf8();
    for (auto kept = m_kept.begin(); kept != m_kept.end(); ++kept) {
        if (kept->sql == text) {
            sqlite3_stmt *statement = kept->statement;
            // Off the list while in use, so two users of the same text never share one statement.
            m_kept.erase(kept);
            return SqliteStatement(m_db, statement, shared_from_this());
        }
    }
    SqliteStatement fresh(m_db, sql);
    if (!m_closed)
        fresh.ComeBackTo(shared_from_this());
    return fresh;
}

void StatementCache::GiveBack(sqlite3_stmt *statement) {
    if (m_closed) {
        sqlite3_finalize(statement);
        return;
    }
    // reset only repeats the last step's error, which the step has already thrown.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    m_kept.push_front({QByteArray(sqlite3_sql(statement)), statement});
    // The 65th kept statement pushes out the one given back longest ago.
    if (m_kept.size() > kCapacity) {
        sqlite3_finalize(m_kept.back().statement);
        m_kept.pop_back();
    }
}

void StatementCache::Close() {
    for (const Kept &kept : m_kept)
        sqlite3_finalize(kept.statement);
    m_kept.clear();
    m_closed = true;
}
