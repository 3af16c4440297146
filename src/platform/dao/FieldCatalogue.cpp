/*
 * Merges what SQLite reports about a table's columns with the stored DAO properties and caches the
 * result per table. Fields takes a stamp, answers from the cache while that stamp still matches,
 * and otherwise has ReadFields walk the table's columns and look each one up among the catalogue
 * rows. The methods that write or delete rows call Changed first, which moves the generation in
 * the stamp and so makes the cached descriptions stale. Both catalogue tables, made by Install,
 * must exist before rows are read or written.
 */
#include "platform/dao/FieldCatalogue.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/SqliteStatement.h"

#include <QHash>

namespace {

// This order is shared: ReadCatalogueRow reads these as columns 0 to 11 and WriteField binds them
// as parameters 2 to 13, after the table name. A column added or moved here must change in both,
// and in the table Install creates.
const QString kFieldColumns = QStringLiteral(
    "FieldName, Type, Size, Attributes, Ordinal, Required, AllowZeroLength, CollatingOrder, ForeignName, "
    "DefaultValue, ValidationRule, ValidationText");

// The source field and source table are not stored; ReadFields fills them in from the column it
// matches.
CDaoFieldInfo ReadCatalogueRow(const SqliteStatement &row) {
    CDaoFieldInfo field;
    field.m_strName = row.ColumnText(0);
    field.m_nType = short(row.ColumnInt64(1));
    field.m_lSize = long(row.ColumnInt64(2));
    field.m_lAttributes = long(row.ColumnInt64(3));
    field.m_nOrdinalPosition = short(row.ColumnInt64(4));
    field.m_bRequired = row.ColumnInt64(5) != 0;
    field.m_bAllowZeroLength = row.ColumnInt64(6) != 0;
    field.m_lCollatingOrder = long(row.ColumnInt64(7));
    field.m_strForeignName = row.ColumnText(8);
    field.m_strDefaultValue = row.ColumnText(9);
    field.m_strValidationRule = row.ColumnText(10);
    field.m_strValidationText = row.ColumnText(11);
    return field;
}

} // namespace

bool FieldCatalogue::IsCatalogueTable(const QString &name) {
    return name.compare(QLatin1String(kFieldsTable), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String(kPropertiesTable), Qt::CaseInsensitive) == 0;
}

// A database with just one of the two tables counts as not installed.
bool FieldCatalogue::IsInstalled() const {
    return !TableName(QLatin1String(kFieldsTable)).isEmpty() &&
           !TableName(QLatin1String(kPropertiesTable)).isEmpty();
}

// Plain CREATE TABLE fails on a table that exists, so this is for a database that has neither.
// NOCASE on the key columns makes names that differ only in ASCII letter case the same key, which
// the replacing writes and the deletes below rely on.
void FieldCatalogue::Install() {
    m_connection.Exec(
        QStringLiteral("CREATE TABLE %1 (TableName TEXT COLLATE NOCASE NOT NULL, FieldName TEXT "
                       "COLLATE NOCASE NOT NULL, Type INTEGER NOT NULL, Size INTEGER NOT NULL, "
                       "Attributes INTEGER NOT NULL, Ordinal INTEGER NOT NULL, Required INTEGER NOT "
                       "NULL, AllowZeroLength INTEGER NOT NULL, CollatingOrder INTEGER NOT NULL, "
                       "ForeignName TEXT, DefaultValue TEXT, ValidationRule TEXT, ValidationText TEXT, "
                       "PRIMARY KEY (TableName, FieldName))")
            .arg(QLatin1String(kFieldsTable)));
    m_connection.Exec(
        QStringLiteral("CREATE TABLE %1 (Scope TEXT COLLATE NOCASE NOT NULL, Name TEXT COLLATE NOCASE "
                       "NOT NULL, Value TEXT, PRIMARY KEY (Scope, Name))")
            .arg(QLatin1String(kPropertiesTable)));
}

QString FieldCatalogue::TableName(const QString &name) const {
    // The engine's own tables are not the application's to open.
    if (name.trimmed().startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return QString();
    // A cached description with a current stamp already knows the stored spelling, which saves the
    // lookup in sqlite_master.
    if (const Described *described = StillDescribed(name, CurrentStamp()))
        return described->stored;
    SqliteStatement query = m_connection.Prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    query.BindText(1, name.trimmed());
    return query.Step() ? query.ColumnText(0) : QString();
}

// data_version moves when another connection commits to the file and schema_version when the
// schema changes. This connection's own row writes move neither, which is why the generation is
// part of the stamp. Without a result row the versions stay at -1 and StillDescribed refuses the
// stamp.
FieldCatalogue::Stamp FieldCatalogue::CurrentStamp() const {
    Stamp stamp;
    stamp.generation = m_generation;
    SqliteStatement versions = m_connection.Prepare(QStringLiteral(
        "SELECT data_version, schema_version FROM pragma_data_version, pragma_schema_version"));
    if (versions.Step()) {
        stamp.dataVersion = versions.ColumnInt64(0);
        stamp.schemaVersion = versions.ColumnInt64(1);
    }
    return stamp;
}

// The pointer leads into m_described, so it holds only until Fields next inserts into that hash or
// clears it. Keys are trimmed and case-folded: " Stock " and "STOCK" find the same entry.
const FieldCatalogue::Described *FieldCatalogue::StillDescribed(const QString &name, const Stamp &now) const {
    const auto found = m_described.constFind(name.trimmed().toCaseFolded());
    if (found == m_described.constEnd() || now.dataVersion < 0 || !(found->stamp == now))
        return nullptr;
    return &*found;
}

std::vector<CDaoFieldInfo> FieldCatalogue::Fields(const QString &table) const {
    // The stamp is taken before the table is read. A change that lands during the reading then
    // leaves an entry with an old stamp, which the next call discards; taken afterwards, the stamp
    // would pass old fields off as current.
    const Stamp now = CurrentStamp();
    if (const Described *described = StillDescribed(table, now))
        return described->fields;
    const QString stored = TableName(table);
    if (stored.isEmpty())
        throw CDaoException(
            QStringLiteral("The table '%1' cannot be found. Make sure it exists and that its name "
                           "is spelled correctly.")
                .arg(table.trimmed()),
            daoErrTableNotFound);
    std::vector<CDaoFieldInfo> fields = ReadFields(stored);
    // A full cache is emptied as a whole instead of choosing an entry to drop; tables still in use
    // are simply read again.
    if (m_described.size() >= kDescribedTables)
        m_described.clear();
    m_described.insert(table.trimmed().toCaseFolded(), Described{now, stored, fields});
    return fields;
}

// The columns SQLite reports decide which fields exist and in what order; catalogue rows only add
// properties. A row without a matching column is ignored, and a column without a row is described
// from its declared type. Expects the name as stored, as TableName returns it.
std::vector<CDaoFieldInfo> FieldCatalogue::ReadFields(const QString &stored) const {
    QHash<QString, CDaoFieldInfo> described;
    SqliteStatement rows = m_connection.Prepare(QStringLiteral("SELECT %1 FROM %2 WHERE TableName = ?1")
                                                    .arg(kFieldColumns, QLatin1String(kFieldsTable)));
    rows.BindText(1, stored);
    while (rows.Step()) {
        CDaoFieldInfo field = ReadCatalogueRow(rows);
        described.insert(field.m_strName.toCaseFolded(), field);
    }
    std::vector<CDaoFieldInfo> fields;
    // table_info gives the column's name at index 1, its declared type at 2 and its place in the
    // primary key at 5, where 0 means it is not part of the key.
    SqliteStatement columns =
        m_connection.Prepare(QStringLiteral("PRAGMA table_info(%1)").arg(FieldType::QuoteIdentifier(stored)));
    // Whether a column is the row number is known only after the loop, since a second key column
    // rules it out: with a key of one INTEGER and one TEXT column, nothing is flagged.
    int keyColumns = 0;
    QString integerKey;
    while (columns.Step()) {
        const QString name = columns.ColumnText(1);
        if (columns.ColumnInt64(5) > 0) {
            ++keyColumns;
            if (columns.ColumnText(2).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                integerKey = name;
        }
        auto found = described.constFind(name.toCaseFolded());
        CDaoFieldInfo field = found != described.constEnd()
                                  ? *found
                                  : FieldType::FromDeclaration(name, columns.ColumnText(2), false);
        // The table's own spelling wins over that of the catalogue row, which was matched ignoring
        // case.
        field.m_strName = name;
        field.m_strSourceField = name;
        field.m_strSourceTable = stored;
        fields.push_back(field);
    }
    // A plain-SQL table's INTEGER PRIMARY KEY is its row number: reported as auto-increment.
    if (keyColumns == 1 && !integerKey.isEmpty())
        for (CDaoFieldInfo &field : fields)
            if (field.m_strName == integerKey && !described.contains(integerKey.toCaseFolded()))
                field.m_lAttributes |= 0x10;
    return fields;
}

// The key is table and field name, so writing a known field replaces its whole row. Changed runs
// before the statement, so cached fields are given up even when the write then fails.
void FieldCatalogue::WriteField(const QString &table, const CDaoFieldInfo &field) {
    Changed();
    SqliteStatement write = m_connection.Prepare(
        QStringLiteral(
            "INSERT OR REPLACE INTO %1 (TableName, %2) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
            "?11, ?12, ?13)")
            .arg(QLatin1String(kFieldsTable), kFieldColumns));
    write.BindText(1, table);
    write.BindText(2, field.m_strName);
    write.BindInt64(3, field.m_nType);
    write.BindInt64(4, field.m_lSize);
    write.BindInt64(5, field.m_lAttributes);
    write.BindInt64(6, field.m_nOrdinalPosition);
    write.BindInt64(7, field.m_bRequired ? 1 : 0);
    write.BindInt64(8, field.m_bAllowZeroLength ? 1 : 0);
    write.BindInt64(9, field.m_lCollatingOrder);
    write.BindText(10, field.m_strForeignName);
    write.BindText(11, field.m_strDefaultValue);
    write.BindText(12, field.m_strValidationRule);
    write.BindText(13, field.m_strValidationText);
    write.Run();
}

void FieldCatalogue::RemoveField(const QString &table, const QString &field) {
    Changed();
    SqliteStatement remove =
        m_connection.Prepare(QStringLiteral("DELETE FROM %1 WHERE TableName = ?1 AND FieldName = ?2")
                                 .arg(QLatin1String(kFieldsTable)));
    remove.BindText(1, table);
    remove.BindText(2, field);
    remove.Run();
}

// The table's own properties are kept under its name as scope; left behind, they would pass to a
// later table of that name. The two deletes are separate statements, so a caller who needs both or
// neither has to hold a transaction around them.
void FieldCatalogue::RemoveTable(const QString &table) {
    Changed();
    SqliteStatement fields = m_connection.Prepare(
        QStringLiteral("DELETE FROM %1 WHERE TableName = ?1").arg(QLatin1String(kFieldsTable)));
    fields.BindText(1, table);
    fields.Run();
    SqliteStatement properties = m_connection.Prepare(
        QStringLiteral("DELETE FROM %1 WHERE Scope = ?1").arg(QLatin1String(kPropertiesTable)));
    properties.BindText(1, table);
    properties.Run();
}

// A property that has no row gives a null string, not an error.
QString FieldCatalogue::Property(const QString &scope, const QString &name) const {
    SqliteStatement read =
        m_connection.Prepare(QStringLiteral("SELECT Value FROM %1 WHERE Scope = ?1 AND Name = ?2")
                                 .arg(QLatin1String(kPropertiesTable)));
    read.BindText(1, scope);
    read.BindText(2, name);
    return read.Step() ? read.ColumnText(0) : QString();
}

void FieldCatalogue::SetProperty(const QString &scope, const QString &name, const QString &value) {
    Changed();
    SqliteStatement write = m_connection.Prepare(
        QStringLiteral("INSERT OR REPLACE INTO %1 (Scope, Name, Value) VALUES (?1, ?2, ?3)")
            .arg(QLatin1String(kPropertiesTable)));
    write.BindText(1, scope);
    write.BindText(2, name);
    write.BindText(3, value);
    write.Run();
}

void FieldCatalogue::RemoveProperty(const QString &scope, const QString &name) {
    Changed();
    SqliteStatement remove = m_connection.Prepare(
        QStringLiteral("DELETE FROM %1 WHERE Scope = ?1 AND Name = ?2").arg(QLatin1String(kPropertiesTable)));
    remove.BindText(1, scope);
    remove.BindText(2, name);
    remove.Run();
}
