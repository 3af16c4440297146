/*
 * Builds the pieces of an invoice from the settings, the title and the time given at construction.
 * The title and the add-to-totals choice are fixed then, while the settings are held by reference,
 * so they must outlive the writer and are read when a piece is built.
 */
#include "reports/InvoiceWriter.h"

#include "core/InvoiceSettings.h"
#include "reports/InvoiceClause.h"
#include "reports/InvoiceHead.h"
#include "reports/InvoiceLogo.h"
#include "reports/InvoiceMoney.h"
#include "reports/InvoiceNumber.h"

InvoiceWriter::InvoiceWriter(const InvoiceSettings &invoicing, bool addToTotals, const QDateTime &now)
    : m_invoicing(invoicing), m_bAddToTotals(addToTotals), m_now(now),
      m_title(invoicing.InvoiceTitle(), addToTotals) {}

InvoiceLines InvoiceWriter::Head() const {
    return InvoiceHead::Lines(m_invoicing, m_title, m_bAddToTotals, InvoiceNumber(m_now));
}

// "2.28" gets six blanks before it; an amount longer than the width is not cut.
QString InvoiceWriter::AmountCell(std::optional<std::int64_t> cents) {
    return cents ? InvoiceMoney::FormatCents(*cents).rightJustified(kAmountWidth)
                 : QString(kAmountWidth, u' ');
}

// Plain substring tests, so "CustID" and "Client Ref" both pass.
bool InvoiceWriter::IsAccountReferenceLabel(const QString &label) {
    const QString upper = label.toUpper();
    return (upper.contains(QLatin1String("CUST")) || upper.contains(QLatin1String("CLIENT"))) &&
           (upper.contains(QLatin1String("ID")) || upper.contains(QLatin1String("REF")));
}

QString InvoiceWriter::AccountReferenceLine(const QString &value) {
    return QStringLiteral("Account Reference : ") + value + QStringLiteral("\r\n");
}

InvoiceLines InvoiceWriter::Closing(std::int64_t subtotalsCents,
                                    const InvoiceTotals::CurrencyText &currency) const {
    InvoiceTotals totals;
    // FinalLines reads the grand total alone, so the sum goes in as one line and its group is
    // closed at once.
    totals.AddLine(subtotalsCents);
    totals.CloseGroup();
    return totals.FinalLines(m_title, m_bAddToTotals, m_invoicing.TaxRate(), currency);
}

InvoiceLines InvoiceWriter::Clause() const {
    return InvoiceClause::Lines(m_invoicing.InvoiceClause());
}

bool InvoiceWriter::PlaceLogo(QTextDocument &document, int firstBlock) const {
    const QImage logo = InvoiceLogo::Load(m_invoicing.LogoPath());
    return !logo.isNull() && InvoiceLogo::InsertAt(document, firstBlock, logo);
}
