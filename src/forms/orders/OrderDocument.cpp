/*
 * Builds the data side of an order-processing document: the columns shown from the main and
 * related tables, their widths, their links and the dynasets the form works on. BuildDocument runs
 * the steps in a fixed order, as later ones lean on earlier ones: table names are needed for the
 * opens, the opens yield the fields, the fields give the select lists, and these decide the column
 * numbers in the link map. Recordsets are first opened on no rows and closed again, before
 * OpenDynasets opens them to stay. BuildSql then serves the same select lists by table slot.
 */
#include "forms/orders/OrderDocument.h"

#include "core/COrdersApp.h"
#include "core/TableRoleScan.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CriteriaBuilder.h"
#include "toolkit/RecordsetHelpers.h"

#include <algorithm>

namespace {

const QString kSelect = QStringLiteral("SELECT ");
const QString kSelectAll = QStringLiteral("SELECT * ");
// The opens that only learn a table's fields match no row: a dynaset takes its whole keyset when it
// opens, and the form's own dynasets take it once more anyway.
const QString kNoRows = QStringLiteral("WHERE 0");

// The select list over every row of the table, its name quoted.
QString SelectFrom(const QString &select, const QString &table) {
    return CriteriaBuilder::BuildSql(select, table, QString(), false);
}

bool IsLongBinary(const CDaoFieldInfo &field) {
    return field.m_nType == dbLongBinary;
}

bool IsHyperlink(const CDaoFieldInfo &field) {
    return (field.m_lAttributes & dbHyperlinkField) != 0;
}

// DAO stores a hyperlink as a memo with an extra attribute, so the type alone would not tell the
// two apart.
bool IsMemo(const CDaoFieldInfo &field) {
    return field.m_nType == dbMemo && !IsHyperlink(field);
}

bool IsTableIdField(const QString &name) {
    return name.compare(QStringLiteral("TableID"), Qt::CaseInsensitive) == 0;
}

// Case counts here, so "Title" passes and "TITLE" does not.
bool IsEmployeeColumnName(const QString &name) {
    return name.contains(QStringLiteral("Empl")) || name.contains(QStringLiteral("PostD")) ||
           name.contains(QStringLiteral("Title"));
}

bool IsProductColumnName(const QString &name) {
    const QString upper = name.toUpper();
    for (const char *word : {"PROD", "CATEGOR", "QTYPER", "UNITPRICE", "INSTOCK"})
        if (upper.contains(QLatin1String(word)))
            return true;
    // This one has to be the whole name: "SupplierID" fails, while "CategoryID" passes above on
    // its fragment.
    return upper == QStringLiteral("SUPPLIER");
}

// A select list being built: "SELECT a, b " once closed, empty when nothing was added.
void CloseSelectList(QString &select) {
    // An empty text stands for "no columns"; ReportEmptyLists and MapLinkColumns test for it to
    // stop the build.
    if (select == kSelect) {
        select.clear();
        return;
    }
    select.chop(2);
    select += QLatin1Char(' ');
}

} // namespace

std::vector<LinkColumn> LinkColumnsOf(const CDaoRecordset &set) {
    std::vector<LinkColumn> columns;
    for (int i = 0; i < set.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        set.GetFieldInfo(i, info, AFX_DAO_SECONDARY_INFO);
        // The name in the source table is preferred to the name in the result, which serves when
        // the first is empty.
        columns.push_back(
            {info.m_strSourceField.isEmpty() ? info.m_strName : info.m_strSourceField, info.m_nType});
    }
    return columns;
}

QString BareTableName(const QString &name) {
    // ResolveTableNames puts a space on both sides of a name, and with those the contained-name
    // tests of the link rules would fail.
    return name.trimmed();
}

OrderDocument::OrderDocument() {
    // MapPair leaves the cells of an unmatched column alone, so the defaults set below, -1 for no
    // related column and 0 for no key flag, are what an unlinked column keeps.
    std::fill(std::begin(m_nTrailingFields), std::end(m_nTrailingFields), -1);
    for (auto &row : m_nLinkMap)
        for (int cell = 0; cell < kLinkMapCells; ++cell)
            row[cell] = cell % 2 == 0 ? -1 : 0;
}

OrderDocument::~OrderDocument() = default;

void OrderDocument::InitColumnRefs(ColumnRef *refs) {
    for (int i = 0; i < kColumnRefCount; ++i)
        refs[i] = {QString(), i};
}

const OrderDocument::RelatedTable *OrderDocument::RelatedOfSlot(int slot) const {
    for (const RelatedTable &table : m_related)
        if (table.slot == slot)
            return &table;
    return nullptr;
}

// Gives null for a slot that no related table has, so the caller has to test the result.
const ColumnRef *OrderDocument::DependencyColumns(int slot) const {
    const RelatedTable *table = RelatedOfSlot(slot);
    return table ? table->refs : nullptr;
}

bool OrderDocument::BuildDocument() {
    if (!IsDatabaseOpen() || !ResolveTableNames() || !LoadColumns())
        return false;
    for (const RelatedTable &table : m_related)
        if (!LoadRelatedColumns(table))
            return false;
    if (!ReportEmptyLists() || !MapLinkColumns())
        return false;
    // The steps above can show message boxes and the column editor, so the database is tested once
    // more before the lasting opens.
    if (!m_pDatabase->IsOpen())
        return false;
    return OpenDynasets();
}

bool OrderDocument::OnNewDocument() {
    // A false from either build refuses the document before its title is set.
    if (!BuildDocument() || !CTableDocument::OnNewDocument())
        return false;
    SetTitle(m_strTitle);
    return true;
}

bool OrderDocument::ResolveTableNames() {
    COrdersApp *app = AfxGetApp();
    const bool withinLimit =
        TableRoleScan::RunAndReport(*m_pDatabase, nullptr, [&](int slot, const QString &tableName) {
            // m_tableIds holds slot numbers raised by 10, so slot 3 is looked up as 13. Roles that
            // are not listed there leave the scheme as it is.
            if (std::find(m_tableIds.begin(), m_tableIds.end(), slot + 10) != m_tableIds.end())
                app->Scheme().SetTableName(slot, tableName);
        });
    if (!withinLimit)
        return false;
    for (size_t i = 0; i < m_tableNameSlots.size(); ++i) {
        const QString &name = app->Scheme().TableName(m_tableNameSlots[i]);
        if (name.isEmpty()) {
            AfxMessageBox(TableRoleScan::MissingRoleText(m_tableNameSlots[i]), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        // The names follow the order of m_tableNameSlots, so a position found there also serves as
        // the index here.
        m_strTableNames[i] = QLatin1Char(' ') + name + QLatin1Char(' ');
    }
    return true;
}

bool OrderDocument::OpenTable(CDaoRecordset &set, int tableIndex) {
    set.m_pDatabase = m_pDatabase;
    const QString sql = SelectFrom(kSelectAll, m_strTableNames[tableIndex]) + kNoRows;
    try {
        set.Open(dbOpenDynaset, sql, 0);
    } catch (const CDaoException &e) {
        AfxMessageBox(e.GetDescription(), MB_OK);
        return false;
    }
    return true;
}

// Opens the table at table index tableIndex, with the column-properties editor offered while it has
// more than 20 fields, and reads its field descriptions.
bool OrderDocument::ReadFields(CDaoRecordset &set, int tableIndex, std::vector<CDaoFieldInfo> &fields) {
    const int slot = m_tableNameSlots[tableIndex];
    if (!OpenTable(set, tableIndex))
        return false;
    // Repeats until the table fits. The recordset is closed before the editor runs and opened anew
    // afterwards, so that the field count is a fresh one; a cancelled editor ends the build with
    // the recordset closed.
    while (set.GetFieldCount() > kMaxFields) {
        MessageBox(nullptr, QStringLiteral("Max columns allowed for tables = %1 !!").arg(kMaxFields),
                   QStringLiteral("FATAL ERROR"), MB_OK | MB_ICONEXCLAMATION);
        CloseRecordset(&set);
        if (!AfxGetApp()->ReconfigureTable(slot) || !OpenTable(set, tableIndex))
            return false;
    }
    fields.clear();
    for (int f = 0; f < set.GetFieldCount(); ++f) {
        CDaoFieldInfo info;
        set.GetFieldInfo(f, info, AFX_DAO_ALL_INFO);
        // From here on the callers can use m_strSourceField without testing for an empty name.
        if (info.m_strSourceField.isEmpty())
            info.m_strSourceField = info.m_strName;
        fields.push_back(info);
    }
    return true;
}

// Puts ordinary fields into the select list at once and holds pictures, hyperlinks and key fields
// back in trailing, to be appended behind them. columnFields remembers the field number behind a
// column position. With the fields ProductName, Photo and Price, where Photo is a picture, the
// columns are fields 0, 2, 1 and m_nTrailingFields[0] is 2.
bool OrderDocument::LoadColumns() {
    std::vector<CDaoFieldInfo> fields;
    if (!ReadFields(m_rsMain, 0, fields))
        return false;
    std::vector<int> trailing;
    std::vector<int> columnFields;
    for (int f = 0; f < static_cast<int>(fields.size()); ++f) {
        const QString &name = fields[f].m_strSourceField;
        // Stored by field number, including fields that get no column.
        m_strFieldNames[f] = name;
        const QString upper = name.toUpper();
        // A null key word turns the test off. It has to be in capitals, as it is compared with the
        // upper-case name: with "PRODUCT", "ProductID" trails and "ProductName" does not.
        const bool keyField = m_pszMainKeyWord && upper.contains(QLatin1String(m_pszMainKeyWord)) &&
                              (upper.contains(QStringLiteral("ID")) || upper.contains(QStringLiteral("REF")));
        if (IsLongBinary(fields[f]) || IsHyperlink(fields[f]) || keyField) {
            trailing.push_back(f);
        } else if (!IsTableIdField(name)) {
            m_strSelect += CriteriaBuilder::QuotedName(name) + QStringLiteral(", ");
            m_strColumnNames[columnFields.size()] = name;
            columnFields.push_back(f);
        }
    }
    // Moves the last picture behind the other trailing fields: 1, 4, 6 with 4 as the picture
    // becomes 1, 6, 4.
    if (m_bPictureLast) {
        const auto lastPicture =
            std::find_if(trailing.rbegin(), trailing.rend(), [&](int f) { return IsLongBinary(fields[f]); });
        if (lastPicture != trailing.rend()) {
            // Copied before the erase, which makes the iterator invalid. The base() of a reverse
            // iterator points one past its element, hence the step with std::next.
            const int picture = *lastPicture;
            trailing.erase(std::next(lastPicture).base());
            trailing.push_back(picture);
        }
    }
    // Taken before the trailing fields join in, so a table with nothing but trailing fields ends
    // up with an empty select list and MapLinkColumns refuses it.
    const bool anyShown = !columnFields.empty();
    m_nTrailingCount = static_cast<int>(trailing.size());
    for (int t = 0; t < m_nTrailingCount; ++t) {
        const int f = trailing[t];
        m_strSelect += CriteriaBuilder::QuotedName(fields[f].m_strSourceField) + QStringLiteral(", ");
        m_strColumnNames[columnFields.size()] = fields[f].m_strSourceField;
        // The column position, not the field number; it is read before push_back below takes that
        // place.
        m_nTrailingFields[t] = static_cast<int>(columnFields.size());
        columnFields.push_back(f);
    }
    if (anyShown)
        CloseSelectList(m_strSelect);
    else
        m_strSelect.clear();
    const COrdersApp *app = AfxGetApp();
    // The stored widths go by field number and the grid's by column position, so columnFields
    // translates between them.
    for (int c = 0; c < static_cast<int>(columnFields.size()); ++c)
        m_nColWidths[0][c] = app->Printing().GridColWidths(m_nMainSlot)[columnFields[c]];
    return CloseRecordset(&m_rsMain);
}

// Marks the fields that stay out of the table's column references: just the first one, or those
// that the main table's links point at. The result has one entry per field, in field order.
std::vector<bool> OrderDocument::RefExclusions(const RelatedTable &table,
                                               const std::vector<CDaoFieldInfo> &fields) const {
    std::vector<bool> excluded(fields.size(), false);
    if (table.exclusion == RefExclusion::FirstField) {
        if (!excluded.empty())
            excluded[0] = true;
        return excluded;
    }
    const COrdersApp *app = AfxGetApp();
    const QString &tableName = app->Scheme().TableName(table.slot);
    for (int f = 0; f < kLinkedOwnFields; ++f) {
        const TableLink &link = app->Scheme().Links(m_nMainSlot)[f];
        // A link without a table name, to another table or with a field number outside the list
        // marks nothing.
        if (!link.strLinkedTable.isEmpty() && link.strLinkedTable == tableName && link.nLinkedField >= 0 &&
            link.nLinkedField < static_cast<int>(excluded.size()))
            excluded[link.nLinkedField] = true;
    }
    return excluded;
}

bool OrderDocument::LoadRelatedColumns(const RelatedTable &table) {
    QString &select = *table.select;
    select = kSelect;
    std::vector<CDaoFieldInfo> fields;
    if (!ReadFields(*table.set, table.tableIndex, fields))
        return false;
    const std::vector<bool> excluded = RefExclusions(table, fields);
    const COrdersApp *app = AfxGetApp();
    std::vector<int> columnFields;
    int refCount = 0;
    for (int f = 0; f < static_cast<int>(fields.size()); ++f) {
        const QString &name = fields[f].m_strSourceField;
        // A negative nameBlock means that this table's names are not kept.
        if (table.nameBlock >= 0)
            m_strFieldNames[table.nameBlock + f] = name;
        if (IsLongBinary(fields[f]) || IsHyperlink(fields[f]) || IsMemo(fields[f]) || IsTableIdField(name))
            continue;
        if (table.rule == ShowRule::EmployeeNames && !IsEmployeeColumnName(name))
            continue;
        // The exclusion affects the references alone: an excluded field can still be shown, and a
        // field that is not shown can still be referred to. The entry keeps the field number f.
        if (!excluded[f] && refCount < kColumnRefCount)
            table.refs[refCount++] = {name, f};
        // Product columns are chosen by name. Under the other rules the dependency setting
        // decides, so an employee column has to pass both the name test above and this one.
        const bool shown = table.rule == ShowRule::ProductNames
                               ? IsProductColumnName(name)
                               : app->Scheme().DependencyCols(table.dependencyRow)[f] != 0;
        if (!shown)
            continue;
        select += CriteriaBuilder::QuotedName(name) + QStringLiteral(", ");
        // Column names are packed while field names sit by field number: shown fields 0, 2 and 5
        // fill places 0, 1 and 2 of the block.
        if (table.nameBlock >= 0)
            m_strColumnNames[table.nameBlock + columnFields.size()] = name;
        columnFields.push_back(f);
    }
    CloseSelectList(select);
    for (int c = 0; c < static_cast<int>(columnFields.size()); ++c)
        m_nColWidths[table.tableIndex][c] = app->Printing().GridColWidths(table.slot)[columnFields[c]];
    return CloseRecordset(table.set);
}

// Has to run before MapLinkColumns, which stops at an empty list without telling the user.
bool OrderDocument::ReportEmptyLists() const {
    for (const EmptyCheck &check : m_emptyChecks) {
        if (!check.select->isEmpty())
            continue;
        AfxMessageBox(QStringLiteral("No columns found to display in %1 Table !!\nOperation Cancelled !!")
                          .arg(QLatin1String(check.tableWord)),
                      MB_OK);
        return false;
    }
    return true;
}

// opened lists the sets that are open so far. A set joins it after a successful open, and a
// failure closes those listed, so the caller just returns false.
bool OrderDocument::OpenForMap(std::vector<CDaoRecordset *> &opened, CDaoRecordset &set, const QString &sql) {
    set.m_pDatabase = m_pDatabase;
    try {
        set.Open(dbOpenDynaset, sql + kNoRows, 0);
    } catch (const CDaoException &e) {
        AfxMessageBox(e.GetDescription(), MB_OK);
        for (CDaoRecordset *done : opened)
            CloseRecordset(done);
        return false;
    }
    opened.push_back(&set);
    return true;
}

bool OrderDocument::MapLinkColumns() {
    if (m_strSelect.isEmpty())
        return false;
    for (const RelatedTable &table : m_related)
        if (table.select->isEmpty())
            return false;
    std::vector<CDaoRecordset *> opened;
    // Opened with the select lists and not with all fields, so that the numbers in the link map
    // are column positions.
    if (!OpenForMap(opened, m_rsMain, SelectFrom(m_strSelect, m_strTableNames[0])))
        return false;
    // These sets stay open until the pairs are mapped, because LinkColumnsOf reads their fields; a
    // pair's related table therefore has to be in m_mapOpenOrder.
    for (int index : m_mapOpenOrder) {
        const RelatedTable &table = m_related[index];
        if (!OpenForMap(opened, *table.set, SelectFrom(*table.select, m_strTableNames[table.tableIndex])))
            return false;
    }
    if (m_bHasOrderDetailsPair &&
        !OpenForMap(opened, m_rsRelated,
                    SelectFrom(m_strSelectRelated, m_strTableNames[TableIndexOfSlot(kOrderDetailsSlot)])))
        return false;
    const std::vector<LinkColumn> mainColumns = LinkColumnsOf(m_rsMain);
    for (int p = 0; p < PairCount(); ++p) {
        const LinkPair &pair = m_pairs[p];
        // A copy, so that the table name found at run time doesn't change the pair's own rule.
        LinkPairRule rule = pair.rule;
        // A negative index stands for the Order Details pair, where the name looked for is the
        // main table's and not the related one's.
        if (pair.related < 0) {
            rule.tableName = BareTableName(m_strTableNames[0]);
            LinkColumnRules::MapPair(mainColumns, LinkColumnsOf(m_rsRelated), rule, p, m_nLinkMap);
        } else {
            const RelatedTable &table = m_related[pair.related];
            rule.tableName = BareTableName(m_strTableNames[table.tableIndex]);
            LinkColumnRules::MapPair(mainColumns, LinkColumnsOf(*table.set), rule, p, m_nLinkMap);
        }
    }
    for (CDaoRecordset *set : opened)
        if (!CloseRecordset(set))
            return false;
    return true;
}

bool OrderDocument::OpenDynasets() {
    // The two vectors run in step: entry i of tableSlots tells which SQL belongs to entry i of
    // sets.
    std::vector<CDaoRecordset *> sets{&m_rsMain};
    std::vector<int> tableSlots{m_nMainSlot};
    for (int index : m_docOpenOrder) {
        sets.push_back(m_related[index].set);
        tableSlots.push_back(m_related[index].slot);
    }
    for (size_t i = 0; i < sets.size(); ++i) {
        sets[i]->m_pDatabase = m_pDatabase;
        try {
            // The empty clause opens the table without a search or a sort.
            sets[i]->Open(dbOpenDynaset, BuildSql(tableSlots[i], QString(), false), 0);
        } catch (const CDaoException &e) {
            AfxMessageBox(e.GetDescription(), MB_OK);
            return false;
        }
    }
    return true;
}

// An unknown slot gives 0, the main table's index, so the result can't tell the two apart.
int OrderDocument::TableIndexOfSlot(int slot) const {
    const auto found = std::find(m_tableNameSlots.begin(), m_tableNameSlots.end(), slot);
    return found == m_tableNameSlots.end() ? 0 : static_cast<int>(found - m_tableNameSlots.begin());
}

// Tries the related tables, then Order Details, and takes a slot that is neither as the main
// table. The three paths set *tableIndex together with the list, so it must not be null.
const QString *OrderDocument::SelectOfSlot(int slot, int *tableIndex) const {
    if (const RelatedTable *table = RelatedOfSlot(slot)) {
        *tableIndex = table->tableIndex;
        return table->select;
    }
    if (m_bHasOrderDetailsPair && slot == kOrderDetailsSlot) {
        *tableIndex = TableIndexOfSlot(kOrderDetailsSlot);
        return &m_strSelectRelated;
    }
    *tableIndex = 0;
    return &m_strSelect;
}

// List and table name come from one lookup and so belong to the same table. The lists are filled
// by LoadColumns and LoadRelatedColumns, which have to run first.
QString OrderDocument::BuildSql(int nSlot, const QString &strClause, bool bDelete) const {
    int tableIndex = 0;
    const QString &select = *SelectOfSlot(nSlot, &tableIndex);
    return CriteriaBuilder::BuildSql(select, m_strTableNames[tableIndex], strClause, bDelete);
}
