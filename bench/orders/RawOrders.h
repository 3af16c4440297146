// Raw SQLite over the benchmark's file: the baseline each measurement of the order forms compares with.
#pragma once

#include <QString>

#include <sqlite3.h>

#include <string>
#include <vector>

class RawOrders {
public:
    explicit RawOrders(const QString &path);
    ~RawOrders();
    RawOrders(const RawOrders &) = delete;
    RawOrders &operator=(const RawOrders &) = delete;

    sqlite3_stmt *Prepare(const std::string &sql);
    // The first column of every row the query gives, as a dynaset's keyset takes it.
    std::vector<sqlite3_int64> Keyset(const std::string &sql);
    // The same for a keyset looked up by key.
    std::vector<sqlite3_int64> KeysetLookup(const std::string &sql);
    // Binds the rowid to the statement and reads every column of the row as text, as a grid's cells
    // take them; the row's integer in column keyColumn, or 0 when there is no row.
    sqlite3_int64 ReadRow(sqlite3_stmt *statement, sqlite3_int64 rowid, int keyColumn = 0);
    void Exec(const std::string &sql);
    // The integer the query gives, or -1.
    sqlite3_int64 Value(const std::string &sql);
    sqlite3 *Handle() const { return m_db; }

private:
    std::vector<sqlite3_int64> Rowids(const std::string &sql,
                                      std::vector<sqlite3_int64> (*read)(sqlite3_stmt *));

    sqlite3 *m_db = nullptr;
};
