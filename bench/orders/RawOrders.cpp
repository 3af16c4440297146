/*
 * Runs plain SQLite statements over one connection, without the program's own database layer.
 * Errors in opening, preparing or Exec print to stderr and end the process with code 2, so callers
 * check no results. Statements from Prepare belong to the caller; Keyset, KeysetLookup and Value
 * finalize their own.
 */
#include "RawOrders.h"

#include "RawKeyset.h"

#include <cstdio>
#include <cstdlib>

RawOrders::RawOrders(const QString &path) {
    // Without the create flag a missing file is an error, not a new empty database. NOMUTEX leaves
    // out SQLite's locking, so only one thread at a time may use the connection.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "raw: cannot open %s\n", path.toLocal8Bit().constData());
        std::exit(2);
    }
    // The tuning the program's own connections get.
    Exec("PRAGMA mmap_size = 268435456");
}

RawOrders::~RawOrders() {
    // Statements must be finalized by now: sqlite3_close refuses a connection that still has some.
    sqlite3_close(m_db);
}

// A statement the baseline cannot prepare makes its figures meaningless: stop.
sqlite3_stmt *RawOrders::Prepare(const std::string &sql) {
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "raw: %s: %s\n", sql.c_str(), sqlite3_errmsg(m_db));
        std::exit(2);
    }
    return statement;
}

std::vector<sqlite3_int64> RawOrders::Keyset(const std::string &sql) {
    return Rowids(sql, RawKeyset);
}

std::vector<sqlite3_int64> RawOrders::KeysetLookup(const std::string &sql) {
    return Rowids(sql, RawKeysetLookup);
}

std::vector<sqlite3_int64> RawOrders::Rowids(const std::string &sql,
                                             std::vector<sqlite3_int64> (*read)(sqlite3_stmt *)) {
    sqlite3_stmt *statement = Prepare(sql);
    std::vector<sqlite3_int64> rowids = read(statement);
    sqlite3_finalize(statement);
    return rowids;
}

sqlite3_int64 RawOrders::ReadRow(sqlite3_stmt *statement, sqlite3_int64 rowid, int keyColumn) {
    sqlite3_bind_int64(statement, 1, rowid);
    // Stays 0 when no row has this rowid; a NULL in keyColumn also reads as 0.
    sqlite3_int64 key = 0;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            sqlite3_column_text(statement, c);
        key = sqlite3_column_int64(statement, keyColumn);
    }
    // A stepped statement takes no new binding until it is reset, and callers reuse this one for
    // row after row.
    sqlite3_reset(statement);
    return key;
}

void RawOrders::Exec(const std::string &sql) {
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "raw: %s: %s\n", sql.c_str(), message ? message : "failed");
        std::exit(2);
    }
    sqlite3_free(message);
}

sqlite3_int64 RawOrders::Value(const std::string &sql) {
    sqlite3_stmt *statement = Prepare(sql);
    // -1 means no row at all: Max over an empty table still gives one row, whose NULL reads as 0.
    const sqlite3_int64 value =
        sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return value;
}
