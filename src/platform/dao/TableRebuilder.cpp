/*
 * Rebuilds a table by running a fixed series of SQL statements on the caller's connection. Index
 * definitions and the auto-increment counter are read first, since dropping the old table removes
 * both. The rows go into a table under a temporary name, which takes over the old name once that
 * is free; the saved indexes and counter are put back last. DesignFaultSeam::Reach is called with
 * a step's name before each change.
 */
#include "platform/dao/TableRebuilder.h"

#include "platform/dao/DaoConnection.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DesignFaultSeam.h"
#include "platform/dao/FieldType.h"

#include <optional>

namespace {

const QString kRebuildName = QStringLiteral("MSysZarvoRebuild");

// Indexes the engine makes itself for constraints have no SQL text and cannot be created by
// statement, so they are left out.
QStringList IndexStatements(DaoConnection &connection, const QString &table) {
    QStringList statements;
    SqliteStatement indexes =
        connection.Prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                                          "?1 COLLATE NOCASE AND sql IS NOT NULL"));
    indexes.BindText(1, table);
    while (indexes.Step())
        statements << indexes.ColumnText(0);
    return statements;
}

// The engine creates sqlite_sequence only with the first AUTOINCREMENT table, and a SELECT naming
// a missing table cannot be prepared, so its existence is checked first.
std::optional<qint64> Sequence(DaoConnection &connection, const QString &table) {
    {
        SqliteStatement exists = connection.Prepare(
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'"));
        if (!exists.Step())
            return std::nullopt;
    }
    SqliteStatement read =
        connection.Prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1"));
    read.BindText(1, table);
    return read.Step() ? std::optional<qint64>(read.ColumnInt64(0)) : std::nullopt;
}

} // namespace

QString TableRebuilder::CreateStatement(const QString &table, const std::vector<CDaoFieldInfo> &fields) {
    QStringList columns;
    for (const CDaoFieldInfo &field : fields)
        columns << FieldType::ColumnDeclaration(field);
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(FieldType::QuoteIdentifier(table), columns.join(QStringLiteral(", ")));
}

void TableRebuilder::Rebuild(DaoConnection &connection, const QString &table,
                             const std::vector<CDaoFieldInfo> &fields, const QStringList &sources) {
    const QStringList indexes = IndexStatements(connection, table);
    const std::optional<qint64> sequence = Sequence(connection, table);
    DesignFaultSeam::Reach(QStringLiteral("create"));
    connection.Exec(CreateStatement(kRebuildName, fields));
    QStringList targets;
    QStringList values;
    bool rowidCopied = false;
    // sources needs an entry for each field. With Id (auto-increment, no source) and Name (source
    // Title), the copy fills Id and Name from rowid and Title.
    for (size_t i = 0; i < fields.size(); ++i) {
        const QString &source = sources.at(qsizetype(i));
        // The auto-increment column is the row number itself; a new one takes the old row numbers.
        if (fields[i].m_lAttributes & dbAutoIncrField) {
            rowidCopied = true;
            if (source.isEmpty()) {
                targets << FieldType::QuoteIdentifier(fields[i].m_strName);
                values << QStringLiteral("rowid");
                continue;
            }
        }
        if (source.isEmpty())
            continue;
        targets << FieldType::QuoteIdentifier(fields[i].m_strName);
        values << FieldType::QuoteIdentifier(source);
    }
    // Without an auto-increment column the row numbers are copied explicitly, or the engine would
    // number the rows afresh.
    if (!rowidCopied) {
        targets.prepend(QStringLiteral("rowid"));
        values.prepend(QStringLiteral("rowid"));
    }
    DesignFaultSeam::Reach(QStringLiteral("copy"));
    connection.Exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                        .arg(FieldType::QuoteIdentifier(kRebuildName), targets.join(QStringLiteral(", ")),
                             values.join(QStringLiteral(", ")), FieldType::QuoteIdentifier(table)));
    DesignFaultSeam::Reach(QStringLiteral("drop"));
    connection.Exec(QStringLiteral("DROP TABLE %1").arg(FieldType::QuoteIdentifier(table)));
    DesignFaultSeam::Reach(QStringLiteral("rename"));
    connection.Exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                        .arg(FieldType::QuoteIdentifier(kRebuildName), FieldType::QuoteIdentifier(table)));
    // The saved text names the table by its own name, so it can run only after the rename.
    for (const QString &index : indexes) {
        DesignFaultSeam::Reach(QStringLiteral("index"));
        connection.Exec(index);
    }
    if (sequence) {
        DesignFaultSeam::Reach(QStringLiteral("sequence"));
        // The copy leaves the counter at the highest row number copied, and max brings back a
        // higher old one. With 50 saved and rows up to 40, the next row gets 51, so numbers of
        // deleted rows are not used again.
        SqliteStatement restore = connection.Prepare(
            QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?1) WHERE name = ?2"));
        restore.BindInt64(1, *sequence);
        restore.BindText(2, table);
        restore.Run();
    }
}
