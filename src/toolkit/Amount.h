// Money amounts as text: computed amounts shown with two decimals, and amount text read back with its
// thousands commas ignored. Both always in the C locale.
#pragma once

#include <QString>

// Two decimals, rounded on the third decimal only: 6 to 9 raise the second decimal, 5 and below do not
// (2.675 gives "2.67", 2.676 "2.68"). No thousands separators; a negative that rounds to zero keeps its
// sign ("-0.00"). With allDecimals the five decimals are kept unrounded.
QString FormatAmount(double value, bool allDecimals = false);

// "" and "NULL" give 0; commas are dropped wherever they stand; then the leading number, 0 for none.
double ParseAmount(const QString &text);
