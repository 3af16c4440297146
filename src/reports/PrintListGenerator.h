// The print-list generator behind the main frame's PrintList: walks a form's recordsets and appends a
// report's lines, each with its line style code, to the open report or a new one. A single table prints
// as one grid; two linked tables print as groups, a heading record (list or grid) over a grid of the
// records that carry its link values, with subtotals of money amounts and totals at the end.
#pragma once

#include "core/PrintListRequest.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoFieldInfo.h"
#include "platform/dao/COleVariant.h"
#include "reports/InvoiceLine.h"
#include "reports/InvoiceTotals.h"
#include "reports/InvoiceWriter.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CDaoRecordset;
class CMainFrame;
class COrdersApp;
class CReportDoc;
class CReportView;

class PrintListGenerator {
public:
    explicit PrintListGenerator(CMainFrame &frame);

    void PrintList(const PrintListRequest *request);

    // The report document open in the program, if any.
    static CReportDoc *OpenReport();
    // The first open report document, or a new one after the OK/Cancel prompt (skipped once when the
    // frame's m_bSkipReportPrompt is set); null after Cancel.
    static CReportDoc *GetReportDocument(CMainFrame &frame);
    static void PasteIntoReport(CMainFrame &frame);

    bool FindDependentRecord(CDaoRecordset *master, CDaoRecordset *dep, int masterFirstField,
                             int depFirstField, int count);
    bool LinkValuesMatch(CDaoRecordset *a, CDaoRecordset *b, int aFirstField, int bFirstField, int count);
    bool HasMultipleDependents(CDaoRecordset *master, CDaoRecordset *dep, int masterFirstField,
                               int depFirstField, int count);
    // The SQL condition that finds dep's records whose link fields hold master's current link values,
    // the values bound as its parameters; empty when a link value is null.
    QString LinkCriteria(CDaoRecordset *master, CDaoRecordset *dep, int masterFirstField, int depFirstField,
                         int count, std::vector<COleVariant> &parameters);

private:
    void Walk(PrintListRequest &request, bool multipleDependents);
    void PrintRecord(PrintListRequest &request, bool multipleDependents);
    void SetLinkColumns(const PrintListRequest &request);
    void PrintHeading(PrintListRequest &request, CDaoRecordset *headingSet, const int *headingWidths,
                      bool found, bool multipleDependents);
    void PrintHeadingGrid(PrintListRequest &request, CDaoRecordset *headingSet, const int *headingWidths,
                          bool found);
    void PrintHeadingList(CDaoRecordset *set, int linkCount);
    void PrintRowGrid(PrintListRequest &request, int dep, CDaoRecordset *rowSet, CDaoRecordset *headingSet,
                      const int *rowWidths, const QString &headingName);
    bool RowMatches(const PrintListRequest &request, int dep, CDaoRecordset *rowSet,
                    CDaoRecordset *headingSet);
    void ComputeHiddenColumns(CDaoRecordset *set, int depCount, bool headingSide);
    bool IsColumnHidden(int field, int dep, int linkCount, bool headingSide) const;
    void PrintGridRow(CDaoRecordset *set, const int *widths, bool isHeader, int linkCount, int dep,
                      bool headingSide, int rowNumber);
    void PrintGridHeader(CDaoRecordset *set, const int *widths, int linkCount, int dep, bool headingSide,
                         int rowNumber);
    void PrintLongText(const QString &text, const QString &label);
    void PrintSubtotal(bool blankAfter);
    void PrintTotals(const PrintListRequest &request);
    // Invoice mode: the head before the walk, the amount of a row, the tax and amount due, the clause,
    // and the logo at the invoice's first block once the lines are styled.
    void StartInvoice();
    // The amount of a row in cents, counted into the group's subtotal.
    std::int64_t CountLineCents(std::int64_t priceTenThousandths, double discount, double quantity);
    bool PrintInvoiceTotals();
    void FinishInvoice();
    void PlaceInvoiceLogo(int firstBlock);
    void AppendLines(const InvoiceLines &lines);
    void CountSubtotal();
    QString RuleLine(QChar first, QChar fill, QChar last, QChar between) const;
    QChar CellEnd() const;
    void Append(const QString &text, int style);
    const std::vector<CDaoFieldInfo> &Fields(CDaoRecordset *set);
    // The source names of Fields (set) in capitals, which the column rules test on every row.
    const QStringList &UpperNames(CDaoRecordset *set);
    QString TableName(CDaoRecordset *set);
    bool Dotted() const;
    // Heading records print as lists: the user's choice, and always on an invoice, whose head needs
    // its date and account reference lines.
    bool ListHeadings() const;

    CMainFrame &m_frame;
    COrdersApp *m_pApp;
    CReportView *m_pView = nullptr;
    QHash<CDaoRecordset *, std::vector<CDaoFieldInfo>> m_fields;
    QHash<CDaoRecordset *, QStringList> m_upperNames;

    // Working state, rewritten by every print.
    int m_nReportLine = 0;
    double m_dMarkupPercent = -1;
    int m_nSeparatorWidth = 107;
    bool m_bAmountsPrinted = false;
    // Any group of this print printed an amount.
    bool m_bAnyAmountsPrinted = false;
    int m_nSubtotalCount = 0;
    bool m_bGroupFound = false;
    bool m_bMainRequest = true;
    bool m_bHeadingPrinted = false;
    bool m_bHeadingGridShown = false;
    bool m_bHeadingAmounts = false;
    int m_nPrintedColumns = 0;
    int m_nPrintedColWidths[kPrintColumns] = {};
    int m_nRowLinkCols[kMaxPrintDependencies][20];
    int m_nHeadingLinkCols[kMaxPrintDependencies][20];
    bool m_bHideRowCol[20] = {};
    bool m_bHideHeadingCol[20] = {};
    bool m_bHideRowAutoCol[20] = {};
    bool m_bHideHeadingAutoCol[20] = {};
    QString m_strDateFormat = QStringLiteral("dd/mm/yyyy");
    QString m_strGroupLabel;
    QString m_strClosingRule;
    int m_nCurrentReportKind = -1;
    // The money of this print in cents, as an invoice of the same lines counts it; the invoice of this
    // print (invoice mode only) and the account reference line of the order heading being printed.
    InvoiceTotals m_totals;
    std::optional<InvoiceWriter> m_invoice;
    QString m_strAccountReference;
};
