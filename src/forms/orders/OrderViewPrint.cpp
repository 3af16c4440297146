// The print listing of the order-processing views: the form's search result alone or grouped under the
// records of its related table, handed to the print-list generator.
#include "forms/orders/OrderView.h"

#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/CoreHooks.h"
#include "core/PrintListRequest.h"
#include "forms/orders/OrderDocument.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/RecordsetHelpers.h"

#include <QMdiArea>

#include <numeric>

namespace {

// Prints the listing of an order view by gathering what the print-list generator needs into one
// request. After the edit check, the order dialog and the question about printing without a
// search, the command opens a main and a related recordset, works out the column widths and passes
// the request to the main frame. The recordsets are opened before the widths are set because the
// related table's column names may have to be read from its open recordset. The view owns both
// recordsets and the request holds bare pointers to them, so they must stay open while the frame
// prints.
constexpr int kDefaultPrintWidth = 7;
// The form's table alone, or grouped under its related table.
constexpr int kPrintCombinations = 2;

// Names of all fields by index and of the columns in select order, from open recordsets.
QStringList FieldNames(const CDaoRecordset &set) {
    QStringList names;
    for (int f = 0; f < set.GetFieldCount(); ++f) {
        CDaoFieldInfo info;
        // The source field name belongs to DAO's secondary field information; at the primary level
        // it would stay empty and each column would go by its name in the query.
        set.GetFieldInfo(f, info, AFX_DAO_SECONDARY_INFO);
        names << (info.m_strSourceField.isEmpty() ? info.m_strName : info.m_strSourceField);
    }
    return names;
}

// Entry 0 is copied as it stands. Entry n belongs to the n-th selected column, while the settings
// are kept by field index plus one. With fields A, B, C and selected columns C, A, widths[1] takes
// settings[3], widths[2] takes settings[1], and the entries left over get the default 7.
void CopyWidths(int *widths, const int *settings, const QStringList &fieldNames,
                const QStringList &columnNames) {
    widths[0] = settings[0];
    int next = 1;
    for (const QString &column : columnNames) {
        // Block hands over a fixed number of names, so the first empty one marks the end of those
        // in use.
        if (column.isEmpty() || next >= kPrintColumns)
            break;
        const int field = fieldNames.indexOf(column);
        if (field >= 0 && field + 1 < kPrintColumns)
            widths[next++] = settings[field + 1];
    }
    for (; next < kPrintColumns; ++next)
        widths[next] = kDefaultPrintWidth;
}

QStringList Block(const QString *names, int start) {
    QStringList list;
    for (int i = 0; i < OrderDocument::kMaxFields; ++i)
        list << names[start + i];
    return list;
}

} // namespace

void OrderView::OnPrintListing() {
    if (!HasAllGrids())
        return;
    if (m_pGrid->IsEditing()) {
        ShowEditModeRefusal();
        return;
    }
    const auto &choosePrintOrder = GetCoreHooks().choosePrintOrder;
    if (!choosePrintOrder) {
        ReportMissingHook(QStringLiteral("choosePrintOrder"));
        return;
    }
    if (!choosePrintOrder(this, m_layout.printDialogVariant, kPrintCombinations)) {
        AfxMessageBox(QStringLiteral("Operation cancelled !!."), MB_OK);
        return;
    }
    const int *combination = PrintCombination();
    // The first combination wins over the second, and neither set counts as the first: {1, 1} and
    // {0, 0} give format 1, the plain listing, while {0, 1} gives format 2, the grouped one.
    const int format = combination[0] != 0 ? 1 : combination[1] != 0 ? 2 : 1;
    if (!m_shown.SearchActive() && !ConfirmPrintWithoutSearch())
        return;
    PrintListRequest request;
    CMainFrame *frame = AfxGetApp()->MainFrame();
    if (OpenPrintRequest(format, request) && frame) {
        frame->m_nRequestedReportKind = m_layout.printReportKind;
        frame->m_bSkipReportPrompt = true;
        frame->PrintList(&request, nullptr);
    }
}

bool OrderView::OpenPrintRequest(int format, PrintListRequest &request) {
    int link = -1;
    if (!OpenPrintRecordset(&link, format))
        return false;
    // Without a main frame the result is true but the request stays unfilled; the caller tests the
    // frame itself before it prints.
    CMainFrame *frame = AfxGetApp()->MainFrame();
    if (!frame)
        return true;
    if (!CopyPrintColumnWidths())
        return false;
    const OrderDocument *doc = Document();
    const RelatedTable *related = Related(m_layout.printRelatedSlot);
    request.nMasterLinkField = link;
    request.nDepCount = format == 2 ? 1 : 0;
    request.nLinkFieldCount[0] = 1;
    request.nSelectedDep = -1;
    // A link row holds two entries for each pair number, and the first of the two is the linked
    // column in the related table: pair 1 reads entry 2.
    request.nDepLinkField[0] = doc->LinkRow(link)[2 * related->pair];
    std::copy(std::begin(m_nPrintWidths[1]), std::end(m_nPrintWidths[1]), request.nDepColWidths[0]);
    std::copy(std::begin(m_nPrintWidths[0]), std::end(m_nPrintWidths[0]), request.nMasterColWidths);
    request.pMasterSet = m_pPrintSet.get();
    request.pDepSets[0] = m_pPrintRelatedSet.get();
    request.bMasterWithDependents = true;
    CheckPrintLineMode(*frame);
    return true;
}

// Wide columns print in the dotted mode: the other modes cannot show them in the report's width.
void OrderView::CheckPrintLineMode(CMainFrame &frame) {
    const auto sum = [](const int *widths, int count) {
        return std::accumulate(widths, widths + std::clamp(count, 0, kPrintColumns), 0);
    };
    const RelatedTable *related = Related(m_layout.printRelatedSlot);
    const int mainSum = sum(m_nPrintWidths[0], m_pSet ? m_pSet->GetFieldCount() : 0);
    const int relatedSum =
        sum(m_nPrintWidths[1], related && related->set ? related->set->GetFieldCount() : 0);
    const int widest = std::max(mainSum, relatedSum);
    const bool small = AfxGetApp()->Printing().SmallPrintFonts();
    // The limits are exceeded only by larger sums, not by equal ones. With normal fonts and an
    // area 800 wide, a sum of 150 is too wide for solid lines (over 140); in an area 1024 wide it
    // is not. Separator lines ignore the area and give way above 123, or above 175 with small
    // fonts.
    const bool solidTooWide = frame.m_bPrintSolidLines && frame.MdiArea() &&
                              frame.MdiArea()->width() <= 800 && widest > (small ? 185 : 140);
    const bool separatorsTooWide =
        (frame.m_bPrintColHeaderSepLines || frame.m_bPrintColSepLines || frame.m_bPrintNoGridLines) &&
        widest > (small ? 175 : 123);
    if (!solidTooWide && !separatorsTooWide)
        return;
    // The other line flags go off together with this one coming on, so the modes do not mix. They
    // are the main frame's own flags and are not put back here.
    frame.m_bPrintDottedLines = true;
    frame.m_bPrintSolidLines = frame.m_bPrintColHeaderSepLines = frame.m_bPrintColSepLines =
        frame.m_bPrintNoGridLines = false;
}

bool OrderView::OpenPrintRecordset(int *linkColumn, int format) {
    OrderDocument *doc = Document();
    // The recordsets are created at the first print and kept for later ones; each is closed so
    // that it can be opened with the new statement.
    for (std::unique_ptr<CDaoRecordset> *set : {&m_pPrintSet, &m_pPrintRelatedSet}) {
        if (!*set)
            *set = std::make_unique<CDaoRecordset>(doc->GetDatabase());
        CloseRecordset(set->get());
    }
    const int relatedSlot = m_layout.printRelatedSlot;
    try {
        const QString relatedSql = doc->BuildSql(relatedSlot, QString(), false);
        *linkColumn = FirstLinkedColumn(relatedSlot, true);
        // Without a linked column the print ends here without a message, for the plain listing as
        // well, and both recordsets stay closed.
        if (*linkColumn == -1)
            return false;
        CDaoFieldInfo info;
        m_pSet->GetFieldInfo(*linkColumn, info, AFX_DAO_SECONDARY_INFO);
        const QString linkName = info.m_strSourceField.isEmpty() ? info.m_strName : info.m_strSourceField;
        // The rows the grid shows: alone in its order; grouped, by their related records, each group in
        // the grid's order.
        const QString order = format == 2 ? BuildPrintOrderBy(linkName) : QString();
        ShownRows::OpenListing(*m_pPrintSet, doc->BuildSql(m_layout.mainSlot, order, false), *m_pSet);
        m_pPrintRelatedSet->Open(dbOpenDynaset, relatedSql, 0);
    } catch (const CDaoException &e) {
        AfxMessageBox(e.GetDescription(), MB_OK);
        // The main recordset may already be open when the related one fails, so both are closed
        // and dropped, and the next print starts with new ones.
        for (std::unique_ptr<CDaoRecordset> *set : {&m_pPrintSet, &m_pPrintRelatedSet}) {
            CloseRecordset(set->get());
            set->reset();
        }
        return false;
    }
    return true;
}

QString OrderView::BuildPrintOrderBy(const QString &firstColumn) {
    return QStringLiteral(" ORDER BY ") + CriteriaBuilder::QuotedName(firstColumn);
}

bool OrderView::CopyPrintColumnWidths() {
    const OrderDocument *doc = Document();
    const COrdersApp *app = AfxGetApp();
    const int relatedSlot = m_layout.printRelatedSlot;
    CopyWidths(m_nPrintWidths[0], app->Printing().PrintColWidths(m_layout.mainSlot),
               Block(doc->m_strFieldNames, 0), Block(doc->m_strColumnNames, 0));
    const OrderDocument::RelatedTable *related = doc->RelatedOfSlot(relatedSlot);
    if (related && related->nameBlock >= 0) {
        CopyWidths(m_nPrintWidths[1], app->Printing().PrintColWidths(relatedSlot),
                   Block(doc->m_strFieldNames, related->nameBlock),
                   Block(doc->m_strColumnNames, related->nameBlock));
    } else if (related && m_pPrintRelatedSet && m_pPrintRelatedSet->IsOpen()) {
        // The document has no name block for this table, so the field order behind the settings
        // comes from a SELECT * on it, and the printed columns come from the related recordset
        // already open.
        CDaoRecordset all(doc->GetDatabase());
        QStringList fieldNames;
        try {
            all.Open(dbOpenDynaset,
                     CriteriaBuilder::BuildSql(QStringLiteral("SELECT * "),
                                               doc->m_strTableNames[related->tableIndex], QString(), false),
                     0);
            fieldNames = FieldNames(all);
            all.Close();
        } catch (const CDaoException &e) {
            // Without the table's fields its print widths are unknown: no print in made-up widths.
            AfxMessageBox(e.GetDescription(), MB_OK);
            return false;
        }
        CopyWidths(m_nPrintWidths[1], app->Printing().PrintColWidths(relatedSlot), fieldNames,
                   FieldNames(*m_pPrintRelatedSet));
    }
    return true;
}
