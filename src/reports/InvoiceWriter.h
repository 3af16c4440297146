// What the print-list generator appends in invoice mode, piece by piece: the head, the amount cell of
// a row, the account reference of an order, the tax and amount due, the clause, and the logo put at
// the invoice's own first line.
#pragma once

#include "reports/InvoiceLine.h"
#include "reports/InvoiceTitle.h"
#include "reports/InvoiceTotals.h"

#include <QDateTime>

#include <cstdint>
#include <optional>

class InvoiceSettings;
class QTextDocument;

class InvoiceWriter {
public:
    InvoiceWriter(const InvoiceSettings &invoicing, bool addToTotals, const QDateTime &now);

    const InvoiceTitle &Title() const { return m_title; }
    InvoiceLines Head() const;
    // The last cell of a data row: the amount right-aligned in 10 characters, blanks without one.
    static QString AmountCell(std::optional<std::int64_t> cents);
    static constexpr int kAmountWidth = 10;
    // A heading field whose label names the customer's account: (CUST or CLIENT) and (ID or REF).
    static bool IsAccountReferenceLabel(const QString &label);
    static QString AccountReferenceLine(const QString &value);
    // The tax line (with add-to-totals) and the amount due with its rule, from the printed subtotals.
    InvoiceLines Closing(std::int64_t subtotalsCents, const InvoiceTotals::CurrencyText &currency) const;
    InvoiceLines Clause() const;
    // Reads the logo (telling the user of a problem) and puts it at the block; false without a logo.
    bool PlaceLogo(QTextDocument &document, int firstBlock) const;

private:
    const InvoiceSettings &m_invoicing;
    bool m_bAddToTotals;
    QDateTime m_now;
    InvoiceTitle m_title;
};
