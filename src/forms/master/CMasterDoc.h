// The document of a master-data form: finds its tables by role, lists the columns the form shows,
// matches them to the linked fields of the related tables and holds the main recordset the view's
// grid is bound to. The five forms' documents differ only in their MasterFormTraits.
#pragma once

#include "core/CTableDocument.h"
#include "forms/master/ColumnList.h"
#include "forms/master/MasterFormTraits.h"
#include "platform/dao/CDaoRecordset.h"

#include <QString>

#include <vector>

class CMasterDoc : public CTableDocument {
public:
    explicit CMasterDoc(MasterForm form);

    bool OnNewDocument() override;

    const MasterFormTraits &Spec() const { return m_spec; }
    // The statement of the main slot or a related slot (any other slot: the main one).
    QString BuildSql(int slot, const QString &clause, bool bDelete) const;
    // The linked field of listed column i in related table r (index into Spec().related), -1 none.
    int LinkOf(int column, int related = 0) const;
    // The name of that linked field; empty for none.
    QString LinkedFieldName(int column, int related = 0) const;

    QString m_strSelect = QStringLiteral("SELECT ");
    QString m_strSelectRelated = QStringLiteral("SELECT * ");
    int m_nTrailingCount = 0;
    std::vector<int> m_nTrailingFields;
    int m_nColWidths[20] = {};
    // [0] the main table, then the related tables, each with one blank either side.
    QString m_strTableNames[3];
    CDaoRecordset m_rsMain;

private:
    bool ResolveTableNames();
    bool LoadColumns();
    bool MapLinkColumns();
    bool OpenMain(const QString &sql);
    std::vector<ColumnField> FieldsOf(CDaoRecordset &set) const;

    const MasterFormTraits &m_spec;
    std::vector<ColumnField> m_listed;
    // Per related table, per listed column.
    std::vector<std::vector<int>> m_nLinkMap;
    std::vector<std::vector<ColumnField>> m_relatedFields;
};
