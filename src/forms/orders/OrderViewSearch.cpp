// The Sort and Search buttons of the order-processing views, for the main table and for the related
// table whose grid is shown, and the resets back to no search and no sort.
#include "forms/orders/OrderView.h"

#include "core/COrdersApp.h"
#include "core/LoginRules.h"
#include "forms/orders/OrderDocument.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CSearchOptionsDlg.h"
#include "toolkit/CSortOptionsDlg.h"

namespace {

// Lets the user sort and search the main table or the related table on show, and takes those
// settings back again. The dialog writes straight into the table's settings block; a sort is then
// turned into the order list, and RefreshTable reads the rows again by both. The reset methods
// empty the same settings, so a search that finds nothing can be undone from here. Whether a
// search or sort is active is kept in m_shown for the main table and in the table's own flags for
// a related one.
const QString kNoRecordsFound =
    QStringLiteral("NO RECORDS FOUND !!\n\nSet search criteria, possibly without\n"
                   "apostrophes, forward slashes etc.");

} // namespace

// What a cancelled dialog wrote stays in the block: it takes effect at the table's next re-query.
bool OrderView::RunOptionsDialog(SearchSortBlock &block, const QString &title, bool sort) {
    int result = IDCANCEL;
    if (sort) {
        CSortOptionsDlg dialog(this, &block, title + QStringLiteral("Sort Options"), false);
        result = dialog.DoModal();
    } else {
        CSearchOptionsDlg dialog(this, &block, title + QStringLiteral("Search Options"), false);
        result = dialog.DoModal();
    }
    if (result != IDCANCEL)
        return true;
    SetActiveGrid(-1, true);
    return false;
}

void OrderView::OnSortRecs() {
    if (!HasAllGrids())
        return;
    // An empty grid has nothing to sort, but with a sort already active the dialog stays within
    // reach so that the sort can be changed.
    if (!m_shown.SortActive() && m_pGrid->LastIndex() == -1) {
        MessageBox(this, m_layout.emptySortText, QStringLiteral("WARNING"), MB_OK);
        SetActiveGrid(-1, true);
        return;
    }
    if (m_pGrid->IsEditing()) {
        ShowEditModeRefusal();
        return;
    }
    if (!RunOptionsDialog(m_MainSearch, TitleOf(0), true))
        return;
    // This has to come before the refresh, which builds its clause from the order list as well as
    // from the block the dialog filled.
    BuildSortOrder(m_layout.mainSlot);
    RefreshTable(m_layout.mainSlot, {.resetColumns = true});
    SetActiveGrid(m_layout.mainSlot, true);
}

void OrderView::OnSearch() {
    if (!HasAllGrids())
        return;
    // While a search is active an empty grid is let through: the search may be what emptied it,
    // and this dialog is where it can be changed.
    if (!m_shown.SearchActive() && m_pGrid->LastIndex() == -1) {
        MessageBox(this, m_layout.emptySearchText, QStringLiteral("WARNING"), MB_OK);
        SetActiveGrid(-1, true);
        return;
    }
    if (m_pGrid->IsEditing()) {
        ShowEditModeRefusal();
        return;
    }
    if (!RunOptionsDialog(m_MainSearch, TitleOf(0), false))
        return;
    RefreshTable(m_layout.mainSlot, {.resetColumns = true});
    SetActiveGrid(m_layout.mainSlot, true);
    if (m_pGrid->LastIndex() != -1)
        return;
    // "Do yo wish" is the system's own text, kept as it writes it.
    if (AfxMessageBox(kNoRecordsFound + QStringLiteral("\n\nDo yo wish to reset the Search Engine?"),
                      MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
        ResetSearch(m_layout.mainSlot);
    else
        SetActiveGrid(-1, true);
}

void OrderView::OnSortDependency() {
    // The one-record grid follows the main grid's current record through its link filter, so
    // sorting it separately is not offered while it is shown.
    if (!HasAllGrids() || m_bOneRecordShown)
        return;
    RelatedTable *target = FlaggedRelated();
    if (!target)
        return;
    if (!target->sortActive && target->grid->LastIndex() == -1) {
        MessageBox(this, target->emptySortText, QStringLiteral("WARNING"), MB_OK);
        SetActiveGrid(-1, true);
        return;
    }
    if (!RunOptionsDialog(target->search, TitleOf(Document()->RelatedOfSlot(target->slot)->tableIndex), true))
        return;
    BuildSortOrder(target->slot);
    RefreshTable(target->slot, {.resetColumns = true});
    SetActiveGrid(target->slot, true);
}

void OrderView::OnSearchDependency() {
    if (!HasAllGrids() || m_bOneRecordShown)
        return;
    RelatedTable *target = FlaggedRelated();
    if (!target)
        return;
    if (!target->searchActive && target->grid->LastIndex() == -1) {
        MessageBox(this, target->emptySearchText, QStringLiteral("WARNING"), MB_OK);
        SetActiveGrid(-1, true);
        return;
    }
    if (!RunOptionsDialog(target->search, TitleOf(Document()->RelatedOfSlot(target->slot)->tableIndex),
                          false))
        return;
    RefreshTable(target->slot, {.resetColumns = true});
    SetActiveGrid(target->slot, true);
    if (target->grid->LastIndex() != -1)
        return;
    // The main search asks before it resets; here the criteria are cleared right after the message
    // and the table is read again.
    AfxMessageBox(kNoRecordsFound, MB_OK);
    ResetSearch(target->slot);
}

// Empties the search values only; the sort settings in the same block stay. The double bound keeps
// the loop inside the array when the view has more fields than the block has columns.
void OrderView::ResetMainSearchValues() {
    for (int i = 0; i < m_nFieldCount && i < SearchSortBlock::kColumns; ++i)
        m_MainSearch.values[i].clear();
}

void OrderView::ResetSearch(int slot) {
    if (IsMainSlot(slot)) {
        ResetMainSearchValues();
        ClearPickedKey();
        RefreshTable(slot, {.resetColumns = true});
        // Presets the answer that OnCancelEdits passes to EndEdit. If the edit ends, that call
        // also resets the related tables that are sorted or searched.
        m_nEndEditAnswer = 1;
        OnCancelEdits();
        if (m_pGrid->LastIndex() == -1) {
            // The blank row of an empty table is offered only to a user who may add.
            const COrdersApp *app = AfxGetApp();
            if (!m_pGrid->m_bAddMode && app->Security().Grants(m_strRights, AccessRight::Add))
                m_pGrid->BeginAdd();
            ResetSort(slot);
        }
        if (m_bOneRecordShown)
            RefreshTable(OneRecordTable().slot, {.resetColumns = true});
        SetActiveGrid(slot, true);
        return;
    }
    RelatedTable *table = Related(slot);
    if (!table)
        return;
    for (int i = 0; i < table->fieldCount && i < SearchSortBlock::kColumns; ++i)
        table->search.values[i].clear();
    // BuildCriteria sets this flag too, but the refresh below may be deferred, and until it runs
    // the flag would still report a search.
    table->searchActive = false;
    RefreshTable(slot, {.resetColumns = true});
    SetActiveGrid(slot, true);
}

// Clears the settings but reads nothing, so the rows keep their order until the next refresh.
// OnCancelEdits gets that refresh from the ResetSearch that follows; ResetSearch itself calls this
// for an empty main grid, where no order shows.
void OrderView::ResetSort(int slot) {
    RelatedTable *table = Related(slot);
    if (!IsMainSlot(slot) && !table)
        return;
    SearchSortBlock &block = table ? table->search : m_MainSearch;
    int *sortOrder = table ? table->sortOrder : m_nSortOrder;
    const int count = table ? table->fieldCount : m_nFieldCount;
    for (int i = 0; i < count && i < SearchSortBlock::kColumns; ++i) {
        block.sortChecked[i] = false;
        block.sortSequence[i] = 0;
        sortOrder[i] = -1;
    }
    if (table)
        table->sortActive = false;
    else
        m_shown.DropSort();
    block.ascending = true;
    DrawStatusBox();
    DrawDependencyStatus();
}
