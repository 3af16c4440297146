// The record commands, the refresh entries and the re-query of the order-processing views.
#include "forms/orders/OrderView.h"

#include "core/COrdersApp.h"
#include "core/DeleteRights.h"
#include "core/LoginRules.h"
#include "forms/orders/OrderDocument.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CriteriaBuilder.h"
#include "toolkit/RecordsetHelpers.h"
#include "toolkit/ShownRowsDelete.h"

namespace {

// Carries out the edit, add and delete commands of the main grid and reads the view's tables
// again. RefreshTable is the common way in: it calls Requery, which builds a clause from the
// table's search and sort settings and reopens the recordset, and then sends the grid to its first
// row. A block delete takes the same way, with Requery deleting the shown rows instead of reading
// them. Refreshes that arrive while the main grid is saving are deferred. The search and sort
// behind the main rows are kept in m_shown, and the block delete works from those, not from the
// current settings.
const QString kMatchNothing = QStringLiteral("= '#$*&!ErE!@%#'");

} // namespace

void OrderView::OnEditRec() {
    if (HasAllGrids() && AfxGetApp()->CheckAccess(m_strRights, AccessRight::Edit))
        m_pGrid->BeginEdit();
}

void OrderView::OnAddRec() {
    if (HasAllGrids() && AfxGetApp()->CheckAccess(m_strRights, AccessRight::Add))
        m_pGrid->BeginAdd();
}

void OrderView::OnDeleteRec() {
    if (!HasAllGrids() || !DeleteRights::Check(*AfxGetApp(), m_layout.mainSlot, LinkedRecords::None))
        return;
    if (m_pGrid->IsEditing()) {
        MessageBox(this, QStringLiteral("Cancel mode before continuing"),
                   QStringLiteral("Table in Edit Mode !!"), MB_OK);
        SetActiveGrid(-1, true);
        return;
    }
    const bool hasRecords = m_pGrid->LastIndex() != -1;
    // A record another user deleted is told before any question, the block delete's too.
    if (!m_pGrid->FindCurrentRecord()) {
        SetActiveGrid(-1, true);
        return;
    }
    // Order lines are exempt from the check for linked records. For other main tables one linked
    // record among those shown is enough to withdraw the block delete, which leaves the single
    // delete below.
    const bool linkedCheck = m_layout.mainSlot != OrderDocument::kOrderDetailsSlot;
    if (m_shown.SearchActive() && hasRecords && !(linkedCheck && AnyShownRecordLinked())) {
        // "Do yo wish" is the system's own text, kept as it writes it.
        const int answer = MessageBox(this,
                                      QStringLiteral("Do yo wish to delete all the records displayed\nby the "
                                                     "Search Engine ?"),
                                      QStringLiteral("Block Delete"), MB_YESNOCANCEL);
        if (answer == IDCANCEL) {
            SetActiveGrid(-1, true);
            return;
        }
        // No falls through to the single delete below; the block goes only after Yes to both
        // questions.
        if (answer == IDYES) {
            if (AfxMessageBox(QStringLiteral("Are You Sure ?"), MB_YESNO) == IDYES) {
                if (!RefreshTable(m_layout.mainSlot, {.resetColumns = true, .blockDelete = true}))
                    MessageBox(this, QStringLiteral("Records could not be deleted !!"),
                               QStringLiteral("ERROR"), MB_OK | MB_ICONEXCLAMATION);
                // This runs after a failed delete too. The block delete does not read the table
                // again itself, so this call is what brings the remaining rows into the grid.
                ResetSearch(m_layout.mainSlot);
                return;
            }
            SetActiveGrid(-1, true);
            return;
        }
    }
    // The check at the top covered a record without linked ones; a delete that takes linked
    // records along needs the right for that case as well.
    if (DeleteCascades() && !DeleteRights::Check(*AfxGetApp(), m_layout.mainSlot, LinkedRecords::Some)) {
        SetActiveGrid(-1, true);
        return;
    }
    if (MessageBox(this, QStringLiteral("The record with the cursor on will\nbe deleted !!"),
                   QStringLiteral("WARNING"), MB_OKCANCEL) != IDOK) {
        SetActiveGrid(-1, true);
        return;
    }
    m_bSingleDelete = true;
    m_pGrid->DeleteRecord();
    DrawSelectionHint();
    ChooseDependencyGrid(-1);
    // The three flags are cleared whether or not the record was deleted, so none of them carries
    // over into the next delete.
    m_bSingleDelete = false;
    m_bCascadeDeletePending = false;
    m_bRecheckLinksOnDelete = false;
    if (m_pGrid->LastIndex() == -1 && m_shown.SearchActive()) {
        // ResetSearch offers the blank row of an empty table only while this flag is off, so it is
        // cleared before the call.
        m_pGrid->m_bAddMode = false;
        ResetSearch(m_layout.mainSlot);
        return;
    }
    RefreshTable(OneRecordTable().slot, {});
}

// m_nEndEditAnswer serves one call: a caller may set it to 1 beforehand, EndEdit receives it, and
// both ways out put it back to 0.
void OrderView::OnCancelEdits() {
    if (!HasAllGrids()) {
        m_nEndEditAnswer = 0;
        return;
    }
    const bool ok = m_pGrid->EndEdit(true, m_nEndEditAnswer);
    if (ok) {
        ClearPickedKey();
        DrawSelectionHint();
        ChooseDependencyGrid(-1);
        for (RelatedTable &table : m_related) {
            if (!table.sortActive && !table.searchActive)
                continue;
            // The sort goes first because ResetSort reads nothing; the re-query in ResetSearch
            // then covers both.
            ResetSort(table.slot);
            ResetSearch(table.slot);
        }
        if (!m_bEditEndNoticed)
            RefreshTable(OneRecordTable().slot, {.resetColumns = true});
    }
    m_bEditEndNoticed = false;
    m_nEndEditAnswer = 0;
}

void OrderView::EndEditForRemoteUpdate() {
    if (!HasAllGrids())
        return;
    m_deferred.RunOrDefer([this] {
        // Tested when the work runs, not when it is handed over, as the edit may be finished by
        // then.
        if (!m_pGrid->IsEditing())
            return;
        AfxMessageBox(m_layout.remoteNotice, MB_OK);
        m_nEndEditAnswer = 1;
        OnCancelEdits();
    });
}

bool OrderView::RefreshTable(int slot, RefreshOptions options) {
    if (!HasAllGrids())
        return false;
    // True also stands for a slot this view does not have and for a refresh that was deferred, so
    // it does not prove that rows were read.
    if (!IsMainSlot(slot) && !Related(slot))
        return true;
    // A refresh delivered inside a save of the main grid waits until the save is over.
    if (IsMainEditing() || m_deferred.HasPending()) {
        // Slot and options are captured by value because the work may run after this call has
        // returned. A refresh that finds other work pending is handed over too, instead of
        // overtaking it.
        m_deferred.RunOrDefer([=, this] { RefreshTable(slot, options); });
        return true;
    }
    if (!(IsMainSlot(slot) && options.skipRequery)) {
        // A block delete that failed is not run a second time.
        const bool blockDelete = options.blockDelete;
        // A plain re-query that fails gets one more try, and only a second failure makes the
        // refresh fail.
        if (!Requery(slot, blockDelete) && (blockDelete || !Requery(slot, blockDelete)))
            return false;
    }
    GridOfSlot(slot)->ResetToFirst(options.resetColumns);
    // The main grid went to its first record: the one-record grid shows what that one links to.
    if (IsMainSlot(slot) && m_bOneRecordShown)
        RefreshTable(OneRecordTable().slot, {.resetColumns = true});
    return true;
}

// There are three results: no linked column sets noKeyLink and gives no filter; an empty main grid
// or an empty key gives a filter with noValue set; otherwise the filter carries the current
// record's key.
std::optional<OneRecordFilter> OrderView::OneRecordLinkFilter(bool *noKeyLink) {
    *noKeyLink = false;
    RelatedTable &table = OneRecordTable();
    const int column = FirstLinkedColumn(table.slot, true);
    if (column < 0) {
        *noKeyLink = true;
        return std::nullopt;
    }
    CDaoFieldInfo mainInfo;
    m_pSet->GetFieldInfo(column, mainInfo, AFX_DAO_PRIMARY_INFO);
    const int relatedColumn = Document()->LinkRow(column)[2 * table.pair];
    CDaoFieldInfo relatedInfo;
    table.set->GetFieldInfo(relatedColumn, relatedInfo, AFX_DAO_SECONDARY_INFO);
    OneRecordFilter filter;
    filter.fieldName =
        relatedInfo.m_strSourceField.isEmpty() ? relatedInfo.m_strName : relatedInfo.m_strSourceField;
    // DAO marks number fields as fixed-size and counters as auto-increment, while variable-length
    // text has neither flag, so either one makes the key numeric.
    filter.numeric = (mainInfo.m_lAttributes & (dbFixedField | dbAutoIncrField)) != 0;
    if (m_pGrid->LastIndex() == -1) {
        filter.noValue = true;
        return filter;
    }
    filter.value = LinkedValueText(column);
    // A record without a key shows no related record, as an empty grid does.
    filter.noValue = filter.value.isEmpty();
    return filter;
}

Criteria OrderView::BuildCriteria(int slot, std::vector<COleVariant> *parameters) {
    RelatedTable *table = Related(slot);
    if (!IsMainSlot(slot) && !table)
        return {};
    std::optional<OneRecordFilter> filter;
    // The link filter applies to the one-record table while its grid is shown, and only if the
    // caller takes parameters: its value goes into the list and its text into the clause, so both
    // must reach the same re-query.
    if (table == &OneRecordTable() && m_bOneRecordShown && parameters) {
        bool noKeyLink = false;
        filter = OneRecordLinkFilter(&noKeyLink);
        if (noKeyLink)
            return {};
        parameters->push_back(filter->Parameter());
    }
    const SearchSortBlock &block = table ? table->search : m_MainSearch;
    const int count = table ? table->fieldCount : m_nFieldCount;
    const std::span<const int> sortOrder(table ? table->sortOrder : m_nSortOrder, kSortSize);
    const Criteria criteria =
        CriteriaBuilder::Build(block, count, sortOrder, true, filter ? filter->CriterionText() : QString());
    if (table) {
        // These flags follow the settings before the re-query has run. For the main table, Requery
        // updates m_shown instead, and only after success.
        table->searchActive = criteria.searchActive;
        table->sortActive = criteria.sortActive;
    }
    return criteria;
}

void OrderView::BuildSortOrder(int slot) {
    if (IsMainSlot(slot))
        CriteriaBuilder::BuildSortOrder(m_MainSearch, m_nFieldCount, m_nSortOrder);
    else if (RelatedTable *table = Related(slot))
        CriteriaBuilder::BuildSortOrder(table->search, table->fieldCount, table->sortOrder);
}

bool OrderView::Requery(int slot, bool bDelete) {
    OrderDocument *doc = Document();
    if (IsMainSlot(slot)) {
        CDaoRecordset *set = OnGetRecordset();
        if (!set)
            return false;
        if (bDelete)
            return DeleteShownRecords(*set->m_pDatabase, slot);
        const Criteria criteria = BuildCriteria(slot);
        if (m_pGrid)
            m_pGrid->ReadOwnKeysOfNextSearch(criteria.searchActive);
        if (!RequeryRecordset(set, slot, criteria.clause))
            return false;
        // Taken only after the reopen succeeded: a failed re-query leaves the previous search and
        // sort in m_shown, which the block delete reads.
        m_shown.Take(criteria, m_MainSearch, m_nSortOrder);
        return true;
    }
    if (!doc->IsDatabaseOpen())
        return false;
    RelatedTable *table = Related(slot);
    if (!table)
        return true;
    if (!table->set) {
        const OrderDocument::RelatedTable *source = doc->RelatedOfSlot(slot);
        table->set = source ? source->set : nullptr;
        if (!table->set)
            return false;
    }
    std::vector<COleVariant> parameters;
    const QString clause = BuildCriteria(slot, &parameters).clause;
    return RequeryRecordset(table->set, slot, clause, parameters);
}

// What the deleted records hold elsewhere (the stock of order lines) goes in the delete's transaction.
// Only the rows shown that still match the search go: a row another user added or changed to match
// since is not deleted unseen.
bool OrderView::DeleteShownRecords(CDaoDatabase &database, int slot) {
    const OrderDocument *doc = Document();
    ShownRowsDelete::Steps steps;
    steps.selectOf = [doc, slot](const QString &clause) { return doc->BuildSql(slot, clause, false); };
    steps.deleteOf = [doc, slot](const QString &clause) { return doc->BuildSql(slot, clause, true); };
    // The step is left unset for order lines, in line with OnDeleteRec, which makes no linked
    // check for them either.
    if (slot != OrderDocument::kOrderDetailsSlot)
        steps.anyLinked = [this](CDaoRecordset &rows) { return AnyRowLinked(rows); };
    steps.beforeDelete = [this](const BoundCondition &rows) { BeforeBlockDelete(rows); };
    steps.changedSinceShown = [this] { return m_pGrid->RowsChangedSinceShown(); };
    try {
        ShownRowsDelete::TellKept(this,
                                  ShownRowsDelete::Delete(database, *m_pSet, m_shown.Condition(), steps));
    } catch (const CDaoException &e) {
        AfxMessageBox(e.GetDescription(), MB_OK);
        return false;
    }
    return true;
}

void OrderView::BeforeBlockDelete(const BoundCondition &) {}

// A first read that yields rows is final. An empty or refused one is followed by a second: with a
// Like in the clause it is made to match nothing, without one the same statement runs again, and a
// refusal is reported only if it is refused again.
bool OrderView::RequeryRecordset(CDaoRecordset *set, int slot, QString clause,
                                 const std::vector<COleVariant> &parameters) {
    const OrderDocument *doc = Document();
    QString refusal;
    try {
        if (!ReopenRecordset(set, doc->BuildSql(slot, clause, false), parameters))
            return false;
        if (GetLastRecordPosition(set) != -1)
            return true;
    } catch (const CDaoException &e) {
        refusal = e.GetDescription();
    }
    const int like = clause.indexOf(QStringLiteral("Like"));
    if (like >= 0) {
        // A search the database refused says why before the grid shows nothing.
        if (!refusal.isEmpty())
            AfxMessageBox(refusal, MB_OK);
        // Everything from the first Like on is cut, a sort behind it included, and a comparison
        // meant to fit no record takes its place: [Name] Like 'A*' ORDER BY [Name] becomes [Name]
        // = and the no-match text.
        clause = clause.left(like) + kMatchNothing;
    }
    try {
        if (!ReopenRecordset(set, doc->BuildSql(slot, clause, false), parameters))
            return false;
    } catch (const CDaoException &e) {
        AfxMessageBox(e.GetDescription(), MB_OK);
        return false;
    }
    return true;
}
