#include "core/LinkDiscovery.h"

#include "core/SqlIdentifier.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/ui/MessageBox.h"

namespace {

// The fields of a table in the order "SELECT * FROM" the table gives them. The table's definition holds
// them, so its rows (a keyset of every row, for a dynaset) are never read.
LinkTable ReadFields(CDaoDatabase &database, const QString &tableName, LinkDiscovery::FieldCache &cache) {
    const auto cached = cache.find(tableName);
    if (cached != cache.end())
        return cached->second;
    // A table missing from the database (an empty name for a role not found) is the database's to report.
    CDaoTableDef tableDef(&database);
    tableDef.Open(tableName);
    if (!SqlIdentifier::IsValid(tableName))
        throw CDaoException(SqlIdentifier::RefusalText(tableName), daoErrTableNotFound);
    LinkTable table{tableName.trimmed(), {}};
    for (int i = 0; i < tableDef.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        tableDef.GetFieldInfo(i, info, AFX_DAO_PRIMARY_INFO);
        table.fields.append({info.m_strName, info.m_nType});
    }
    cache[tableName] = table;
    return table;
}

} // namespace

void LinkDiscovery::Run(int slot, CDaoDatabase &database, const TableSlot *tableSlots, LinkRow &row,
                        FieldCache &cache) {
    const std::vector<LinkPass> &passes = LinkMatcher::PassesOf(slot);
    LinkTable own;
    std::vector<LinkTable> related;
    QStringList relatedNames;
    try {
        own = ReadFields(database, tableSlots[slot].strTableName, cache);
        for (const LinkPass &pass : passes) {
            const QString &name = tableSlots[pass.relatedSlot].strTableName;
            related.push_back(ReadFields(database, name, cache));
            relatedNames.append(name);
        }
    } catch (const CDaoException &error) {
        AfxMessageBox(error.GetDescription());
        return;
    }
    LinkMatcher::Match(own, passes, related, relatedNames, row);
}
