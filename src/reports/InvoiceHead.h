// The head of an invoice: the centred company block, the title with the invoice number and the
// company's tax number, from the invoice settings of the application.
#pragma once

#include "reports/InvoiceLine.h"

class COrdersApp;
class InvoiceTitle;

class InvoiceHead {
public:
    static InvoiceLines Lines(const COrdersApp &app, const InvoiceTitle &title, bool addToTotals,
                              const QString &invoiceNumber);

private:
    static InvoiceLines CompanyBlock(const COrdersApp &app);
    // Blanks for a text of length centred by the head's rule (slot - length / 2) * 2, none below zero.
    static QString Centring(int slot, qsizetype length);
};
