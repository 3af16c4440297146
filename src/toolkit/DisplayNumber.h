// Numbers read back from the text a grid shows or the user has typed, the one way the grid's cell check
// and the database read them: the C locale, "." as the decimal point, no separators. A text such as
// "12,5" is no number here, whatever the user's locale writes, since the cell refuses it and the
// database cannot store it.
#pragma once

#include <QString>

#include <optional>

// 0 for an empty text or "NULL"; nothing for a text that is no plain number.
std::optional<double> ReadDisplayNumber(const QString &text);
// ReadDisplayNumber, with 0 for a text that is no number.
double ParseDisplayNumber(const QString &text);
// The whole part of ParseDisplayNumber.
long long ParseDisplayInteger(const QString &text);
