// One report line of an invoice as the generator appends it: the text with its "\r\n" and the line
// style code.
#pragma once

#include <QString>

#include <vector>

struct InvoiceLine {
    QString text;
    int style = -1;

    bool operator==(const InvoiceLine &other) const = default;
};

using InvoiceLines = std::vector<InvoiceLine>;
