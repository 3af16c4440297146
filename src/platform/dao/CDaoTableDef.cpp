/*
 * Builds and changes the structure of a SQLite table through a definition that is closed, new or
 * open. While it is new, fields and indexes only collect in memory until Append writes them out;
 * once it is open, a change goes straight to the database. The primary key's name and the field
 * descriptions live in the connection's catalogue, so a design change touches both table and
 * catalogue, under one savepoint. Field reads come from a list cached against the catalogue's
 * generation, while indexes are listed afresh. Create or Open has to come before a field or index
 * can be added.
 */
#include "platform/dao/CDaoTableDef.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/DaoSavepoint.h"
#include "platform/dao/FieldInfoLevels.h"
#include "platform/dao/FieldNormaliser.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/TableRebuilder.h"

#include <algorithm>
#include <vector>

namespace {

using FieldNormaliser::CheckName;
using FieldNormaliser::Normalised;

// The catalogue property of a table that holds the name of its primary index. CreateIndex writes
// it, ListIndexes reads it and DeleteIndex removes it.
const QString kPrimaryKeyProperty = QStringLiteral("PrimaryKey");

// Where a field of that ordinal position goes: after every field whose position is not greater.
size_t InsertionPoint(const std::vector<CDaoFieldInfo> &fields, short ordinal) {
    // The last field that qualifies decides, and equal positions put the new field behind. With
    // positions 1, 2, 5 an ordinal of 2 gives 2, between the second and third field; an ordinal of
    // 0 gives 0, and 9 gives 3, the end.
    size_t at = 0;
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].m_nOrdinalPosition <= ordinal)
            at = i + 1;
    return at;
}

// SQLite keeps index names unique across the whole database, not per table, so the table's name
// goes in front: index ByDate of table Orders is stored as Orders.ByDate. ListIndexes takes the
// prefix off again, so callers see the short name.
QString SqliteIndexName(const QString &table, const QString &index) {
    return table + QLatin1Char('.') + index;
}

} // namespace

struct CDaoTableDef::Impl {
    // New means made by Create and not yet in the database; Open means the table exists there.
    // Only in New do newFields and newIndexes count; only in Open may the catalogue be asked for
    // the fields.
    enum class State { Closed, New, Open } state = State::Closed;
    QString name;
    std::vector<CDaoFieldInfo> newFields;
    std::vector<CDaoIndexInfo> newIndexes;
    // The open table's fields as last read, valid while the catalogue's generation stays the same.
    std::vector<CDaoFieldInfo> fields;
    std::uint64_t fieldsGeneration = 0;
    // Needed beside the generation: it keeps the starting value 0 of fieldsGeneration from passing
    // for a reading that never took place.
    bool fieldsRead = false;
};

CDaoTableDef::CDaoTableDef(CDaoDatabase *pDatabase)
    : m_pDatabase(pDatabase), m_impl(std::make_unique<Impl>()) {}

// Close takes this object off the database's books, which would otherwise keep a pointer to a
// destroyed definition.
CDaoTableDef::~CDaoTableDef() {
    Close();
}

namespace {

// The database pointer is public and may be null, so the methods here reach the connection through
// this check and a missing database becomes a CDaoException instead of a null dereference.
DaoConnection &ConnectionOf(CDaoDatabase *database) {
    if (!database)
        throw CDaoException(QStringLiteral("The table definition has no database."), daoErrNotOpen);
    return database->Connection();
}

} // namespace

// Only the name is used; the other three parameters are ignored. A missing database throws before
// Close and leaves the definition as it was, but a bad or taken name throws after it and leaves
// the definition closed.
void CDaoTableDef::Create(const QString &name, long, const QString &, const QString &) {
    DaoConnection &connection = ConnectionOf(m_pDatabase);
    Close();
    CheckName(name, "table");
    if (!connection.Catalogue().TableName(name).isEmpty())
        throw CDaoException(QStringLiteral("The table '%1' already exists.").arg(name), daoErrTableExists);
    m_impl->state = Impl::State::New;
    m_impl->name = name;
    m_pDatabase->Attach(this);
}

void CDaoTableDef::Append() {
    if (m_impl->state != Impl::State::New)
        throw CDaoException(QStringLiteral("Only a table definition made by Create can be appended."),
                            daoErrInvalidArgument);
    if (m_impl->newFields.empty())
        throw CDaoException(QStringLiteral("The table '%1' needs at least one field.").arg(m_impl->name),
                            daoErrInvalidArgument);
    DaoConnection &connection = ConnectionOf(m_pDatabase);
    // Checked again because the table may have been made by other means since Create looked.
    if (!connection.Catalogue().TableName(m_impl->name).isEmpty())
        throw CDaoException(QStringLiteral("The table '%1' already exists.").arg(m_impl->name),
                            daoErrTableExists);
    DaoSavepoint savepoint(connection);
    // Descriptions left behind by a table dropped with plain SQL must not come back.
    connection.Catalogue().RemoveTable(m_impl->name);
    connection.Exec(TableRebuilder::CreateStatement(m_impl->name, m_impl->newFields));
    for (const CDaoFieldInfo &field : m_impl->newFields)
        connection.Catalogue().WriteField(m_impl->name, field);
    // The state must change before the indexes are made: in New, CreateIndex would only queue them
    // again instead of running SQL. It also makes OpenFields read the fields just written to the
    // catalogue.
    m_impl->state = Impl::State::Open;
    // The queued indexes were not checked against the fields when they were added. CreateIndex
    // does it now, so an index naming a field the table lacks makes Append throw here, before the
    // commit.
    std::vector<CDaoIndexInfo> indexes = std::move(m_impl->newIndexes);
    m_impl->newIndexes.clear();
    for (CDaoIndexInfo &index : indexes)
        CreateIndex(index);
    // Each CreateIndex above commits a savepoint of its own, nested in this one; table,
    // descriptions and indexes only stand together once this outer one is committed.
    savepoint.Commit();
    m_impl->newFields.clear();
}

void CDaoTableDef::Open(const QString &name) {
    DaoConnection &connection = ConnectionOf(m_pDatabase);
    Close();
    // The catalogue's spelling of the name is kept, not the caller's, since later statements,
    // index prefixes and catalogue lookups are all built from it.
    const QString stored = connection.Catalogue().TableName(name);
    if (stored.isEmpty())
        throw CDaoException(
            QStringLiteral("The table '%1' cannot be found. Make sure it exists and that its name "
                           "is spelled correctly.")
                .arg(name),
            daoErrTableNotFound);
    m_impl->state = Impl::State::Open;
    m_impl->name = stored;
    m_pDatabase->Attach(this);
}

// Returns the definition to its initial state, cached fields included. A new definition that was
// never appended is dropped without a word. Calling it twice does no harm, as a closed definition
// returns at once.
void CDaoTableDef::Close() {
    if (m_impl->state == Impl::State::Closed)
        return;
    if (m_pDatabase)
        m_pDatabase->Detach(this);
    *m_impl = Impl();
}

// Goes through the normal Close, so Detach is called back on the database while it is closing its
// definitions; a loop there over the attached ones has to allow for that.
void CDaoTableDef::CloseForDatabase() {
    Close();
}

// True for a new definition as well, so it does not prove that the table exists; methods that
// query the table test for State::Open themselves.
bool CDaoTableDef::IsOpen() const {
    return m_impl->state != Impl::State::Closed;
}

QString CDaoTableDef::GetName() const {
    return m_impl->name;
}

bool CDaoTableDef::CanUpdate() const {
    return IsOpen() && m_pDatabase && m_pDatabase->CanUpdate() &&
           !FieldCatalogue::IsCatalogueTable(m_impl->name);
}

long CDaoTableDef::GetRecordCount() const {
    if (m_impl->state != Impl::State::Open)
        return 0;
    SqliteStatement count =
        ConnectionOf(m_pDatabase)
            .Prepare(QStringLiteral("SELECT count(*) FROM %1").arg(FieldType::QuoteIdentifier(m_impl->name)));
    // The result of Step needs no test: count(*) gives exactly one row, even for an empty table.
    count.Step();
    return long(count.ColumnInt64(0));
}

bool CDaoTableDef::HoldsRecords() const {
    if (m_impl->state != Impl::State::Open)
        return false;
    SqliteStatement any =
        ConnectionOf(m_pDatabase)
            .Prepare(
                QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(FieldType::QuoteIdentifier(m_impl->name)));
    return any.Step();
}

namespace {

// An open recordset holds statements prepared against the present columns, so CreateField and
// DeleteField call this before they alter or rebuild a stored table. Fields of a new definition
// skip it, as no recordset can be open on them.
void RefuseWhileInUse(const CDaoDatabase &database, const QString &table) {
    if (database.IsTableInUse(table))
        throw CDaoException(QStringLiteral("The table '%1' is in use by an open recordset; close it before "
                                           "changing its design.")
                                .arg(table),
                            daoErrInUse);
}

} // namespace

// Needs the Open state. The reference points into the cache, which a later call may refill after a
// catalogue change, so methods that alter the list work on a copy.
const std::vector<CDaoFieldInfo> &CDaoTableDef::OpenFields() const {
    // Loops over GetFieldCount and GetFieldInfo would otherwise read the whole catalogue per call.
    FieldCatalogue &catalogue = ConnectionOf(m_pDatabase).Catalogue();
    if (!m_impl->fieldsRead || m_impl->fieldsGeneration != catalogue.Generation()) {
        m_impl->fields = catalogue.Fields(m_impl->name);
        m_impl->fieldsGeneration = catalogue.Generation();
        m_impl->fieldsRead = true;
    }
    return m_impl->fields;
}

// Runs all its checks on a copy of the field list before anything is changed, then takes one of
// three ways: into the pending list, a column added in place, or a rebuild of the table.
void CDaoTableDef::CreateField(CDaoFieldInfo &fieldinfo) {
    if (!IsOpen())
        throw CDaoException(QStringLiteral("The table definition is not open."), daoErrNotOpen);
    const CDaoFieldInfo field = Normalised(fieldinfo, m_impl->name);
    const bool isNew = m_impl->state == Impl::State::New;
    std::vector<CDaoFieldInfo> fields = isNew ? m_impl->newFields : OpenFields();
    // Case is ignored because SQLite treats Name and NAME as the same column.
    for (const CDaoFieldInfo &existing : fields)
        if (existing.m_strName.compare(field.m_strName, Qt::CaseInsensitive) == 0)
            throw CDaoException(QStringLiteral("The field '%1' already exists in the table '%2'.")
                                    .arg(field.m_strName, m_impl->name),
                                daoErrFieldExists);
    const size_t at = InsertionPoint(fields, field.m_nOrdinalPosition);
    // The auto-numbered field is the table's row number, and a SQLite table has only one of those.
    if (field.m_lAttributes & dbAutoIncrField)
        for (const CDaoFieldInfo &existing : fields)
            if (existing.m_lAttributes & dbAutoIncrField)
                throw CDaoException(
                    QStringLiteral("The table '%1' already has an auto-numbered field.").arg(m_impl->name),
                    daoErrInvalidArgument);
    if (isNew) {
        m_impl->newFields.insert(m_impl->newFields.begin() + long(at), field);
        return;
    }
    RefuseWhileInUse(*m_pDatabase, m_impl->name);
    DaoConnection &connection = ConnectionOf(m_pDatabase);
    DaoSavepoint savepoint(connection);
    // ADD COLUMN can only put a column last and cannot add a primary key, so anything else needs a
    // rebuild. With three fields at positions 1, 2, 3, a new one at 4 gets at = 3 and is added in
    // place; one at 2 gets at = 2 and rebuilds.
    if (at == fields.size() && !(field.m_lAttributes & dbAutoIncrField)) {
        connection.Exec(
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                .arg(FieldType::QuoteIdentifier(m_impl->name), FieldType::ColumnDeclaration(field)));
    } else {
        QStringList sources;
        for (const CDaoFieldInfo &existing : fields)
            sources << existing.m_strName;
        fields.insert(fields.begin() + long(at), field);
        // Must go in at the same index as the new field, since sources and fields are matched by
        // position. For A, B, C and at = 2 the sources become A, B, empty, C: the new column takes
        // no values and C keeps its own.
        sources.insert(qsizetype(at), QString());
        TableRebuilder::Rebuild(connection, m_impl->name, fields, sources);
    }
    // Both ways need this, as neither the ALTER nor the rebuild call records the new field's
    // description. The other fields keep their ordinal positions; nothing is renumbered.
    connection.Catalogue().WriteField(m_impl->name, field);
    savepoint.Commit();
}

void CDaoTableDef::CreateField(const QString &name, short nType, long lSize, long lAttributes) {
    CDaoFieldInfo field;
    field.m_strName = name;
    field.m_nType = nType;
    field.m_lSize = lSize;
    field.m_lAttributes = lAttributes;
    field.m_bAllowZeroLength = false;
    const std::vector<CDaoFieldInfo> fields =
        m_impl->state == Impl::State::Open ? OpenFields() : m_impl->newFields;
    // One past the highest position in use puts the field last: positions 1, 2, 5 give 6. On a
    // closed definition the list is empty and the CreateField called at the end throws.
    short last = 0;
    for (const CDaoFieldInfo &existing : fields)
        last = std::max(last, existing.m_nOrdinalPosition);
    field.m_nOrdinalPosition = fields.empty() ? 0 : short(last + 1);
    CreateField(field);
}

void CDaoTableDef::DeleteField(const QString &name) {
    if (!IsOpen())
        throw CDaoException(QStringLiteral("The table definition is not open."), daoErrNotOpen);
    std::vector<CDaoFieldInfo> fields = m_impl->state == Impl::State::New ? m_impl->newFields : OpenFields();
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const CDaoFieldInfo &field) {
        return field.m_strName.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == fields.end())
        throw CDaoException(
            QStringLiteral("Item not found in this collection: the table '%1' has no field '%2'.")
                .arg(m_impl->name, name),
            daoErrNotInCollection);
    // Copied before the erase, which invalidates the iterator. It is the stored spelling, which
    // may differ in case from the caller's name.
    const QString stored = found->m_strName;
    fields.erase(found);
    // A new definition may lose its last field or one that a queued index names; Append refuses
    // both cases later.
    if (m_impl->state == Impl::State::New) {
        m_impl->newFields = fields;
        return;
    }
    if (fields.empty())
        throw CDaoException(
            QStringLiteral("The field '%1' is the last one of the table '%2'; a table keeps at least "
                           "one field.")
                .arg(stored, m_impl->name),
            daoErrInvalidArgument);
    // Also covers a primary key on the auto-numbered field, which has no SQLite index but is still
    // listed by ListIndexes.
    for (int i = 0; i < GetIndexCount(); ++i) {
        CDaoIndexInfo index;
        GetIndexInfo(i, index);
        if (index.m_strFieldNames.contains(stored, Qt::CaseInsensitive))
            throw CDaoException(
                QStringLiteral("The field '%1' is part of the index '%2' and cannot be deleted; "
                               "delete the index first.")
                    .arg(stored, index.m_strName),
                daoErrFieldInIndex);
    }
    RefuseWhileInUse(*m_pDatabase, m_impl->name);
    DaoConnection &connection = ConnectionOf(m_pDatabase);
    DaoSavepoint savepoint(connection);
    // Each remaining field is its own source, so its values are carried over; the deleted one is
    // named nowhere and its values go with the old table.
    QStringList sources;
    for (const CDaoFieldInfo &field : fields)
        sources << field.m_strName;
    TableRebuilder::Rebuild(connection, m_impl->name, fields, sources);
    connection.Catalogue().RemoveField(m_impl->name, stored);
    savepoint.Commit();
}

// Resolves the index to a name first, so an index out of range throws from GetFieldInfo. Later
// fields move down by one: deleting number 0 twice removes the first two fields, so a loop should
// run from the end.
void CDaoTableDef::DeleteField(int nIndex) {
    CDaoFieldInfo field;
    GetFieldInfo(nIndex, field);
    DeleteField(field.m_strName);
}

short CDaoTableDef::GetFieldCount() const {
    if (m_impl->state == Impl::State::Closed)
        return 0;
    return short(m_impl->state == Impl::State::New ? m_impl->newFields.size() : OpenFields().size());
}

void CDaoTableDef::GetFieldInfo(int nIndex, CDaoFieldInfo &fieldinfo, unsigned dwInfoOptions) const {
    if (!IsOpen())
        throw CDaoException(QStringLiteral("The table definition is not open."), daoErrNotOpen);
    const std::vector<CDaoFieldInfo> fields =
        m_impl->state == Impl::State::New ? m_impl->newFields : OpenFields();
    // The index counts places in the list, not ordinal positions: fields at positions 1, 2, 5 are
    // numbers 0, 1, 2.
    if (nIndex < 0 || nIndex >= int(fields.size()))
        throw CDaoException(
            QStringLiteral("Item not found in this collection: there is no field number %1.").arg(nIndex),
            daoErrNotInCollection);
    CopyFieldInfo(fields[size_t(nIndex)], fieldinfo, dwInfoOptions);
}

void CDaoTableDef::GetFieldInfo(const QString &name, CDaoFieldInfo &fieldinfo, unsigned dwInfoOptions) const {
    if (!IsOpen())
        throw CDaoException(QStringLiteral("The table definition is not open."), daoErrNotOpen);
    const std::vector<CDaoFieldInfo> fields =
        m_impl->state == Impl::State::New ? m_impl->newFields : OpenFields();
    for (const CDaoFieldInfo &field : fields)
        if (field.m_strName.compare(name, Qt::CaseInsensitive) == 0) {
            CopyFieldInfo(field, fieldinfo, dwInfoOptions);
            return;
        }
    throw CDaoException(QStringLiteral("Item not found in this collection: the table '%1' has no field '%2'.")
                            .arg(m_impl->name, name),
                        daoErrNotInCollection);
}

namespace {

// Lets DeleteIndex tell an index SQLite really holds from a primary key that exists only as a
// catalogue property. It expects the full stored name, table prefix included.
bool IndexExists(DaoConnection &connection, const QString &name) {
    SqliteStatement exists = connection.Prepare(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?1 COLLATE NOCASE"));
    exists.BindText(1, name);
    return exists.Step();
}

// Joins two sources: SQLite's own index list and the catalogue's primary key property, which marks
// one of those indexes as primary or, where none matches, stands for a key on the auto-numbered
// field.
std::vector<CDaoIndexInfo> ListIndexes(DaoConnection &connection, const QString &table) {
    const QString primary = connection.Catalogue().Property(table, kPrimaryKeyProperty);
    std::vector<CDaoIndexInfo> indexes;
    bool primaryListed = false;
    SqliteStatement list =
        connection.Prepare(QStringLiteral("PRAGMA index_list(%1)").arg(FieldType::QuoteIdentifier(table)));
    while (list.Step()) {
        const QString stored = list.ColumnText(1);
        CDaoIndexInfo index;
        const QString prefix = table + QLatin1Char('.');
        // Orders.ByDate becomes ByDate for the table Orders; a name without the prefix, such as
        // one SQLite made for a constraint, is shown whole.
        index.m_strName = stored.startsWith(prefix, Qt::CaseInsensitive) ? stored.mid(prefix.size()) : stored;
        index.m_bUnique = list.ColumnInt64(2) != 0;
        // The pk origin marks a key declared in the table's own SQL. A key made by CreateIndex is
        // an ordinary unique index to SQLite and is known only by the property.
        index.m_bPrimary = list.ColumnText(3) == QLatin1String("pk") ||
                           (!primary.isEmpty() && index.m_strName.compare(primary, Qt::CaseInsensitive) == 0);
        index.m_bRequired = index.m_bPrimary;
        primaryListed = primaryListed || index.m_bPrimary;
        // Asks by the stored name, since SQLite does not know the shortened one. The columns come
        // in index order, which matters for an index over several fields.
        SqliteStatement columns = connection.Prepare(
            QStringLiteral("PRAGMA index_info(%1)").arg(FieldType::QuoteIdentifier(stored)));
        while (columns.Step())
            index.m_strFieldNames << columns.ColumnText(2);
        indexes.push_back(index);
    }
    // A primary key on the auto-numbered field is the row number itself, with no index of its own.
    if (!primary.isEmpty() && !primaryListed)
        for (const CDaoFieldInfo &field : connection.Catalogue().Fields(table))
            if (field.m_lAttributes & dbAutoIncrField)
                indexes.push_back({primary, true, true, true, {field.m_strName}});
    // Gives the numbers used by GetIndexInfo a fixed meaning, by name ignoring case, whatever
    // order SQLite lists the indexes in.
    std::sort(indexes.begin(), indexes.end(), [](const CDaoIndexInfo &a, const CDaoIndexInfo &b) {
        return QString::compare(a.m_strName, b.m_strName, Qt::CaseInsensitive) < 0;
    });
    return indexes;
}

} // namespace

void CDaoTableDef::CreateIndex(CDaoIndexInfo &indexinfo) {
    if (!IsOpen())
        throw CDaoException(QStringLiteral("The table definition is not open."), daoErrNotOpen);
    CheckName(indexinfo.m_strName, "index");
    if (indexinfo.m_strFieldNames.isEmpty())
        throw CDaoException(QStringLiteral("The index '%1' names no field.").arg(indexinfo.m_strName),
                            daoErrInvalidArgument);
    // Only queued, with just the name and a non-empty field list checked; duplicates, a second
    // primary key and unknown fields are caught when Append calls this method again in the Open
    // state.
    if (m_impl->state == Impl::State::New) {
        m_impl->newIndexes.push_back(indexinfo);
        return;
    }
    DaoConnection &connection = ConnectionOf(m_pDatabase);
    std::vector<CDaoFieldInfo> fields = OpenFields();
    for (const CDaoIndexInfo &existing : ListIndexes(connection, m_impl->name)) {
        if (existing.m_strName.compare(indexinfo.m_strName, Qt::CaseInsensitive) == 0)
            throw CDaoException(QStringLiteral("The table '%1' already has an index named '%2'.")
                                    .arg(m_impl->name, indexinfo.m_strName),
                                daoErrAlreadyExists);
        if (existing.m_bPrimary && indexinfo.m_bPrimary)
            throw CDaoException(QStringLiteral("The table '%1' already has a primary key.").arg(m_impl->name),
                                daoErrAlreadyExists);
    }
    QStringList columns;
    // Points into the local copy fields, which must not grow or shrink while these pointers are in
    // use.
    std::vector<CDaoFieldInfo *> keyFields;
    for (const QString &name : indexinfo.m_strFieldNames) {
        const auto found = std::find_if(fields.begin(), fields.end(), [&](const CDaoFieldInfo &field) {
            return field.m_strName.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found == fields.end())
            throw CDaoException(
                QStringLiteral("The index '%1' names the field '%2', which the table '%3' does not "
                               "have.")
                    .arg(indexinfo.m_strName, name, m_impl->name),
                daoErrNotInCollection);
        columns << FieldType::QuoteIdentifier(found->m_strName);
        keyFields.push_back(&*found);
    }
    DaoSavepoint savepoint(connection);
    const bool rowNumberKey = keyFields.size() == 1 && (keyFields.front()->m_lAttributes & dbAutoIncrField);
    // A primary key on the auto-numbered field alone needs no index, because the row number is
    // already unique and ordered; only the property below records it. A key on that field plus
    // another, or a plain index on it, does get a CREATE INDEX.
    if (!(indexinfo.m_bPrimary && rowNumberKey))
        connection.Exec(
            QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                .arg(indexinfo.m_bUnique || indexinfo.m_bPrimary ? QStringLiteral("UNIQUE ") : QString(),
                     FieldType::QuoteIdentifier(SqliteIndexName(m_impl->name, indexinfo.m_strName)),
                     FieldType::QuoteIdentifier(m_impl->name), columns.join(QStringLiteral(", "))));
    if (indexinfo.m_bPrimary) {
        // SQLite cannot add a primary key to an existing table, so the key is a unique index plus
        // this property. Both are under one savepoint, so that the property does not outlive a
        // failed index.
        connection.Catalogue().SetProperty(m_impl->name, kPrimaryKeyProperty, indexinfo.m_strName);
        // A primary key field is always required.
        for (CDaoFieldInfo *field : keyFields) {
            field->m_bRequired = true;
            connection.Catalogue().WriteField(m_impl->name, *field);
        }
    }
    savepoint.Commit();
}

void CDaoTableDef::DeleteIndex(const QString &name) {
    if (m_impl->state != Impl::State::Open)
        throw CDaoException(QStringLiteral("The table definition is not open."), daoErrNotOpen);
    DaoConnection &connection = ConnectionOf(m_pDatabase);
    for (const CDaoIndexInfo &index : ListIndexes(connection, m_impl->name)) {
        if (index.m_strName.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        DaoSavepoint savepoint(connection);
        const QString stored = SqliteIndexName(m_impl->name, index.m_strName);
        // A primary key on the auto-numbered field has no index to drop; removing the property
        // below is then the whole deletion.
        if (IndexExists(connection, stored))
            connection.Exec(QStringLiteral("DROP INDEX %1").arg(FieldType::QuoteIdentifier(stored)));
        if (index.m_bPrimary)
            connection.Catalogue().RemoveProperty(m_impl->name, kPrimaryKeyProperty);
        savepoint.Commit();
        return;
    }
    throw CDaoException(QStringLiteral("Item not found in this collection: the table '%1' has no index '%2'.")
                            .arg(m_impl->name, name),
                        daoErrNotInCollection);
}

short CDaoTableDef::GetIndexCount() const {
    if (m_impl->state == Impl::State::New)
        return short(m_impl->newIndexes.size());
    if (m_impl->state == Impl::State::Closed)
        return 0;
    // Lists the indexes anew on each call, with nothing cached, so a loop over the count and
    // GetIndexInfo repeats the queries every round.
    return short(ListIndexes(ConnectionOf(m_pDatabase), m_impl->name).size());
}

// The options are ignored and the whole description is copied. For an open table the numbers
// follow the sorted names, so they shift with changes: adding ByCity to ByDate and ByName makes it
// 0 and moves ByDate to 1. A new definition numbers its indexes in the order they were added.
void CDaoTableDef::GetIndexInfo(int nIndex, CDaoIndexInfo &indexinfo, unsigned) const {
    const std::vector<CDaoIndexInfo> indexes =
        m_impl->state == Impl::State::New
            ? m_impl->newIndexes
            : (m_impl->state == Impl::State::Open ? ListIndexes(ConnectionOf(m_pDatabase), m_impl->name)
                                                  : std::vector<CDaoIndexInfo>());
    if (nIndex < 0 || nIndex >= int(indexes.size()))
        throw CDaoException(
            QStringLiteral("Item not found in this collection: there is no index number %1.").arg(nIndex),
            daoErrNotInCollection);
    indexinfo = indexes[size_t(nIndex)];
}
