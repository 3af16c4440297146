/*
 * Turns a plain number text into a money text by working on its digits as characters, so the value
 * never passes through a floating-point type. FormatCurrencyText parses the value, rounds it,
 * strips leading zeros, settles the sign, groups the integer digits and puts the affixes around
 * the result. FromLocale builds a format by taking apart the locale's own text for 1 and -1; the
 * group size keeps its default of 3.
 */
#include "platform/os/CurrencyFormat.h"

#include <QLocale>

#include <algorithm>

namespace {

struct Affixes {
    QString prefix;
    QString suffix;
    int decimals = 0;
};

// The prefix is what stands before the first digit, the suffix what follows the last. For "$1.00"
// first is 1, last is 4 and the separator is at 2, so decimals is 4 - 2 - 1 + 1 = 2.
Affixes AffixesOf(const QString &text, const QString &decimalSeparator) {
    qsizetype first = 0;
    while (first < text.size() && !text[first].isDigit())
        ++first;
    qsizetype last = text.size() - 1;
    while (last >= first && !text[last].isDigit())
        --last;
    Affixes affixes{text.left(first), text.mid(last + 1), 0};
    const qsizetype separator = text.indexOf(decimalSeparator, first);
    // A separator after the last digit is part of the suffix, such as the point of an abbreviated
    // symbol, and leaves decimals at 0.
    if (separator >= 0 && separator < last)
        affixes.decimals = static_cast<int>(last - separator - decimalSeparator.size() + 1);
    return affixes;
}

struct PlainNumber {
    bool negative = false;
    QString integerDigits;
    QString fractionDigits;
};

// "5." and ".5" both pass, as a digit on either side is enough; a lone "-" or "." does not, nor
// does a leading "+".
std::optional<PlainNumber> ParsePlainNumber(const QString &value) {
    PlainNumber number;
    qsizetype i = 0;
    if (value.startsWith(QLatin1Char('-'))) {
        number.negative = true;
        ++i;
    }
    bool inFraction = false;
    for (; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('.') && !inFraction)
            inFraction = true;
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            (inFraction ? number.fractionDigits : number.integerDigits).append(c);
        else
            return std::nullopt;
    }
    if (number.integerDigits.isEmpty() && number.fractionDigits.isEmpty())
        return std::nullopt;
    return number;
}

// Adds one unit in the last place of a digit string; true when it carries out of the first digit.
bool IncrementDigits(QString &digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
        digits[i] = QLatin1Char('0');
    }
    return true;
}

void RoundToDecimals(PlainNumber &number, int decimals) {
    QString &fraction = number.fractionDigits;
    // Decided before the cut below, which removes the digit it depends on.
    const bool roundUp = fraction.size() > decimals && fraction[decimals] >= QLatin1Char('5');
    fraction = fraction.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    // The carry runs from the fraction into the integer part: 9.995 at 2 decimals becomes "00",
    // then "0", then gets a 1 in front, giving 10.00. An empty string counts as carried out, so
    // with 0 decimals the unit goes straight to the integer digits.
    if (roundUp && IncrementDigits(fraction) && IncrementDigits(number.integerDigits))
        number.integerDigits.prepend(QLatin1Char('1'));
}

QString Grouped(const QString &digits, const CurrencyFormat &format) {
    if (format.groupSize <= 0 || format.groupSeparator.isEmpty())
        return digits;
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counted from the right: in "1234567" a separator goes in where 6 and 3 digits remain,
        // giving 1,234,567.
        if (i > 0 && (digits.size() - i) % format.groupSize == 0)
            text += format.groupSeparator;
        text += digits[i];
    }
    return text;
}

} // namespace

CurrencyFormat CurrencyFormat::FromLocale(const QLocale &locale) {
    CurrencyFormat format;
    format.decimalSeparator = locale.decimalPoint();
    format.groupSeparator =
        locale.numberOptions().testFlag(QLocale::OmitGroupSeparator) ? QString() : locale.groupSeparator();
    const Affixes positive = AffixesOf(locale.toCurrencyString(1.0), format.decimalSeparator);
    const Affixes negative = AffixesOf(locale.toCurrencyString(-1.0), format.decimalSeparator);
    format.decimals = positive.decimals;
    format.positivePrefix = positive.prefix;
    format.positiveSuffix = positive.suffix;
    format.negativePrefix = negative.prefix;
    format.negativeSuffix = negative.suffix;
    return format;
}

std::optional<QString> FormatCurrencyText(const CurrencyFormat &format, const QString &value) {
    std::optional<PlainNumber> number = ParsePlainNumber(value);
    if (!number)
        return std::nullopt;
    RoundToDecimals(*number, qMax(0, format.decimals));
    while (number->integerDigits.size() > 1 && number->integerDigits.startsWith(QLatin1Char('0')))
        number->integerDigits.remove(0, 1);
    if (number->integerDigits.isEmpty())
        number->integerDigits = QStringLiteral("0");
    // An amount that rounds to zero is no debt.
    const QString allDigits = number->integerDigits + number->fractionDigits;
    // At 2 decimals "-0.004" leaves "000" here and takes the positive affixes.
    const bool negative =
        number->negative && std::any_of(allDigits.begin(), allDigits.end(),
                                        [](QChar digit) { return digit != QLatin1Char('0'); });
    QString text = Grouped(number->integerDigits, format);
    if (!number->fractionDigits.isEmpty())
        text += format.decimalSeparator + number->fractionDigits;
    return negative ? format.negativePrefix + text + format.negativeSuffix
                    : format.positivePrefix + text + format.positiveSuffix;
}
