/*
 * Reduces the locale's separators in a displayed or typed text to a plain point and then reads the
 * leading number.
 */
#include "forms/orders/DisplayNumber.h"

#include "platform/os/LocaleService.h"
#include "toolkit/LeadingNumber.h"

#include <cmath>

double ParseDisplayNumber(const QString &text) {
    QString number = text.trimmed();
    if (number.isEmpty() || number == QStringLiteral("NULL"))
        return 0.0;
    const CurrencyFormat format = CurrentLocale().Currency();
    const QString &decimal = format.decimalSeparator;
    const QString &group = format.groupSeparator;
    // With "," as the decimal and "." as the group separator, "1.234,5" becomes "1234.5". The
    // group goes first, or the new decimal point would be removed with it.
    if (decimal != QStringLiteral(".") && !decimal.isEmpty() && number.contains(decimal)) {
        if (!group.isEmpty())
            number.remove(group);
        number.replace(decimal, QStringLiteral("."));
    } else if (!group.isEmpty() && group != QStringLiteral(".")) {
        number.remove(group);
    } else if (!number.contains(QLatin1Char('.')) || number.count(QLatin1Char('.')) > 1) {
        // With "." as the group separator, a single point is taken as the grid's decimal point.
        number.remove(group);
    }
    return LeadingDouble(number);
}

long long ParseDisplayInteger(const QString &text) {
    // Cuts towards zero, so -2.7 gives -2.
    return static_cast<long long>(std::trunc(ParseDisplayNumber(text)));
}
