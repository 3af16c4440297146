#include "core/LinkDiscovery.h"

#include "core/SqlIdentifier.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"

#include <memory>

namespace {

std::unique_ptr<CDaoRecordset> OpenTable(CDaoDatabase &database, const QString &tableName) {
    if (!SqlIdentifier::IsValid(tableName))
        throw CDaoException(SqlIdentifier::RefusalText(tableName), daoErrTableNotFound);
    auto recordset = std::make_unique<CDaoRecordset>(&database);
    recordset->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + tableName);
    return recordset;
}

LinkTable ReadFields(const CDaoRecordset &recordset, const QString &tableName) {
    LinkTable table{tableName.trimmed(), {}};
    for (int i = 0; i < recordset.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        recordset.GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
        table.fields.append(
            {info.m_strSourceField.isEmpty() ? info.m_strName : info.m_strSourceField, info.m_nType});
    }
    return table;
}

void CloseAll(std::vector<std::unique_ptr<CDaoRecordset>> &recordsets) {
    for (auto &recordset : recordsets) {
        try {
            recordset->Close();
        } catch (const CDaoException &error) {
            AfxMessageBox(error.GetDescription());
        }
    }
}

} // namespace

void LinkDiscovery::Run(int slot, CDaoDatabase &database, const TableSlot *tableSlots, LinkRow &row) {
    const std::vector<LinkPass> &passes = LinkMatcher::PassesOf(slot);
    std::vector<std::unique_ptr<CDaoRecordset>> recordsets;
    LinkTable own;
    std::vector<LinkTable> related;
    QStringList relatedNames;
    try {
        recordsets.push_back(OpenTable(database, tableSlots[slot].strTableName));
        own = ReadFields(*recordsets.back(), tableSlots[slot].strTableName);
        for (const LinkPass &pass : passes) {
            const QString &name = tableSlots[pass.relatedSlot].strTableName;
            recordsets.push_back(OpenTable(database, name));
            related.push_back(ReadFields(*recordsets.back(), name));
            relatedNames.append(name);
        }
    } catch (const CDaoException &error) {
        AfxMessageBox(error.GetDescription());
        CloseAll(recordsets);
        return;
    }
    LinkMatcher::Match(own, passes, related, relatedNames, row);
    CloseAll(recordsets);
}
