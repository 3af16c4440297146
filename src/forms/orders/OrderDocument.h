// What the Order Details, Orders Received and Products documents share: finding their tables by the
// default value of TableID, the column list of every table, the link map between the main table and
// the related ones, the dynasets the view binds and the SQL text it re-queries them with. Each
// document describes its own tables; the work is done here once.
#pragma once

#include "core/CTableDocument.h"
#include "core/ColumnRef.h"
#include "core/DependencyDisplaySource.h"
#include "forms/orders/LinkColumnRules.h"
#include "platform/dao/CDaoRecordset.h"

#include <QString>

#include <vector>

class COrdersApp;

class OrderDocument : public CTableDocument, public DependencyDisplaySource {
public:
    static constexpr int kMaxFields = 20;
    static constexpr int kMaxTables = 16;
    static constexpr int kNameSlots = 60;
    static constexpr int kOrderDetailsSlot = 4;

    // Which fields a related table shows in its grid.
    enum class ShowRule { DependencyRow, ProductNames, EmployeeNames };
    // Which fields its column reference list leaves out, beyond the kinds never offered.
    enum class RefExclusion { FirstField, LinkTargets };

    struct RelatedTable {
        int slot;
        int tableIndex;
        QString *select;
        CDaoRecordset *set;
        ColumnRef *refs;
        int nameBlock; // start in m_strFieldNames / m_strColumnNames, -1 for none
        ShowRule rule;
        int dependencyRow;
        RefExclusion exclusion;
    };
    struct LinkPair {
        int related; // index into RelatedTables(), -1 for the Order Details table
        LinkPairRule rule;
    };

    OrderDocument();
    ~OrderDocument() override;
    OrderDocument(const OrderDocument &) = delete;
    OrderDocument &operator=(const OrderDocument &) = delete;

    // Everything the opening of the form needs before the view: false keeps the form from opening.
    virtual bool BuildDocument();
    // The framework's open: the document built, then its window title set.
    bool OnNewDocument() override;
    QString BuildSql(int nSlot, const QString &strClause, bool bDelete) const;
    bool ResolveTableNames();
    bool LoadColumns();
    bool LoadRelatedColumns(const RelatedTable &table);
    bool MapLinkColumns();

    // The link map row of a main column: one {related column, is-key} pair per related table.
    const int *LinkRow(int column) const { return m_nLinkMap[column]; }
    int MainSlot() const { return m_nMainSlot; }
    CDaoRecordset *MainSet() { return &m_rsMain; }
    const std::vector<RelatedTable> &RelatedTables() const { return m_related; }
    // The related table of a slot, or null.
    const RelatedTable *RelatedOfSlot(int slot) const;
    int PairCount() const { return static_cast<int>(m_pairs.size()); }
    // The first index of m_strTableNames that holds the slot's table (0 when none does).
    int TableIndexOfSlot(int slot) const;
    QString Title() const { return m_strTitle; }

    // What the dependency display setup reads.
    int DependencyFormSlot() const override { return m_nMainSlot; }
    const QString *DependencyTableNames() const override { return m_strTableNames; }
    const ColumnRef *DependencyColumns(int slot) const override;

    QString m_strSelect = QStringLiteral("SELECT ");
    QString m_strSelectRelated;
    int m_nTrailingCount = 0;
    int m_nTrailingFields[kMaxFields];
    int m_nColWidths[kMaxTables][kMaxFields] = {};
    int m_nLinkMap[kLinkMapRows][kLinkMapCells];
    QString m_strTableNames[kMaxTables];
    QString m_strFieldNames[kNameSlots];
    QString m_strColumnNames[kNameSlots];
    CDaoRecordset m_rsMain;
    CDaoRecordset m_rsRelated;

protected:
    struct EmptyCheck {
        const QString *select;
        const char *tableWord;
    };
    // Set by each document's constructor.
    int m_nMainSlot = 0;
    const char *m_pszMainKeyWord = nullptr; // upper-case key word of hidden key fields, or null
    bool m_bPictureLast = false;
    std::vector<int> m_tableIds;
    std::vector<int> m_tableNameSlots;   // slot of each m_strTableNames entry
    std::vector<RelatedTable> m_related; // in loader call order
    std::vector<LinkPair> m_pairs;
    std::vector<int> m_mapOpenOrder; // related tables opened by MapLinkColumns, in order
    std::vector<int> m_docOpenOrder; // related tables opened by BuildDocument after the main one
    std::vector<EmptyCheck> m_emptyChecks;
    bool m_bHasOrderDetailsPair = false;
    QString m_strTitle;

    static void InitColumnRefs(ColumnRef *refs);

private:
    bool OpenTable(CDaoRecordset &set, int tableIndex);
    bool ReadFields(CDaoRecordset &set, int tableIndex, std::vector<CDaoFieldInfo> &fields);
    bool ReportEmptyLists() const;
    bool OpenDynasets();
    std::vector<bool> RefExclusions(const RelatedTable &table,
                                    const std::vector<CDaoFieldInfo> &fields) const;
    bool OpenForMap(std::vector<CDaoRecordset *> &opened, CDaoRecordset &set, const QString &sql);
    const QString *SelectOfSlot(int slot, int *tableIndex) const;
};

// The columns of an open recordset as the link rules see them.
std::vector<LinkColumn> LinkColumnsOf(const CDaoRecordset &set);
// A table name with the one blank on each side that the documents keep taken off.
QString BareTableName(const QString &name);
