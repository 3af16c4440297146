// How a Currency field's value is shown and typed: the number rounded to the user's currency decimals,
// with a leading "-" for negatives, no symbol and no thousands separators, and always "." as the
// decimal point so that the text reads back as it shows.
#pragma once

#include <QString>

// The display of a plain number text (a leading "+" is dropped); any other text comes back unchanged.
QString CurrencyDisplayText(const QString &text);
// The same with the currency decimals taken once by a caller that shows many values.
QString CurrencyDisplayText(const QString &text, int decimals);
