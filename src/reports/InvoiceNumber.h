// The number an invoice is printed with: the local date and time written out field by field, so two
// invoices a second apart never share a number.
#pragma once

#include <QDateTime>
#include <QString>

// Day, month, four-digit year, hour, minute and second, each zero-padded: "14122026153045".
QString InvoiceNumber(const QDateTime &localTime);
