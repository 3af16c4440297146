// The legal clause at the bottom of an invoice: one paragraph, blanks thinned, wrapped at 100
// characters after a blank or hyphen.
#pragma once

#include "reports/InvoiceLine.h"

class InvoiceClause {
public:
    // Nothing for an empty clause; otherwise a blank line, "Please Note : " and the wrapped clause.
    static InvoiceLines Lines(const QString &clause);
    // The clause as one line of text: line breaks and tabs made blanks, each run of blanks halved.
    static QString Flattened(const QString &clause);
    static QStringList Wrapped(const QString &text);

    static constexpr int kLineWidth = 100;
    // Far more than any clause a dialog box holds.
    static constexpr int kMaxLines = 100;
};
