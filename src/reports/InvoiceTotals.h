// The money of one invoice in whole cents: the line amounts of the current group, the subtotals and,
// at the end, the tax and the amount due with the lines that print them.
#pragma once

#include "reports/InvoiceLine.h"

#include <cstdint>
#include <functional>

class InvoiceTitle;

class InvoiceTotals {
public:
    // Turns an amount text ("2.28") into the text printed, as the report prints currency.
    using CurrencyText = std::function<QString(const QString &)>;

    void AddLine(std::int64_t cents) { m_nSubtotalCents += cents; }
    // Ends the group: its subtotal joins the grand total; returns the subtotal.
    std::int64_t CloseGroup();
    // Ends a group whose subtotal is not printed: it does not count.
    void DropGroup() { m_nSubtotalCents = 0; }
    std::int64_t SubtotalCents() const { return m_nSubtotalCents; }
    std::int64_t GrandTotalCents() const { return m_nGrandTotalCents; }

    // The tax line (with addToTotals, the tax then joins the total), the total line and its '=' rule.
    InvoiceLines FinalLines(const InvoiceTitle &title, bool addToTotals, double taxRate,
                            const CurrencyText &currency);

private:
    std::int64_t m_nSubtotalCents = 0;
    std::int64_t m_nGrandTotalCents = 0;
};
