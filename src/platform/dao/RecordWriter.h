// Writes one table's rows for the recordsets on it: checks a record the way the engine did (required,
// zero-length, validation rule with its text), runs the cached INSERT, UPDATE and DELETE statements
// and tells, or reads back, what the fields an update wrote hold.
#pragma once

#include "platform/dao/CDaoFieldInfo.h"
#include "platform/dao/COleVariant.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/ValidationRule.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class DaoConnection;

class RecordWriter {
public:
    RecordWriter(DaoConnection &connection, QString table, std::vector<CDaoFieldInfo> fields);

    const std::vector<CDaoFieldInfo> &Fields() const { return m_fields; }
    // Index of the table field with that name (ignoring case), -1 when none.
    int FieldIndex(const QString &name) const;

    // values[i] is the new value of field i, or nullopt for a field the change leaves alone.
    void Check(const std::vector<std::optional<COleVariant>> &values) const;
    std::int64_t Insert(const std::vector<std::optional<COleVariant>> &values);
    // False when the row no longer exists.
    bool Update(std::int64_t rowid, const std::vector<std::optional<COleVariant>> &values);
    bool Delete(std::int64_t rowid);
    // The fields' values in the row as stored, in the order given; nullopt when the row is gone.
    std::optional<std::vector<COleVariant>> ReadFields(std::int64_t rowid, const std::vector<int> &fields);
    // The same without reading the row, for the fields the last Update wrote to it: what they hold when
    // each column's type affinity keeps the value as it was bound. Nullopt when one may have been changed
    // on its way in, or when the last Update wrote other fields or another row.
    std::optional<std::vector<COleVariant>> WrittenAsStored(std::int64_t rowid,
                                                            const std::vector<int> &fields);

private:
    // The statement for a kind of write and the set of fields it writes, prepared once.
    SqliteStatement &Cached(char kind, const std::vector<int> &written, const std::function<QString()> &sql);
    const ValidationRule *RuleOf(int field) const;
    void ForgetStaleAffinities(const SqliteStatement &update);
    // The type affinity of the field's column: 'I'nteger, 'T'ext, 'B'lob (none), 'R'eal, 'N'umeric,
    // or kUnknownAffinity.
    char AffinityOf(int field);
    static char DeclaredAffinity(const QByteArray &declared);
    bool StoredAsBound(int field, const BoundValue &value);

    static constexpr char kUnknownAffinity = '?';
    struct Written {
        std::int64_t rowid;
        std::vector<int> fields;
        std::vector<BoundValue> bound;
    };

    DaoConnection &m_connection;
    QString m_table;
    std::vector<CDaoFieldInfo> m_fields;
    std::vector<std::optional<ValidationRule>> m_rules;
    // By kind, then by the fields written.
    std::map<char, std::map<std::vector<int>, SqliteStatement>> m_statements;
    // Each update statement's count of being prepared again, as last seen.
    std::map<const SqliteStatement *, int> m_reprepares;
    std::vector<char> m_affinities;
    std::optional<Written> m_lastUpdated;
};
