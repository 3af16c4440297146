// The two design calls that change several things of an open table at once: a field renamed in place
// and a whole new field list in one rebuild. Each runs in one savepoint.
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/DaoSavepoint.h"
#include "platform/dao/DesignFaultSeam.h"
#include "platform/dao/FieldNormaliser.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/TableRebuilder.h"

#include <QSet>

#include <algorithm>

namespace {

// Both calls pass this gate before they read or change anything. The open flag and the pointer are
// tested first because the next check goes through m_pDatabase.
DaoConnection &OpenConnection(const CDaoTableDef &tableDef) {
    if (!tableDef.IsOpen() || !tableDef.m_pDatabase)
        throw CDaoException(QStringLiteral("The table definition is not open."), daoErrNotOpen);
    if (tableDef.m_pDatabase->IsTableInUse(tableDef.GetName()))
        throw CDaoException(QStringLiteral("The table '%1' is in use by an open recordset; close it before "
                                           "changing its design.")
                                .arg(tableDef.GetName()),
                            daoErrInUse);
    return tableDef.m_pDatabase->Connection();
}

void CheckFieldName(const QString &name) {
    FieldNormaliser::CheckName(name, "field");
}

// The ordinal is set after normalising, so the place in the caller's list decides and a position
// already in the request is ignored.
CDaoFieldInfo Described(const CDaoFieldInfo &requested, const QString &table, short ordinal) {
    CDaoFieldInfo field = FieldNormaliser::Normalised(requested, table);
    field.m_nOrdinalPosition = ordinal;
    return field;
}

// The pointer leads into the vector passed in, so it is good only while that vector lives and is
// not resized. Names match without regard to case, and nullptr means no match.
const CDaoFieldInfo *FindField(const std::vector<CDaoFieldInfo> &fields, const QString &name) {
    for (const CDaoFieldInfo &field : fields)
        if (field.m_strName.compare(name, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

} // namespace

// Checks the names against the catalogue first, then changes the column and its description inside
// the savepoint.
void CDaoTableDef::SetFieldName(const QString &name, const QString &newName) {
    DaoConnection &connection = OpenConnection(*this);
    const QString table = GetName();
    const std::vector<CDaoFieldInfo> fields = connection.Catalogue().Fields(table);
    // found points into the local copy of the field list, so it still gives the old description
    // after the catalogue entry is removed below.
    const CDaoFieldInfo *found = FindField(fields, name);
    if (!found)
        throw CDaoException(
            QStringLiteral("Item not found in this collection: the table '%1' has no field '%2'.")
                .arg(table, name),
            daoErrNotInCollection);
    CheckFieldName(newName);
    const CDaoFieldInfo *clash = FindField(fields, newName);
    // The pointers are compared so that a change of case alone passes: with fields Price and Qty,
    // renaming Price to PRICE finds Price itself, while renaming it to qty finds another field and
    // throws.
    if (clash && clash != found)
        throw CDaoException(
            QStringLiteral("The field '%1' already exists in the table '%2'.").arg(newName, table),
            daoErrFieldExists);
    // Starting from a copy keeps the ordinal and the other attributes; only the name and the
    // source field change.
    CDaoFieldInfo renamed = *found;
    renamed.m_strName = newName;
    renamed.m_strSourceField = newName;
    DaoSavepoint savepoint(connection);
    DesignFaultSeam::Reach(QStringLiteral("rename column"));
    // The old name is taken as the catalogue spells it, not as the caller typed it. Identifiers
    // cannot be bound as parameters, so they are quoted into the text.
    connection.Exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                        .arg(FieldType::QuoteIdentifier(table), FieldType::QuoteIdentifier(found->m_strName),
                             FieldType::QuoteIdentifier(newName)));
    DesignFaultSeam::Reach(QStringLiteral("catalogue"));
    // A rename in the catalogue is a removal under the old name and a write under the new one.
    // Both share the savepoint with the ALTER TABLE, so column and description change together.
    connection.Catalogue().RemoveField(table, found->m_strName);
    connection.Catalogue().WriteField(table, renamed);
    savepoint.Commit();
}

// The two lists run in parallel: sources[i] names the present field that fields[i] comes from, and
// an empty source marks a field with no predecessor. All the checks come before the savepoint, so
// a refused design has changed nothing.
void CDaoTableDef::RedesignFields(const std::vector<CDaoFieldInfo> &fields, const QStringList &sources) {
    DaoConnection &connection = OpenConnection(*this);
    const QString table = GetName();
    // The loops below index sources by positions in fields, so unequal lengths must be refused
    // here.
    if (fields.empty() || sources.size() != qsizetype(fields.size()))
        throw CDaoException(QStringLiteral("The new design of the table '%1' needs its fields and their "
                                           "sources.")
                                .arg(table),
                            daoErrInvalidArgument);
    const std::vector<CDaoFieldInfo> present = connection.Catalogue().Fields(table);
    std::vector<CDaoFieldInfo> design;
    QSet<QString> names;
    for (size_t i = 0; i < fields.size(); ++i) {
        // Numbered from 0 as the file's tables were made, so fields that keep their place keep theirs.
        design.push_back(Described(fields[i], table, short(i)));
        // Lower-cased names make Qty and QTY clash, in line with the lookup in FindField.
        if (!names.contains(fields[i].m_strName.toLower()))
            names.insert(fields[i].m_strName.toLower());
        else
            throw CDaoException(QStringLiteral("The field '%1' already exists in the table '%2'.")
                                    .arg(fields[i].m_strName, table),
                                daoErrFieldExists);
        const QString &source = sources.at(qsizetype(i));
        // An empty source skips the lookup; any other must name a field the table has now.
        if (!source.isEmpty() && !FindField(present, source))
            throw CDaoException(
                QStringLiteral("Item not found in this collection: the table '%1' has no field '%2'.")
                    .arg(table, source),
                daoErrNotInCollection);
    }
    // An index names its fields as they are: each must stay, under its own name.
    for (int i = 0; i < GetIndexCount(); ++i) {
        CDaoIndexInfo index;
        GetIndexInfo(i, index);
        for (const QString &keyField : index.m_strFieldNames) {
            bool kept = false;
            // Source and new name must both match at the same position. For an index on Code, a
            // field Name taken from Code fails, and so does a field Code with an empty source;
            // moving Code to another position is fine.
            for (size_t at = 0; at < design.size() && !kept; ++at)
                kept = sources.at(qsizetype(at)).compare(keyField, Qt::CaseInsensitive) == 0 &&
                       design[at].m_strName.compare(keyField, Qt::CaseInsensitive) == 0;
            if (!kept)
                throw CDaoException(QStringLiteral("The field '%1' is part of the index '%2' and cannot be "
                                                   "deleted or renamed; delete the index first.")
                                        .arg(keyField, index.m_strName),
                                    daoErrFieldInIndex);
        }
    }
    DaoSavepoint savepoint(connection);
    TableRebuilder::Rebuild(connection, table, design, sources);
    DesignFaultSeam::Reach(QStringLiteral("catalogue"));
    // All old entries go before any new one is written, since the design may reuse their names. If
    // A and B swap names, removing B after the new B was written would lose its description.
    // present was read before the rebuild, so it still lists the old fields.
    for (const CDaoFieldInfo &field : present)
        connection.Catalogue().RemoveField(table, field.m_strName);
    for (const CDaoFieldInfo &field : design)
        connection.Catalogue().WriteField(table, field);
    savepoint.Commit();
}
