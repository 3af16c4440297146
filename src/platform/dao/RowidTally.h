// What a database's tables hold by rowid, to tell whether a copy of it kept every row's rowid: per
// table its row count and a hash of its rowids. The stock ledger and the grids hold rows by rowid, and
// the engine's VACUUM may give new rowids to the rows of a table without an INTEGER PRIMARY KEY. It
// numbers them again in their order, so a row can only change its rowid by changing the table's set
// of rowids, which the hash, taken over the set in any order, tells.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>

struct sqlite3;

class RowidTally {
public:
    // Every rowid table of the schema ("main", or the name a file is attached as) on db, each read
    // once through its smallest index. Registers the hash function it reads with on db.
    static RowidTally Read(sqlite3 *db, const QString &schema);

    // The tables whose rows or rowids differ between the two, by name; a table only one holds too.
    QStringList TablesDifferingFrom(const RowidTally &other) const;

private:
    struct Table {
        std::int64_t rows = 0;
        std::uint64_t hash = 0;
        bool operator==(const Table &) const = default;
    };
    std::map<QString, Table> m_tables;
};
