// The head of an invoice: the centred company block, the title with the invoice number and the
// company's tax number, from the invoice settings.
#pragma once

#include "reports/InvoiceLine.h"

class InvoiceSettings;
class InvoiceTitle;

class InvoiceHead {
public:
    static InvoiceLines Lines(const InvoiceSettings &invoicing, const InvoiceTitle &title, bool addToTotals,
                              const QString &invoiceNumber);

private:
    static InvoiceLines CompanyBlock(const InvoiceSettings &invoicing);
    // Blanks for a text of length centred by the head's rule (slot - length / 2) * 2, none below zero.
    static QString Centring(int slot, qsizetype length);
};
