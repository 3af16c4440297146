// One prepared statement, owned: finalized by the destructor, or given back to the connection's cache
// it came from; never handed out raw. Text holding a second statement after the first is refused when
// it is prepared.
#pragma once

#include "platform/dao/SqliteValue.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
class StatementCache;

class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3 *db, const QString &sql);
    // One the cache kept, going back to it.
    SqliteStatement(sqlite3 *db, sqlite3_stmt *kept, std::shared_ptr<StatementCache> cache);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool IsPrepared() const { return m_stmt != nullptr; }
    // For the cache only.
    sqlite3_stmt *Handle() const { return m_stmt; }
    void ComeBackTo(std::shared_ptr<StatementCache> cache) { m_cache = std::move(cache); }
    // True while a row is there; false when done. Throws on an engine error.
    bool Step();
    // Steps through to the end.
    void Run();
    void Reset();
    // For a query that reads nothing with its parameters unbound: runs it so that its columns describe
    // the schema as it is now. One prepared before the schema changed, as a kept one may be, describes
    // them as they were until the engine prepares it again, which it does when it runs.
    void Describe();

    void BindNull(int index);
    void BindInt64(int index, std::int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, const QString &value);
    void BindBlob(int index, const QByteArray &value);
    void Bind(int index, const BoundValue &value);
    // How often the engine prepared it again for a changed design.
    int Reprepares() const;
    // The rows its full scans stepped over per run since the last call, counted afresh from now; -1 when
    // it has not run since.
    std::int64_t TakeScanStepsPerRun();

    int ColumnCount() const;
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int ColumnType(int column) const;
    bool IsNull(int column) const;
    std::int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    QString ColumnText(int column) const;
    // The column as one value, for reading its type and then its content.
    SqliteValue Value(int column) const;
    // A 64-bit print of count columns from first on, each by its storage type and bytes: two rows whose
    // values differ in any of them print alike only by a chance of about one in 2^64.
    std::uint64_t ColumnsPrint(int first, int count) const;
    QString ColumnName(int column) const;
    QString ColumnOriginName(int column) const;
    QString ColumnTableName(int column) const;
    QString ColumnDeclaredType(int column) const;
    bool IsReadOnly() const;

private:
    void Finalize();
    void CheckBind(int resultCode) const;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    std::shared_ptr<StatementCache> m_cache;
};
