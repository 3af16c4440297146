// Numbers read back from the text a grid shows. The grid writes numbers with "." as the decimal point,
// while a user types them in the form of the user's locale; both are read right, with the locale's own
// separators from the locale service, never by simply dropping commas.
#pragma once

#include <QString>

// 0 for an empty text, "NULL" or no number.
double ParseDisplayNumber(const QString &text);
// The whole part of ParseDisplayNumber.
long long ParseDisplayInteger(const QString &text);
