/*
 * Shows a currency value by running it through the general currency formatter with a format
 * stripped of symbol, grouping and suffixes.
 */
#include "toolkit/CurrencyDisplay.h"

#include "platform/os/LocaleService.h"

QString CurrencyDisplayText(const QString &text) {
    return CurrencyDisplayText(text, CurrentLocale().Currency().decimals);
}

QString CurrencyDisplayText(const QString &text, int decimals) {
    CurrencyFormat plain;
    plain.decimals = decimals;
    plain.decimalSeparator = QStringLiteral(".");
    plain.groupSeparator.clear();
    plain.positivePrefix.clear();
    plain.positiveSuffix.clear();
    plain.negativePrefix = QStringLiteral("-");
    plain.negativeSuffix.clear();
    const QString number = text.startsWith(u'+') ? text.mid(1) : text;
    // When the formatter gives nothing, the original text returns with its "+" still there.
    return FormatCurrencyText(plain, number).value_or(text);
}
