// The layer's own tables in each database: "MSysZarvoFields" keeps every field's DAO properties (type,
// size, attributes, required, allow-zero-length, default, validation rule and text, ordinal position),
// "MSysZarvoProperties" the database's and the tables' own (format, password verifier, primary key).
#pragma once

#include "platform/dao/CDaoFieldInfo.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

class DaoConnection;

class FieldCatalogue {
public:
    static constexpr const char *kFieldsTable = "MSysZarvoFields";
    static constexpr const char *kPropertiesTable = "MSysZarvoProperties";
    static constexpr qsizetype kDescribedTables = 64;

    explicit FieldCatalogue(DaoConnection &connection) : m_connection(connection) {}

    bool IsInstalled() const;
    void Install();
    static bool IsCatalogueTable(const QString &name);

    // The table's name as stored, found ignoring case; empty when there is no such table.
    QString TableName(const QString &name) const;
    // Every field of the table in column order with all its properties. Throws when there is no table.
    std::vector<CDaoFieldInfo> Fields(const QString &table) const;
    void WriteField(const QString &table, const CDaoFieldInfo &field);
    void RemoveField(const QString &table, const QString &field);
    void RemoveTable(const QString &table);

    QString Property(const QString &scope, const QString &name) const;
    void SetProperty(const QString &scope, const QString &name, const QString &value);
    void RemoveProperty(const QString &scope, const QString &name);

    // Moves on with every change the catalogue or a table's design may have seen (a write here, a
    // rollback, a statement run by plain SQL), so field descriptions read before can tell they are stale.
    std::uint64_t Generation() const { return m_generation; }
    void Changed() { ++m_generation; }

private:
    // What Fields last read for a table, with what told then whether the file changed.
    struct Stamp {
        std::uint64_t generation = 0;
        std::int64_t dataVersion = -1;
        std::int64_t schemaVersion = -1;
        bool operator==(const Stamp &) const = default;
    };
    struct Described {
        Stamp stamp;
        QString stored;
        std::vector<CDaoFieldInfo> fields;
    };
    // -1 versions when they cannot be read: then nothing read before counts.
    Stamp CurrentStamp() const;
    const Described *StillDescribed(const QString &name, const Stamp &now) const;
    std::vector<CDaoFieldInfo> ReadFields(const QString &stored) const;

    DaoConnection &m_connection;
    std::uint64_t m_generation = 0;
    // Opening a recordset and booking a stock change each ask for a table's fields; the catalogue is
    // read again only when this connection changed a design, or another one wrote to the file.
    mutable QHash<QString, Described> m_described;
};
