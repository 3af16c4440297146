/*
 * Writes the time with the C locale, so regional settings cannot change the digits.
 */
#include "reports/InvoiceNumber.h"

#include <QLocale>

QString InvoiceNumber(const QDateTime &localTime) {
    return QLocale::c().toString(localTime, QStringLiteral("ddMMyyyyHHmmss"));
}
