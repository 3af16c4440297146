#include "toolkit/DisplayNumber.h"

#include "toolkit/CellValidator.h"

#include <cmath>

std::optional<double> ReadDisplayNumber(const QString &text) {
    const QString number = text.trimmed();
    if (number.isEmpty() || number == QLatin1String("NULL"))
        return 0.0;
    if (!CellValidator::IsNumberText(number, true))
        return std::nullopt;
    return number.toDouble();
}

double ParseDisplayNumber(const QString &text) {
    return ReadDisplayNumber(text).value_or(0.0);
}

long long ParseDisplayInteger(const QString &text) {
    // trunc drops the fraction toward zero: -2.7 becomes -2, not -3.
    return static_cast<long long>(std::trunc(ParseDisplayNumber(text)));
}
