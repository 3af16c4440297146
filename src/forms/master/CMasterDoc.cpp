/*
 * Prepares the data behind a master form in a fixed chain of steps run by OnNewDocument: table
 * names, listed columns, links to related tables, then the main recordset. Each step feeds the
 * next: the names go into the column probes, the listed columns into the link matching, and the
 * select text into the final statement. A step that returns false ends the chain and the document
 * is not created. Afterwards BuildSql, LinkOf and LinkedFieldName answer from what the chain
 * stored.
 */
#include "forms/master/CMasterDoc.h"

#include "core/COrdersApp.h"
#include "core/TableRoleScan.h"
#include "forms/master/LinkColumnMatch.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CriteriaBuilder.h"
#include "toolkit/RecordsetHelpers.h"

namespace {

// Also the length of m_nColWidths and of each row in m_nLinkMap; raising it means enlarging
// m_nColWidths in the class too.
constexpr int kMaxColumns = 20;
// The condition of the opens that only learn a table's columns.
const QString kNoRows = QStringLiteral("0 = 1");

void ShowFatal(const QString &text) {
    MessageBox(nullptr, text, QStringLiteral("FATAL ERROR"), MB_OK | MB_ICONEXCLAMATION);
}

QString Padded(const QString &name) {
    return QLatin1Char(' ') + name + QLatin1Char(' ');
}

} // namespace

CMasterDoc::CMasterDoc(MasterForm form) : m_spec(SpecOf(form)) {
    // Every row has the full 20 entries set to -1, so a column that is not listed or has no match
    // reads as unlinked.
    m_nLinkMap.assign(m_spec.related.size(), std::vector<int>(kMaxColumns, -1));
}

bool CMasterDoc::OnNewDocument() {
    if (!IsDatabaseOpen() || !ResolveTableNames() || !LoadColumns())
        return false;
    // LoadColumns has replaced the initial "SELECT " by now, so empty text means that no column of
    // the table can be listed.
    if (m_strSelect.isEmpty()) {
        AfxMessageBox(m_spec.noColumnsMessage, MB_OK);
        return false;
    }
    if (!MapLinkColumns() || !m_pDatabase->IsOpen())
        return false;
    // The second opening of m_rsMain: LoadColumns used it to read the columns and closed it, and
    // now it takes the listed columns.
    if (!OpenMain(BuildSql(m_spec.slot, QString(), false)))
        return false;
    if (!CDocument::OnNewDocument())
        return false;
    SetTitle(AfxGetApp()->Scheme().TableName(m_spec.slot) + QStringLiteral(" Form"));
    return true;
}

bool CMasterDoc::ResolveTableNames() {
    COrdersApp &app = *AfxGetApp();
    // The form's own slot goes first, so that entry k here matches m_strTableNames[k] and related
    // table r is found at r + 1. The array has three entries, which limits a form to two related
    // tables.
    std::vector<int> formSlots{m_spec.slot};
    for (const RelatedTable &related : m_spec.related)
        formSlots.push_back(related.slot);
    // A cascade delete also removes order lines, whether or not they are a related table of the form,
    // and gives their quantities back to the products' stock.
    const bool linesWritten = m_spec.deleteRule == DeleteRule::Cascade;
    // The scan may find roles this form does not use; their names are left as the scheme has them.
    // The loop further down insists on a name only for the form's own and related slots.
    const TableRoleScanOutcome outcome = TableRoleScan::Run(*m_pDatabase, [&](int slot, const QString &name) {
        if (std::find(formSlots.begin(), formSlots.end(), slot) != formSlots.end() ||
            (linesWritten && (slot == SLOT_ORDER_DETAILS || slot == SLOT_PRODUCTS)))
            app.Scheme().SetTableName(slot, name);
    });
    if (!TableRoleScan::Report(outcome, nullptr))
        return false;
    for (size_t k = 0; k < formSlots.size(); ++k) {
        const QString &name = app.Scheme().TableName(formSlots[k]);
        if (name.isEmpty()) {
            AfxMessageBox(TableRoleScan::MissingRoleText(formSlots[k]), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        m_strTableNames[k] = Padded(name);
    }
    return true;
}

bool CMasterDoc::OpenMain(const QString &sql) {
    try {
        m_rsMain.m_pDatabase = m_pDatabase;
        m_rsMain.Open(dbOpenDynaset, sql);
        return true;
    } catch (const CDaoException &error) {
        AfxMessageBox(error.GetDescription(), MB_OK);
        return false;
    }
}

std::vector<ColumnField> CMasterDoc::FieldsOf(CDaoRecordset &set) const {
    std::vector<ColumnField> fields;
    for (int i = 0; i < set.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        set.GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
        // The name the column has in its table is preferred; the name within the set serves when
        // there is no source name.
        fields.push_back({info.m_strSourceField.isEmpty() ? info.m_strName : info.m_strSourceField,
                          info.m_nType, info.m_lAttributes});
    }
    return fields;
}

bool CMasterDoc::LoadColumns() {
    COrdersApp &app = *AfxGetApp();
    // Only the columns are wanted: a set that matches no row tells them without taking a keyset.
    const QString sql =
        CriteriaBuilder::BuildSql(QStringLiteral("SELECT * "), m_strTableNames[0], kNoRows, false);
    if (!OpenMain(sql))
        return false;
    // The editor may fail to bring the table down to 20 fields; a few rounds are all it gets.
    for (int round = 0; m_rsMain.GetFieldCount() > kMaxColumns; ++round) {
        ShowFatal(QStringLiteral("Max columns allowed for tables = %1 !!").arg(kMaxColumns));
        // Closed before the editor runs, since the engine will not alter a table that a set holds
        // open, and OpenMain needs it closed too.
        CloseRecordset(&m_rsMain);
        // Rounds 0, 1 and 2 each offer the editor. If the table is still too wide after the third
        // try, round 3 shows the message once more and gives up.
        if (round == 3 || !app.ReconfigureTable(m_spec.slot) || !OpenMain(sql))
            return false;
    }
    const std::vector<ColumnField> fields = FieldsOf(m_rsMain);
    const ColumnList list = ColumnList::Of(fields, m_spec);
    m_strSelect = list.SelectText();
    m_nTrailingCount = int(list.trailingPositions.size());
    m_nTrailingFields = list.trailingPositions;
    m_listed.clear();
    for (int k = 0; k < int(list.names.size()); ++k) {
        // tableIndex leads from the listed position to the position in the table. With tableIndex
        // 0, 2, 1, listed column 1 takes both its field and its width from table column 2, as the
        // stored widths follow the table's order.
        m_listed.push_back(fields[size_t(list.tableIndex[size_t(k)])]);
        m_nColWidths[k] = app.Printing().GridColWidths(m_spec.slot)[list.tableIndex[size_t(k)]];
    }
    return CloseRecordset(&m_rsMain);
}

bool CMasterDoc::MapLinkColumns() {
    if (m_strSelect.isEmpty())
        return false;
    const QString ownTable = m_strTableNames[0].trimmed();
    for (size_t r = 0; r < m_spec.related.size(); ++r) {
        CDaoRecordset related(m_pDatabase);
        try {
            related.Open(dbOpenDynaset, CriteriaBuilder::BuildSql(m_strSelectRelated, m_strTableNames[r + 1],
                                                                  kNoRows, false));
        } catch (const CDaoException &error) {
            AfxMessageBox(error.GetDescription(), MB_OK);
            return false;
        }
        // Only the first related table can be matched by the postal rule.
        LinkRules rules{m_spec.postal && r == 0, m_spec.currency, m_spec.tableNameBefore};
        m_relatedFields.push_back(FieldsOf(related));
        const std::vector<int> links =
            LinkColumnMatch::Match(ownTable, m_listed, m_relatedFields.back(), rules);
        // Columns beyond the end of the match result keep the -1 set by the constructor.
        std::copy(links.begin(), links.end(), m_nLinkMap[r].begin());
        if (!CloseRecordset(&related))
            return false;
    }
    return true;
}

QString CMasterDoc::BuildSql(int slot, const QString &clause, bool bDelete) const {
    for (size_t r = 0; r < m_spec.related.size(); ++r)
        if (m_spec.related[r].slot == slot && slot != m_spec.slot)
            return CriteriaBuilder::BuildSql(m_strSelectRelated, m_strTableNames[r + 1], clause, bDelete);
    return CriteriaBuilder::BuildSql(m_strSelect, m_strTableNames[0], clause, bDelete);
}

int CMasterDoc::LinkOf(int column, int related) const {
    if (related < 0 || related >= int(m_nLinkMap.size()) || column < 0 || column >= kMaxColumns)
        return -1;
    return m_nLinkMap[size_t(related)][size_t(column)];
}

QString CMasterDoc::LinkedFieldName(int column, int related) const {
    const int link = LinkOf(column, related);
    // The link map has its rows from construction on, but the related fields arrive only with
    // MapLinkColumns, so their count is checked separately.
    if (link < 0 || related >= int(m_relatedFields.size()) ||
        link >= int(m_relatedFields[size_t(related)].size()))
        return {};
    return m_relatedFields[size_t(related)][size_t(link)].name;
}
