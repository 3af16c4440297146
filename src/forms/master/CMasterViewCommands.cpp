// Search, sort, print listing and hyperlinks of the master-data views.
#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/LoginRules.h"
#include "core/PrintListRequest.h"
#include "forms/master/CMasterDoc.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConstants.h"
#include "platform/os/Hyperlink.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CSearchOptionsDlg.h"
#include "toolkit/CSortOptionsDlg.h"
#include "toolkit/CUrlNoticeDlg.h"
#include "toolkit/CriteriaBuilder.h"
#include "toolkit/RecordsetHelpers.h"
#include "toolkit/ShownRowsDelete.h"
#include <QMdiArea>

namespace {

// A clause every table answers with no row: what a refused search leaves the grid bound to.
const QString kMatchNothing = QStringLiteral("0 = 1 ");

} // namespace

// Turns the search block and the current sort order into one Criteria; Requery opens the set with
// its clause and passes its searchActive flag to the grid.
Criteria CMasterView::BuildCriteria() const {
    return CriteriaBuilder::Build(m_SearchSort, m_nFieldCount, m_nSortOrder, true);
}

// With bDelete it deletes and returns without reopening the set or resetting the grid, so the
// caller has to re-query afterwards. Otherwise it reopens the set from the search block. False
// means there is no recordset or grid, the old set would not close, the delete failed, or even the
// empty fallback could not be opened.
bool CMasterView::Requery(bool bResetColumns, bool bDelete) {
    if (!OnGetRecordset() || !m_pGrid)
        return false;
    CMasterDoc &document = *GetDocument();
    if (bDelete) {
        // Only the rows the grid shows, whatever was typed into the block since, and of those only the
        // ones that still match: a row another user added or changed to match is not deleted unseen.
        ShownRowsDelete::Steps steps;
        // The last argument of BuildSql picks the kind of statement: false gives the select, true
        // the delete, both for the same clause.
        steps.selectOf = [&](const QString &clause) { return document.BuildSql(m_spec.slot, clause, false); };
        steps.deleteOf = [&](const QString &clause) { return document.BuildSql(m_spec.slot, clause, true); };
        steps.anyLinked = [this](CDaoRecordset &rows) { return AnyRowLinked(rows); };
        steps.changedSinceShown = [this] { return m_pGrid->RowsChangedSinceShown(); };
        try {
            ShownRowsDelete::TellKept(
                this, ShownRowsDelete::Delete(*m_pSet->m_pDatabase, *m_pSet, m_shown.Condition(), steps));
            return true;
        } catch (const CDaoException &error) {
            AfxMessageBox(error.GetDescription(), MB_OK);
            return false;
        }
    }
    const Criteria criteria = BuildCriteria();
    if (!CloseRecordset(m_pSet))
        return false;
    // Told before the Open, since it concerns the search about to run.
    m_pGrid->ReadOwnKeysOfNextSearch(criteria.searchActive);
    try {
        m_pSet->Open(dbOpenDynaset, document.BuildSql(m_spec.slot, criteria.clause, false));
        // Taken after Open has succeeded: if Open throws, m_shown does not pick up criteria here
        // that the set never ran.
        m_shown.Take(criteria, m_SearchSort, m_nSortOrder);
    } catch (const CDaoException &error) {
        AfxMessageBox(error.GetDescription(), MB_OK);
        try {
            // A clause the database refuses would leave the grid without an open set, so the set
            // is opened again with a condition no row meets. The method then goes on to return
            // true, and callers see an empty grid, not a failure.
            CloseRecordset(m_pSet);
            m_pSet->Open(dbOpenDynaset, document.BuildSql(m_spec.slot, kMatchNothing, false));
            m_shown.Take(criteria, m_SearchSort, m_nSortOrder);
            // Has to follow Take, which has just stored the refused clause: a later block delete
            // works from m_shown's condition and must get the one that was really opened.
            m_shown.Replace(kMatchNothing);
        } catch (const CDaoException &second) {
            AfxMessageBox(second.GetDescription(), MB_OK);
            return false;
        }
    }
    m_pGrid->ResetToFirst(bResetColumns);
    return true;
}

// True means the user has been told and the focus put back, so the caller just returns. The grid
// must exist, as it is used unchecked.
bool CMasterView::RefuseWhileEditing() {
    if (!m_pGrid->IsEditing())
        return false;
    const QString mode = m_pGrid->m_bAddMode ? QStringLiteral("Add") : QStringLiteral("Edit");
    MessageBox(
        this,
        QStringLiteral("%1 table in %2 Mode !!\nCancel first before continuing !!").arg(m_spec.label, mode),
        QStringLiteral("WARNING"), MB_OK);
    FocusBack();
    return true;
}

void CMasterView::OnSortRecs() {
    if (!m_pGrid)
        return;
    // LastIndex is -1 for an empty grid. With a sort active the dialog still opens on an empty
    // grid, so that the sort can be changed.
    if (!m_shown.SortActive() && m_pGrid->LastIndex() == -1) {
        MessageBox(this, QStringLiteral("No %1 records found to sort !!").arg(m_spec.label),
                   QStringLiteral("WARNING"), MB_OK);
        return FocusBack();
    }
    if (RefuseWhileEditing())
        return;
    CSortOptionsDlg dialog(this, &m_SearchSort,
                           GetDocument()->m_strTableNames[0] + QStringLiteral("Sort Options"), false);
    // Cancelled ticks stay in the block: the direction applies at the next re-query, the order after OK.
    if (dialog.DoModal() == IDCANCEL)
        return FocusBack();
    // Must come before Requery: BuildCriteria reads m_nSortOrder, so without this step the new
    // ticks would not reach the query.
    CriteriaBuilder::BuildSortOrder(m_SearchSort, m_nFieldCount, m_nSortOrder);
    Requery(true, false);
    m_pGrid->SetCurrentColumn(0);
}

void CMasterView::OnSearch() {
    if (!m_pGrid)
        return;
    // An empty grid under an active search goes on to the dialog, since the user needs it to
    // correct a search that found nothing.
    if (!m_shown.SearchActive() && m_pGrid->LastIndex() == -1) {
        MessageBox(this, QStringLiteral("No %1 records found to search !!").arg(m_spec.label),
                   QStringLiteral("WARNING"), MB_OK);
        return FocusBack();
    }
    if (RefuseWhileEditing())
        return;
    CSearchOptionsDlg dialog(this, &m_SearchSort,
                             GetDocument()->m_strTableNames[0] + QStringLiteral("Search Options"), false);
    // Cancelled values stay in the block and take effect at the next re-query.
    if (dialog.DoModal() == IDCANCEL)
        return FocusBack();
    Requery(true, false);
    m_pGrid->SetCurrentColumn(0);
    // Requery's result is not looked at; the row count decides. A search without matches and a
    // refused clause both end in the question below.
    if (m_pGrid->LastIndex() != -1)
        return;
    // "Do yo wish" is the system's own text, kept as it writes it.
    if (AfxMessageBox(
            QStringLiteral("NO RECORDS FOUND !!\n\nSet search criteria, possibly without\napostrophes, "
                           "forward slashes etc.\n\nDo yo wish to reset the Search Engine?"),
            MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
        ResetSearch();
    else
        FocusBack();
}

// Clears the search values but keeps the sort, unless the grid is still empty after the re-query.
void CMasterView::ResetSearch() {
    for (int i = 0; i < m_nFieldCount; ++i)
        m_SearchSort.values[size_t(i)].clear();
    Requery(true, false);
    m_nEndEditAnswer = 0;
    RunCommand(ID_CANCEL_EDITS);
    // No search value is left, so an empty grid here is not due to the search. Add mode is started
    // if the user holds the Add right and the grid is not already in it.
    if (m_pGrid->LastIndex() == -1) {
        const COrdersApp &app = *AfxGetApp();
        if (!m_pGrid->m_bAddMode && app.Security().Grants(m_strRights, AccessRight::Add))
            m_pGrid->BeginAdd();
        ResetSort();
    }
    m_pGrid->SetCurrentColumn(0);
}

// Clears the sequence, the tick and the order entry of each field together, -1 being the entry of
// an unsorted field. Nothing is re-queried here, so the open set keeps its order until the next
// Requery.
void CMasterView::ResetSort() {
    for (int i = 0; i < m_nFieldCount; ++i) {
        m_SearchSort.sortSequence[size_t(i)] = 0;
        m_SearchSort.sortChecked[size_t(i)] = false;
        m_nSortOrder[size_t(i)] = -1;
    }
    m_shown.DropSort();
    m_SearchSort.ascending = true;
    update();
}

// The print set is created at first use and kept for later listings. After a failure it is
// destroyed, so the next attempt starts with a new one.
bool CMasterView::OpenPrintRecordset() {
    CMasterDoc &document = *GetDocument();
    if (!m_pPrintSet)
        m_pPrintSet = std::make_unique<CDaoRecordset>(document.GetDatabase());
    CloseRecordset(m_pPrintSet.get());
    try {
        // The statement carries an empty clause; the grid's own set is handed over beside it
        // instead of building the search again.
        ShownRows::OpenListing(*m_pPrintSet,
                               CriteriaBuilder::BuildSql(QStringLiteral("SELECT * "),
                                                         document.m_strTableNames[0], QString(), false),
                               *m_pSet);
        return true;
    } catch (const CDaoException &error) {
        AfxMessageBox(error.GetDescription(), MB_OK);
        CloseRecordset(m_pPrintSet.get());
        m_pPrintSet.reset();
        return false;
    }
}

// The order of the tests matters: RefuseWhileEditing uses the grid, and the print set is opened
// last, when nothing is being edited.
void CMasterView::OnPrintListing() {
    if (!m_pGrid || RefuseWhileEditing() || !OpenPrintRecordset())
        return;
    COrdersApp &app = *AfxGetApp();
    CMainFrame *frame = app.MainFrame();
    if (!frame)
        return;
    // The request lives on the stack, so the pointer given to PrintList is good until this method
    // returns. The record set it refers to stays owned by the view.
    PrintListRequest request;
    request.pMasterSet = m_pPrintSet.get();
    request.nDepCount = 0;
    request.nLinkFieldCount[0] = -1;
    request.bMasterWithDependents = false;
    int widthSum = 0;
    for (int i = 0; i < kPrintColumns; ++i) {
        request.nMasterColWidths[i] = app.Printing().PrintColWidths(m_spec.slot)[i];
        // All widths are copied, but those beyond the set's field count stay out of the sum.
        if (i < m_pSet->GetFieldCount())
            widthSum += request.nMasterColWidths[i];
    }
    // A sum of 190 with solid lines is too wide at an MDI width of 800, but not at 801. Separators
    // have no such window test: a sum of 126 is enough.
    const bool solidTooWide = frame->m_bPrintSolidLines && widthSum > 185 && frame->MdiArea()->width() <= 800;
    const bool separatorsTooWide =
        widthSum > 125 &&
        (frame->m_bPrintColHeaderSepLines || frame->m_bPrintColSepLines || frame->m_bPrintNoGridLines);
    if (solidTooWide || separatorsTooWide) {
        // This overwrites the frame's own settings, not a copy made for this listing.
        frame->m_bPrintDottedLines = true;
        frame->m_bPrintSolidLines = frame->m_bPrintColHeaderSepLines = frame->m_bPrintColSepLines =
            frame->m_bPrintNoGridLines = false;
    }
    if (m_spec.form == MasterForm::Suppliers)
        app.Printing().SetListPrintFormat(false);
    frame->m_nRequestedReportKind = m_spec.reportKind;
    frame->PrintList(&request, nullptr);
}

void CMasterView::OnGridDblClk(WPARAM gridId, LPARAM field) {
    // -1 means the view has no hyperlink column; double clicks on other columns are ignored.
    if (gridId != m_spec.gridId || m_nHyperlinkCol == -1 || m_nHyperlinkCol != field)
        return;
    if (m_pGrid->IsEditing()) {
        AfxMessageBox(QStringLiteral("Detected Edits to be on !!\nCancel first before continuing !!"), MB_OK);
        return;
    }
    QString text = m_pGrid->GetFieldValueText(m_nHyperlinkCol, true, false);
    if (text.isEmpty() || text == QLatin1String("NULL")) {
        AfxMessageBox(QStringLiteral("No URL available to open !!"), MB_OK);
        return;
    }
    const QString address = HyperlinkAddress(text);
    if (address.isEmpty()) {
        AfxMessageBox(
            QStringLiteral("Only web (http, https, ftp) and e-mail (mailto) addresses are opened !!"), MB_OK);
        return;
    }
    CUrlNoticeDlg(nullptr).DoModal();
    if (!HlinkSimpleNavigateToString(address))
        ReportAddressNotOpened(address);
}

// Returns the address to open, or an empty string when there is none or its scheme is not allowed.
QString CMasterView::HyperlinkAddress(QString text) {
    if (text.contains(QLatin1Char('#'))) {
        // Takes the part between the first and second '#': "Shop#abc#top" gives "abc".
        text = text.section(QLatin1Char('#'), 1, 1);
    }
    text = text.trimmed();
    const int colon = text.indexOf(QLatin1Char(':'));
    const QString scheme = colon > 0 ? text.left(colon).toLower() : QString();
    // A colon alone does not make a scheme, except for mailto: "host:8080" has no "://", so it is
    // treated as a bare host name and gets the web prefix.
    const bool hasScheme = text.contains(QLatin1String("://")) || scheme == QLatin1String("mailto");
    if (!hasScheme) {
        if (text.isEmpty())
            return {};
        return QStringLiteral("http://") + (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
                                                ? text
                                                : QStringLiteral("www.") + text);
    }
    const QStringList allowed{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                              QStringLiteral("mailto")};
    return allowed.contains(scheme) ? text : QString();
}
