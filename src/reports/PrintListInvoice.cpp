// The print-list generator's invoice mode: the head before the walk, the line amounts in cents, the
// tax and amount due, the clause, and the logo at the invoice's own first block.
#include "reports/PrintListGenerator.h"

#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/TableSlotScheme.h"
#include "reports/CReportView.h"
#include "reports/InvoiceMoney.h"
#include "reports/ReportLineFormat.h"

#include <QDateTime>

void PrintListGenerator::StartInvoice() {
    m_invoice.reset();
    m_totals = InvoiceTotals();
    if (!m_frame.m_bInvoiceMode || !m_pApp)
        return;
    m_invoice.emplace(m_pApp->Invoicing(), m_frame.m_bAddToTotals, QDateTime::currentDateTime());
    // An invoice keeps the Order Details rules also when it goes to the end of an open report of
    // another kind, so that it gets its amounts and its total.
    m_nCurrentReportKind = RK_ORDER_DETAILS;
    AppendLines(m_invoice->Head());
}

std::int64_t PrintListGenerator::CountLineCents(std::int64_t priceTenThousandths, double discount,
                                                double quantity) {
    const std::int64_t cents = InvoiceMoney::LineAmountCents(priceTenThousandths, discount, quantity);
    m_totals.AddLine(cents);
    return cents;
}

bool PrintListGenerator::PrintInvoiceTotals() {
    if (!m_invoice)
        return false;
    const auto currency = [](const QString &amount) { return ReportLineFormat::FormatCurrency(amount, 0); };
    AppendLines(m_invoice->Closing(m_totals.GrandTotalCents(), currency));
    return true;
}

void PrintListGenerator::FinishInvoice() {
    if (m_invoice)
        AppendLines(m_invoice->Clause());
}

void PrintListGenerator::PlaceInvoiceLogo(int firstBlock) {
    if (m_invoice && firstBlock >= 0)
        m_invoice->PlaceLogo(*m_pView->document(), firstBlock);
}

void PrintListGenerator::AppendLines(const InvoiceLines &lines) {
    for (const InvoiceLine &line : lines)
        Append(line.text, line.style);
}
