/*
 * Turns a master recordset and its dependents into numbered, styled lines in the report view.
 * PrintList checks the request, gets the report and lets Walk take the master record by record;
 * PrintRecord pairs a heading set with a row set, PrintHeading and PrintRowGrid print them, and
 * PrintTotals ends the list. The recordsets' current positions are shared state: the grids move
 * them, and Walk relies on where they are left. Invoice mode takes the same path with other
 * headings, labels and hidden columns.
 */
#include "reports/PrintListGenerator.h"

#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/COrdersApp.h"
#include "core/MdiWindowList.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"
#include "reports/CReportDoc.h"
#include "reports/CReportView.h"
#include "reports/InvoiceMoney.h"
#include "reports/PrintListValues.h"
#include "reports/ReportLineFormat.h"
#include "toolkit/Amount.h"
#include "toolkit/DateFormats.h"
#include "toolkit/ValueText.h"

#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QSet>

using namespace ReportLineFormat;
using namespace PrintListValues;

namespace {

const QString kNewLine = QStringLiteral("\r\n");

} // namespace

// -1 marks "no link column", since 0 is a real field index.
PrintListGenerator::PrintListGenerator(CMainFrame &frame) : m_frame(frame), m_pApp(AfxGetApp()) {
    for (auto &row : m_nRowLinkCols)
        std::fill(std::begin(row), std::end(row), -1);
    for (auto &row : m_nHeadingLinkCols)
        std::fill(std::begin(row), std::end(row), -1);
}

CReportDoc *PrintListGenerator::OpenReport() {
    COrdersApp *app = AfxGetApp();
    CMultiDocTemplate *docTemplate = app ? app->Forms().ReportTemplate() : nullptr;
    if (!docTemplate)
        return nullptr;
    for (QObject *document : docTemplate->GetDocuments())
        if (auto *report = dynamic_cast<CReportDoc *>(document))
            return report;
    return nullptr;
}

// Returns an open report without asking; otherwise asks, unless the frame says to skip that, and
// opens one. Null stands for no template, a refusal or a failed opening, and PrintList and
// PasteIntoReport treat these alike as a cancelled operation.
CReportDoc *PrintListGenerator::GetReportDocument(CMainFrame &frame) {
    COrdersApp *app = AfxGetApp();
    CMultiDocTemplate *docTemplate = app ? app->Forms().ReportTemplate() : nullptr;
    if (!docTemplate)
        return nullptr;
    if (CReportDoc *report = OpenReport())
        return report;
    if (!frame.m_bSkipReportPrompt) {
        QString text = QStringLiteral("Press \"Cancel\" to abort, or \"OK\" to open report.");
        if (frame.m_nRequestedReportKind == RK_ORDERS)
            text = QStringLiteral(
                       "The Orders Received List for the record in the Customers\ntable with the cursor on "
                       "will now be processed !!\n\n") +
                   text;
        else if (frame.m_nRequestedReportKind == RK_ORDER_DETAILS)
            text = QStringLiteral(
                       "The Order Details List for the record\nwith the cursor on will now be processed "
                       "!!\n\n") +
                   text;
        if (AfxMessageBox(text, MB_OKCANCEL) != IDOK)
            return nullptr;
    }
    app->Forms().SetOpeningForm(FORM_REPORT);
    return dynamic_cast<CReportDoc *>(docTemplate->OpenDocumentFile(QString()));
}

void PrintListGenerator::PasteIntoReport(CMainFrame &frame) {
    // Clears the requested kind on both exits, so a cancelled paste does not leave it for the next
    // report.
    const auto reset = qScopeGuard([&frame] { frame.m_nRequestedReportKind = -1; });
    CReportDoc *document = frame.GetReportDocument();
    CReportView *view = document ? document->GetView() : nullptr;
    if (!view) {
        AfxMessageBox(QStringLiteral("Operation cancelled !!."));
        return;
    }
    view->PasteReportClipboardFormatted();
}

void PrintListGenerator::PrintList(const PrintListRequest *original) {
    // Whatever way the print ends, the next print or File > Open is not taken for this one.
    const auto reset = qScopeGuard([this] {
        m_frame.m_bSkipReportPrompt = false;
        m_frame.m_nRequestedReportKind = -1;
        m_frame.m_bInvoiceMode = false;
    });
    if (!original)
        return;
    // Works on a copy: the count is clamped and unusable dependents are nulled below without
    // touching the caller's request. The recordsets themselves are still the caller's and get
    // moved.
    PrintListRequest request = *original;
    m_nReportLine = m_nSubtotalCount = 0;
    m_bAmountsPrinted = m_bAnyAmountsPrinted = false;
    m_nSeparatorWidth = 107;
    m_strDateFormat = GetDateFormatString();
    // Both caches are keyed by recordset pointer, and a set of a later print could sit at the same
    // address with other fields.
    m_fields.clear();
    m_upperNames.clear();
    if (!Usable(request.pMasterSet))
        return;
    request.nDepCount = std::clamp(request.nDepCount, 0, kMaxPrintDependencies);
    for (int d = 0; d < request.nDepCount; ++d)
        if (!Usable(request.pDepSets[d]))
            request.pDepSets[d] = nullptr;
    request.nSelectedDep = -1;

    // Asked before GetReportDocument, which may open a report and would then make the answer true.
    const bool addingToOpenReport = OpenReport() != nullptr;
    CReportDoc *document = m_frame.GetReportDocument();
    m_pView = document ? document->GetView() : nullptr;
    if (!m_pView) {
        AfxMessageBox(QStringLiteral("Operation cancelled !!."));
        return;
    }
    if (m_pView->m_nReportKind == m_frame.m_nRequestedReportKind) {
        MessageBox(m_pView, QStringLiteral("Operation Cancelled !!\nClose previous Printout First !!"),
                   QStringLiteral("Open Printout Found !!"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // From here on the view's own kind, not the requested one, decides which columns, subtotals
    // and totals are printed.
    m_nCurrentReportKind = m_frame.m_nCurrentReportKind = m_pView->m_nReportKind;
    // A dialog that asked for this print may just have closed over the report.
    CWaitCursor wait(m_pView);
    StartInvoice();
    const int invoiceBlock = m_pView->LineBlock(0);
    try {
        const bool multiple =
            request.bMasterWithDependents && request.nDepCount != 0 &&
            HasMultipleDependents(request.pMasterSet, request.pDepSets[0], request.nMasterLinkField,
                                  request.nDepLinkField[0], request.nLinkFieldCount[0]);
        Walk(request, multiple);
        PrintTotals(request);
    } catch (const CDaoException &error) {
        // A database error ends the walk and skips the totals, but the lines printed so far are
        // still finished and styled.
        AfxMessageBox(error.GetDescription());
    }
    FinishInvoice();
    const int firstBlock = m_pView->LineBlock(0);
    m_pView->ApplyLineStyles();
    PlaceInvoiceLogo(invoiceBlock);
    // Lines added after the last page of an open report would go unseen where the window stands.
    if (addingToOpenReport && firstBlock >= 0) {
        auto *window = qobject_cast<QMdiSubWindow *>(m_pView->parentWidget());
        if (window && m_frame.MdiArea())
            MdiWindowList::Activate(*m_frame.MdiArea(), *window);
        m_pView->ShowBlockAtTop(firstBlock);
        m_frame.SetMessageText(QStringLiteral("The printout was added at the end of the open report."));
    }
}

void PrintListGenerator::Walk(PrintListRequest &request, bool multipleDependents) {
    CDaoRecordset *master = request.pMasterSet;
    master->MoveFirst();
    while (!master->IsEOF()) {
        m_bHeadingPrinted = m_bHeadingGridShown = false;
        PrintRecord(request, multipleDependents);
        // Without dependents PrintRowGrid has already run through the whole master, so one pass is
        // enough.
        if (request.nDepCount == 0)
            break;
        // The flag is still set when a heading grid got no rows under it, as PrintRecord clears it
        // after a row grid. The bottom rule was held back for this case.
        if (m_bHeadingPrinted && Dotted()) {
            Append(m_strClosingRule, -1);
            Append(kNewLine, -1);
        }
        // When the master supplies the rows, printing may have run it to its end, and moving on
        // from there would be an error.
        if (master->IsEOF())
            break;
        master->MoveNext();
        // PrintRowGrid clears m_bGroupFound after its own subtotal, so this one is for amounts
        // that have had none, such as those of a heading without rows.
        if (m_nCurrentReportKind != RK_ORDERS && m_bGroupFound && m_bAmountsPrinted) {
            CountSubtotal();
            PrintSubtotal(false);
        }
        // Cents left without a printed subtotal must not run into the next record's group.
        m_totals.DropGroup();
        if (!master->IsEOF())
            Append(QString(m_nSeparatorWidth, QLatin1Char('-')) + kNewLine, 4);
    }
}

// Marks the link fields on one side of each heading and row pair, so that the shared value is not
// printed on both. With a single dependent the master's heading is marked; with several, the rows
// of each dependent. When the master supplies the rows, the first pair is the other way round:
// rows with one dependent, heading with several. Link fields are neighbours: two of them from
// field 3 mark 3 and 4.
void PrintListGenerator::SetLinkColumns(const PrintListRequest &request) {
    for (auto &row : m_nRowLinkCols)
        std::fill(std::begin(row), std::end(row), -1);
    for (auto &row : m_nHeadingLinkCols)
        std::fill(std::begin(row), std::end(row), -1);
    const int linkCount = std::clamp(request.nLinkFieldCount[0], 0, 20);
    for (int d = 0; d < request.nDepCount; ++d)
        for (int j = 0; j < linkCount; ++j) {
            if (request.bMasterWithDependents && d == 0) {
                if (request.nDepCount > 1)
                    m_nHeadingLinkCols[0][j] = request.nDepLinkField[0] + j;
                else
                    m_nRowLinkCols[0][j] = request.nMasterLinkField + j;
            } else if (request.nDepCount > 1) {
                m_nRowLinkCols[d][j] = request.nDepLinkField[d] + j;
            } else {
                m_nHeadingLinkCols[d][j] = request.nMasterLinkField + j;
            }
        }
}

// Makes one pass for each dependent, or a single pass without any. Normally the master is the
// heading and dependent u gives the rows; with bMasterWithDependents the first pass swaps them, so
// that dependent 0 heads the master's rows. The hide flags are worked out again in each pass
// because the sets change.
void PrintListGenerator::PrintRecord(PrintListRequest &request, bool multipleDependents) {
    std::fill(std::begin(m_bHideRowCol), std::end(m_bHideRowCol), false);
    std::fill(std::begin(m_bHideHeadingCol), std::end(m_bHideHeadingCol), false);
    std::fill(std::begin(m_bHideRowAutoCol), std::end(m_bHideRowAutoCol), false);
    std::fill(std::begin(m_bHideHeadingAutoCol), std::end(m_bHideHeadingAutoCol), false);
    SetLinkColumns(request);
    m_bAmountsPrinted = m_bHeadingAmounts = m_bGroupFound = false;
    m_bMainRequest = true;
    CDaoRecordset *master = request.pMasterSet;
    const int depCount = request.nDepCount;
    const int linkCount = request.nLinkFieldCount[0];
    const bool withDependents = request.bMasterWithDependents;
    for (int u = 0;; ++u) {
        CDaoRecordset *rowSet = master;
        CDaoRecordset *headingSet = nullptr;
        const int *rowWidths = request.nMasterColWidths;
        const int *headingWidths = nullptr;
        if (depCount != 0 && withDependents && u == 0) {
            headingSet = request.pDepSets[0];
            headingWidths = request.nDepColWidths[0];
        } else if (depCount != 0) {
            rowSet = request.pDepSets[u];
            rowWidths = request.nDepColWidths[u];
            headingSet = master;
            headingWidths = request.nMasterColWidths;
        }
        if (depCount != 0 && headingSet)
            ComputeHiddenColumns(headingSet, depCount, true);
        if (rowSet)
            ComputeHiddenColumns(rowSet, depCount, false);
        bool found = false;
        if (withDependents && depCount != 0 && u == 0) {
            found = headingSet && FindDependentRecord(master, headingSet, request.nMasterLinkField,
                                                      request.nDepLinkField[0], linkCount);
            // Without a heading record the whole master record is skipped, later dependents
            // included.
            if (!found)
                return;
        } else if (depCount != 0 && rowSet) {
            // PrintRowGrid starts at the row set's current record and does no search of its own,
            // so the finding has to come first.
            found = FindDependentRecord(master, rowSet, request.nMasterLinkField, request.nDepLinkField[u],
                                        linkCount);
        }
        if (found)
            m_bGroupFound = true;
        QString headingName;
        // The heading belongs to the first pass. A master without matching rows still gets its
        // heading, unless a dependent was to supply it.
        if (u == 0 && depCount != 0 && ((headingSet && !withDependents) || (withDependents && found))) {
            headingName = TableName(headingSet);
            PrintHeading(request, headingSet, headingWidths, found, multipleDependents);
        }
        if (rowSet && (depCount == 0 || found)) {
            PrintRowGrid(request, u, rowSet, headingSet, rowWidths, headingName);
            m_bHeadingPrinted = false;
        }
        if (depCount == 0 || u + 1 >= depCount)
            return;
    }
}

void PrintListGenerator::PrintHeading(PrintListRequest &request, CDaoRecordset *headingSet,
                                      const int *headingWidths, bool found, bool multipleDependents) {
    const bool invoice = m_frame.m_bInvoiceMode;
    m_strGroupLabel = TableName(headingSet);
    if (!m_bHeadingPrinted) {
        if (!invoice)
            Append(kNewLine, -1);
        if (!m_bHeadingGridShown && !invoice)
            Append(m_strGroupLabel.isEmpty() ? kNewLine : m_strGroupLabel + QStringLiteral(" :") + kNewLine,
                   0);
    }
    // The list shows one heading record, so several dependents heading one master record need the
    // grid.
    if (ListHeadings() && (!request.bMasterWithDependents || !multipleDependents)) {
        PrintHeadingList(headingSet, request.nLinkFieldCount[0]);
        Append(kNewLine, -1);
        if (invoice) {
            // PrintHeadingList set the account reference aside instead of printing it in place, so
            // that it can follow the date here.
            Append(QStringLiteral("Date : ") + GetTodayString() + kNewLine, 1);
            if (!m_strAccountReference.isEmpty())
                Append(m_strAccountReference, 0);
        }
        return;
    }
    PrintHeadingGrid(request, headingSet, headingWidths, found);
}

void PrintListGenerator::PrintHeadingGrid(PrintListRequest &request, CDaoRecordset *headingSet,
                                          const int *headingWidths, bool found) {
    const int linkCount = request.nLinkFieldCount[0];
    m_bGroupFound = m_bHeadingAmounts = true;
    if (!request.bMasterWithDependents) {
        if (!m_bHeadingPrinted) {
            PrintGridRow(headingSet, headingWidths, true, linkCount, 0, true, -1);
            m_bHeadingPrinted = m_bHeadingGridShown = true;
        }
        PrintGridRow(headingSet, headingWidths, false, linkCount, 0, true, -1);
        // Built while the printed widths are still those of the heading, and kept for Walk, which
        // needs it when no rows follow.
        m_strClosingRule = RuleLine(u'=', u'=', u'=', u'=');
    } else {
        PrintGridRow(headingSet, headingWidths, true, linkCount, 0, true, 0);
        for (int row = 1;; ++row) {
            PrintGridRow(headingSet, headingWidths, false, linkCount, 0, true, row);
            headingSet->MoveNext();
            if (headingSet->IsEOF() ||
                !LinkValuesMatch(request.pMasterSet, headingSet, request.nMasterLinkField,
                                 request.nDepLinkField[0], linkCount)) {
                // Steps back onto the last match, because RowMatches compares the master's rows
                // with the values of this heading record.
                headingSet->MovePrev();
                break;
            }
            if (Dotted())
                Append(RuleLine(u'|', u'.', u'|', u'|'), -1);
        }
    }
    // A heading grid that found no rows gets a dotted line, since Walk adds its bottom rule later;
    // in the other cases the grid is closed here.
    if (!m_bHeadingPrinted || found) {
        if (Dotted())
            Append(RuleLine(u'=', u'=', u'=', u'='), -1);
        Append(kNewLine, -1);
    } else if (Dotted()) {
        Append(RuleLine(u'|', u'.', u'|', u'|'), -1);
    }
}

void PrintListGenerator::PrintHeadingList(CDaoRecordset *set, int linkCount) {
    const bool invoice = m_frame.m_bInvoiceMode;
    const std::vector<CDaoFieldInfo> &fields = Fields(set);
    // -1 means that no markup field has been met yet; once one gives another value, later ones are
    // ignored.
    m_dMarkupPercent = -1;
    m_strAccountReference.clear();
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const CDaoFieldInfo &info = fields[static_cast<size_t>(i)];
        const COleVariant value = set->GetFieldValue(i);
        QString text = CellText(value, false);
        if (text.isEmpty())
            continue;
        QString label = FormatFieldLabel(SourceName(info)) + QStringLiteral(" :");
        const QString upperLabel = label.toUpper();
        if (m_dMarkupPercent == -1 && upperLabel.contains(QLatin1String("MARKUP")))
            m_dMarkupPercent = ParseAmount(text);
        if (invoice && InvoiceWriter::IsAccountReferenceLabel(label)) {
            m_strAccountReference = InvoiceWriter::AccountReferenceLine(text);
            continue;
        }
        // The width counts the " :". In Order Details a label of 12 characters is filled to 14 and
        // one of 15 to 17; a label over 17 gets neither blanks nor tab.
        const int pad = m_nCurrentReportKind == RK_ORDER_DETAILS && label.size() <= 14 ? 14 : 17;
        if (label.size() <= 17)
            label = label.leftJustified(pad) + QLatin1Char('\t');
        if (invoice)
            label.clear();
        bool hidden = IsColumnHidden(i, 0, linkCount, true);
        // A field labelled as the order's ID or REF stays visible in an Order Details listing even
        // where it is a link or counter column; an invoice leaves it hidden.
        if (m_nCurrentReportKind == RK_ORDER_DETAILS && !invoice &&
            upperLabel.contains(QLatin1String("ORDER")) &&
            (upperLabel.contains(QLatin1String("ID")) || upperLabel.contains(QLatin1String("REF"))))
            hidden = false;
        if (hidden)
            continue;
        if (info.m_lSize > 80 || (info.m_nType == dbMemo && !(info.m_lAttributes & dbHyperlinkField))) {
            PrintLongText(text, label);
            continue;
        }
        if (info.m_nType == dbCurrency) {
            m_bAmountsPrinted = m_bAnyAmountsPrinted = true;
            text = FormatCurrency(text, m_frame.m_bApplyMarkup ? m_dMarkupPercent : 0);
        }
        text = FormatPackedDate(text, info, m_strDateFormat);
        Append(label + text + kNewLine, 0);
    }
}

void PrintListGenerator::PrintRowGrid(PrintListRequest &request, int dep, CDaoRecordset *rowSet,
                                      CDaoRecordset *headingSet, const int *rowWidths,
                                      const QString &headingName) {
    const bool invoice = m_frame.m_bInvoiceMode;
    if (!ListHeadings())
        Append(kNewLine, -1);
    QString title = TableName(rowSet);
    if (m_bGroupFound)
        m_strGroupLabel = title;
    // Gives for example "ORDER DETAILS OF ORDERS :", with "FROM" when a dependent heads the
    // master's rows. headingName is empty after the first pass, so later grids carry their own
    // name alone.
    if (request.nDepCount != 0 && !title.isEmpty() && !headingName.isEmpty())
        title +=
            (request.bMasterWithDependents ? QStringLiteral(" from ") : QStringLiteral(" of ")) + headingName;
    title = title.isEmpty() ? kNewLine : title + QStringLiteral(" :") + kNewLine;
    if (!invoice)
        Append(title.toUpper(), 0);
    const int linkCount = request.nLinkFieldCount[0];
    int row = 0;
    PrintGridRow(rowSet, rowWidths, true, linkCount, dep, false, row);
    while (!rowSet->IsEOF() && (request.nDepCount == 0 || RowMatches(request, dep, rowSet, headingSet))) {
        PrintGridRow(rowSet, rowWidths, false, linkCount, dep, false, ++row);
        rowSet->MoveNext();
        if (rowSet->IsEOF())
            break;
        if (request.nDepCount != 0 && !RowMatches(request, dep, rowSet, headingSet)) {
            // The record just read belongs to the next group. When the master supplies the rows,
            // Walk's MoveNext would skip it: with links 1, 1, 2 the master stands on the third
            // record, steps back to the second, and MoveNext reaches the third again.
            if (request.bMasterWithDependents)
                rowSet->MovePrev();
            break;
        }
        if (Dotted())
            Append(RuleLine(u'|', u'.', u'|', u'|'), -1);
    }
    if (Dotted()) {
        const QString rule = RuleLine(u'=', u'=', u'=', u'=');
        Append(rule, -1);
        Append(kNewLine, -1);
        // Walk draws its line between records by the last grid, two characters less than the
        // rule's text.
        m_nSeparatorWidth = static_cast<int>(rule.size()) - 2;
    } else {
        Append(kNewLine, -1);
    }
    if (m_nCurrentReportKind != RK_ORDERS && m_bGroupFound && m_bAmountsPrinted) {
        CountSubtotal();
        PrintSubtotal(true);
        m_bGroupFound = false;
    }
}

// In the swapped first pass the heading is a dependent and the rows are the master's, so the link
// fields change places too.
bool PrintListGenerator::RowMatches(const PrintListRequest &request, int dep, CDaoRecordset *rowSet,
                                    CDaoRecordset *headingSet) {
    const int linkCount = request.nLinkFieldCount[0];
    if (request.bMasterWithDependents && dep == 0)
        return LinkValuesMatch(headingSet, rowSet, request.nDepLinkField[0], request.nMasterLinkField,
                               linkCount);
    return LinkValuesMatch(request.pMasterSet, rowSet, request.nMasterLinkField, request.nDepLinkField[dep],
                           linkCount);
}

void PrintListGenerator::CountSubtotal() {
    ++m_nSubtotalCount;
}

// CloseGroup moves the group into the grand total as a side effect, so this runs once per group; a
// second call would print a zero amount.
void PrintListGenerator::PrintSubtotal(bool blankAfter) {
    const QString amount = FormatCurrency(InvoiceMoney::FormatCents(m_totals.CloseGroup()), 0);
    const QString label = m_frame.m_bInvoiceMode
                              ? QStringLiteral("SUBTOTAL :  ")
                              : m_strGroupLabel.toUpper() + QStringLiteral(" SUBTOTAL :  ");
    Append(label + amount + kNewLine, 6);
    if (blankAfter)
        Append(kNewLine, -1);
}

void PrintListGenerator::PrintTotals(const PrintListRequest &request) {
    // A single subtotal already is the total, so a listing needs at least two before it prints
    // one; an invoice prints its amount due even then.
    if (!m_bAnyAmountsPrinted || (m_nSubtotalCount <= 1 && !m_frame.m_bInvoiceMode) || request.nDepCount < 1)
        return;
    if (PrintInvoiceTotals())
        return;
    const QString total = FormatCurrency(InvoiceMoney::FormatCents(m_totals.GrandTotalCents()), 0);
    QString line;
    int underline = 0;
    if (m_nCurrentReportKind == RK_ORDER_DETAILS) {
        QString label = QStringLiteral("TOTAL ORDER COST :  ");
        if (m_frame.m_bInvoiceMode)
            label =
                m_pApp && m_pApp->Invoicing().InvoiceTitle().toUpper().contains(QLatin1String("STATEMENT"))
                    ? QStringLiteral("TOTAL DUE :  ")
                    : QStringLiteral("INVOICE TOTAL :  ");
        line = label + total;
        underline = static_cast<int>(line.size());
    } else if (m_nCurrentReportKind == RK_PRODUCTS) {
        line = QStringLiteral("TOTAL STOCK ON HAND :  ") + total;
        underline = static_cast<int>(line.size()) + 2;
    } else {
        return;
    }
    Append(line + kNewLine, 7);
    Append(QString(underline, QLatin1Char('=')) + kNewLine, 7);
}

// TABLEID and binary fields are hidden. Fields that belong to the heading, such as the customer's,
// are hidden among the rows and shown above, which overrides that first rule; without dependents
// there is no heading to move them to. Counter fields have a flag array of their own, so moving a
// field does not bring a counter back.
void PrintListGenerator::ComputeHiddenColumns(CDaoRecordset *set, int depCount, bool headingSide) {
    bool *hidden = headingSide ? m_bHideHeadingCol : m_bHideRowCol;
    bool *autoHidden = headingSide ? m_bHideHeadingAutoCol : m_bHideRowAutoCol;
    const std::vector<CDaoFieldInfo> &fields = Fields(set);
    const int kind = m_nCurrentReportKind;
    for (int i = 0; i < static_cast<int>(fields.size()) && i < 20; ++i) {
        const CDaoFieldInfo &info = fields[static_cast<size_t>(i)];
        const QString &name = UpperNames(set)[i];
        autoHidden[i] = kind != RK_ORDERS && (info.m_lAttributes & dbAutoIncrField);
        hidden[i] = name == QLatin1String("TABLEID") || info.m_nType == dbLongBinary;
        if (depCount == 0)
            continue;
        const bool customer = name.contains(QLatin1String("CUST")) || name.contains(QLatin1String("CLIENT"));
        const bool moved =
            (kind == RK_PRODUCTS && name.contains(QLatin1String("SUPPL"))) ||
            (kind == RK_ORDER_DETAILS && customer) ||
            (kind == RK_ORDER_DETAILS && m_frame.m_bInvoiceMode && name.contains(QLatin1String("PRODID"))) ||
            (kind == RK_ORDERS && customer);
        if (moved)
            hidden[i] = !headingSide;
    }
}

// A field index outside the 20 slots counts as hidden. Link columns are tested before the flags,
// so a column moved to the heading stays hidden if it is the link there.
bool PrintListGenerator::IsColumnHidden(int field, int dep, int linkCount, bool headingSide) const {
    if (field < 0 || field >= 20)
        return true;
    const int *links = headingSide ? m_nHeadingLinkCols[dep] : m_nRowLinkCols[dep];
    for (int j = 0; j < std::min(linkCount, 20); ++j)
        if (links[j] == field)
            return true;
    return headingSide ? m_bHideHeadingCol[field] || m_bHideHeadingAutoCol[field]
                       : m_bHideRowCol[field] || m_bHideRowAutoCol[field];
}

QChar PrintListGenerator::CellEnd() const {
    return m_frame.m_bPrintNoGridLines ? u' ' : u'|';
}

// Draws for the columns held in m_nPrintedColWidths at the time of the call, so it belongs after
// the grid row it must fit.
QString PrintListGenerator::RuleLine(QChar first, QChar fill, QChar last, QChar between) const {
    return BuildRuleLine(first, fill, last, between, m_nPrintedColWidths, m_nPrintedColumns);
}

bool PrintListGenerator::Dotted() const {
    return m_frame.m_bPrintDottedLines;
}

bool PrintListGenerator::ListHeadings() const {
    return m_frame.m_bInvoiceMode || (m_pApp && m_pApp->Printing().ListPrintFormat());
}

// Each append takes the next number of m_nReportLine, which PrintList sets to 0, so a text and a
// kNewLine appended separately count as two.
void PrintListGenerator::Append(const QString &text, int style) {
    m_pView->AppendReportLine(text, m_nReportLine++, style);
}

// Reads the field details once per print and set, at most 20 to match the slots IsColumnHidden
// accepts. The returned reference points into the cache, which PrintList clears.
const std::vector<CDaoFieldInfo> &PrintListGenerator::Fields(CDaoRecordset *set) {
    auto found = m_fields.find(set);
    if (found != m_fields.end())
        return found.value();
    std::vector<CDaoFieldInfo> fields(static_cast<size_t>(std::min<int>(set->GetFieldCount(), 20)));
    for (int i = 0; i < static_cast<int>(fields.size()); ++i)
        set->GetFieldInfo(i, fields[static_cast<size_t>(i)], AFX_DAO_ALL_INFO);
    return m_fields.insert(set, fields).value();
}

const QStringList &PrintListGenerator::UpperNames(CDaoRecordset *set) {
    auto found = m_upperNames.find(set);
    if (found != m_upperNames.end())
        return found.value();
    QStringList names;
    for (const CDaoFieldInfo &info : Fields(set))
        names.append(SourceName(info).toUpper());
    return m_upperNames.insert(set, names).value();
}

// The first field's source table stands for the whole set; if that is empty, the recordset's own
// name is used.
QString PrintListGenerator::TableName(CDaoRecordset *set) {
    const std::vector<CDaoFieldInfo> &fields = Fields(set);
    if (!fields.empty() && !fields.front().m_strSourceTable.isEmpty())
        return fields.front().m_strSourceTable;
    return set->GetName();
}
