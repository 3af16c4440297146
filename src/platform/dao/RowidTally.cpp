/*
 * Reduces each ordinary rowid table of a schema to a row count and a hash, and compares two such
 * results. Read registers the hash function before anything else, because the SELECT it builds for
 * each table calls it by name; it then lists the tables and stores one entry per name.
 * TablesDifferingFrom works on stored entries alone and needs no connection, so the two sides may
 * come from different databases or different moments.
 */
#include "platform/dao/RowidTally.h"

#include "platform/dao/FieldType.h"
#include "platform/dao/SqliteError.h"
#include "platform/dao/SqliteStatement.h"

#include <sqlite3.h>

namespace {

constexpr const char *kHashFunction = "zarvo_rowid_hash";

// Spreads each rowid over all 64 bits (the splitmix64 finaliser), so that a sum of them tells sets
// apart that a plain sum of the rowids would not ({1, 4} and {2, 3}).
std::uint64_t Spread(std::uint64_t value) {
    // Unsigned arithmetic wraps, and each of these steps can be undone, so two different rowids
    // never spread to the same value.
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// The aggregate: the wrapping sum of the spread rowids, the same in whatever order the rows come.
void HashStep(sqlite3_context *context, int, sqlite3_value **arguments) {
    // The engine hands back the same block for every row of one aggregation and zeroes it the
    // first time, so the sum starts at 0.
    auto *sum = static_cast<std::uint64_t *>(sqlite3_aggregate_context(context, sizeof(std::uint64_t)));
    if (sum)
        *sum += Spread(static_cast<std::uint64_t>(sqlite3_value_int64(arguments[0])));
}

void HashFinal(sqlite3_context *context) {
    // Size 0 asks for the block without creating one: it is null when no row was stepped, and an
    // empty table hashes to 0.
    const auto *sum = static_cast<std::uint64_t *>(sqlite3_aggregate_context(context, 0));
    sqlite3_result_int64(context, sum ? static_cast<std::int64_t>(*sum) : 0);
}

void RegisterHash(sqlite3 *db) {
    const int rc = sqlite3_create_function_v2(db, kHashFunction, 1,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                              nullptr, HashStep, HashFinal, nullptr);
    if (rc != SQLITE_OK)
        ThrowSqliteError(db, rc);
}

QStringList RowidTables(sqlite3 *db, const QString &schema) {
    // A WITHOUT ROWID table (wr = 1) has no rowid to read. The escaped underscore is literal, so a
    // table named sqliteX is still listed.
    SqliteStatement tables(db, QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = ?1 AND "
                                              "type = 'table' AND wr = 0 AND name NOT LIKE 'sqlite\\_%' "
                                              "ESCAPE '\\'"));
    tables.BindText(1, schema);
    QStringList names;
    while (tables.Step())
        names << tables.ColumnText(0);
    return names;
}

} // namespace

RowidTally RowidTally::Read(sqlite3 *db, const QString &schema) {
    RegisterHash(db);
    RowidTally tally;
    for (const QString &name : RowidTables(db, schema)) {
        // Names cannot be bound as parameters, so they go in quoted. One arg call fills all three
        // places in a single pass, so a "%2" inside a name stays as it is.
        SqliteStatement read(db, QStringLiteral("SELECT count(*), %1(rowid) FROM %2.%3")
                                     .arg(QLatin1String(kHashFunction), FieldType::QuoteIdentifier(schema),
                                          FieldType::QuoteIdentifier(name)));
        // An aggregate without GROUP BY gives exactly one row, even for an empty table.
        read.Step();
        tally.m_tables[name] = {read.ColumnInt64(0), static_cast<std::uint64_t>(read.ColumnInt64(1))};
    }
    return tally;
}

QStringList RowidTally::TablesDifferingFrom(const RowidTally &other) const {
    QStringList differing;
    for (const auto &[name, table] : m_tables) {
        const auto found = other.m_tables.find(name);
        if (found == other.m_tables.end() || !(found->second == table))
            differing << name;
    }
    // Only names missing on this side are added here, so none appears twice: {A, B} against {B, C}
    // with equal B gives A, then C.
    for (const auto &[name, table] : other.m_tables)
        if (!m_tables.contains(name))
            differing << name;
    return differing;
}
