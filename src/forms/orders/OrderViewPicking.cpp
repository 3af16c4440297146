// The related grids of the order-processing views: which one shows when, picking a row of one into the
// edited record, and the one-record grid that follows the main record.
#include "forms/orders/OrderView.h"

#include "forms/orders/OrderDocument.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/RecordsetHelpers.h"
#include "toolkit/ValueText.h"

namespace {

// Turns a formatted value of NULL into an empty string, so that callers can test for a missing
// value with isEmpty().
QString ValueTextOf(const COleVariant &value) {
    const QString text = FormatVariant(value);
    return text == QStringLiteral("NULL") ? QString() : text;
}

} // namespace

// Keeps the active marks exclusive: either the main grid or one related table holds the mark, and
// SetActiveGrid(-1, ...) later returns to whichever it is.
void OrderView::OnGridActivated(UINT gridId) {
    // Outside the Order Details view the one-record grid stands in for its related table. In the
    // Order Details view its id matches no table here, so activating it leaves the marks as they
    // were.
    const bool oneRecordCounts = m_layout.mainSlot != OrderDocument::kOrderDetailsSlot;
    RelatedTable *activated = nullptr;
    for (RelatedTable &table : m_related)
        if (table.gridId == gridId ||
            (oneRecordCounts && gridId == m_layout.oneRecordGridId && &table == &OneRecordTable()))
            activated = &table;
    if (gridId != m_layout.mainGridId && !activated)
        return;
    m_bMainGridActive = gridId == m_layout.mainGridId;
    for (RelatedTable &table : m_related)
        table.gridActive = &table == activated;
}

// A notification from a related grid is a pick. One from the main grid carries either the address
// of kCancelText or the edited column's number in lParam.
void OrderView::OnGridEditNotify(UINT gridId, LPARAM lParam) {
    for (const RelatedTable &table : m_related) {
        if (table.gridId == gridId) {
            PickDependencyRow(gridId);
            return;
        }
    }
    if (gridId != m_layout.mainGridId || !HasAllGrids())
        return;
    // Compared by address, not by content, and tested before lParam is read as a column number.
    if (lParam == reinterpret_cast<LPARAM>(RecordGridCore::kCancelText)) {
        // The picked key is dropped only once the edit has really ended; while the grid still
        // edits, LocateLinkedRecord needs it.
        if (!m_pGrid->IsEditing())
            ClearPickedKey();
        ChooseDependencyGrid(-1);
        m_bEditEndNoticed = true;
    } else if (m_pGrid->IsEditing()) {
        ChooseDependencyGrid(static_cast<int>(lParam));
    }
    if (!m_bOneRecordShown)
        return;
    // A changed record is looked up by its picked or stored key without a save; otherwise the
    // one-record table is simply refreshed.
    if (m_pGrid->IsEditing() && m_pGrid->IsModified())
        FillOneRecordGrid();
    else
        RefreshTable(OneRecordTable().slot, {.resetColumns = true});
}

// Code -1 goes back to the grid already marked active; a slot moves the mark to that table's grid
// first. An unknown slot changes nothing.
void OrderView::SetActiveGrid(int code, bool firstColumn) {
    if (!HasAllGrids())
        return;
    const int column = firstColumn ? 0 : -1;
    if (code == -1) {
        if (m_bMainGridActive) {
            m_pGrid->SetCurrentColumn(-1);
            return;
        }
        for (RelatedTable &table : m_related)
            if (table.gridActive) {
                table.grid->SetCurrentColumn(-1);
                return;
            }
        return;
    }
    RelatedTable *target = IsMainSlot(code) ? nullptr : Related(code);
    if (!IsMainSlot(code) && !target)
        return;
    m_bMainGridActive = target == nullptr;
    for (RelatedTable &table : m_related)
        table.gridActive = &table == target;
    (target ? target->grid : m_pGrid)->SetCurrentColumn(column);
}

// Flags the table whose first linked column is being edited; column -1 clears every flag.
void OrderView::SetColumnFlags(int column) {
    for (int t = 0; t < static_cast<int>(m_related.size()); ++t) {
        RelatedTable &table = m_related[t];
        const int first = FirstLinkedColumn(table.slot, false);
        table.columnFlag = column != -1 && first != -1 && column == first;
        // The wide table also answers for the columns just after its first one: with first 2 and
        // an extra of 2, columns 3 and 4 set the flag and column 5 does not.
        if (t == m_layout.wideLinkTable && column != -1 && first != -1 && !table.columnFlag) {
            const bool columnZeroEdited = column == 0 && m_pGrid->GetLinkedColumn(0) == 0;
            table.columnFlag =
                !columnZeroEdited && column > first && column <= first + m_layout.wideLinkExtra;
        }
    }
}

// When several tables are flagged, the earliest in m_related wins, so the order of that list is
// the precedence.
OrderView::RelatedTable *OrderView::FlaggedRelated() {
    for (RelatedTable &table : m_related)
        if (table.columnFlag)
            return &table;
    return nullptr;
}

// With no flag set the last related table counts as shown, so m_related must not be empty.
OrderView::RelatedTable *OrderView::ShownRelated() {
    RelatedTable *flagged = FlaggedRelated();
    return flagged ? flagged : &m_related.back();
}

// Editing a linked column shows that table's grid alone; anything else brings back the one-record
// grid, unless it is already showing during an edit.
void OrderView::ChooseDependencyGrid(int column) {
    if (!HasAllGrids())
        return;
    SetColumnFlags(column);
    RelatedTable *flagged = FlaggedRelated();
    const bool editing = m_pGrid->IsEditing();
    if (editing && flagged) {
        if (m_bOneRecordShown) {
            m_pOneRecordGrid->hide();
            m_bOneRecordShown = false;
        }
        for (RelatedTable &table : m_related)
            table.grid->setVisible(&table == flagged);
        // Moving within the same column does not query again. The comparison needs the previous
        // column, so m_nShownLinkColumn is updated only at the end.
        if (column != m_nShownLinkColumn)
            RefreshTable(flagged->slot, {});
    } else if (!(editing && m_bOneRecordShown)) {
        for (RelatedTable &table : m_related)
            table.grid->hide();
        m_pOneRecordGrid->show();
        m_bOneRecordShown = true;
    }
    SetActiveGrid(m_layout.mainSlot, false);
    DrawSelectionHint();
    m_nShownLinkColumn = column;
}

void OrderView::PickDependencyRow(UINT gridId) {
    if (!HasAllGrids())
        return;
    RelatedTable *clicked = nullptr;
    for (RelatedTable &table : m_related)
        if (table.gridId == gridId)
            clicked = &table;
    // Only an empty grid that was clicked refuses; the edit goes on.
    if (clicked && clicked->grid->LastIndex() == -1) {
        MessageBox(this, clicked->noneText, QStringLiteral("WARNING"), MB_OK | MB_ICONEXCLAMATION);
        ClearPickedKey();
        SetActiveGrid(m_layout.mainSlot, false);
        return;
    }
    if (m_pGrid->IsEditing() && m_pGrid->GetLinkedColumn(-1) != -1) {
        // The values come from the table flagged for the edited column, not from the clicked id.
        RelatedTable *source = ShownRelated();
        const OrderDocument *doc = Document();
        const bool oneRecordSource = source == &OneRecordTable();
        // On failure the user has already been told, and no column has been copied yet.
        if (!PositionOnCurrentRecord(source->grid))
            return SetActiveGrid(m_layout.mainSlot, false);
        // One pick fills every main column linked to the source table, not just the edited one. A
        // negative entry in the link row means no link.
        for (int i = 0; i < m_nFieldCount; ++i) {
            const int related = doc->LinkRow(i)[2 * source->pair];
            if (related < 0)
                continue;
            // Positioned again before each read, because the source set may have left the picked
            // row since the last one.
            PositionOnCurrentRecord(source->grid);
            m_pGrid->SetFieldTextAndCommit(source->grid->GetFieldValueText(related, false, true), i);
            if (!oneRecordSource)
                continue;
            const int key = FirstLinkedColumn(source->slot, true);
            if (key == -1)
                continue;
            PositionOnCurrentRecord(source->grid);
            // Kept apart from the cell text because LocateLinkedRecord searches by it while the
            // main record still stores its old key, or none yet when adding.
            m_strPickedKey =
                source->grid->GetFieldValueText(doc->LinkRow(key)[2 * source->pair], true, false);
            m_nPickRecord = m_pGrid->CurrentBookmark();
        }
    }
    SetActiveGrid(m_layout.mainSlot, false);
}

// Reloads the single row when the linked record is found during an edit. A new record without a
// match gets an empty grid; an existing one keeps its cells.
void OrderView::FillOneRecordGrid() {
    RelatedTable &table = OneRecordTable();
    // Read before LocateLinkedRecord, which closes and reopens this set.
    const int count = std::min<int>(table.set->GetFieldCount(), m_nOneRecordFields);
    if (LocateLinkedRecord()) {
        if (m_pGrid->IsEditing())
            for (int i = 0; i < count; ++i)
                m_pOneRecordGrid->LoadCell(0, i);
    } else if (m_pGrid->m_bAddMode) {
        m_pOneRecordGrid->ClearRows(0);
    }
}

// Leaves the one-record set on the row the main record refers to. False covers no key link, a new
// record without a picked key, a failed open and a search without a match.
bool OrderView::LocateLinkedRecord() {
    RelatedTable &table = OneRecordTable();
    const int column = FirstLinkedColumn(table.slot, true);
    if (column == -1)
        return false;
    CDaoFieldInfo info;
    table.set->GetFieldInfo(Document()->LinkRow(column)[2 * table.pair], info, AFX_DAO_ALL_INFO);
    const QString name = info.m_strSourceField.isEmpty() ? info.m_strName : info.m_strSourceField;
    QString value;
    if (m_pGrid->GetLinkedColumn(column) != -1) {
        // A new record has no stored key, and a fresh pick overrides the stored one.
        if (m_pGrid->m_bAddMode || !m_strPickedKey.isEmpty())
            value = m_strPickedKey;
        else if (m_pSet->GetBookmark() < 0)
            return false; // another user deleted the record: the grid tells, with its own message
        else
            value = ValueTextOf(m_pSet->GetFieldValue(column));
    }
    if (m_pGrid->m_bAddMode && value.isEmpty())
        return false;
    // Decides whether the key is written as a number or as quoted text in the criterion.
    const bool numeric = (info.m_lAttributes & (dbFixedField | dbAutoIncrField)) != 0;
    const QString criterion =
        CriteriaBuilder::QuotedName(name) + QStringLiteral(" = ") +
        (numeric ? CriteriaBuilder::NumberLiteral(value) : CriteriaBuilder::QuotedLiteral(value));
    // Reopened without a condition and then positioned by FindFirst; if the open fails, the set
    // stays closed.
    CloseRecordset(table.set);
    try {
        table.set->Open(dbOpenDynaset, Document()->BuildSql(table.slot, QString(), false), 0);
    } catch (const CDaoException &) {
        return false;
    }
    try {
        return table.set->FindFirst(criterion);
    } catch (const CDaoException &e) {
        AfxMessageBox(e.GetDescription(), MB_OK);
        return false;
    }
}

// Each link row holds two entries per pair: the linked field, negative for none, then a key mark.
// Pair 1 therefore reads entries 2 and 3.
int OrderView::FirstLinkedColumn(int slot, bool keyOnly) const {
    const OrderDocument *doc = Document();
    if (!doc)
        return -1;
    // A slot that is not a related table falls back to the last pair, which the Order Details link
    // checks rely on.
    int pair = doc->PairCount() - 1;
    for (const RelatedTable &table : m_related)
        if (table.slot == slot)
            pair = table.pair;
    for (int i = 0; i < kLinkMapRows; ++i) {
        const int *row = doc->LinkRow(i);
        if (keyOnly ? row[2 * pair + 1] != 0 : row[2 * pair] >= 0)
            return i;
    }
    return -1;
}

int OrderView::FindFieldByName(const QString &name) const {
    return FindFieldIndex(m_pSet, name, false);
}

// Empty without a set or grid, before the first record, or for a NULL cell.
QString OrderView::GetCurrentCellText(int field) const {
    if (!m_pSet || m_pSet->IsBOF() || !m_pGrid)
        return QString();
    const QString text = m_pGrid->GetFieldText(field, false);
    return text == QStringLiteral("NULL") ? QString() : text;
}
