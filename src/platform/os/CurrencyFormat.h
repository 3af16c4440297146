// The user's way of writing money: symbol place, separators, decimals and the form of a negative amount.
#pragma once

#include <QString>

#include <optional>

class QLocale;

struct CurrencyFormat {
    QString decimalSeparator = QStringLiteral(".");
    QString groupSeparator = QStringLiteral(",");
    int groupSize = 3;
    int decimals = 2;
    // The text around the digits of a positive and of a negative amount, such as "$" and "" or "($" and ")".
    QString positivePrefix = QStringLiteral("$");
    QString positiveSuffix;
    QString negativePrefix = QStringLiteral("($");
    QString negativeSuffix = QStringLiteral(")");

    // Read from what the locale itself writes for 1 and -1.
    static CurrencyFormat FromLocale(const QLocale &locale);
};

// value is a plain C-locale number: an optional leading "-", digits and at most one ".". Anything else
// gives nothing. The amount is rounded half away from zero to the format's decimals and written with
// ASCII digits.
std::optional<QString> FormatCurrencyText(const CurrencyFormat &format, const QString &value);
