// One prepared statement, owned: finalized by the destructor, never handed out raw. Text holding a
// second statement after the first is refused when it is prepared.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3 *db, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool IsPrepared() const { return m_stmt != nullptr; }
    // True while a row is there; false when done. Throws on an engine error.
    bool Step();
    // Steps through to the end.
    void Run();
    void Reset();

    void BindNull(int index);
    void BindInt64(int index, std::int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, const QString &value);
    void BindBlob(int index, const QByteArray &value);

    int ColumnCount() const;
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int ColumnType(int column) const;
    bool IsNull(int column) const;
    std::int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    QString ColumnText(int column) const;
    QByteArray ColumnBlob(int column) const;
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
};
