// A raw keyset read as the layer reads one: a scan of a large file through the engine's page cache
// rather than the file's map (DaoConnection::ScanReads), the map back for the row reads that follow; a
// keyset looked up by key, or of a small file, stays on the map.
#pragma once

#include "platform/dao/DaoConnection.h"

#include <sqlite3.h>

#include <vector>

inline std::vector<sqlite3_int64> RawKeysetLookup(sqlite3_stmt *statement) {
    std::vector<sqlite3_int64> rowids;
    while (sqlite3_step(statement) == SQLITE_ROW)
        rowids.push_back(sqlite3_column_int64(statement, 0));
    sqlite3_reset(statement);
    return rowids;
}

inline std::vector<sqlite3_int64> RawKeyset(sqlite3_stmt *statement) {
    sqlite3 *db = sqlite3_db_handle(statement);
    const bool leaves = DaoConnection::ScanReads::LeavesMap(db);
    if (leaves)
        DaoConnection::ScanReads::Map(db, false);
    std::vector<sqlite3_int64> rowids = RawKeysetLookup(statement);
    if (leaves)
        DaoConnection::ScanReads::Map(db, true);
    return rowids;
}
