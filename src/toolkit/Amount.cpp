/*
 * Converts amounts between double and text by working on decimal digits. Formatting fixes the
 * value at five decimals, splits it into sign, integer and decimal strings, then rounds to cents
 * and carries into the integer string when needed. Parsing strips commas and leaves the number
 * itself to LeadingDouble.
 */
#include "toolkit/Amount.h"

#include "toolkit/LeadingNumber.h"

#include <cmath>

namespace {

// "-" when negative, the integer digits and the decimals, from the value fixed at five decimals.
struct FixedDigits {
    bool negative = false;
    QString integer;
    QString decimals;
};

FixedDigits FixAtFiveDecimals(double value) {
    QString text = QString::number(value, 'f', 5);
    FixedDigits fixed;
    // Taken from the value, so -0.001 stays negative after its digits round to 0.00.
    fixed.negative = value < 0;
    if (text.startsWith(u'-'))
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    fixed.integer = text.left(point);
    fixed.decimals = text.mid(point + 1);
    return fixed;
}

// Adds one to a string of decimal digits.
QString Increment(QString digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

} // namespace

QString FormatAmount(double value, bool allDecimals) {
    // Infinity and NaN have no decimal digits to split and round.
    if (!std::isfinite(value))
        return QString::number(value);
    FixedDigits fixed = FixAtFiveDecimals(value);
    const QString sign = fixed.negative ? QStringLiteral("-") : QString();
    if (allDecimals)
        return sign + fixed.integer + u'.' + fixed.decimals;

    int cents = fixed.decimals.left(2).toInt();
    if (fixed.decimals[2] >= u'6')
        ++cents;
    // 1.996 has cents 99 and third decimal 6, which makes 100, so the carry gives 2.00.
    if (cents == 100) {
        fixed.integer = Increment(fixed.integer);
        cents = 0;
    }
    return sign + fixed.integer + u'.' + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
}

double ParseAmount(const QString &text) {
    if (text.isEmpty() || text == QLatin1String("NULL"))
        return 0;
    QString plain = text;
    plain.remove(u',');
    return LeadingDouble(plain);
}
