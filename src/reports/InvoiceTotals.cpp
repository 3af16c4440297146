/*
 * Adds up whole cents, so that no fractions build up between lines; a group counts toward the
 * final lines once CloseGroup has moved it into the grand total.
 */
#include "reports/InvoiceTotals.h"

#include "reports/InvoiceMoney.h"
#include "reports/InvoiceTitle.h"

std::int64_t InvoiceTotals::CloseGroup() {
    const std::int64_t subtotal = m_nSubtotalCents;
    m_nGrandTotalCents += subtotal;
    m_nSubtotalCents = 0;
    return subtotal;
}

InvoiceLines InvoiceTotals::FinalLines(const InvoiceTitle &title, bool addToTotals, double taxRate,
                                       const CurrencyText &currency) {
    InvoiceLines lines;
    if (addToTotals) {
        const std::int64_t tax = InvoiceMoney::TaxCents(m_nGrandTotalCents, taxRate);
        lines.push_back(
            {title.TaxLineLabel() + currency(InvoiceMoney::FormatCents(tax)) + QStringLiteral("\r\n"), 0});
        // The stored total itself grows here, so a second call with addToTotals would tax the tax.
        m_nGrandTotalCents += tax;
    }
    const QString total = title.TotalLabel() + currency(InvoiceMoney::FormatCents(m_nGrandTotalCents));
    lines.push_back({total + QStringLiteral("\r\n"), 7});
    // As long as the total's text without its line end.
    lines.push_back({QString(total.size(), u'=') + QStringLiteral("\r\n"), 7});
    return lines;
}
